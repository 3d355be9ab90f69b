# Shared helpers for the end-to-end and Wine tests: the one wait (wait_until), the one way to
# start a private X server, openbox and the program (on X11 or as a Wayland client), its
# windows, and pixels read back from screenshots. Source it; every helper fails the test loudly.
set -euo pipefail
# E2E_TRACE=1 shows every step a failing test took.
if [[ -n "${E2E_TRACE:-}" ]]; then set -x; fi
source "$(dirname "${BASH_SOURCE[0]}")/layout.sh"

E2E_TMP=$(mktemp -d)
XVFB_PIDS=()
WM_PID=
APP_PID=
# The test's own output, for the lines a helper prints while wait_until keeps a check's output.
exec {E2E_OUT}>&1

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
    echo "skipped: $1 cannot start here: ${why:-it said nothing}" >&"$E2E_OUT"
    exit 77
}

# Runs a command until it succeeds, every 0.05 s (--every S first to look less often), for up
# to $1 seconds: true once it has, false when the time is up, its last output in $WAIT_SEEN.
# The command runs in this shell: the variables it sets stay set, and it may fail the test at
# once (a server that died). (The locals' odd names keep them from hiding the caller's
# variables from the command.)
poll_until() {
    local wait_every_=0.05
    [[ $1 == --every ]] && { wait_every_=$2; shift 2; }
    local wait_whole_=${1%.*} wait_fraction_=000000 wait_end_ wait_file_="$E2E_TMP/seen.${#FUNCNAME[@]}"
    [[ $1 != *.* ]] || wait_fraction_="${1#*.}000000"
    wait_end_=$((${EPOCHREALTIME/[.,]/} + 10#${wait_whole_:-0} * 1000000 + 10#${wait_fraction_:0:6}))
    shift
    until "$@" >"$wait_file_"; do
        if ((${EPOCHREALTIME/[.,]/} >= wait_end_)); then
            WAIT_SEEN=$wait_file_
            return 1
        fi
        sleep "$wait_every_"
    done
}

# The same, failing the test when the time is up with what was awaited ($2, after the seconds)
# and what the command printed on its last try: wait_until [--every S] SECONDS WHAT COMMAND...
wait_until() {
    local wait_options_=()
    [[ $1 == --every ]] && { wait_options_=(--every "$2"); shift 2; }
    local wait_seconds_=$1 wait_what_=$2 wait_last_
    shift 2
    poll_until "${wait_options_[@]}" "$wait_seconds_" "$@" && return 0
    wait_last_=$(tr '\n' ' ' <"$WAIT_SEEN")
    fail "timed out waiting for $wait_what_ ($wait_seconds_ s)${wait_last_:+; last seen: ${wait_last_% }}"
}

# Whether file $1 has been written; prints the log $2 while it has not.
file_written() {
    [[ -s "$1" ]] && return 0
    cat "$2" 2>/dev/null
    return 1
}

# Whether process $1 still runs; when not, fails the test with $2 and the log $3 ends with.
still_running() {
    kill -0 "$1" 2>/dev/null || fail "$2: $(cat "$3" 2>/dev/null)"
}

cleanup() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
    ((${#XVFB_PIDS[@]} == 0)) || kill "${XVFB_PIDS[@]}" 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap cleanup EXIT

# A server of our own on the first free display, so tests can run side by side; -noreset
# keeps it up when a program under test exits and the next one connects. $1: the screen's size.
start_xvfb() {
    xvfb_server "${1:-1024x768}"
    export DISPLAY=$XVFB_DISPLAY
}

# Starts one more X server, of screen size $1 and the further options after it, and waits until
# it takes clients; sets XVFB_DISPLAY to its display. It ends with the test.
xvfb_server() {
    local name="xvfb-${#XVFB_PIDS[@]}" size=$1
    shift
    Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 7>"$E2E_TMP/$name.display" \
        2>"$E2E_TMP/$name.log" &
    XVFB_PIDS+=($!)
    wait_until 10 "Xvfb to start" xvfb_started "$name" $!
    XVFB_DISPLAY=":$(cat "$E2E_TMP/$name.display")"
}
xvfb_started() {
    [[ -s "$E2E_TMP/$1.display" ]] && return 0
    kill -0 "$2" 2>/dev/null || cannot_start Xvfb "$E2E_TMP/$1.log"
    cat "$E2E_TMP/$1.log" 2>/dev/null
    return 1
}

# Starts openbox on the X server and waits until it manages windows: it claims the screen
# before it loads its theme and fonts, and maps no window until it has, which on a first start
# (cold disk, fonts not cached yet) takes seconds. It runs its --startup command once it is
# ready; it may take up to a minute.
start_openbox() {
    HOME="$E2E_TMP" openbox --sm-disable --startup "touch '$E2E_TMP/openbox-ready'" \
        >"$E2E_TMP/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until 60 "openbox to manage windows" openbox_ready
}
openbox_ready() {
    [[ -e "$E2E_TMP/openbox-ready" ]] && return 0
    still_running "$WM_PID" "openbox ended" "$E2E_TMP/openbox.log"
    return 1
}

# Starts the program under test in the background; its output goes to app.log.
start_app() {
    env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
}

# How a program under test runs as a Wayland client, put before its command. Under the
# sanitizers, libwayland-client and Qt's Wayland plugins keep some 850 bytes to the end, which
# LeakSanitizer would report at exit: finding leaks is the offscreen suites' job.
WAYLAND_CLIENT=(env -u DISPLAY QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS=disabled:
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

# Starts the program ($@) as a Wayland client; stdout and stderr go to app.log and app.err.
start_wayland_app() {
    "${WAYLAND_CLIENT[@]}" "$@" >"$E2E_TMP/app.log" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
}

# Prints the id of the first visible window of the program titled exactly $1, waiting up to
# 15 s for it. Matching the process too keeps a window of an earlier run from answering.
wait_for_window() {
    wait_until 15 "a window titled '$1'" window_titled "$1"
    echo "$FOUND_WINDOW"
}
window_titled() {
    FOUND_WINDOW=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null |
        head -n 1) || true
    [[ -n "$FOUND_WINDOW" ]] && return 0
    echo "none; program output: $(cat "$E2E_TMP/app.log")"
    return 1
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

# Waits up to 15 s for the program to end and sets EXIT_STATUS. Call it directly, not in $(...):
# only this shell can collect its child's status.
wait_for_exit() {
    wait_until 15 "the program to end" app_ended
    EXIT_STATUS=0
    wait "$APP_PID" || EXIT_STATUS=$?
    APP_PID=
}
# Whether the program has ended (a zombie that waits to be collected counts).
app_ended() {
    [[ "$(ps -o stat= -p "$APP_PID" 2>/dev/null)" != [RSD]* ]]
}

# Answers the program's boxes with Return, every 0.25 s, until it ends (up to $1 s; $2 says
# what ends it, for the failure); sets EXIT_STATUS.
return_until_ended() {
    wait_until --every 0.25 "$1" "$2" return_unless_ended
    wait_for_exit
}
return_unless_ended() {
    app_ended && return 0
    xdotool key Return
    return 1
}

# Whether window $1 is no longer shown.
window_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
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
