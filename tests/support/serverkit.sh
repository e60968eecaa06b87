# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT

# shellcheck shell=bash disable=SC2154 # server_name comes from the sourcing script
# The frame of the private database servers of the tests and benchmarks (pgserver.sh,
# mariadbserver.sh), sourced by them:
#
#   <server>.sh start STATE_DIR [SQL_FILE...]
#   <server>.sh stop STATE_DIR
#
# start creates a throw-away server in a new temporary folder (its "cluster"), listening on
# 127.0.0.1 only on a free port, with password logins; a user "cvtest" owns the database
# "cvtest", into which the SQL files are loaded. When run as root, the server runs as the
# unprivileged user "nobody" (neither PostgreSQL nor MariaDB wants to run as root).
# STATE_DIR receives what clients need, so that nothing global is touched:
#   server.env    CV_DB_HOST, CV_DB_PORT, CV_DB_DATABASE, CV_DB_USER, CV_DB_PASSWORD and
#                 CV_DB_CLUSTER (the temporary folder), as shell assignments
#   odbcinst.ini  every ODBC driver the tests name, so that one test may reach both servers
#   odbc.ini      the server's data sources, where it has any
# so clients set ODBCSYSINI=STATE_DIR (and ODBCINI=STATE_DIR/odbc.ini).
# stop stops the server recorded in STATE_DIR and deletes its cluster; start does so first
# too, so that a run that was killed leaves nothing behind for long.
#
# The sourcing script sets `server_name` (for messages) and defines:
#   server_init CLUSTER                  creates the cluster's data
#   server_launch CLUSTER PORT           starts the server on PORT; fails when it did not start
#   server_create_user CLUSTER PORT PASSWORD  makes the user "cvtest" and its database "cvtest"
#   server_load CLUSTER PORT PASSWORD SQL_FILE  runs an SQL file as the test user
#   server_stop CLUSTER                  stops the server at once (the data is thrown away)
#   server_data_sources PORT PASSWORD    prints the odbc.ini sections (may print nothing)
# then calls `server_main "$@"`. `run_as` runs a command as the server's user.

run_as=()
if [[ $(id -u) -eq 0 ]]; then
    run_as=(runuser -u nobody --)
fi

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
    echo "$server_name: no free port found" >&2
    exit 1
}

# The installed ODBC driver library NAME, by full path (Debian keeps them in the multiarch
# folder's odbc/).
odbc_driver() {
    ls /usr/lib/*/odbc/"$1" 2>/dev/null | head -n 1
}

write_odbc_drivers() {
    cat <<INI
[PostgreSQL Unicode]
Driver=$(odbc_driver psqlodbcw.so)

[PostgreSQL ANSI]
Driver=$(odbc_driver psqlodbca.so)

[MariaDB Unicode]
Driver=$(odbc_driver libmaodbc.so)
INI
}

stop_server() {
    [[ -f $state/server.env ]] || return 0
    local CV_DB_CLUSTER=""
    # shellcheck disable=SC1091
    source "$state/server.env"
    rm -f "$state/server.env"
    if [[ -n $CV_DB_CLUSTER && -d $CV_DB_CLUSTER ]]; then
        (cd "$CV_DB_CLUSTER" && server_stop "$CV_DB_CLUSTER" >/dev/null 2>&1) || true
        rm -rf "$CV_DB_CLUSTER"
    fi
}

start_server() {
    stop_server
    # A start that fails or is interrupted half-way leaves nothing running.
    trap 'stop_server' EXIT
    trap 'exit 1' INT TERM
    local cluster port password
    mkdir -p "$state"
    cluster=$(mktemp -d "${TMPDIR:-/tmp}/cv-$server_name.XXXXXX")
    # Recorded at once, so that a start cut short (a timeout, Ctrl-C) is still cleaned up.
    echo "CV_DB_CLUSTER=$cluster" >"$state/server.env"
    chmod 700 "$cluster"
    [[ ${#run_as[@]} -eq 0 ]] || chown nobody: "$cluster"
    # The test user's password holds ";" and "}" so that braced connection-text values are
    # exercised against a real driver.
    password="cv;pw}$(random_word)"
    cd "$cluster" || exit 1
    server_init "$cluster"
    local started=""
    for _ in 1 2 3 4 5; do
        port=$(free_port)
        if server_launch "$cluster" "$port"; then
            started=yes
            break
        fi
    done
    if [[ -z $started ]]; then
        cat "$cluster/server.log" >&2 || true
        exit 1
    fi
    server_create_user "$cluster" "$port" "$password"
    cat >"$state/server.env" <<ENV
CV_DB_HOST=127.0.0.1
CV_DB_PORT=$port
CV_DB_DATABASE=cvtest
CV_DB_USER=cvtest
CV_DB_PASSWORD='$password'
CV_DB_CLUSTER=$cluster
ENV
    local sql
    for sql in "$@"; do
        server_load "$cluster" "$port" "$password" "$sql"
    done
    write_odbc_drivers >"$state/odbcinst.ini"
    server_data_sources "$port" "$password" >"$state/odbc.ini"
    trap - EXIT INT TERM
}

server_main() {
    local command=${1:-}
    state=${2:-}
    if [[ -z $command || -z $state ]]; then
        echo "usage: $0 start|stop STATE_DIR [SQL_FILE...]" >&2
        exit 2
    fi
    shift 2
    case $command in
    start) start_server "$@" ;;
    stop) stop_server ;;
    *)
        echo "usage: $0 start|stop STATE_DIR [SQL_FILE...]" >&2
        exit 2
        ;;
    esac
}
