#!/usr/bin/env bash
# A round of VARKO.EXE under Wine: Start fills the lanes with targets; a press on the play area
# fires a bullet that shows under the press at once and takes a quarter of the gauge.
set -euo pipefail
exe=$1 WORK=$2
source "$(dirname "$0")/wine_lib.sh"

start_xvfb
open_game wine "$exe"
shot="$WORK/play.png"
grab() { import -silent -window root -crop "${WIN_W}x${WIN_H}+$WIN_X+$WIN_Y" +repage "$shot"; }
gauge=105x17+8+376
below_lanes=448x62+0+266

click_button "$WIN" Start
sleep 1.5
grab
expect_every_lane_drawn "$shot" "1.5 s after Start"
[[ $(count_colour "$shot" "$below_lanes" 0,0,0) == 0 ]] || fail "a bullet flies before any press"

# Below the lanes, where no target can swallow the press or hide the bullet.
click_at "$WIN" 224 320
grab
[[ $(count_colour "$shot" "$below_lanes" 0,0,0) -gt 100 ]] || fail "the press fired no bullet"
blue=$(count_colour "$shot" "$gauge" 0,0,255)
(( blue < 105 * 17 && blue > 105 * 17 / 2 )) || fail "the gauge did not lose a quarter ($blue)"
kill -0 "$APP_PID" || fail "the program died"
echo "targets in all lanes, a bullet under the press, a quarter of the gauge spent"
