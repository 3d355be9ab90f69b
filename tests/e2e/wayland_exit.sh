#!/usr/bin/env bash
# Ending the game on Wayland ends the process, every time: Exit, then OK on each of its two
# boxes, twenty games in a row. Qt's Wayland plugin could hang at exit after the window had gone,
# in about a third of the runs even on a quiet machine.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/weston.sh"
require Xvfb xdotool weston weston-debug
program=$1

# Presses Return in the box titled $1 until it is gone: weston may give the key to the box only
# once it has drawn it.
dismiss_box() {
    surface_geometry "$1"
    wait_until --every 0.1 8 "game $game: the '$1' box to close" return_unless_closed "$1"
}
return_unless_closed() {
    weston-debug scene-graph 2>/dev/null | grep -q "top-level window '$1' " || return 0
    xdotool key Return
    return 1
}
# Whether the game shows its own cursor, moving the pointer onto it.
pointer_on_game() {
    xdotool mousemove --sync $((CONT_X + 200 + RANDOM % 9)) $((CONT_Y + 150))
    [[ $(cursor_offset) == "-16 0" ]]
}

start_weston
for game in $(seq 20); do
    start_wayland_app "$program"
    surface_geometry Varko
    # A press is only sure to land once the game has the pointer: it shows its own cursor.
    poll_until 5 pointer_on_game || true
    xdotool mousemove --sync $((CONT_X + ${BUTTON_X[Exit]})) $((CONT_Y + ${BUTTON_Y[Exit]})) click 1
    dismiss_box About
    dismiss_box "Bye bye"
    wait_until 8 "game $game: the process to end once its last box had closed" app_ended
    wait_for_exit
    [[ $EXIT_STATUS == 0 ]] || fail "game $game: Exit ended the program with status $EXIT_STATUS"
done
