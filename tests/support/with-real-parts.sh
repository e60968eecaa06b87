#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Runs one test program beside the real desktop parts it asks for, and stops them afterwards,
# also when the test fails or is killed:
#   with-real-parts.sh [--x] [--wm] [--a11y] [--cups] -- program [arguments...]
# --x     an Xvfb server on a free display (Xvfb picks it: -displayfd); DISPLAY is exported.
# --wm    the same, with a window manager on it: openbox, which keeps the EWMH client list and
#         activates, raises and restores windows on request as desktop window managers do.
#         The test starts once openbox has announced itself (_NET_SUPPORTING_WM_CHECK).
# --a11y  the same as --wm, with a private D-Bus session bus (DBUS_SESSION_BUS_ADDRESS) and the
#         accessibility bus on it (at-spi-bus-launcher with its registry), as a desktop session
#         with a screen reader has them; Qt's bridge is switched on for every Qt program the
#         test starts (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). The test starts once the bus answers.
# --cups  a private cupsd in the foreground: its own ServerRoot, spool and logs in a temporary
#         folder, listening only on a socket there (CUPS_SERVER points at it), with a cups-pdf
#         queue as the default destination. cups-pdf reads its settings only from /etc/cups, so
#         the queue gets a unique name and its own /etc/cups/cups-pdf-<queue>.conf (removed on
#         exit, found through the device URI cups-pdf:/<queue>) that sends its PDF files to
#         $CV_PDF_OUT.
# A part whose package is missing is not started; the variable CV_MISSING_PARTS names it, and the
# test skips what needs it. A part that is installed but does not start fails the run.
set -euo pipefail

want_x=0 want_wm=0 want_a11y=0 want_cups=0
while (($#)); do
  case "$1" in
    --x) want_x=1 ;;
    --wm) want_x=1 want_wm=1 ;;
    --a11y) want_x=1 want_wm=1 want_a11y=1 ;;
    --cups) want_cups=1 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d /tmp/cvparts.XXXXXX)
chmod 755 "$work" # cupsd runs filters as its own user, which must reach the spool below
pids=()
queue_conf=
missing=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -z "$queue_conf" ] || rm -f "$queue_conf"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

start_x() {
  unset DISPLAY
  if ! command -v Xvfb >/dev/null; then missing+=(Xvfb); return; fi
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  local display=
  read -r -t 20 display <&"$fd" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  exec {fd}>&-
  export DISPLAY=":$display"
}

# openbox reads no configuration of the user's: an empty private one keeps its defaults.
start_wm() {
  if ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
    missing+=(openbox); return
  fi
  mkdir -p "$work/wm"
  printf '<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' >"$work/wm/rc.xml"
  XDG_CONFIG_HOME="$work/wm" openbox --config-file "$work/wm/rc.xml" --sm-disable \
    >"$work/openbox.log" 2>&1 &
  pids+=($!)
  local i
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
    sleep 0.1
  done
  cat "$work/openbox.log" >&2; echo "openbox did not start" >&2; exit 1
}

atspi_launcher() {
  local dir
  for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/at-spi2; do
    [ -x "$dir/at-spi-bus-launcher" ] && { echo "$dir/at-spi-bus-launcher"; return; }
  done
}

# A session bus of the test's own (nothing of the user's session is seen or changed), then the
# accessibility bus that at-spi-bus-launcher starts for it and announces as org.a11y.Bus.
start_a11y() {
  local launcher
  launcher=$(atspi_launcher)
  if ! command -v dbus-daemon >/dev/null || [ -z "$launcher" ]; then
    missing+=(at-spi); return
  fi
  mkdir -p "$work/dbus"
  exec {fd}<> <(:)
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/dbus/bus" \
    --print-address="$fd" >"$work/dbus.log" 2>&1 &
  pids+=($!)
  local address=
  read -r -t 20 address <&"$fd" || { cat "$work/dbus.log" >&2; echo "dbus-daemon did not start" >&2; exit 1; }
  exec {fd}>&-
  export DBUS_SESSION_BUS_ADDRESS="$address"
  XDG_RUNTIME_DIR="$work/dbus" "$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
  pids+=($!)
  local i
  for i in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || { cat "$work/atspi.log" >&2; echo "the accessibility bus did not start" >&2; exit 1; }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
}

start_cups() {
  if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null ||
     [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    missing+=(cups); return
  fi
  local root="$work/cups" queue="cvpdf$$"
  mkdir -p "$root"/{spool,tmp,cache,state,log,ppd} "$work/pdf"
  chmod 755 "$root"
  # The modes cupsd expects of its own folders: filters run as the lp group and write to TempDir.
  chgrp lp "$root/spool" "$root/tmp" && chmod 710 "$root/spool" && chmod 1770 "$root/tmp"
  export CV_PDF_OUT="$work/pdf"
  cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
SystemGroup root
FileDevice No
CONF
  cat >"$root/cupsd.conf" <<CONF
Listen $root/cups.sock
Browsing No
DefaultAuthType None
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  queue_conf="/etc/cups/cups-pdf-$queue.conf"
  cat >"$queue_conf" <<CONF
Out $work/pdf
AnonDirName $work/pdf
Spool $root/pdfspool
Grp root
UserUMask 0022
Log $root/log
LogType 7
CONF
  cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
  pids+=($!)
  export CUPS_SERVER="$root/cups.sock"
  local i
  for i in $(seq 100); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
  [ -S "$CUPS_SERVER" ] || { cat "$root/log/"* >&2; echo "cupsd did not start" >&2; exit 1; }
  lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd 2>/dev/null
  # cups-pdf takes PostScript; of the PDF-to-PostScript converters, pdftocairo's output keeps
  # the text readable in the PDF that comes back out (Ghostscript's turns it into Type 3 glyphs).
  lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
  lpadmin -d "$queue"
  export CV_CUPS_LOG="$root/log"
}

((want_x)) && start_x
((want_wm)) && [ -n "${DISPLAY:-}" ] && start_wm
((want_a11y)) && [ -n "${DISPLAY:-}" ] && start_a11y
# Widgets of the test go to the X server when it runs, else offscreen (the test then skips).
if ((want_x)) && [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
((want_cups)) && start_cups
export CV_MISSING_PARTS="${missing[*]:-}"
"$@" &
pids=($! "${pids[@]}")
status=0
wait "${pids[0]}" || status=$?
exit "$status"
