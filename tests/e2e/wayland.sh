#!/usr/bin/env bash
# The real program on Wayland (weston): whatever size the compositor imposes through Qt's own
# title bar (maximize, a double click on the title, restore), the process lives on and shows
# the unchanged 448 x 402 field in the middle of its surface, on the panel's colour; the same
# for the "Good luck" box; the title bar's x then ends the program with status 0.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/weston.sh"
require Xvfb xdotool weston weston-debug import convert
program=$1
shot="$E2E_TMP/wayland.png"

# The field stands whole in the middle of the content, on the panel's colour.
field_is_intact() {
    field_in_middle "$1"
    local fx=$FIELD_X fy=$FIELD_Y panel
    panel=$(pixel "$shot" $((fx + 200)) $((fy + 332)))
    if ((CONT_W > 448)); then
        [[ $(pixel "$shot" $((CONT_X + 2)) $((CONT_Y + 2))) == "$panel" ]] ||
            fail "$1: the surround is not the panel's colour"
        [[ $(pixel "$shot" $((fx - 1)) $((fy + 100))) == "$panel" ]] ||
            fail "$1: the play area spills over its left edge"
    fi
}

start_weston
start_wayland_app "$program"
surface_geometry Varko
normal_w=$SURF_W normal_h=$SURF_H
[[ "$CONT_W" == 448 && "$CONT_H" == 402 ]] || fail "the window opened at ${CONT_W}x${CONT_H}"
field_is_intact opened
sleep 1

# The custom pointer shows over the play area only: the arrow over the panel, and over Qt's
# own title bar too, even when the pointer goes there straight from the play area.
pointer_at() {
    xdotool mousemove --sync "$1" "$2" sleep 0.3 mousemove_relative 1 0 sleep 0.3
    cursor_offset
}
custom="-16 0" # minus the custom pointer's hot spot
[[ $(pointer_at $((CONT_X + 200)) $((CONT_Y + 150))) == "$custom" ]] ||
    fail "the custom pointer does not show over the play area"
arrow=$(pointer_at $((CONT_X + 100)) $((CONT_Y + 340)))
[[ "$arrow" != "$custom" ]] || fail "the custom pointer shows over the panel"
title_pointer=$(pointer_at $((CONT_X + 200)) $((SURF_Y + 12)))
[[ "$title_pointer" == "$arrow" ]] ||
    fail "the title bar does not show the arrow"
[[ $(pointer_at $((CONT_X + 200)) $((CONT_Y + 150))) == "$custom" ]] ||
    fail "the custom pointer does not come back over the play area"

press_title_for_size maximize Varko 1024 736
sleep 2
xdotool key Tab # the next frame is the one a fixed size used to break
sleep 0.5
alive "after maximize"
wait_for_surface_size Varko 1024 736
field_is_intact maximized
press_title_for_size maximize Varko "$normal_w" "$normal_h"
field_is_intact restored

# Qt 6.4's title bar has no double-click action (later ones maximize): whatever it does, the
# game lives on with its field intact.
press_title title 2
sleep 2
xdotool key Tab
alive "after a double click on the title bar"
field_is_intact "double-clicked"
if [[ "$SURF_W" != "$normal_w" ]]; then
    press_title title 2
    wait_for_surface_size Varko "$normal_w" "$normal_h"
fi

# Imposed by the compositor itself, with no request from the program: weston's fullscreen key.
xdotool key super+shift+f
sleep 2
xdotool key Tab
alive "after the compositor made it fullscreen"
field_is_intact fullscreen
xdotool key super+shift+f
wait_for_surface_size Varko "$normal_w" "$normal_h"

# Finish with no shot fired: the "Good luck" box, maximized in turn.
xdotool mousemove --sync $((CONT_X + BUTTON_X[Finish])) $((CONT_Y + BUTTON_Y[Finish])) click 1
surface_geometry "Good luck"
box_w=$CONT_W
press_title_for_size maximize "Good luck" 1024 736
sleep 2
xdotool mousemove --sync 512 400 mousemove --sync 500 390 # hover: the box repaints
alive "after maximizing the Good luck box"
wait_for_surface_size "Good luck" 1024 736
screenshot "$shot"
[[ -n "${E2E_SCREENSHOT_DIR:-}" ]] && cp "$shot" "$E2E_SCREENSHOT_DIR/wayland-box.png"
# Its content keeps its size in the middle: the edges of the surface are bare.
[[ $(colours_in "$shot" "200x200+$((CONT_X + 10))+$((CONT_Y + 10))") == 1 ]] ||
    fail "the maximized box spreads its content to the corner"
[[ $(colours_in "$shot" "$box_w""x40+$((CONT_X + (CONT_W - box_w) / 2))+$((CONT_Y + CONT_H / 2 - 20))") -gt 2 ]] ||
    fail "the maximized box shows no text in its middle"
xdotool key Return
sleep 0.5
alive "after the Good luck box"
field_is_intact "after the box"

surface_geometry Varko
press_title close
# Once more if weston lost the press (see press_title_for_size).
poll_until 2 app_ended || press_title close
wait_for_exit
[[ $EXIT_STATUS == 0 ]] || fail "the title bar's x ended the program with status $EXIT_STATUS"
