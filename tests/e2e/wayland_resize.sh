#!/usr/bin/env bash
# The real program on Wayland (weston): no drag hides any of the game. The corner of Qt's own
# frame and weston's Super + right button, each pulled 60 x 45 inwards twice in a row: after each
# drag the window shows the whole game, shrunk to the room left, and Start, pressed where it is
# shown, still sets the targets moving.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/weston.sh"
require Xvfb xdotool weston weston-debug import convert
program=$1
shot="$E2E_TMP/resize.png"

# Waits until the surface keeps its size for a few frames after a drag.
settled_surface() {
    SETTLED=
    wait_until --every 0.1 15 "$1: the window to settle" surface_settled
}
surface_settled() {
    local before=$SETTLED
    surface_shown Varko || return 1
    SETTLED="$SURF_W $SURF_H"
    [[ $SETTLED == "$before" ]] || { echo "$SETTLED"; return 1; }
}

# The window shows the whole game, shrunk to its content where that is smaller than the game.
field_is_whole() {
    settled_surface "$1"
    place_field "$CONT_X" "$CONT_Y" "$CONT_W" "$CONT_H"
    xdotool mousemove --sync 1020 10
    expect_whole_game "$shot" "" "$1: the game is not shown whole in $CONTENT"
}

# Pulls from ($1, $2) by (-60, -45) with mouse button $3, holding key $4 if given.
pull() {
    local x=$1 y=$2 button=$3 key=${4:-}
    xdotool mousemove --sync "$x" "$y" sleep 0.3 mousemove_relative 1 0 sleep 0.2
    [[ -n "$key" ]] && xdotool keydown "$key"
    xdotool mousedown "$button" sleep 0.2
    for step in $(seq 10); do
        xdotool mousemove --sync $((x - 6 * step)) $((y - 9 * step / 2)) sleep 0.05
    done
    xdotool mouseup "$button"
    [[ -n "$key" ]] && xdotool keyup "$key"
    return 0
}

start_weston
start_wayland_app "$program"
field_is_whole opened
((CONT_W == 448 && CONT_H == 402)) || fail "the window opened at ${CONT_W}x${CONT_H}"
for round in 1 2; do
    pull $((SURF_X + SURF_W - 2)) $((SURF_Y + SURF_H - 2)) 1
    field_is_whole "frame corner $round"
done
for round in 1 2; do
    pull $((CONT_X + CONT_W - 20)) $((CONT_Y + CONT_H - 100)) 3 super
    field_is_whole "super drag $round"
done
alive "after the drags"
((CONT_W < 448 && CONT_H < 402)) || fail "the drags left the window at ${CONT_W}x${CONT_H}"

# Start: targets fly over the play area.
# shellcheck disable=SC2046
xdotool mousemove --sync $(shown_button Start) click 1
xdotool mousemove --sync 1020 10
wait_until 20 "targets set moving by Start after the drags" targets_shown "$shot"
