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

# Waits up to 10 s for the window of class or app id $1; sets LAYOUT X Y W H.
wait_in_tree() {
    local found
    for _ in $(seq 200); do
        found=$(window_in_tree "$1")
        [[ -n "$found" ]] && { read -r LAYOUT X Y W H <<<"$found"; return 0; }
        sleep 0.05
    done
    fail "no window of $1 in $desktop's tree; program output: $(cat "$E2E_TMP/app.log")"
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
    for _ in $(seq 200); do
        SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1) || true
        export SWAYSOCK WAYLAND_DISPLAY=wayland-1
        [[ -n "$SWAYSOCK" ]] && swaymsg -t get_outputs >/dev/null 2>&1 && break
        kill -0 "$DESKTOP_PID" 2>/dev/null || cannot_start sway "$E2E_TMP/desktop.log"
        sleep 0.05
    done
    swaymsg -t get_outputs >/dev/null 2>&1 || fail "sway did not start: $(cat "$E2E_TMP/desktop.log")"
    weston-terminal >"$E2E_TMP/terminal.log" 2>&1 &
    TERMINAL_PID=$!
    wait_in_tree org.freedesktop.weston.wayland-terminal
    env -u DISPLAY QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS=disabled: \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" \
        >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
else
    # i3 keeps its socket in XDG_RUNTIME_DIR, or else in a folder of its own under /tmp.
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    printf 'font pango:DejaVu Sans 8\n' >"$E2E_TMP/i3.conf"
    i3 -c "$E2E_TMP/i3.conf" >"$E2E_TMP/desktop.log" 2>&1 &
    DESKTOP_PID=$!
    for _ in $(seq 200); do
        i3-msg -t get_version >/dev/null 2>&1 && break
        kill -0 "$DESKTOP_PID" 2>/dev/null || cannot_start i3 "$E2E_TMP/desktop.log"
        sleep 0.05
    done
    i3-msg -t get_version >/dev/null 2>&1 || fail "i3 did not start: $(cat "$E2E_TMP/desktop.log")"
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
whole=
for _ in $(seq 50); do
    wait_in_tree "$game"
    screenshot "$shot"
    if [[ $(count_colour "$shot" "448x328+$X+$Y" 128,128,128) == $((448 * 328)) &&
        $(count_colour "$shot" "105x17+$((X + 8))+$((Y + 376))" 0,0,255) == $((105 * 17)) ]]; then
        whole=yes
        break
    fi
    sleep 0.1
done
[[ -n "${E2E_SCREENSHOT_DIR:-}" ]] && cp "$shot" "$E2E_SCREENSHOT_DIR/tiling-$desktop.png"
[[ -n "$whole" ]] || fail "the play area and the gauge are not whole on the screen"
[[ $(colours_in "$shot" "49x25+$((X + 392))+$((Y + 368))") -gt 2 ]] ||
    fail "the Exit button is not on the screen"

if [[ $desktop == sway ]]; then
    # The corner pulled 200 x 150 inwards with the floating modifier: the whole game, shrunk.
    xdotool mousemove --sync $((X + 300)) $((Y + 250)) keydown super mousedown 3 sleep 0.2 \
        mousemove --sync $((X + 200)) $((Y + 175)) sleep 0.2 mousemove --sync $((X + 100)) $((Y + 100)) \
        sleep 0.3 mouseup 3 keyup super mousemove --sync 799 599
    for _ in $(seq 100); do
        wait_in_tree "$game"
        ((W < 448 && H < 402)) && break
        sleep 0.05
    done
    ((W < 448 && H < 402)) || fail "a drag of the corner left the game at ${W}x${H}"
    place_field "$X" "$Y" "$W" "$H"
    expect_whole_game "$shot" "tiling-$desktop-dragged" \
        "dragged to ${W}x${H}, the game is not shown whole"
fi

# Start: targets fly over the play area. A press may be lost while the desktop hands the pointer
# over to the window it has just entered: one more is allowed.
place_field "$X" "$Y" "$W" "$H"
play="$(shown_length 448)x$(shown_length 328)+$FIELD_X+$FIELD_Y"
moving=
for attempt in 1 2; do
    xdotool mousemove --sync "$(shown_x 360)" "$(shown_y 356)" sleep 0.2 click 1 mousemove --sync 799 599
    for _ in $(seq 30); do
        screenshot "$shot"
        (($(count_colour "$shot" "$play" 128,128,128) < $(shown_length 448) * $(shown_length 328))) &&
            { moving=yes; break 2; }
        sleep 0.1
    done
done
[[ -n "$moving" ]] || fail "Start set no target moving"

# The player makes the game a tile beside the terminal, narrower than the game.
if [[ $desktop == sway ]]; then
    swaymsg "[app_id=$game] floating disable" >/dev/null
else
    i3-msg "[class=$game] floating disable" >/dev/null
fi
for _ in $(seq 100); do
    wait_in_tree "$game"
    [[ $LAYOUT == tiled ]] && ((W < 448)) && break
    sleep 0.05
done
[[ $LAYOUT == tiled ]] && ((W < 448)) || fail "the game did not become a narrow tile: $LAYOUT ${W}x${H}"
# The field shrunk to the tile's width, centred on the other axis.
fw=$W fh=$(((402 * W + 224) / 448))
fx=$X fy=$((Y + (H - fh) / 2))
sx() { echo $((fx + ($1 * W + 224) / 448)); }
sy() { echo $((fy + ($1 * W + 224) / 448)); }
shown=
for _ in $(seq 50); do
    screenshot "$shot"
    # The grey of the play area reaches exactly the shrunk field's edges, no further and no less
    # (its last row, under the panel, is play area too).
    grey=$(convert "$shot" -crop "${W}x${H}+$X+$Y" +repage -fill black +opaque "rgb(128,128,128)" \
        -format '%@' info:)
    [[ $grey == "${fw}x${fh}+0+$((fy - Y))" ]] && { shown=yes; break; }
    sleep 0.1
done
[[ -n "${E2E_SCREENSHOT_DIR:-}" ]] && cp "$shot" "$E2E_SCREENSHOT_DIR/tiling-$desktop-tile.png"
[[ -n "$shown" ]] ||
    fail "the play area is not shown whole in the ${W}x${H} tile: grey over $grey, not ${fw}x${fh}+0+$((fy - Y))"
gauge="$(($(sx 113) - $(sx 8) - 2))x$(($(sy 393) - $(sy 376) - 2))+$(($(sx 8) + 1))+$(($(sy 376) + 1))"
[[ $(count_where "$shot" "$gauge" 'b > 0.9 && r < 0.1 && g < 0.1') == $(( ($(sx 113) - $(sx 8) - 2) * ($(sy 393) - $(sy 376) - 2) )) ]] ||
    fail "the gauge is not whole in the tile"
[[ $(colours_in "$shot" "$(($(sx 441) - $(sx 392)))x$(($(sy 393) - $(sy 368)))+$(sx 392)+$(sy 368)") -gt 2 ]] ||
    fail "the Exit button is not in the tile"

# Exit, pressed where it is shown, ends the game once its two boxes are answered.
xdotool mousemove --sync "$(sx 416)" "$(sy 380)" sleep 0.2 click 1
for _ in $(seq 40); do
    kill -0 "$APP_PID" 2>/dev/null || break
    xdotool key Return
    sleep 0.25
done
kill -0 "$APP_PID" 2>/dev/null && fail "Exit, pressed in the tile, did not end the game"
wait "$APP_PID" || fail "the game ended with status $?"
APP_PID=
exit 0
