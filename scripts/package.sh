#!/usr/bin/env bash
# Makes the Debian package of CorvaneVorlan (cpack -G DEB) and prints its path.
#   bash scripts/package.sh              builds as scripts/build.sh does, packs build/ into build/
#   bash scripts/package.sh BUILD OUT    packs the existing build folder BUILD into OUT (the
#                                        package test does this; nothing is built)
# Install the package with: sudo apt-get install ./build/CorvaneVorlan-*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# == 0)); then
  bash scripts/build.sh
  set -- build build
fi
build=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
# cpack runs dpkg-shlibdeps in its own folder under OUT; its log says why when that fails.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; exit 1; }
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$out/cpack.log"
