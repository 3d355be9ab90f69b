#!/usr/bin/env bash
# The real program on Wayland compositors that give it less room than the game: weston's kiosk
# shell (fullscreen on a 480 x 320 output), weston's desktop shell on a 640 x 400 output, opened
# as it comes (too short for the game with its frame under the shell's panel) and maximized
# through Qt's own title bar, and cage (a kiosk on a 480 x 320 output). The game never dies on a
# protocol error: it shows the whole game shrunk to the room it was given, inside the output and
# centred on the other axis, and Exit, pressed where it is shown, ends it with status 0 once its
# boxes are answered.
# Usage: wayland_small.sh kiosk|desktop|maximized|cage PROGRAM
set -euo pipefail
desktop=$1
program=$2
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/weston.sh"
if [[ $desktop == cage ]]; then
    require Xvfb xdotool xwininfo cage Xwayland unshare import convert
else
    require Xvfb xdotool weston weston-debug import convert
fi
shot="$E2E_TMP/small.png"
CAGE_PID=
stop_cage() {
    # A game still waiting for the output is told to stop, not left waiting (opened for reading
    # and writing, the pipe takes the line without waiting for a reader).
    # Each step is allowed to find its process gone: a failed step would end the trap under
    # set -e before weston and the X server are stopped, and leave ctest waiting on them.
    [[ -p "$E2E_TMP/output-ready" ]] && echo stop 1<>"$E2E_TMP/output-ready" || true
    [[ -n "$CAGE_PID" ]] && kill "$CAGE_PID" 2>/dev/null || true
    stop_weston
}
trap stop_cage EXIT

# Sets CONT_X CONT_Y CONT_W CONT_H, the game's content on the screen, waiting for it to settle
# at a size smaller than the game.
content_smaller_than_game() {
    wait_until 10 "the game's content to be smaller than the game" content_smaller
}
content_smaller() {
    if [[ $desktop == cage ]]; then
        # cage leaves its decoration to Qt: a maximized window has a 30 px title bar and a
        # 3 px frame on the other sides.
        CONT_X=3 CONT_Y=30 CONT_W=474 CONT_H=287
    else
        surface_geometry Varko
    fi
    ((CONT_W < 448 || CONT_H < 402)) && return 0
    alive "while waiting for its size"
    echo "${CONT_W}x${CONT_H}"
    return 1
}

cage_output() {
    CAGE_OUTPUT=$(xwininfo -root -children | awk '/^ +0x/ {print $1; exit}')
    [[ -n "$CAGE_OUTPUT" ]] || { cat "$E2E_TMP/cage.log" 2>/dev/null; return 1; }
}

start_cage() {
    # cage refuses to run as root: root runs it as a user of a namespace of its own.
    local as_user=()
    if (($(id -u) == 0)); then
        if ! unshare --user --map-user=1000 --map-group=1000 true 2>/dev/null; then
            echo "skipped: cage refuses to run as root, and unshare cannot make a user namespace here"
            exit 77
        fi
        as_user=(unshare --user --map-user=1000 --map-group=1000)
    fi
    start_xvfb 1024x768
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # The game starts once cage's output has the small size, as on a small screen: cage's
    # output follows the size of its X window.
    mkfifo "$E2E_TMP/output-ready"
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" cage -- \
        "${WAYLAND_CLIENT[@]}" sh -c \
        'read -r go <"$1" && [ "$go" = ready ] && echo $$ >"$2" && exec "$3" 2>"$4"' \
        sh "$E2E_TMP/output-ready" "$E2E_TMP/app.pid" "$program" "$E2E_TMP/app.err" \
        >"$E2E_TMP/cage.log" 2>&1 &
    CAGE_PID=$!
    wait_until 15 "cage's output window" cage_output
    xdotool windowsize --sync "$CAGE_OUTPUT" 480 320
    echo ready >"$E2E_TMP/output-ready"
    wait_until 5 "cage to start the game" file_written "$E2E_TMP/app.pid" "$E2E_TMP/cage.log"
    # The game is cage's only client: cage ends with it, with the game's status.
    APP_PID=$CAGE_PID
}

case $desktop in
kiosk)
    start_weston kiosk 480x320
    start_wayland_app "$program"
    ;;
desktop)
    start_weston desktop 640x400
    start_wayland_app "$program"
    ;;
maximized)
    # Here the game opens maximized (the desktop case): restored, it stands at its own size
    # with Qt's frame (3 px at the sides and bottom, a 30 px title bar), and is maximized again.
    start_weston desktop 640x400
    start_wayland_app "$program"
    press_title_for_size maximize Varko 454 435
    press_title_for_size maximize Varko 640 368
    ;;
cage)
    start_cage
    ;;
*) fail "no such desktop: $desktop" ;;
esac
content_smaller_than_game
# The output stands in the corner of the X screen.
output=$([[ $desktop == desktop || $desktop == maximized ]] && echo 640x400 || echo 480x320)
((CONT_X >= 0 && CONT_Y >= 0 && CONT_X + CONT_W <= ${output%x*} && CONT_Y + CONT_H <= ${output#*x})) ||
    fail "the game's content ${CONT_W}x$CONT_H+$CONT_X+$CONT_Y is not inside the $output output"

# The field shrunk to the content, centred on the other axis.
place_field "$CONT_X" "$CONT_Y" "$CONT_W" "$CONT_H"
# The pointer rests on the surround beside the field, out of the way of what is checked.
xdotool mousemove --sync $((CONT_X + 2)) $((CONT_Y + 2))
expect_whole_game "$shot" "wayland-small-$desktop" "the game is not shown whole in $CONTENT" \
    alive "in the small room"

# Exit, pressed where it is shown, ends the game once its two boxes are answered.
# shellcheck disable=SC2046
xdotool mousemove --sync $(shown_button Exit) sleep 0.2 click 1
return_until_ended 20 "Exit, pressed where it is shown, to end the game"
CAGE_PID=''
((EXIT_STATUS == 0)) || fail "the game ended with status $EXIT_STATUS: $(cat "$E2E_TMP/app.err")"
