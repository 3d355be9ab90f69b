# Where the game window lays out its controls, in window coordinates, as window/Form1.cpp
# builds them: the panel starts at y = 328 under the play area, and each button is 49 x 25.
# Sourced by common.sh; a scenario names a button, never its position.

# Each button by its caption, from the one list of them (tests/support): its centre
# (BUTTON_X, BUTTON_Y) and its region WxH+X+Y (BUTTON_REGION).
declare -A BUTTON_X=() BUTTON_Y=() BUTTON_REGION=()
while read -r caption left top width height; do
    [[ -z "$caption" || "$caption" == \#* ]] && continue
    BUTTON_X[$caption]=$((left + width / 2)) BUTTON_Y[$caption]=$((top + height / 2))
    BUTTON_REGION[$caption]="${width}x$height+$left+$top"
done <"$(dirname "${BASH_SOURCE[0]}")/../../support/buttons.txt"
unset caption left top width height

# Where the whole game stands in a window's content at X Y W H on the screen ($1-$4), as the
# window places it: at its own size in the middle of a larger content (and of one at most 4 px
# short on each axis), else shrunk just enough to be whole and centred on the other axis. Sets
# FIELD_X FIELD_Y FIELD_W FIELD_H; then shown_x and shown_y give where a point of the game is.
place_field() {
    if (($3 >= 444 && $4 >= 398)); then
        SCALE_NUM=1 SCALE_DEN=1
    elif (($3 * 402 < $4 * 448)); then
        SCALE_NUM=$3 SCALE_DEN=448
    else
        SCALE_NUM=$4 SCALE_DEN=402
    fi
    FIELD_W=$(shown_length 448) FIELD_H=$(shown_length 402)
    FIELD_X=$(($1 + ($3 - FIELD_W) / 2)) FIELD_Y=$(($2 + ($4 - FIELD_H) / 2))
    CONTENT="${3}x$4+$1+$2"
}
shown_length() { echo $((($1 * SCALE_NUM + SCALE_DEN / 2) / SCALE_DEN)); }
shown_x() { echo $((FIELD_X + $(shown_length "$1"))); }
shown_y() { echo $((FIELD_Y + $(shown_length "$1"))); }
# Prints "x y": where the centre of the button captioned $1 is shown.
shown_button() { echo "$(shown_x "${BUTTON_X[$1]}") $(shown_y "${BUTTON_Y[$1]}")"; }
# Prints the region WxH+X+Y where the button captioned $1 is shown, through the functions
# $2 and $3 that map a point of the game onto the screen (shown_x and shown_y by default).
shown_button_region() {
    local region=${BUTTON_REGION[$1]} to_x=${2:-shown_x} to_y=${3:-shown_y} left top right bottom
    left=${region#*+} && left=${left%+*}
    top=${region##*+}
    right=$((left + ${region%%x*})) bottom=${region#*x} && bottom=$((top + ${bottom%%+*}))
    left=$("$to_x" "$left") top=$("$to_y" "$top") right=$("$to_x" "$right") bottom=$("$to_y" "$bottom")
    echo "$((right - left))x$((bottom - top))+$left+$top"
}

# Whether a screenshot taken now into $1 shows anything but grey on the play area where
# place_field put it: targets fly.
targets_shown() {
    local width height
    width=$(shown_length 448) height=$(shown_length 328)
    screenshot "$1"
    (($(count_colour "$1" "${width}x$height+$FIELD_X+$FIELD_Y" 128,128,128) < width * height))
}

# Whether screenshot $1 shows the whole game where place_field put it: the play area is grey to
# its shown edges and no further (the lines just outside it, within the content, hold no grey),
# the gauge is whole and the Exit button is there. Sets SEEN to what failed.
whole_game_shown() {
    local cx=${CONTENT#*+} && cx=${cx%+*}
    local cy=${CONTENT##*+} cw=${CONTENT%%x*} ch=${CONTENT#*x} && ch=${ch%%+*}
    local pw ph line
    pw=$(shown_length 448) ph=$(shown_length 328)
    SEEN="the play area is not all grey at ${pw}x$ph+$FIELD_X+$FIELD_Y"
    [[ $(count_colour "$1" "${pw}x$ph+$FIELD_X+$FIELD_Y" 128,128,128) == $((pw * ph)) ]] || return 1
    for line in "1x$ph+$((FIELD_X - 1))+$FIELD_Y" "1x$ph+$((FIELD_X + pw))+$FIELD_Y" \
        "${pw}x1+$FIELD_X+$((FIELD_Y - 1))"; do
        local x=${line#*+} && x=${x%+*}
        local y=${line##*+}
        ((x >= cx && x < cx + cw && y >= cy && y < cy + ch)) || continue
        SEEN="the play area's grey reaches beyond its shown edge at $line"
        [[ $(count_colour "$1" "$line" 128,128,128) == 0 ]] || return 1
    done
    local gw=$(($(shown_x 113) - $(shown_x 8) - 2)) gh=$(($(shown_y 393) - $(shown_y 376) - 2))
    SEEN="the gauge is not whole at ${gw}x$gh+$(($(shown_x 8) + 1))+$(($(shown_y 376) + 1))"
    [[ $(count_where "$1" "${gw}x$gh+$(($(shown_x 8) + 1))+$(($(shown_y 376) + 1))" \
        'b > 0.9 && r < 0.1 && g < 0.1') == $((gw * gh)) ]] || return 1
    SEEN="no Exit button where it should be shown"
    (($(colours_in "$1" "$(shown_button_region Exit)") > 2))
}

# Waits up to 15 s for screenshot $1 to show the whole game where place_field put it (a window
# settles over a few frames), then keeps the last look as $2.png in E2E_SCREENSHOT_DIR when
# both are set; fails with $3 and what was seen otherwise. A command after them runs before
# each look (alive, say, so that a game that ended fails at once).
expect_whole_game() {
    local shot=$1 keep=$2 what=$3
    shift 3
    poll_until 15 whole_game_now "$shot" "$keep" "$@" || fail "$what: $SEEN"
}
whole_game_now() {
    local shot=$1 keep=$2 shown=yes
    shift 2
    (($# == 0)) || "$@"
    screenshot "$shot"
    whole_game_shown "$shot" || shown=
    [[ -n "$keep" && -n "${E2E_SCREENSHOT_DIR:-}" ]] && cp "$shot" "$E2E_SCREENSHOT_DIR/$keep.png"
    [[ -n "$shown" ]]
}
