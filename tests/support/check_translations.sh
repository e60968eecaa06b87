#!/bin/sh
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Every text the sources mark for translation is in each catalogue, translated: lupdate runs
# over the sources into a copy of each .ts file, and a text it adds (unfinished) or no longer
# finds (vanished) fails the check. $1: the project's source folder; $2: lupdate.
# The library's catalogues cover src/ but the Designer plugin, the demo's the demo, the tools'
# cvregsvr, cvreport, cvgallery and cvhost's help.
root="$1"
lupdate="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() { # catalogue, source files...
    ts="$1"
    shift
    cp "$root/translations/$ts" "$work/$ts"
    "$lupdate" -silent -locations none -I "$root/src" "$@" -ts "$work/$ts" || exit 1
    if grep -B1 'type="\(unfinished\|vanished\|obsolete\)"' "$work/$ts" | grep '<source>'; then
        echo "$ts: texts above are new or gone; run the update_translations target and translate them"
        status=1
    fi
}
library=$(find "$root/src" \( -name '*.cpp' -o -name '*.h' \) ! -path '*/designer/*' | sort)
for ts in corvanevorlan_de.ts corvanevorlan_fr.ts; do
    # shellcheck disable=SC2086
    check "$ts" $library
done
for ts in cvvorlandemo_de.ts cvvorlandemo_fr.ts; do
    check "$ts" "$root/demo/FrmDemo.cpp" "$root/demo/FrmDemoView.cpp" "$root/demo/main.cpp"
done
for ts in cvtools_de.ts cvtools_fr.ts; do
    check "$ts" "$root/tools/cvregsvr/main.cpp" "$root/tools/cvgallery/main.cpp" \
        "$root/tools/cvreport/main.cpp" "$root/tools/cvreport/CvReportJob.cpp" \
        "$root/tools/cvreport/CvReportOptions.cpp" "$root/tools/cvreport/ProgressBar.cpp" \
        "$root/tools/cvhost/main.cpp"
done
exit $status
