#!/usr/bin/env bash
# VARKO.EXE under Wine opens its window where the native program opens its own: with Wine's
# own frame (no window manager, Wine drawing the frame itself), the frame's top left corner is
# the native window's, pixel for pixel.
set -euo pipefail
exe=$1 native=$2 WORK=$3
source "$(dirname "$0")/wine_lib.sh"

# Wine draws the frame inside the window's X window when it is told not to leave it to a
# window manager: the X window is then the frame. The setting is this test's copy of the prefix,
# which goes when the test ends.
x11_driver='HKCU\Software\Wine\X11 Driver'
wine reg add "$x11_driver" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w

start_xvfb
open_game "$native"
native_place="$WIN_X,$WIN_Y"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

# The window is put in its place once it is on the screen: the place it settles at counts.
open_game wine "$exe"
place=
place_settled() {
    local before=$place
    window_geometry "$WIN"
    place="$WIN_X,$WIN_Y"
    [[ $place == "$before" ]]
}
poll_until --every 0.1 8 place_settled || true
echo "the window's frame at $native_place natively, at $WIN_X,$WIN_Y under Wine (${WIN_W}x$WIN_H with its frame)"
(( WIN_W > 448 && WIN_H > 402 )) || fail "Wine drew no frame: the window is ${WIN_W}x$WIN_H"
[[ "$WIN_X,$WIN_Y" == "$native_place" ]] ||
    fail "the frame opens at $WIN_X,$WIN_Y under Wine, not at $native_place as natively"
