#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# examples_build.sh BUILD_DIR EXAMPLES_DIR WORK_DIR [CMAKE_ARGS...]
# Installs the library built in BUILD_DIR into WORK_DIR/prefix, configures the standalone
# examples project against that prefix (find_package(CorvaneVorlan) only: no path into the
# source or build tree), builds it and runs every test it declares. The remaining arguments go
# to the examples' configuration (the compiler, the sanitizer flags of the build).
set -euo pipefail
build=$1 examples=$2 work=$3
shift 3

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
    { cat "$work/install.log"; exit 1; }
cmake -S "$examples" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" "$@"
cmake --build "$work/build" -j 2
ctest --test-dir "$work/build" --output-on-failure --no-tests=error
