#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# A private MariaDB server for the tests and benchmarks that need a database server
# (serverkit.sh describes the commands and what the state folder receives).
#
# The server listens on 127.0.0.1 and on a socket in its cluster folder (mode 700), which only
# the administrator "root" uses, without a password; the user "cvtest" logs in over TCP with
# its password and owns the database "cvtest". It talks UTF-8 (utf8mb4) and keeps time in UTC.
# No ODBC data sources: tests name the driver "MariaDB Unicode" (Debian registers the same
# name in /etc/odbcinst.ini).
set -euo pipefail
server_name=mariadb
# shellcheck source=serverkit.sh
source "$(dirname "${BASH_SOURCE[0]}")/serverkit.sh"

need() {
    if ! command -v "$1" >/dev/null && [[ ! -x /usr/sbin/$1 ]]; then
        echo "mariadb: $1 is not installed (see scripts/setup.sh)" >&2
        exit 1
    fi
}

server_init() {
    local cluster=$1
    need mariadb-install-db
    need mariadbd
    "${run_as[@]}" mariadb-install-db --no-defaults --datadir="$cluster/data" \
        --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
        >"$cluster/install.log" 2>&1 || {
        cat "$cluster/install.log" >&2
        exit 1
    }
}

admin() {
    mariadb --no-defaults --socket="$1/mariadbd.sock" -u root "${@:2}"
}

# mariadbd runs in the background, away from the caller's output (ctest waits for the pipes
# it handed over to close); its process id is in the cluster folder.
server_launch() {
    local cluster=$1 port=$2
    setsid "${run_as[@]}" /usr/sbin/mariadbd --no-defaults --datadir="$cluster/data" \
        --port="$port" --bind-address=127.0.0.1 --socket="$cluster/mariadbd.sock" \
        --pid-file="$cluster/mariadbd.pid" --log-error="$cluster/server.log" \
        --tmpdir="$cluster" --skip-name-resolve --character-set-server=utf8mb4 \
        --collation-server=utf8mb4_unicode_ci --default-time-zone=+00:00 \
        --innodb-buffer-pool-size=32M --innodb-log-file-size=16M \
        --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --sync-binlog=0 \
        --max-connections=60 </dev/null >/dev/null 2>&1 &
    local launcher=$!
    for _ in $(seq 600); do
        if admin "$cluster" -e 'SELECT 1' >/dev/null 2>&1; then
            return 0
        fi
        # Gone: the port was taken after all, or the server failed (server.log says).
        kill -0 "$launcher" 2>/dev/null || return 1
        sleep 0.1
    done
    server_stop "$cluster"
    return 1
}

server_create_user() {
    local cluster=$1 password=$3
    admin "$cluster" -e "CREATE USER cvtest@'127.0.0.1' IDENTIFIED BY '$password';
        CREATE DATABASE cvtest; GRANT ALL ON cvtest.* TO cvtest@'127.0.0.1';"
}

server_load() {
    MYSQL_PWD=$3 mariadb --no-defaults --default-character-set=utf8mb4 --protocol=tcp -h 127.0.0.1 -P "$2" -u cvtest cvtest <"$4"
}

# At once: the data is thrown away.
server_stop() {
    local cluster=$1 pid
    pid=$(cat "$cluster/mariadbd.pid" 2>/dev/null) || return 0
    kill -KILL "$pid" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
}

server_data_sources() {
    :
}

server_main "$@"
