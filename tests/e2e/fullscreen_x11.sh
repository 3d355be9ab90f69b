#!/usr/bin/env bash
# Under awesome, which keeps a fixed window's own size in fullscreen, awesome's own fullscreen
# key makes the game fill the screen with its field at its own size in the middle, and the key
# again gives back the fixed 448 x 402 window.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool xwininfo xprop import convert awesome
program=$1
shot="$E2E_TMP/fullscreen.png"

start_xvfb 1024x768
HOME="$E2E_TMP" awesome >"$E2E_TMP/awesome.log" 2>&1 &
WM_PID=$!
awesome_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    still_running "$WM_PID" "awesome ended" "$E2E_TMP/awesome.log"
    return 1
}
wait_until 10 "awesome to manage windows" awesome_ready

# Waits until the game window is $1 x $2 and its fullscreen state is $3 (yes or no).
wait_for_window_size() {
    wait_until 10 "the window at $1x$2 with fullscreen $3" window_sized "$@"
}
window_sized() {
    local state fullscreen
    window_geometry "$WIN"
    state=$(xprop -id "$WIN" _NET_WM_STATE)
    fullscreen=$([[ $state == *FULLSCREEN* ]] && echo yes || echo no)
    [[ "$WIN_W $WIN_H $fullscreen" == "$1 $2 $3" ]] && return 0
    echo "${WIN_W}x${WIN_H} ($state)"
    return 1
}

open_game "$program"
wait_for_window_size 448 402 no
xdotool windowactivate --sync "$WIN" key super+f
wait_for_window_size 1024 768 yes
place_field "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
xdotool mousemove --sync 1020 760
expect_whole_game "$shot" fullscreen-awesome "fullscreen, the field is not whole in the middle"
panel=$(pixel "$shot" $((FIELD_X + 200)) $((FIELD_Y + 332)))
[[ $(pixel "$shot" 5 5) == "$panel" && $(pixel "$shot" 1018 762) == "$panel" ]] ||
    fail "fullscreen, the screen's corners are not the panel's colour"

xdotool key super+f
wait_for_window_size 448 402 no
kill -0 "$APP_PID" || fail "the program died"
