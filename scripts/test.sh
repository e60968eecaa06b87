#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test (widget tests offscreen), then the same suite again on a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/), then each fuzz
# target for a bounded time on its seed corpus (build-fuzz/).
set -euo pipefail
cd "$(dirname "$0")/.."
# Objects in the compiler cache are keyed by paths relative to the checkout.
export CCACHE_BASEDIR="$PWD"
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"

# Qt and the other system libraries are not instrumented; their own allocations at exit are not
# the project's leaks, so leak checking is off. Everything else stops the test that hit it.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCV_SANITIZE=ON \
    -DCV_WARNINGS_AS_ERRORS=ON > /dev/null
cmake --build build-sanitize -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

bash scripts/fuzz.sh

# The whole tree once with clang, warnings as errors, in the fuzz build (which has compiled the
# library already): the tools, tests and benchmarks stay warning-free with clang as with GCC.
cmake --build build-fuzz -j "$(nproc)"

# The Debian packages, built from debian/ and checked (lintian --pedantic among the checks)
# without installing them.
bash tests/support/package_check.sh . build/package-check

# Every file names its copyright and licence (SPDX headers; .reuse/dep5 for the rest).
reuse lint > build/reuse-lint.log 2>&1 || { cat build/reuse-lint.log; exit 1; }

# Every C++ file in the repository's style (.clang-format), and the library clean of the
# checks of .clang-tidy (over the clang build's compile commands).
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror
bash scripts/tidy.sh build-fuzz
