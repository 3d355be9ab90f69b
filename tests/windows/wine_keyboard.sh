#!/usr/bin/env bash
# The keyboard in VARKO.EXE under Wine: Exit has the focus at start; Tab goes on to Finish, then
# Start, and Space presses it (the lanes fill); Alt+E presses Exit (the about box comes).
set -euo pipefail
exe=$1 WORK=$2
source "$(dirname "$0")/wine_lib.sh"

start_xvfb
open_game wine "$exe"
shot="$WORK/keyboard.png"
# Start was pressed: every lane shows a target, and no box came (Finish or About would show one).
expect_started() {
    no_window "Good luck"
    no_window About
    import -silent -window root -crop "448x256+$WIN_X+$WIN_Y" +repage "$shot"
    expect_every_lane_drawn "$shot" "$1"
}

# Without a window manager Wine gives the keyboard to a window once it is clicked: a click on
# the panel's background, where no control takes the focus.
click_at "$WIN" 300 336
xdotool key Tab Tab space
sleep 1.5
expect_started "Tab, Tab, Space from Exit did not press Start"
xdotool key alt+e
box=$(wait_for_window About)
[[ -n "$box" ]] || fail "Alt+E showed no about box"
echo "Tab order Exit, Finish, Start; Space presses; Alt+E is Exit"
