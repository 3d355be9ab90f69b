# Helpers for end-to-end tests on Wayland: weston of our own, drawn by its X11 backend into the
# private Xvfb of common.sh so that xdotool can press Qt's title-bar buttons. Source after common.sh.

WESTON_PID=

stop_weston() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$WESTON_PID" ]] && kill "$WESTON_PID" 2>/dev/null || true
    cleanup
}
trap stop_weston EXIT

# Starts weston on a socket of its own in a runtime directory of its own, with the debug
# protocol that weston-debug reads the scene graph through. $1: its shell (desktop by default,
# or kiosk), $2: the output's size (1024x768 by default).
start_weston() {
    local shell=${1:-desktop} size=${2:-1024x768}
    # weston's X11 backend gives its seat the pointer only when the pointer enters its window:
    # the screen is larger than weston's window, and the pointer starts outside it.
    start_xvfb 1152x800
    xdotool mousemove 1150 790
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY="varko-e2e-$$"
    # No animations: a screenshot shows a window as it is, not half faded in.
    printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
        >"$E2E_TMP/weston.ini"
    weston --backend=x11-backend.so --shell="$shell-shell.so" --use-pixman --config="$E2E_TMP/weston.ini" \
        --debug --idle-time=0 --width="${size%x*}" --height="${size#*x}" --socket="$WAYLAND_DISPLAY" \
        >"$E2E_TMP/weston.log" 2>&1 &
    WESTON_PID=$!
    wait_until 20 "weston's $shell shell" weston_ready "$shell"
}
# The desktop shell is ready once its panel is up; the kiosk shell draws none.
weston_ready() {
    weston-debug scene-graph 2>/dev/null |
        grep -q "$([[ $1 == kiosk ]] && echo "Output 0" || echo "panel for output")" && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || cannot_start weston "$E2E_TMP/weston.log"
    cat "$E2E_TMP/weston.log" 2>/dev/null
    return 1
}

# Sets SURF_X SURF_Y SURF_W SURF_H (the whole surface, title bar included) and CONT_X CONT_Y
# CONT_W CONT_H (its opaque content) of the window titled $1, waiting up to 15 s for it.
surface_geometry() {
    wait_until 15 "a Wayland window titled '$1'" surface_shown "$1"
}
# The same at once; false, printing the program's errors, while there is no such window.
surface_shown() {
    local view
    view=$(weston-debug scene-graph 2>/dev/null |
        grep -A 2 "top-level window '$1' " | tr -d '()[],:' || true)
    if [[ -z "$view" || "$view" != *opaque* ]]; then
        echo "none; program output: $(cat "$E2E_TMP/app.err")"
        return 1
    fi
    read -r _ SURF_X SURF_Y _ x2 y2 < <(grep position <<<"$view")
    if [[ "$view" == *"fully opaque"* ]]; then
        CONT_X=$SURF_X CONT_Y=$SURF_Y cx2=$x2 cy2=$y2
    else
        read -r _ CONT_X CONT_Y _ cx2 cy2 < <(grep opaque <<<"$view")
    fi
    SURF_W=$((x2 - SURF_X)) SURF_H=$((y2 - SURF_Y))
    CONT_W=$((cx2 - CONT_X)) CONT_H=$((cy2 - CONT_Y))
}

# Waits until the window titled $1 has a surface of $2 x $3 (up to 10 s).
wait_for_surface_size() {
    wait_until 10 "'$1' at $2x$3" surface_sized "$@"
}
# Whether the window titled $1 has a surface of $2 x $3 now; prints its size when not.
surface_sized() {
    surface_shown "$1" || return 1
    [[ "$SURF_W" == "$2" && "$SURF_H" == "$3" ]] && return 0
    echo "${SURF_W}x${SURF_H}"
    return 1
}

# Prints "dx dy": where the pointer's picture stands relative to the pointer, which is minus
# the hot spot of the cursor shown.
cursor_offset() {
    local x y line
    eval "$(xdotool getmouselocation --shell)"
    line=$(weston-debug scene-graph 2>/dev/null | grep -A 1 "cursor" | grep position | tr -d '()[],:')
    read -r _ cx cy _ _ _ <<<"$line"
    echo "$((cx - X)) $((cy - Y))"
}

# Pixel (x, y) of Qt's title bar of the current surface: its buttons stand at fixed distances
# from the right edge.
title_button() {
    case $1 in
    close) echo "$((SURF_X + SURF_W - 17)) $((SURF_Y + 15))" ;;
    maximize) echo "$((SURF_X + SURF_W - 40)) $((SURF_Y + 15))" ;;
    title) echo "$((SURF_X + SURF_W / 2)) $((SURF_Y + 15))" ;;
    esac
}

# Presses a part of the title bar ($1, see title_button) $2 times (default once).
press_title() {
    local at
    at=$(title_button "$1")
    # shellcheck disable=SC2086
    # The title bar tracks the pointer: let it see the pointer come in through the window and
    # arrive before the press.
    xdotool mousemove --sync $((SURF_X + SURF_W / 2)) $((SURF_Y + SURF_H / 2)) sleep 0.2 \
        mousemove --sync $at sleep 0.2 mousemove_relative 1 0 sleep 0.1 \
        click --repeat "${2:-1}" --delay 80 1
}

# Whether the program has ended, or window $1 has a surface of $2 x $3.
sized_or_dead() {
    kill -0 "$APP_PID" 2>/dev/null || return 0
    surface_sized "$@"
}

# Presses title-bar button $1 of window $2 until its surface is $3 x $4. Now and then weston's
# X11 backend loses a press of a fresh pointer crossing; one more press is then allowed.
press_title_for_size() {
    for attempt in 1 2; do
        surface_geometry "$2"
        press_title "$1"
        # (A program that died returns at once: the caller sees the death.)
        poll_until 5 sized_or_dead "${@:2}" && return 0
        # A window that kept its old size may only die at its next frame: draw one first.
        xdotool key Tab
        sleep 0.5
        kill -0 "$APP_PID" 2>/dev/null || return 0
    done
    fail "'$2' is ${SURF_W}x${SURF_H} after pressing its $1 button twice, not $3x$4"
}

alive() {
    kill -0 "$APP_PID" 2>/dev/null || fail "the program died $1: $(cat "$E2E_TMP/app.err")"
}

# From a fresh screenshot into $shot, with the pointer out of the way: the 448 x 402 field stands
# whole in the middle of the game's content, its play area all grey and its gauge full. Sets
# FIELD_X and FIELD_Y to its corner. $1 names the step, for the message and the kept screenshot.
field_in_middle() {
    xdotool mousemove --sync 1020 10
    sleep 0.3 # the pointer's picture leaves the screenshot
    surface_geometry Varko
    FIELD_X=$((CONT_X + (CONT_W - 448) / 2)) FIELD_Y=$((CONT_Y + (CONT_H - 402) / 2))
    screenshot "$shot"
    [[ -n "${E2E_SCREENSHOT_DIR:-}" ]] &&
        cp "$shot" "$E2E_SCREENSHOT_DIR/$(basename "$0" .sh)-$1.png"
    [[ $(count_colour "$shot" "448x328+$FIELD_X+$FIELD_Y" 128,128,128) == $((448 * 328)) ]] ||
        fail "$1: the play area is not all grey where the field should stand"
    local gauge="105x17+$((FIELD_X + 8))+$((FIELD_Y + 376))"
    [[ $(count_colour "$shot" "$gauge" 0,0,255) == $((105 * 17)) ]] ||
        fail "$1: the gauge is not full where it should stand"
}
