#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# The main job. Sets up and builds everything, registers the library, then makes the automatic
# report that CvVorlanDemo makes in its timer event, on the demo's sample database, through
# cvreport: the log line first, then the report with the demo's field choice and settings.
# Prints the volumes written and the first lines of the message log, and starts the demo when
# there is a display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

# Registration goes to a private configuration folder, so running the job leaves the user's
# own registrations alone; the demo started below finds the library there.
export XDG_CONFIG_HOME="$PWD/build/run-config"
# Qt wants a private runtime folder; a root shell often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PWD/build/run-runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
./build/tools/cvregsvr build/src/libCorvaneVorlan.so

demo="$PWD/build/demo"
ini="$demo/CvVorlanDemo.ini"
# A value of the demo's settings file ([Developer] Key=value, maybe in quotes, lines of a note
# separated by \n, which the report takes as CR LF).
setting() {
  local value
  value=$(sed -n "s/^$1=//p" "$ini" | head -n 1)
  value=${value#\"}
  value=${value%\"}
  printf '%s' "${value//\\n/$'\r\n'}"
}
# The demo's field choice: every field of the record set in the report, Name left out and
# Value summed.
fields=()
while IFS= read -r name; do
  case "$name" in
    Name) fields+=(--field "$name=0") ;;
    Value) fields+=(--field "$name=2") ;;
    *) fields+=(--field "$name=1") ;;
  esac
done < <(sqlite3 "$demo/CvVorlanDemo.db" "SELECT name FROM pragma_table_info('Test')")

echo "== The automatic report of CvVorlanDemo's timer event (${demo}/Reports)"
./build/tools/cvreport --quiet \
  --connect "Provider=SQLite;Data Source=$demo/CvVorlanDemo.db" \
  --sql "SELECT * FROM Test ORDER by SerialNo" \
  --app-path "$demo" --company "$(setting Company)" --log "Twenty seconds has elapsed." \
  --pictures "Picname1,Picname2" \
  --picture-folders "$demo/Pictures/Picname1,$demo/Pictures/Picname2" \
  --use-notes --notes-at-bottom --notes "$(setting Notes)" --logo "$demo/Pictures/Cv.gif" \
  --website "$(setting ForumAddress)" --email "$(setting EmailAddress)" --all-pages \
  "${fields[@]}"

echo
echo "== The message log ($demo/Reports/Log/CvMessages.htm), first lines, as text"
head -n 5 "$demo/Reports/Log/CvMessages.htm" | sed -e 's/<[^>]*>/ /g' -e 's/&nbsp;/ /g' -e 's/  */ /g'

echo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "== Starting CvVorlanDemo (close its window to end)"
  exec "$demo/CvVorlanDemo"
fi
echo "== No display here (neither DISPLAY nor WAYLAND_DISPLAY is set). On a desktop, start the demo with:"
echo "   XDG_CONFIG_HOME=$(printf %q "$XDG_CONFIG_HOME") $(printf %q "$demo/CvVorlanDemo")"
