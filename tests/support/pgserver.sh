#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# A private PostgreSQL server for the tests and benchmarks that need a database server
# (serverkit.sh describes the commands and what the state folder receives).
#
# The cluster listens on 127.0.0.1 only (no Unix socket), with password (SCRAM) logins for
# everyone; the role "cvtest" owns the database "cvtest". The ODBC data sources are "cvtest"
# (no credentials) and "cvtest_login" (with them).
set -euo pipefail
server_name=pgserver
# shellcheck source=serverkit.sh
source "$(dirname "${BASH_SOURCE[0]}")/serverkit.sh"

pg_bin() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [[ -z $dir || ! -x $dir/pg_ctl ]]; then
        echo "pgserver: PostgreSQL's server programs are not installed (see scripts/setup.sh)" >&2
        exit 1
    fi
    echo "$dir"
}

server_init() {
    local cluster=$1 admin_password
    admin_password=$(random_word)
    (umask 077 && printf '%s\n' "$admin_password" >"$cluster/admin.pw")
    [[ ${#run_as[@]} -eq 0 ]] || chown nobody: "$cluster/admin.pw"
    "${run_as[@]}" "$(pg_bin)/initdb" -D "$cluster/data" -U cvadmin --pwfile="$cluster/admin.pw" \
        --auth=scram-sha-256 -E UTF8 --no-locale --no-sync >"$cluster/initdb.log" 2>&1 || {
        cat "$cluster/initdb.log" >&2
        exit 1
    }
    cat >>"$cluster/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 32MB
max_connections = 60
timezone = 'UTC'
CONF
}

server_launch() {
    local cluster=$1 port=$2
    "${run_as[@]}" "$(pg_bin)/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
        -o "-p $port" start >/dev/null 2>&1
}

server_create_user() {
    local cluster=$1 port=$2 password=$3
    PGPASSWORD=$(cat "$cluster/admin.pw") psql_at "$port" -U cvadmin -d postgres \
        -c "CREATE ROLE cvtest LOGIN PASSWORD '$password'" -c "CREATE DATABASE cvtest OWNER cvtest"
}

psql_at() {
    local port=$1
    shift
    "$(pg_bin)/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" "$@"
}

server_load() {
    PGPASSWORD=$3 psql_at "$2" -U cvtest -d cvtest -f "$4"
}

server_stop() {
    "${run_as[@]}" "$(pg_bin)/pg_ctl" -D "$1/data" -m immediate -w stop
}

server_data_sources() {
    local port=$1 password=$2
    cat <<INI
[cvtest]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=cvtest

[cvtest_login]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=cvtest
Username=cvtest
Password=$password
INI
}

server_main "$@"
