# Shared helpers for the end-to-end tests: a private X server, the program's window, and
# pixels read back from screenshots. Source it; every helper fails the test loudly.
set -euo pipefail
# E2E_TRACE=1 shows every step a failing test took.
if [[ -n "${E2E_TRACE:-}" ]]; then set -x; fi
source "$(dirname "${BASH_SOURCE[0]}")/layout.sh"

E2E_TMP=$(mktemp -d)
XVFB_PID=
APP_PID=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Skips the test (exit 77, CTest's SKIP_RETURN_CODE) unless every program named is installed:
# a build without the test lab says what it lacks instead of failing. Where the lab is meant to
# be installed (VARKO_TEST_LAB=1, as make test sets), a missing program is a failure.
require() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 && continue
        [[ -z "${VARKO_TEST_LAB:-}" ]] || fail "$program is not installed, yet the test lab should be"
        echo "skipped: $program is not installed"
        exit 77
    done
}

# A server or desktop the test needs ($1) that ended as it started, its log in $2: this
# machine's limit, not the program's. The test is skipped in one line that says why, in the
# last words of its log; where the test lab is meant to work (VARKO_TEST_LAB=1), it fails.
cannot_start() {
    local why
    why=$(grep -v '^[[:space:]]*$' "$2" 2>/dev/null | tail -n 1) || true
    [[ -z "${VARKO_TEST_LAB:-}" ]] || fail "$1 cannot start here: $(cat "$2" 2>/dev/null)"
    echo "skipped: $1 cannot start here: ${why:-it said nothing}"
    exit 77
}

cleanup() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap cleanup EXIT

# A server of our own on the first free display, so tests can run side by side; -noreset
# keeps it up when a program under test exits and the next one connects. $1: the screen's size.
start_xvfb() {
    Xvfb -displayfd 7 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 7>"$E2E_TMP/display" \
        2>"$E2E_TMP/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s "$E2E_TMP/display" ]] && break
        kill -0 "$XVFB_PID" 2>/dev/null || cannot_start Xvfb "$E2E_TMP/xvfb.log"
        sleep 0.05
    done
    [[ -s "$E2E_TMP/display" ]] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(cat "$E2E_TMP/display")"
}

# Starts the program under test in the background; its output goes to app.log.
start_app() {
    env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
}

# Prints the id of the first visible window of the program titled exactly $1, waiting up to
# 10 s for it. Matching the process too keeps a window of an earlier run from answering.
wait_for_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null |
            head -n 1) || true
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    fail "no window titled '$1' appeared; program output: $(cat "$E2E_TMP/app.log")"
}

# Fails unless window $1 is transient for window $2: the window system keeps it over its owner.
expect_transient_for() {
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR | awk '/window id/ {print $NF}')
    [[ -n "$owner" ]] && (( owner == $2 )) ||
        fail "window $1 is transient for '${owner:-nothing}', not for the game window $2"
}

# Sets WIN_X WIN_Y WIN_W WIN_H from the window's absolute geometry.
window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    WIN_X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    WIN_W=$(awk '/Width:/ {print $NF}' <<<"$info")
    WIN_H=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# Starts the program ($@) and waits for its game window; sets WIN and its geometry.
open_game() {
    start_app "$@"
    WIN=$(wait_for_window Varko)
    window_geometry "$WIN"
}

# Clicks at window-relative point ($2, $3) of window $1 (needs window_geometry first).
click_at() {
    xdotool mousemove --sync $((WIN_X + $2)) $((WIN_Y + $3)) click 1
}

# Clicks the button captioned $2 of the game window $1 (needs window_geometry first).
click_button() {
    click_at "$1" "${BUTTON_X[$2]}" "${BUTTON_Y[$2]}"
}

# Dismisses a message box window: focus it and press Return on its OK button.
dismiss() {
    xdotool windowfocus --sync "$1" key Return
}

# Waits up to 10 s for the program to end and sets EXIT_STATUS. Call it directly, not in $(...):
# only this shell can collect its child's status.
wait_for_exit() {
    local _
    for _ in $(seq 200); do
        if [[ "$(ps -o stat= -p "$APP_PID" 2>/dev/null)" != [RSD]* ]]; then
            EXIT_STATUS=0
            wait "$APP_PID" || EXIT_STATUS=$?
            APP_PID=
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not end"
}

# Fails when a window titled $1 is visible.
no_window() {
    if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
        fail "a window titled '$1' is open"
    fi
}

# Screenshot of the whole screen into $1.
screenshot() {
    import -window root "$1"
}

# Prints "r,g,b" of screen pixel (x, y) in a screenshot.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# Prints how many pixels of the region WxH+X+Y have exactly the colour "r,g,b".
count_colour() {
    local shot=$1 region=$2 colour=$3
    convert "$shot" -crop "$region" +repage -fill white +opaque "rgb($colour)" \
        -fill black -opaque "rgb($colour)" -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Prints how many pixels of the region WxH+X+Y satisfy the fx expression $3 (r, g, b in 0..1).
count_where() {
    convert "$1" -crop "$2" +repage -fx "($3) ? 1 : 0" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Prints the number of distinct colours in the region WxH+X+Y.
colours_in() {
    convert "$1" -crop "$2" +repage -unique-colors -format '%w' info:
}
