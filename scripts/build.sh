#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Installs the packages, configures and builds everything into ./build (warnings are errors).
set -euo pipefail
cd "$(dirname "$0")/.."
# Objects in the compiler cache are keyed by paths relative to the checkout.
export CCACHE_BASEDIR="$PWD"
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCV_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$(nproc)"
