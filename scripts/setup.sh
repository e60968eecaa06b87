#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Installs every Debian package that building, testing and running CorvaneVorlan needs.
# Run as root (or through sudo). Nothing is downloaded from anywhere but Debian's archive.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-gtk-platformtheme
  qt6-image-formats-plugins
  qt6-tools-dev qt6-tools-dev-tools designer-qt6 libqt6uitools6 libqt6designer6 libqt6opengl6-dev
  # lupdate and lrelease for the catalogues of translations/, and Qt's own catalogues (the
  # standard buttons in the user's language).
  qt6-l10n-tools qt6-translations-l10n
  libsqlite3-dev sqlite3 unixodbc-dev odbc-postgresql postgresql odbc-mariadb
  # PostgreSQL's client library, for the PostgreSQL provider (Provider=PostgreSQL).
  libpq-dev
  # MariaDB's server and client programs without the packaged system service: the tests start
  # private servers of their own.
  mariadb-server-core mariadb-client-core
  # The Spider engine of the sharded table's head server (tests/support/spiderserver.sh); it
  # brings the packaged server along, which the tests do not start.
  mariadb-plugin-spider
  libx11-dev libxtst-dev xvfb xdg-utils openbox x11-utils
  # The screen reader's view of the dialogs: a private session bus, the accessibility bus and
  # pyatspi for the system's python3.
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
  libcups2-dev cups cups-client printer-driver-cups-pdf poppler-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core chromium locales
  # The checks of the manual pages, the desktop entry and the shell completion; the package build
  # finds the programs to strip and to hand to dpkg-shlibdeps (dpkg-dev) with file.
  mandoc desktop-file-utils bash-completion file dpkg-dev
  # The Debian packages' build and check (scripts/package.sh), the licence check (reuse lint)
  # and the library's static analysis (run-clang-tidy).
  debhelper lintian reuse clang-tidy
  # The API reference: HTML and a .qch for Qt Assistant and Qt Creator (qhelpgenerator comes
  # with qt6-tools-dev-tools).
  doxygen
)
# Locales the tests and benchmarks run reports in: C, one with another date order, one written
# right to left with its own digits; and the languages the dialogs are translated into.
locales=(de_DE.UTF-8 ar_EG.UTF-8 fr_FR.UTF-8)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# locale -a lists "de_DE.utf8" for the entry "de_DE.UTF-8 UTF-8" in /etc/locale.gen.
have_locale() { locale -a 2>/dev/null | grep -qix "${1%%.*}.utf-\?8"; }
generate=0
for l in "${locales[@]}"; do
  have_locale "$l" && continue
  generate=1
  "${sudo_cmd[@]}" sed -i "s/^# *\(${l} UTF-8\)$/\1/" /etc/locale.gen
  grep -qx "${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
done
if ((generate)); then
  "${sudo_cmd[@]}" locale-gen
fi
