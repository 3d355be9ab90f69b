#!/usr/bin/env bash
# The four buttons of the real program: Finish shows the rating box, About the about box, Exit
# the about box, the goodbye box and then ends with status 0; closing the window ends it too.
# Every box is transient for the game window.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool xwininfo xprop python3
program=$1
here=$(dirname "$0")

# Fails unless box $1 keeps its size on X11: its size hints fix the minimum and the maximum at
# its own size, so no window manager offers to resize or maximise it.
expect_fixed_size() {
    local info size hints minimum maximum
    info=$(xwininfo -id "$1")
    size="$(awk '/Width:/ {print $NF}' <<<"$info") by $(awk '/Height:/ {print $NF}' <<<"$info")"
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    minimum=$(sed -n 's/.*program specified minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    maximum=$(sed -n 's/.*program specified maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    [[ "$minimum" == "$size" && "$maximum" == "$size" ]] ||
        fail "the $size box may be resized: minimum '$minimum', maximum '$maximum'"
}

start_xvfb
open_game "$program"

click_button "$WIN" Start
sleep 0.3
click_button "$WIN" Finish
box=$(wait_for_window "Good luck")
expect_transient_for "$box" "$WIN"
expect_fixed_size "$box"
dismiss "$box"
sleep 0.3
no_window "Good luck"

click_button "$WIN" About
box=$(wait_for_window About)
expect_transient_for "$box" "$WIN"
expect_fixed_size "$box"
dismiss "$box"
sleep 0.3
no_window About
kill -0 "$APP_PID" || fail "About ended the program"

click_button "$WIN" Exit
box=$(wait_for_window About)
dismiss "$box"
box=$(wait_for_window "Bye bye")
expect_transient_for "$box" "$WIN"
expect_fixed_size "$box"
kill -0 "$APP_PID" || fail "the program ended before the goodbye box was dismissed"
dismiss "$box"
wait_for_exit
[[ $EXIT_STATUS == 0 ]] || fail "Exit ended the program with status $EXIT_STATUS"

# Closed by the window system while the game runs: the program ends, no box shown.
open_game "$program"
click_button "$WIN" Start
sleep 0.3
python3 "$here/lib/close_window.py" "$WIN"
wait_for_exit
[[ $EXIT_STATUS == 0 ]] || fail "closing the window ended the program with status $EXIT_STATUS"
no_window About
no_window "Bye bye"
