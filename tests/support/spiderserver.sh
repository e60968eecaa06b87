#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# A table sharded by MariaDB's Spider engine, for the tests and benchmarks of reports over data
# that has outgrown one server:
#
#   spiderserver.sh start STATE_DIR TABLE_SQL [SQL_FILE...]
#   spiderserver.sh stop STATE_DIR
#
# start makes three private MariaDB servers, the shards (mariadbserver.sh, state folders
# STATE_DIR/shard1..3), and a fourth, the head, whose state is STATE_DIR itself: clients see
# the head exactly as they see a lone server of mariadbserver.sh (server.env, odbcinst.ini).
# TABLE_SQL creates the tables on every shard and on the head; on the head each becomes a
# Spider table of three HASH partitions on its first column, which must be a whole number:
# partition N-1 is on shard N and holds the rows whose first column is N-1 modulo 3, in the
# shard's table of the same name. The SQL files are then run on the head, so their rows go
# through Spider to the shards.
#
# The head reaches the shards as their user "cvtest" over TCP; the servers "s1".."s3" of the
# head (CREATE SERVER) hold the shards' passwords, so only the head's administrator sees them.
# stop stops all four and deletes them; a start that fails part-way stops those it started.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
shards=(shard1 shard2 shard3)

usage() {
    echo "usage: $0 start STATE_DIR TABLE_SQL [SQL_FILE...] | stop STATE_DIR" >&2
    exit 2
}

stop_all() {
    local shard
    bash "$here/mariadbserver.sh" stop "$state" || true
    for shard in "${shards[@]}"; do
        bash "$here/mariadbserver.sh" stop "$state/$shard" || true
    done
}

# KEY from a state folder's server.env.
setting() {
    (
        # shellcheck disable=SC1091
        source "$1/server.env"
        printf '%s' "${!2}"
    )
}

# SQL as the head's administrator, over its socket.
head_admin() {
    mariadb --no-defaults --default-character-set=utf8mb4 -u root -N -B \
        --socket="$(setting "$state" CV_DB_CLUSTER)/mariadbd.sock" "$@"
}

# A text as an SQL string literal of MariaDB's, where a backslash escapes too.
quoted() {
    local text=${1//\\/\\\\}
    printf "'%s'" "${text//\'/\'\'}"
}

start_all() {
    [[ $# -ge 1 ]] || usage
    local table_sql shard n sql files=()
    # The servers' scripts work in their cluster folders: the files are named absolutely.
    table_sql=$(realpath "$1")
    shift
    for sql in "$@"; do
        files+=("$(realpath "$sql")")
    done
    stop_all
    trap 'stop_all' EXIT
    trap 'exit 1' INT TERM
    mkdir -p "$state"
    for shard in "${shards[@]}"; do
        bash "$here/mariadbserver.sh" start "$state/$shard" "$table_sql"
    done
    bash "$here/mariadbserver.sh" start "$state" "$table_sql"

    # The engine is a plugin of its own (Debian's mariadb-plugin-spider).
    head_admin -e "INSTALL SONAME 'ha_spider'" || {
        echo "spider: the Spider engine cannot be loaded (see scripts/setup.sh)" >&2
        exit 1
    }
    n=0
    for shard in "${shards[@]}"; do
        n=$((n + 1))
        head_admin -e "CREATE SERVER s$n FOREIGN DATA WRAPPER mysql OPTIONS (
            HOST '127.0.0.1', PORT $(setting "$state/$shard" CV_DB_PORT),
            DATABASE 'cvtest', USER 'cvtest',
            PASSWORD $(quoted "$(setting "$state/$shard" CV_DB_PASSWORD)"))"
    done
    local table column
    while IFS=$'\t' read -r table column; do
        head_admin cvtest -e "ALTER TABLE \`$table\` ENGINE=SPIDER
            COMMENT='wrapper \"mysql\", table \"$table\"'
            PARTITION BY HASH (\`$column\`) (
                PARTITION p1 COMMENT = 'srv \"s1\"',
                PARTITION p2 COMMENT = 'srv \"s2\"',
                PARTITION p3 COMMENT = 'srv \"s3\"')"
    done < <(head_admin -e "SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS
        WHERE TABLE_SCHEMA = 'cvtest' AND ORDINAL_POSITION = 1 ORDER BY TABLE_NAME")

    local port password
    port=$(setting "$state" CV_DB_PORT)
    password=$(setting "$state" CV_DB_PASSWORD)
    for sql in "${files[@]}"; do
        MYSQL_PWD=$password mariadb --no-defaults --default-character-set=utf8mb4 --protocol=tcp \
            -h 127.0.0.1 -P "$port" -u cvtest cvtest <"$sql"
    done
    trap - EXIT INT TERM
}

command=${1:-}
state=${2:-}
[[ -n $command && -n $state ]] || usage
shift 2
case $command in
start) start_all "$@" ;;
stop) stop_all ;;
*) usage ;;
esac
