#!/usr/bin/env bash
# scripts/spdx.sh [REPO]: puts the SPDX licence header on every source file of the CorvaneVorlan tree
# that lacks one (idempotent: a file with "SPDX-License-Identifier" in its first lines is left
# as it is). Data files, pictures, goldens, corpora and generated things are licensed by path in
# .reuse/dep5 instead. Run it from anywhere; it works on the tracked and new (not ignored) files.
set -euo pipefail
repo=${1:-.}
cd "$repo"
holder="2027 The CorvaneVorlan developers"
licence=MIT
has_header() { head -n 6 "$1" | grep -q 'SPDX-License-Identifier'; }
# prefix FILE COMMENT: the two lines, after a "#!" line when the file starts with one.
prefix() {
  local file=$1 c=$2 tmp
  tmp=$(mktemp)
  if head -n 1 "$file" | grep -q '^#!'; then
    { head -n 1 "$file"
      printf '%s SPDX-FileCopyrightText: %s\n%s SPDX-License-Identifier: %s\n' "$c" "$holder" "$c" "$licence"
      tail -n +2 "$file"; } > "$tmp"
  else
    # A blank line after the header, but not in a manual page (roff takes it as text).
    { printf '%s SPDX-FileCopyrightText: %s\n%s SPDX-License-Identifier: %s\n' "$c" "$holder" "$c" "$licence"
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
