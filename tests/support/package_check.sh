#!/usr/bin/env bash
# package_check.sh SOURCE_DIR BUILD_DIR WORK_DIR
# Makes the Debian package of the build in BUILD_DIR with scripts/package.sh, then checks it as
# a user's machine would take it, without installing it: its files, its dependencies (Debian's
# package names), and the programs, manual pages, completion and desktop entry extracted into a
# temporary root. Files beyond those checked (another part's plugin) are accepted.
set -euo pipefail
source=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
deb=$(bash "$source/scripts/package.sh" "$build" "$work")
[ -f "$deb" ] || { echo "no package made: '$deb'"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The files: library, headers, CMake package, programs, the demo with its files, the manual
# pages, the completion, the desktop entry and its icon, all under /usr.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' > "$work/files"
lib=$(sed -n 's|^\(/usr/lib[^ ]*\)/libCorvaneVorlan\.so\.1$|\1|p' "$work/files")
[ -n "$lib" ] || fail "no libCorvaneVorlan.so.1 under /usr/lib"
for f in "$lib/libCorvaneVorlan.so" "$lib/libcvcom.a" \
  "$lib/cmake/CorvaneVorlan/CorvaneVorlanConfig.cmake" \
  /usr/include/CorvaneVorlan/CorvaneVorlanExport.h /usr/include/CorvaneVorlan/HtmlReport.h \
  /usr/bin/cvreport /usr/bin/cvhost /usr/bin/cvregsvr /usr/bin/CvVorlanDemo \
  "$lib/CvVorlanDemo/CvVorlanDemo" "$lib/CvVorlanDemo/CvVorlanDemo.db" \
  "$lib/CvVorlanDemo/CvVorlanDemo.ini" "$lib/CvVorlanDemo/Readme.txt" \
  "$lib/CvVorlanDemo/Pictures/Cv.gif" \
  /usr/share/man/man1/cvreport.1 /usr/share/man/man1/cvhost.1 /usr/share/man/man1/cvregsvr.1 \
  /usr/share/bash-completion/completions/cvreport \
  /usr/share/applications/CvVorlanDemo.desktop \
  /usr/share/icons/hicolor/scalable/apps/CvVorlanDemo.svg; do
  grep -qxF "$f" "$work/files" || fail "$f is not in the package"
done
grep -q '^/usr/local\|^/home\|^/work\|^/tmp' "$work/files" && fail "files outside /usr"

# Depends: what dpkg-shlibdeps found, each a Debian package this machine knows (the build
# needs them all), never the package itself.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<< "$depends" | sed 's/(.*)//; s/^ *//; s/ *$//; /^$/d')
for name in libqt6widgets6 libqt6core6 libsqlite3-0 libodbc2 libcups2 libx11-6 libxtst6; do
  grep -qxF "$name" <<< "$names" || fail "Depends lacks $name"
done
while read -r name; do
  dpkg-query -W "$name" > /dev/null 2>&1 || fail "Depends names '$name', no Debian package here"
done <<< "$names"
grep -qix corvanevorlan <<< "$names" && fail "the package depends on itself"
[[ "$(dpkg-deb -f "$deb" Package)" == corvanevorlan ]] || fail "package name"
dpkg-deb -e "$deb" "$work/control"
for script in postinst prerm postrm; do
  [ -x "$work/control/$script" ] || fail "no $script"
done
grep -q "cvregsvr $lib/libCorvaneVorlan.so.1" "$work/control/postinst" ||
  fail "postinst does not register $lib/libCorvaneVorlan.so.1"

# The extracted programs run: cvreport's help, and the packaged library registered and created
# through cvhost, as a host does.
root=$work/root
dpkg -x "$deb" "$root"
export QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$root$lib"
help=$("$root/usr/bin/cvreport" --help) || fail "cvreport --help failed"
grep -q '^usage: cvreport --connect' <<< "$help" || fail "cvreport --help: $help"
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/machine
"$root/usr/bin/cvregsvr" "$root$lib/libCorvaneVorlan.so.1" || fail "cvregsvr"
created=$(printf '%s\n' '{"op":"create","progid":"CorvaneVorlan.CvVorlan","name":"CvVorlan1"}' \
  '{"op":"call","object":1,"name":"justFileName","args":["/srv/a.txt"]}' |
  timeout 60 "$root/usr/bin/cvhost")
grep -q '"value":"A.TXT"' <<< "$created" || fail "cvhost on the packaged library: $created"

# Manual pages, completion, desktop entry and launcher as a desktop takes them.
mandoc -T lint -W warning "$root"/usr/share/man/man1/*.1 || fail "mandoc -T lint"
offered=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
  COMP_WORDS=(cvreport --per); COMP_CWORD=1; COMP_LINE="cvreport --per"; COMP_POINT=14
  _cvreport; echo "${COMPREPLY[*]}"' -- "$root/usr/share/bash-completion/completions/cvreport")
[ "$offered" = --per-page ] || fail "completion of --per: '$offered'"
entry=$root/usr/share/applications/CvVorlanDemo.desktop
problems=$(desktop-file-validate "$entry" 2>&1) || true
[ -z "$problems" ] || fail "desktop-file-validate: $problems"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$(readlink -f "$root/usr/bin/$exec_line")" = "$(readlink -f "$root$lib/CvVorlanDemo/CvVorlanDemo")" ] ||
  fail "Exec=$exec_line does not start $lib/CvVorlanDemo/CvVorlanDemo"

((failures == 0)) || exit 1
echo "package checked: $deb"
