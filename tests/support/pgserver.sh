#!/usr/bin/env bash
# A private PostgreSQL server for the tests and benchmarks that need a database server.
#
#   pgserver.sh start STATE_DIR [SQL_FILE...]
#   pgserver.sh stop STATE_DIR
#
# start creates a throw-away cluster in a new temporary folder, listening on 127.0.0.1 only
# (no Unix socket) on a free port, with password (SCRAM) logins for everyone; a role "cvtest"
# owns the database "cvtest", into which the SQL files are loaded. When run as root, the
# server runs as the unprivileged user "nobody" (PostgreSQL refuses to run as root).
# STATE_DIR receives what clients need, so that nothing global is touched:
#   server.env    CV_PG_HOST, CV_PG_PORT, CV_PG_DATABASE, CV_PG_USER, CV_PG_PASSWORD and
#                 CV_PG_CLUSTER (the temporary folder), as shell assignments
#   odbcinst.ini  the PostgreSQL ODBC drivers ("PostgreSQL Unicode", "PostgreSQL ANSI")
#   odbc.ini      DSN "cvtest" (no credentials) and "cvtest_login" (with them)
# so clients set ODBCSYSINI=STATE_DIR and ODBCINI=STATE_DIR/odbc.ini.
# stop stops the server recorded in STATE_DIR and deletes its cluster; start does so first
# too, so that a run that was killed leaves nothing behind for long.
set -euo pipefail

command=${1:-}
state=${2:-}
if [[ -z $command || -z $state ]]; then
    echo "usage: $0 start|stop STATE_DIR [SQL_FILE...]" >&2
    exit 2
fi
shift 2

run_as=()
if [[ $(id -u) -eq 0 ]]; then
    run_as=(runuser -u nobody --)
fi

pg_bin() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [[ -z $dir || ! -x $dir/pg_ctl ]]; then
        echo "pgserver: PostgreSQL's server programs are not installed (see scripts/setup.sh)" >&2
        exit 1
    fi
    echo "$dir"
}

stop_server() {
    [[ -f $state/server.env ]] || return 0
    local CV_PG_CLUSTER=""
    # shellcheck disable=SC1091
    source "$state/server.env"
    rm -f "$state/server.env"
    if [[ -n $CV_PG_CLUSTER && -d $CV_PG_CLUSTER ]]; then
        (cd "$CV_PG_CLUSTER" && "${run_as[@]}" "$(pg_bin)/pg_ctl" -D "$CV_PG_CLUSTER/data" \
            -m immediate -w stop >/dev/null 2>&1) || true
        rm -rf "$CV_PG_CLUSTER"
    fi
}

random_word() {
    od -An -N12 -tx1 /dev/urandom | tr -d ' \n'
}

free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    echo "pgserver: no free port found" >&2
    exit 1
}

start_server() {
    stop_server
    # A start that fails or is interrupted half-way leaves nothing running.
    trap 'stop_server' EXIT
    trap 'exit 1' INT TERM
    local bin cluster port admin_password password
    bin=$(pg_bin)
    mkdir -p "$state"
    cluster=$(mktemp -d "${TMPDIR:-/tmp}/cv-pgserver.XXXXXX")
    # Recorded at once, so that a start cut short (a timeout, Ctrl-C) is still cleaned up.
    echo "CV_PG_CLUSTER=$cluster" >"$state/server.env"
    chmod 700 "$cluster"
    [[ ${#run_as[@]} -eq 0 ]] || chown nobody: "$cluster"
    admin_password=$(random_word)
    # The test role's password holds ";" and "}" so that braced connection-text values are
    # exercised against a real driver.
    password="cv;pw}$(random_word)"
    (umask 077 && printf '%s\n' "$admin_password" >"$cluster/admin.pw")
    [[ ${#run_as[@]} -eq 0 ]] || chown nobody: "$cluster/admin.pw"
    cd "$cluster"
    "${run_as[@]}" "$bin/initdb" -D "$cluster/data" -U cvadmin --pwfile="$cluster/admin.pw" \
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
    local started=""
    for _ in 1 2 3 4 5; do
        port=$(free_port)
        if "${run_as[@]}" "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
            -o "-p $port" start >/dev/null 2>&1; then
            started=yes
            break
        fi
    done
    if [[ -z $started ]]; then
        cat "$cluster/server.log" >&2 || true
        exit 1
    fi
    cat >"$state/server.env" <<ENV
CV_PG_HOST=127.0.0.1
CV_PG_PORT=$port
CV_PG_DATABASE=cvtest
CV_PG_USER=cvtest
CV_PG_PASSWORD='$password'
CV_PG_CLUSTER=$cluster
ENV
    local psql=("$bin/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port")
    PGPASSWORD=$admin_password "${psql[@]}" -U cvadmin -d postgres \
        -c "CREATE ROLE cvtest LOGIN PASSWORD '$password'" -c "CREATE DATABASE cvtest OWNER cvtest"
    local sql
    for sql in "$@"; do
        PGPASSWORD=$password "${psql[@]}" -U cvtest -d cvtest -f "$sql"
    done
    local driver_dir
    driver_dir=$(dirname "$(ls /usr/lib/*/odbc/psqlodbcw.so 2>/dev/null | head -n 1)")
    cat >"$state/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Driver=$driver_dir/psqlodbcw.so

[PostgreSQL ANSI]
Driver=$driver_dir/psqlodbca.so
INI
    cat >"$state/odbc.ini" <<INI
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
    trap - EXIT INT TERM
}

case $command in
start) start_server "$@" ;;
stop) stop_server ;;
*)
    echo "usage: $0 start|stop STATE_DIR [SQL_FILE...]" >&2
    exit 2
    ;;
esac
