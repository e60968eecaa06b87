#!/usr/bin/env bash
# Sets up, builds and runs the main job: the control driven through its automation interface
# by cvhost, from a host that does not link the library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# Registration goes to a private configuration folder so that running the job leaves the
# user's own registrations alone.
export XDG_CONFIG_HOME="$PWD/build/run-config"
./build/tools/cvregsvr build/src/libCorvaneVorlan.so
./build/tools/cvhost < tools/cvhost/examples/properties.jsonl
