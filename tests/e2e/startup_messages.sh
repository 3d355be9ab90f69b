#!/usr/bin/env bash
# What Qt itself says while it starts still reaches stderr once the program has chosen its
# display and opened its window: it is held while Qt tries the window systems, then shown.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool
program=$1

start_xvfb
mkdir -m 755 "$E2E_TMP/open-runtime"
# expect_said LINE ENV-ARGS...: with the environment changed so, Qt's LINE is on stderr.
expect_said() {
    local said=$1
    shift
    start_app env "$@" "$program"
    wait_for_window Varko >/dev/null
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    grep -qF "$said" "$E2E_TMP/app.log" ||
        fail "with '$*' stderr lacks Qt's '$said'; it holds: $(cat "$E2E_TMP/app.log")"
}
expect_said "XDG_RUNTIME_DIR not set" -u XDG_RUNTIME_DIR
expect_said "wrong permissions on runtime directory" XDG_RUNTIME_DIR="$E2E_TMP/open-runtime"
echo "Qt's start-up warnings reach stderr"
