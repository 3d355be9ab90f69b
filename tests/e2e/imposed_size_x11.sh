#!/usr/bin/env bash
# On X11 a window manager may impose a size on the fixed window (xfwm4 grants fullscreen):
# the field keeps its layout in the middle of the larger window, on the panel's colour, and a
# press on it still fires where it lands.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool xwininfo import convert
program=$1
shot="$E2E_TMP/imposed.png"

start_xvfb
open_game "$program"
# Without a window manager the resize goes through as a window manager's would.
xdotool windowsize --sync "$WIN" 1024 768
window_geometry "$WIN"
[[ "$WIN_W" == 1024 && "$WIN_H" == 768 ]] || fail "the window is ${WIN_W}x${WIN_H}"
fx=$((WIN_X + 288)) fy=$((WIN_Y + 183))
sleep 0.5
screenshot "$shot"
[[ -n "${E2E_SCREENSHOT:-}" ]] && cp "$shot" "$E2E_SCREENSHOT"
[[ $(count_colour "$shot" "448x328+$fx+$fy" 128,128,128) == $((448 * 328)) ]] ||
    fail "the play area is not all grey in the middle of the window"
[[ $(count_colour "$shot" "105x17+$((fx + 8))+$((fy + 376))" 0,0,255) == $((105 * 17)) ]] ||
    fail "the gauge is not full where it should stand"
panel=$(pixel "$shot" $((fx + 200)) $((fy + 332)))
[[ $(pixel "$shot" $((WIN_X + 5)) $((WIN_Y + 5))) == "$panel" ]] ||
    fail "the surround is not the panel's colour"

# A press below the lanes of the field fires a bullet there.
xdotool mousemove --sync $((fx + 224)) $((fy + 320)) click 1
screenshot "$shot"
[[ $(count_colour "$shot" "448x62+$fx+$((fy + 266))" 0,0,0) -gt 100 ]] || fail "no bullet under the press"
kill -0 "$APP_PID" || fail "the program died"
