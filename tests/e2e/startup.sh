#!/usr/bin/env bash
# The real program opens its window, titled "Varko", 448 x 402, with a bare grey play area,
# "Ready" over a full blue gauge and both counters at 0.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool xwininfo import convert
program=$1

start_xvfb
open_game "$program"
[[ "$WIN_W" == 448 && "$WIN_H" == 402 ]] || fail "window is ${WIN_W}x${WIN_H}, not 448x402"
[[ "$WIN_X" == 77 && "$WIN_Y" == 102 ]] || fail "window opened at ($WIN_X, $WIN_Y), not (77, 102)"

sleep 0.5
shot="$E2E_TMP/startup.png"
screenshot "$shot"
[[ -n "${E2E_SCREENSHOT:-}" ]] && cp "$shot" "$E2E_SCREENSHOT"

# The play area shows nothing but grey.
play="448x328+$WIN_X+$WIN_Y"
[[ $(colours_in "$shot" "$play") == 1 ]] || fail "the play area holds more than one colour"
[[ $(pixel "$shot" $((WIN_X + 200)) $((WIN_Y + 150))) == "128,128,128" ]] || fail "play area is not grey"

# The gauge S1 is full: every pixel of its 105 x 17 box is blue.
gauge="105x17+$((WIN_X + 8))+$((WIN_Y + 328 + 48))"
[[ $(count_colour "$shot" "$gauge" 0,0,255) == $((105 * 17)) ]] || fail "the gauge is not full"

# "Ready" is written above it, and each counter shows its digit in its own colour.
label="105x17+$((WIN_X + 8))+$((WIN_Y + 328 + 24))"
[[ $(colours_in "$shot" "$label") -gt 2 ]] || fail "no text in Label1"
score="89x17+$((WIN_X + 128))+$((WIN_Y + 328 + 48))"
shots="89x17+$((WIN_X + 232))+$((WIN_Y + 328 + 48))"
# Text is antialiased, so look for strongly red or blue pixels rather than exact colours.
[[ $(count_where "$shot" "$score" 'r > 0.6 && g < 0.4 && b < 0.4') -gt 5 ]] ||
    fail "no red digit in lbScore"
[[ $(count_where "$shot" "$shots" 'b > 0.6 && r < 0.4 && g < 0.4') -gt 5 ]] ||
    fail "no blue digit in lbShot"

