#!/usr/bin/env bash
# Return presses the focused button of VARKO.EXE after a box closes, every time, under Wine with
# and without a window manager, on a loaded machine: Start, then over and over Finish, its box
# closed with Return, Tab to Start and Return, which must start the game again. The box is gone
# before the release of the Return that closed it comes, and with a window manager that release
# often reaches no window of the game.
set -euo pipefail
exe=$1 WORK=$2 rounds=${3:-12}
source "$(dirname "$0")/wine_lib.sh"
require openbox stress-ng xdotool xwininfo import convert

# Every core busy, at the lowest priority: the game's Wine and X are slowed, the machine's other
# work barely.
nice -n 19 stress-ng --cpu "$(nproc)" --timeout 600s --quiet &
load_pid=$!
trap 'kill "$load_pid" 2>/dev/null || true; cleanup; remove_wine_prefix' EXIT

start_xvfb

# Whether the play area shows anything but its grey: targets fly once the game has started.
field_busy() {
    import -silent -window root -crop "448x256+$GAME_X+$GAME_Y" +repage "$E2E_TMP/field.png"
    (( $(convert "$E2E_TMP/field.png" -colorspace gray -format '%[fx:int(1000 * (maxima - minima))]' info:) > 10 ))
}
# Whether keys go to the game: it has the X focus, or, without a window manager, the focus
# follows the pointer (Wine sets none) and the pointer is on the game.
game_has_keys() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null) || focus=
    [[ "$focus" == "$WIN" ]] ||
        { [[ -z "$focus" ]] && xdotool getmouselocation --shell | grep -qx "WINDOW=$WIN"; }
}

# The rounds in one game, $1 naming the desktop for the messages.
play_rounds() {
    open_game wine "$exe"
    GAME_X=$WIN_X GAME_Y=$WIN_Y
    # A click gives the game the keyboard (Wine without a window manager waits for one) and
    # Start the focus; the game starts.
    click_button "$WIN" Start
    wait_until 30 "$1: the game started by a click on Start" field_busy
    local round
    for round in $(seq "$rounds"); do
        xdotool key Tab Tab Tab Return # Start, About, Exit, Finish: pressed
        BOX=$(wait_for_window "Good luck")
        xdotool key Return
        wait_until 10 "$1: Return to close the box of round $round" window_gone "$BOX"
        # The keys go where the X focus is: back on the game once the box has gone.
        wait_until 10 "$1: the focus back on the game after round $round" game_has_keys
        xdotool key Tab Return # Finish, Start: pressed
        wait_until 30 "$1: Return on Start to start the game after the box of round $round" field_busy
    done
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    echo "$1: Return on Start started the game after each of $rounds boxes closed by Return"
}

play_rounds "no window manager"

start_openbox
play_rounds openbox
