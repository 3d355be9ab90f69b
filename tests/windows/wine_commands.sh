#!/usr/bin/env bash
# The four buttons of VARKO.EXE under Wine: Start, then Finish with no shot shows "Good luck"
# with its text; About shows the about box and the game goes on; Exit shows the about box, then
# "Bye bye", and after its OK the program ends with status 0. Each box's first line of text
# spans as much ink as in the native program's box: the same words in the same face.
set -euo pipefail
exe=$1 native=$2 WORK=$3
source "$(dirname "$0")/wine_lib.sh"

start_xvfb

# Prints the width of the first line of text in window $1 once the box is drawn: two grabs in
# a row agree and show ink.
first_line_width() {
    LINE_WIDTH=-1
    poll_until --every 0.1 8 line_settled "$1" || true
    echo "$LINE_WIDTH"
}
line_settled() {
    local before=$LINE_WIDTH
    LINE_WIDTH=$(line_width_now "$1")
    (( LINE_WIDTH > 0 && LINE_WIDTH == before ))
}

# Prints the width of the first line of text in window $1 (rows of ink, top to bottom; the
# buttons come after the text), in pixels.
line_width_now() {
    local shot="$E2E_TMP/box.png" rows first=-1 last=-1 y=0 mean
    window_geometry "$1"
    import -silent -window root -crop "${WIN_W}x${WIN_H}+$WIN_X+$WIN_Y" +repage "$shot"
    convert "$shot" -colorspace gray -threshold 60% -negate "$shot"
    rows=$(convert "$shot" -scale "1x$WIN_H!" -format '%[fx:mean]\n' -crop 1x1 info: 2>/dev/null)
    while read -r mean; do
        if [[ $mean != 0 ]]; then
            (( first < 0 )) && first=$y
            last=$y
        elif (( first >= 0 )); then
            break
        fi
        y=$((y + 1))
    done <<<"$rows"
    (( first >= 0 )) || { echo 0; return; }
    convert "$shot" -crop "${WIN_W}x$((last - first + 1))+0+$first" +repage -trim -format '%w' info:
}

# Under Wine with no window manager X focus given to a box does not reach it (the native
# program's e2e tests give it), so the box's OK is clicked: the one button, at the bottom right
# in the Windows look. A closed box goes from the screen within a second or two.
click_ok() {
    window_geometry "$1"
    xdotool mousemove --sync $((WIN_X + WIN_W - 50)) $((WIN_Y + WIN_H - 23)) click 1
    wait_until 5 "OK to close the box" window_gone "$1"
}

# Plays the four buttons in program $@; sets LINE_<box> to each box's first line's width.
play_commands() {
    open_game "$@"
    local game=$WIN game_x=$WIN_X game_y=$WIN_Y box
    press() { WIN_X=$game_x WIN_Y=$game_y click_button "$game" "$1"; }
    press Start
    sleep 0.3
    press Finish
    box=$(wait_for_window "Good luck")
    LINE_finish=$(first_line_width "$box")
    $DISMISS "$box"
    sleep 0.3
    no_window "Good luck"

    press About
    box=$(wait_for_window About)
    LINE_about=$(first_line_width "$box")
    $DISMISS "$box"
    sleep 0.3
    no_window About
    kill -0 "$APP_PID" || fail "About ended the program"

    press Exit
    box=$(wait_for_window About)
    $DISMISS "$box"
    box=$(wait_for_window "Bye bye")
    LINE_bye=$(first_line_width "$box")
    kill -0 "$APP_PID" || fail "the program ended before the goodbye box was dismissed"
    $DISMISS "$box"
    wait_for_exit
    [[ $EXIT_STATUS == 0 ]] || fail "Exit ended the program with status $EXIT_STATUS"
}

DISMISS=dismiss play_commands "$native"
declare -A native_line=([finish]=$LINE_finish [about]=$LINE_about [bye]=$LINE_bye)
DISMISS=click_ok play_commands wine "$exe"
declare -A wine_line=([finish]=$LINE_finish [about]=$LINE_about [bye]=$LINE_bye)
for box in finish about bye; do
    n=${native_line[$box]} w=${wine_line[$box]}
    slack=$(( n / 25 > 2 ? n / 25 : 2 )) # GDI's hinted advances: a pixel or two a word
    echo "the $box box's first line: $n px natively, $w px under Wine"
    (( n > 20 && w - n <= slack && n - w <= slack )) ||
        fail "the $box box's first line is $w px wide under Wine, $n px natively"
done
echo "Good luck, About and Bye bye shown with their texts; Exit ended with status 0"
