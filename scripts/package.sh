#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Makes the Debian packages of CorvaneVorlan (debian/, dpkg-buildpackage) and prints their paths.
#   bash scripts/package.sh        builds them from a copy of the tree in build/debian-source,
#                                  the packages into build/packages
#   bash scripts/package.sh OUT    the same, the packages into OUT
# The packages' build is one of its own (BUILD_TESTING off, Debian's compiler flags): the
# compiler cache keeps it short when the tree has not changed.
# CV_JOBS limits the compile jobs (all processors by default).
# Install them with: sudo apt-get install ./build/packages/*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/packages}")
export CCACHE_BASEDIR="$PWD"
# debhelper gives the build a HOME of its own: the compiler cache is named, so it is the user's.
if command -v ccache > /dev/null && [ -z "${CCACHE_DIR:-}" ]; then
  CCACHE_DIR=$(ccache -k cache_dir)
  export CCACHE_DIR
fi
version=$(head -1 VERSION)
packaged=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "$packaged" = "$version" ] ||
  { echo "debian/changelog is at $packaged, VERSION at $version" >&2; exit 1; }
# A copy of the tracked files as they are in the work tree: dpkg-buildpackage writes into the
# source folder and puts the packages beside it.
stage=build/debian-source
rm -rf "$stage" && mkdir -p "$stage/corvanevorlan"
git ls-files -z --cached --others --exclude-standard |
  xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {} |
  tar --null -T - -cf - | tar -xf - -C "$stage/corvanevorlan"
log=$stage/dpkg-buildpackage.log
(cd "$stage/corvanevorlan" &&
   DEB_BUILD_OPTIONS="parallel=${CV_JOBS:-$(nproc)}" dpkg-buildpackage -b -us -uc) > "$log" 2>&1 ||
  { tail -60 "$log" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.deb
for deb in "$stage"/*.deb; do
  mv "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
