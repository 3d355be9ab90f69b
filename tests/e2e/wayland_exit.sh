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
    for _ in $(seq 50); do
        weston-debug scene-graph 2>/dev/null | grep -q "top-level window '$1' " || return 0
        xdotool key Return
        sleep 0.1
    done
    fail "game $game: the '$1' box did not close"
}

start_weston
for game in $(seq 20); do
    start_wayland_app "$program"
    surface_geometry Varko
    # A press is only sure to land once the game has the pointer: it shows its own cursor.
    for _ in $(seq 100); do
        xdotool mousemove --sync $((CONT_X + 200 + RANDOM % 9)) $((CONT_Y + 150))
        [[ $(cursor_offset) == "-16 0" ]] && break
        sleep 0.05
    done
    xdotool mousemove --sync $((CONT_X + 416)) $((CONT_Y + 380)) click 1 # Exit
    dismiss_box About
    dismiss_box "Bye bye"
    for _ in $(seq 100); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$APP_PID" 2>/dev/null &&
        fail "game $game: the process did not end once its last box had closed"
    wait_for_exit
    [[ $EXIT_STATUS == 0 ]] || fail "game $game: Exit ended the program with status $EXIT_STATUS"
done
