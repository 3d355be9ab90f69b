#!/usr/bin/env bash
# A screen reader's view of the real program over AT-SPI, on a session bus of its own: the
# window is a frame named Varko whose play area is a named and described object of its own, each
# counter is named by its heading and its number, the gauge by its heading and its percentage
# (its value too), a shot renames Shots and the gauge, whose change is told by its value and by
# a notification named as the gauge, and the keypad's Enter, which Qt hands the game when no
# reader takes it, presses no button.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require dbus-run-session Xvfb xdotool xwininfo /usr/libexec/at-spi-bus-launcher
# The bindings are a Python module: the package's name stands for it.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || require python3-pyatspi
if [[ -z "${E2E_IN_SESSION:-}" ]]; then
    export E2E_IN_SESSION=1
    cleanup
    exec dbus-run-session -- "$0" "$@" 2> >(grep -v "Failed to set fd limit" >&2)
fi
program=$1
here=$(cd "$(dirname "$0")" && pwd)

start_xvfb
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT

env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
WIN=$(wait_for_window Varko)
window_geometry "$WIN"
# Debian's own Python: it has the AT-SPI bindings.
/usr/bin/python3 "$here/lib/atspi_probe.py" $((WIN_X + 224)) $((WIN_Y + 300)) ||
    fail "the screen reader's view is wrong; program output: $(cat "$E2E_TMP/app.log")"
