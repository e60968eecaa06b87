#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# check_exports.sh LIBRARY ALLOWED
# The shared library exports its public API only: every symbol it defines in its dynamic symbol
# table, demangled, must match one of the extended regular expressions in ALLOWED (one to a
# line; blank lines and lines starting with # are skipped). Prints the others.
set -euo pipefail
library=$1 allowed=$2

patterns=$(grep -vE '^[[:space:]]*(#|$)' "$allowed")
exported=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
[ -n "$exported" ] || { echo "$library exports nothing"; exit 1; }
unexpected=$(grep -vE -e "$patterns" <<< "$exported" || true)
if [ -n "$unexpected" ]; then
    echo "$library exports what is not its public API:"
    echo "$unexpected"
    exit 1
fi
