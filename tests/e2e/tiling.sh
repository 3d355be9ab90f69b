#!/usr/bin/env bash
# The real program on a tiling desktop with a terminal already open, on an 800 x 600 screen:
# i3 (X11) or sway (Wayland, nested in Xvfb through its X11 backend). The game opens floating at
# its own size, the whole field and panel on screen, and Start sets the targets moving (on sway
# a drag of its corner smaller than the game shows the whole game shrunk, where Start sets them
# moving). Made a tile by the player, smaller than the game, it shows the whole game shrunk to
# the tile, and Exit, pressed where it is shown, ends it.
# Usage: tiling.sh i3|sway PROGRAM
set -euo pipefail
desktop=$1
program=$2
needs=(Xvfb xdotool "$desktop")
[[ $desktop == sway ]] && needs+=(swaymsg weston-terminal) || needs+=(i3-msg xterm)
source "$(dirname "$0")/lib/common.sh"
require "${needs[@]}"
# sway refuses to run as root: root runs it as a user of a namespace of its own, where the
# machine makes user namespaces. A normal user runs it as it is.
as_user=()
if [[ $desktop == sway && $(id -u) == 0 ]]; then
    require unshare
    if ! unshare --user --map-user=1000 --map-group=1000 true 2>/dev/null; then
        echo "skipped: sway refuses to run as root, and unshare cannot make a user namespace here"
        exit 77
    fi
    as_user=(unshare --user --map-user=1000 --map-group=1000)
fi
shot="$E2E_TMP/tiling.png"
DESKTOP_PID=
TERMINAL_PID=
# A process that has already ended (a program that never opened its window) must not stop
# the trap before the desktop and the server are ended.
stop_desktop() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$TERMINAL_PID" ]] && kill "$TERMINAL_PID" 2>/dev/null || true
    [[ -n "$DESKTOP_PID" ]] && kill "$DESKTOP_PID" 2>/dev/null || true
    cleanup
}
trap stop_desktop EXIT

# Prints "floating X Y W H" (the client area on screen) of the window of class or app id $1 in
# the desktop's tree, or nothing while it has none.
window_in_tree() {
    local tree
    if [[ $desktop == sway ]]; then
        tree=$(swaymsg -t get_tree 2>/dev/null) || return 0
    else
        tree=$(i3-msg -t get_tree 2>/dev/null) || return 0
    fi
    /usr/bin/python3 -c '
import json, sys
wanted = sys.argv[1]
def walk(node, floating):
    props = node.get("window_properties") or {}
    if wanted in (node.get("app_id"), props.get("class")) and node.get("window_rect"):
        r, w = node["rect"], node["window_rect"]
        print("floating" if floating else "tiled", r["x"] + w["x"], r["y"] + w["y"],
              w["width"], w["height"])
        sys.exit()
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin), False)' "$1" <<<"$tree"
}

# Waits up to 20 s for the window of class or app id $1; sets LAYOUT X Y W H.
wait_in_tree() {
    wait_until 20 "a window of $1 in $desktop's tree" in_tree "$1"
}
# The same at once, false while there is none.
in_tree() {
    local found
    found=$(window_in_tree "$1")
    [[ -n "$found" ]] && { read -r LAYOUT X Y W H <<<"$found"; return 0; }
    echo "none; program output: $(cat "$E2E_TMP/app.log" "$E2E_TMP/app.err" 2>/dev/null)"
    return 1
}
# Whether the desktop answers on its socket; fails when it has ended, skips when it cannot start.
desktop_answers() {
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$DESKTOP_PID" 2>/dev/null || cannot_start "$desktop" "$E2E_TMP/desktop.log"
    return 1
}
sway_answers() {
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1) || true
    export SWAYSOCK WAYLAND_DISPLAY=wayland-1
    [[ -n "$SWAYSOCK" ]] && desktop_answers swaymsg -t get_outputs
}

start_xvfb 800x600
if [[ $desktop == sway ]]; then
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    printf 'output * mode 800x600\nxwayland disable\nfloating_modifier Mod4 normal\n' \
        >"$E2E_TMP/sway.conf"
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        "${as_user[@]}" sway -c "$E2E_TMP/sway.conf" \
        >"$E2E_TMP/desktop.log" 2>&1 &
    DESKTOP_PID=$!
    wait_until 20 "sway to start" sway_answers
    weston-terminal >"$E2E_TMP/terminal.log" 2>&1 &
    TERMINAL_PID=$!
    wait_in_tree org.freedesktop.weston.wayland-terminal
    start_wayland_app "$program"
else
    # i3 keeps its socket in XDG_RUNTIME_DIR, or else in a folder of its own under /tmp.
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    printf 'font pango:DejaVu Sans 8\n' >"$E2E_TMP/i3.conf"
    i3 -c "$E2E_TMP/i3.conf" >"$E2E_TMP/desktop.log" 2>&1 &
    DESKTOP_PID=$!
    wait_until 20 "i3 to start" desktop_answers i3-msg -t get_version
    xterm >"$E2E_TMP/terminal.log" 2>&1 &
    TERMINAL_PID=$!
    wait_in_tree XTerm
    start_app "$program"
fi
game=$([[ $desktop == sway ]] && echo io.github.varko.Varko || echo Varko)
wait_in_tree "$game"

[[ $LAYOUT == floating ]] || fail "the game opened as a tile, ${W}x${H}"
[[ "$W $H" == "448 402" ]] || fail "the game opened at ${W}x${H}, not 448x402"
((X >= 0 && Y >= 0 && X + W <= 800 && Y + H <= 600)) ||
    fail "the game window at ${X},${Y} is not wholly on the screen"
# The window is in the tree before its first frame is on the screen: wait for that frame.
xdotool mousemove --sync 799 599
first_frame() {
    wait_in_tree "$game"
    screenshot "$shot"
    [[ -n "${E2E_SCREENSHOT_DIR:-}" ]] && cp "$shot" "$E2E_SCREENSHOT_DIR/tiling-$desktop.png"
    [[ $(count_colour "$shot" "448x328+$X+$Y" 128,128,128) == $((448 * 328)) &&
        $(count_colour "$shot" "105x17+$((X + 8))+$((Y + 376))" 0,0,255) == $((105 * 17)) ]]
}
wait_until 15 "the whole play area and gauge on the screen" first_frame
place_field "$X" "$Y" "$W" "$H"
[[ $(colours_in "$shot" "$(shown_button_region Exit)") -gt 2 ]] ||
    fail "the Exit button is not on the screen"

if [[ $desktop == sway ]]; then
    # The corner pulled 200 x 150 inwards with the floating modifier: the whole game, shrunk.
    xdotool mousemove --sync $((X + 300)) $((Y + 250)) keydown super mousedown 3 sleep 0.2 \
        mousemove --sync $((X + 200)) $((Y + 175)) sleep 0.2 mousemove --sync $((X + 100)) $((Y + 100)) \
        sleep 0.3 mouseup 3 keyup super mousemove --sync 799 599
    smaller() {
        wait_in_tree "$game"
        ((W < 448 && H < 402)) || { echo "${W}x${H}"; return 1; }
    }
    wait_until 10 "a drag of the corner to make the game smaller" smaller
    place_field "$X" "$Y" "$W" "$H"
    expect_whole_game "$shot" "tiling-$desktop-dragged" \
        "dragged to ${W}x${H}, the game is not shown whole"
fi

# Start: targets fly over the play area. A press may be lost while the desktop hands the pointer
# over to the window it has just entered: one more is allowed.
place_field "$X" "$Y" "$W" "$H"
press_start() {
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(shown_button Start) sleep 0.2 click 1 mousemove --sync 799 599
}
press_start
poll_until 6 targets_shown "$shot" || { press_start && wait_until 6 "targets set moving by Start" targets_shown "$shot"; }

# The player makes the game a tile beside the terminal, narrower than the game.
if [[ $desktop == sway ]]; then
    swaymsg "[app_id=$game] floating disable" >/dev/null
else
    i3-msg "[class=$game] floating disable" >/dev/null
fi
narrow_tile() {
    wait_in_tree "$game"
    [[ $LAYOUT == tiled ]] && ((W < 448)) || { echo "$LAYOUT ${W}x${H}"; return 1; }
}
wait_until 10 "the game to become a narrow tile" narrow_tile
# The field shrunk to the tile's width, centred on the other axis.
fw=$W fh=$(((402 * W + 224) / 448))
fx=$X fy=$((Y + (H - fh) / 2))
sx() { echo $((fx + ($1 * W + 224) / 448)); }
sy() { echo $((fy + ($1 * W + 224) / 448)); }
# The grey of the play area reaches exactly the shrunk field's edges, no further and no less
# (its last row, under the panel, is play area too).
grey_fills_field() {
    screenshot "$shot"
    [[ -n "${E2E_SCREENSHOT_DIR:-}" ]] && cp "$shot" "$E2E_SCREENSHOT_DIR/tiling-$desktop-tile.png"
    grey=$(convert "$shot" -crop "${W}x${H}+$X+$Y" +repage -fill black +opaque "rgb(128,128,128)" \
        -format '%@' info:)
    [[ $grey == "${fw}x${fh}+0+$((fy - Y))" ]] || { echo "grey over $grey"; return 1; }
}
wait_until 15 "the play area shown whole in the ${W}x${H} tile, at ${fw}x${fh}+0+$((fy - Y))" grey_fills_field
gauge="$(($(sx 113) - $(sx 8) - 2))x$(($(sy 393) - $(sy 376) - 2))+$(($(sx 8) + 1))+$(($(sy 376) + 1))"
[[ $(count_where "$shot" "$gauge" 'b > 0.9 && r < 0.1 && g < 0.1') == $(( ($(sx 113) - $(sx 8) - 2) * ($(sy 393) - $(sy 376) - 2) )) ]] ||
    fail "the gauge is not whole in the tile"
[[ $(colours_in "$shot" "$(shown_button_region Exit sx sy)") -gt 2 ]] ||
    fail "the Exit button is not in the tile"

# Exit, pressed where it is shown, ends the game once its two boxes are answered.
xdotool mousemove --sync "$(sx "${BUTTON_X[Exit]}")" "$(sy "${BUTTON_Y[Exit]}")" sleep 0.2 click 1
return_until_ended 15 "Exit, pressed in the tile, to end the game"
((EXIT_STATUS == 0)) || fail "the game ended with status $EXIT_STATUS"
