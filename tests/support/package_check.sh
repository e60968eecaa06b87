#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# package_check.sh SOURCE_DIR WORK_DIR
# Makes the Debian packages (scripts/package.sh) into WORK_DIR and checks them as a user's
# machine would take them, without installing them: lintian --pedantic (no error, no warning),
# each package's files, its dependencies (Debian's package names, never QtTest), the shared
# library's shlibs and ldconfig trigger, and the programs, manual pages, completion and desktop
# entry extracted into a temporary root.
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
mapfile -t debs < <(bash "$source/scripts/package.sh" "$work/packages")
failures=0
# The library package is named after the soname's version, the major version (Debian's rule).
version=$(head -1 "$source/VERSION")
major=${version%%.*}
libpkg=libcorvanevorlan$major
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
deb_of() {
  local d
  for d in "${debs[@]}"; do [[ "$(basename "$d")" == "$1"_* ]] && { echo "$d"; return; }; done
  fail "no package $1"
}
main=("$libpkg" libcorvanevorlan-dev corvanevorlan-tools corvanevorlan-demo
      corvanevorlan-designer-plugin)

# lintian: E and W tags fail (I and P are reported); the overrides in debian/ say why each is.
lintian --pedantic --fail-on error,warning "${debs[@]}" 2>&1 |
  grep -v '^running with root privileges' || true
lintian --pedantic --fail-on error,warning "${debs[@]}" > /dev/null 2>&1 ||
  fail "lintian reports errors or warnings"

# The files of each package (the demo's pictures aside).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=/usr/lib/$multiarch
declare -A files=(
  [$libpkg]="$lib/libCorvaneVorlan.so.$major $lib/libCorvaneVorlan.so.$version"
  [libcorvanevorlan-dev]="$lib/libCorvaneVorlan.so $lib/libcvcom.a
    $lib/cmake/CorvaneVorlan/CorvaneVorlanConfig.cmake $lib/pkgconfig/CorvaneVorlan.pc
    /usr/include/CorvaneVorlan/CorvaneVorlanExport.h
    /usr/include/CorvaneVorlan/CorvaneVorlanVersion.h /usr/include/CorvaneVorlan/HtmlReport.h"
  [corvanevorlan-tools]="/usr/bin/cvreport /usr/bin/cvhost /usr/bin/cvregsvr
    /usr/share/man/man1/cvreport.1.gz /usr/share/man/man1/cvhost.1.gz
    /usr/share/man/man1/cvregsvr.1.gz /usr/share/bash-completion/completions/cvreport"
  [corvanevorlan-demo]="/usr/bin/CvVorlanDemo /usr/share/CvVorlanDemo/CvVorlanDemo.db
    /usr/share/CvVorlanDemo/CvVorlanDemo.ini /usr/share/CvVorlanDemo/Readme.txt
    /usr/share/CvVorlanDemo/Pictures/Cv.gif /usr/share/man/man1/CvVorlanDemo.1.gz
    /usr/share/applications/CvVorlanDemo.desktop
    /usr/share/icons/hicolor/scalable/apps/CvVorlanDemo.svg"
  [corvanevorlan-designer-plugin]="$lib/qt6/plugins/designer/libCorvaneVorlanDesigner.so")
root=$work/root
for package in "${main[@]}"; do
  deb=$(deb_of "$package")
  [ -n "$deb" ] || continue
  [[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "$package: not version $version"
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' > "$work/$package.files"
  for f in ${files[$package]} "/usr/share/doc/$package/copyright" \
    "/usr/share/doc/$package/changelog.gz"; do
    grep -qxF "$f" "$work/$package.files" || fail "$f is not in $package"
  done
  grep -q '^/usr/local\|^/home\|^/work\|^/tmp' "$work/$package.files" &&
    fail "$package: files outside /usr"
  # Depends: Debian packages this machine knows (the build needs them all), never QtTest.
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "$package: $depends"
  names=$(tr ',|' '\n\n' <<< "$depends" | sed 's/(.*)//; s/^ *//; s/ *$//; /^$/d')
  while read -r name; do
    [[ " ${main[*]} " == *" $name "* ]] && continue
    dpkg-query -W "$name" > /dev/null 2>&1 || fail "$package depends on '$name', unknown here"
  done <<< "$names"
  grep -qx 'libqt6test6' <<< "$names" && fail "$package depends on libqt6test6"
  dpkg -x "$deb" "$root"
done
need() { grep -qxF "$2" <<< "$(dpkg-deb -f "$(deb_of "$1")" Depends | tr ',' '\n' |
  sed 's/(.*)//; s/^ *//; s/ *$//')" || fail "$1 does not depend on $2"; }
for name in libqt6widgets6 libsqlite3-0 libodbc2 libcups2 libx11-6 libxtst6; do
  need "$libpkg" "$name"
done
need corvanevorlan-tools "$libpkg"
need corvanevorlan-demo corvanevorlan-tools
need corvanevorlan-designer-plugin "$libpkg"
need corvanevorlan-designer-plugin libqt6designer6

# The library's shlibs and ldconfig trigger; the tools' maintainer scripts register it.
control=$work/control
mkdir -p "$control"
dpkg-deb -e "$(deb_of "$libpkg")" "$control/lib"
grep -qx "libCorvaneVorlan $major $libpkg (>= $version)" "$control/lib/shlibs" ||
  fail "shlibs: $(cat "$control/lib/shlibs")"
grep -qx "activate-noawait ldconfig" "$control/lib/triggers" || fail "no ldconfig trigger"
dpkg-deb -e "$(deb_of corvanevorlan-tools)" "$control/tools"
for script in postinst prerm postrm; do
  [ -x "$control/tools/$script" ] || fail "no $script in corvanevorlan-tools"
done
grep -q "cvregsvr $lib/libCorvaneVorlan.so.$major" "$control/tools/postinst" ||
  fail "postinst does not register $lib/libCorvaneVorlan.so.$major"

# The extracted programs run: cvreport's help, and the packaged library registered and created
# through cvhost, as a host does; the demo finds its sample in share/CvVorlanDemo.
export QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$root$lib"
help=$("$root/usr/bin/cvreport" --help) || fail "cvreport --help failed"
grep -q '^usage: cvreport --connect' <<< "$help" || fail "cvreport --help: $help"
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/machine
"$root/usr/bin/cvregsvr" "$root$lib/libCorvaneVorlan.so.$major" || fail "cvregsvr"
created=$(printf '%s\n' '{"op":"create","progid":"CorvaneVorlan.CvVorlan","name":"CvVorlan1"}' \
  '{"op":"call","object":1,"name":"justFileName","args":["/srv/a.txt"]}' |
  timeout 60 "$root/usr/bin/cvhost")
grep -q '"value":"A.TXT"' <<< "$created" || fail "cvhost on the packaged library: $created"
ldd "$root"/usr/bin/* | grep -q 'libQt6Test' && fail "a program links QtTest"

# The pkg-config file names the version and the library.
pc_path=$root$lib/pkgconfig:$lib/pkgconfig:/usr/share/pkgconfig
pc() { PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$pc_path pkg-config "$@" CorvaneVorlan; }
[ "$(pc --modversion)" = "$version" ] || fail "pkg-config --modversion: $(pc --modversion 2>&1)"
[[ "$(pc --libs)" == *"-lCorvaneVorlan"* ]] || fail "pkg-config --libs: $(pc --libs 2>&1)"
[[ "$(pc --cflags)" == *"/usr/include/CorvaneVorlan"* ]] ||
  fail "pkg-config --cflags: $(pc --cflags 2>&1)"

# Manual pages, completion and desktop entry as a desktop takes them.
mkdir -p "$work/man"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  gzip -t "$page" || fail "$page is not compressed"
  zcat "$page" > "$work/man/$(basename "$page" .gz)"
done
mandoc -T lint -W warning "$work"/man/*.1 || fail "mandoc -T lint"
offered=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
  COMP_WORDS=(cvreport --per); COMP_CWORD=1; COMP_LINE="cvreport --per"; COMP_POINT=14
  _cvreport; echo "${COMPREPLY[*]}"' -- "$root/usr/share/bash-completion/completions/cvreport")
[ "$offered" = --per-page ] || fail "completion of --per: '$offered'"
entry=$root/usr/share/applications/CvVorlanDemo.desktop
problems=$(desktop-file-validate "$entry" 2>&1) || true
[ -z "$problems" ] || fail "desktop-file-validate: $problems"
[ -x "$root/usr/bin/$(sed -n 's/^Exec=//p' "$entry")" ] || fail "Exec= starts no program"

((failures == 0)) || exit 1
echo "packages checked: ${debs[*]}"
