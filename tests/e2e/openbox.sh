#!/usr/bin/env bash
# Under openbox each message box shows its whole title: the title's ink in the box's title bar
# is as wide as the same title's on the wide game window, where it has room to spare.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool xwininfo import convert openbox
program=$1
shot="$E2E_TMP/openbox.png"

start_xvfb
start_openbox

# How wide the active title of window $1 is drawn: the span of white text in its title bar,
# between the icon on the left and the buttons on the right.
title_ink() {
    window_geometry "$1"
    sleep 0.3
    screenshot "$shot"
    [[ -n "${E2E_SCREENSHOT_DIR:-}" ]] && cp "$shot" "$E2E_SCREENSHOT_DIR/openbox-$2.png"
    convert "$shot" -crop "$((WIN_W - 80))x13+$((WIN_X + 20))+$((WIN_Y - 17))" +repage \
        -fx 'r > 0.85 && g > 0.85 && b > 0.85 ? 1 : 0' -bordercolor black -border 1 -trim \
        -format '%w' info:
}

open_game "$program"
declare -A wide
for title in "Good luck" About "Bye bye"; do
    xdotool set_window --name "$title" "$WIN" windowactivate --sync "$WIN"
    wide[$title]=$(title_ink "$WIN" "reference")
done
xdotool set_window --name Varko "$WIN"

box_title_is_whole() {
    local box ink
    box=$(wait_for_window "$1")
    xdotool windowactivate --sync "$box"
    ink=$(title_ink "$box" "${1// /-}")
    [[ "$ink" -ge $((${wide[$1]} - 1)) ]] ||
        fail "the '$1' box shows its title ${ink} px wide, not ${wide[$1]} px: cut short"
    dismiss "$box"
}

click_button "$WIN" Finish
box_title_is_whole "Good luck"
click_button "$WIN" Exit
box_title_is_whole About
box_title_is_whole "Bye bye"
wait_for_exit
[[ $EXIT_STATUS == 0 ]] || fail "Exit ended the program with status $EXIT_STATUS"
