#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# scripts/spdx.sh [REPO]: puts the SPDX licence header on every source file of the CorvaneVorlan tree
# that lacks one (idempotent: a file with the licence tag in its first lines is left
# as it is). Data files, pictures, goldens, corpora and generated things are licensed by path in
# .reuse/dep5 instead. Run it from anywhere; it works on the tracked and new (not ignored) files.
set -euo pipefail
repo=${1:-.}
cd "$repo"
holder="2027 The CorvaneVorlan developers"
licence=MIT
# The tags spelt in two pieces, so that licence checkers do not read this script's code as its
# own licence header.
copyright_tag='SPDX-FileCopyright''Text'
licence_tag='SPDX-License''-Identifier'
has_header() { head -n 6 "$1" | grep -q "$licence_tag"; }
# prefix FILE COMMENT: the two lines, after a "#!" line when the file starts with one.
prefix() {
  local file=$1 c=$2 tmp
  tmp=$(mktemp)
  if head -n 1 "$file" | grep -q '^#!'; then
    { head -n 1 "$file"
      printf '%s %s: %s\n%s %s: %s\n' "$c" "$copyright_tag" "$holder" "$c" "$licence_tag" "$licence"
      tail -n +2 "$file"; } > "$tmp"
  else
    # A blank line after the header, but not in a manual page (roff takes it as text).
    { printf '%s %s: %s\n%s %s: %s\n' "$c" "$copyright_tag" "$holder" "$c" "$licence_tag" "$licence"
      [ "$c" = '.\"' ] || echo
      cat "$file"; } > "$tmp"
  fi
  cat "$tmp" > "$file"   # keeps the file's mode
  rm -f "$tmp"
}
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue
  case "$f" in
    *.cpp|*.h|*.h.in|*.c) comment='//' ;;
    *.py) comment='#' ;;
    *.sh|*.bash|*/CMakeLists.txt|CMakeLists.txt|*.cmake|*.cmake.in|cmake/debian/*|debian/rules|\
    .ci/*|*.gitignore|.clang-format|.clang-tidy|.editorconfig) comment='#' ;;
    *.1) comment='.\"' ;;
    *) continue ;;
  esac
  has_header "$f" || prefix "$f" "$comment"
done
