#!/usr/bin/env bash
# A game played in the real program: Start fills all eight lanes within two seconds; a press
# fires a bullet that shows at once, rises, and takes a quarter of the gauge until it is gone.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool xwininfo import convert
program=$1

start_xvfb
open_game "$program"
shot="$E2E_TMP/play.png"
gauge="105x17+$((WIN_X + 8))+$((WIN_Y + 376))"
gauge_full=$((105 * 17))

click_button "$WIN" Start
sleep 1.5
screenshot "$shot"
for lane in 0 1 2 3 4 5 6 7; do
    band="448x32+$WIN_X+$((WIN_Y + 32 * lane))"
    drawn=$(count_where "$shot" "$band" 'abs(r - 0.502) > 0.01 || abs(g - 0.502) > 0.01 || abs(b - 0.502) > 0.01')
    [[ $drawn -gt 50 ]] || fail "lane $lane shows no target after 1.5 s"
done

# Fire below the lanes, where no target can swallow the press or hide the bullet.
click_at "$WIN" 224 320
screenshot "$shot"
below_lanes="448x$((328 - 266))+$WIN_X+$((WIN_Y + 266))"
[[ $(count_colour "$shot" "$below_lanes" 0,0,0) -gt 100 ]] || fail "no bullet under the press"
blue=$(count_colour "$shot" "$gauge" 0,0,255)
[[ $blue -lt $gauge_full && $blue -gt $((gauge_full / 2)) ]] || fail "the gauge did not lose a quarter ($blue)"

# Half a second later it has climbed out of that band.
sleep 0.5
screenshot "$shot"
[[ $(count_colour "$shot" "$below_lanes" 0,0,0) == 0 ]] || fail "the bullet did not rise"

sleep 0.8
screenshot "$shot"
[[ $(count_colour "$shot" "$gauge" 0,0,255) == "$gauge_full" ]] || fail "the gauge did not refill"
kill -0 "$APP_PID" || fail "the program died"
