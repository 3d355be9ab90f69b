#!/usr/bin/env bash
# A long game in the real program under Xvfb: bursts of rapid clicks all over the play area and
# on the panel's labels, counters and gauge (never its buttons) while the clock runs, and at
# every sample a Finish, its box dismissed, and a new Start. Resident memory (VmRSS) is read
# every 30 s. The program must live to the end, and its memory must not grow past the first
# sample by more than SOAK_ALLOWED_GROWTH_KB (1024 by default).
#
#   window_soak.sh PROGRAM [SECONDS]      (600 by default)
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
program=$1
seconds=${2:-600}
interval=30
allowed_growth_kb=${SOAK_ALLOWED_GROWTH_KB:-1024}

resident_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status"
}

alive() {
    kill -0 "$APP_PID" 2>/dev/null || fail "the program died; its output: $(cat "$E2E_TMP/app.log")"
}

# A point of the play area, or of the panel left of its buttons (x < 330).
random_point() {
    if ((RANDOM % 4 == 0)); then
        echo $((RANDOM % 330)) $((330 + RANDOM % 71))
    else
        echo $((RANDOM % 448)) $((RANDOM % 328))
    fi
}

# Clicks for the given number of seconds, 20 clicks 5 ms apart at each point.
clicks=0
click_around() {
    local until=$((SECONDS + $1)) x y
    while ((SECONDS < until)); do
        read -r x y < <(random_point)
        xdotool mousemove $((WIN_X + x)) $((WIN_Y + y)) click --repeat 20 --delay 5 1
        clicks=$((clicks + 20))
        alive
    done
}

finish_and_start_again() {
    click_button "$WIN" Finish
    dismiss "$(wait_for_window 'Good luck')"
    click_button "$WIN" Start
}

start_xvfb
open_game "$program"
click_button "$WIN" Start

samples=()
for ((elapsed = interval; elapsed <= seconds; elapsed += interval)); do
    click_around "$interval"
    finish_and_start_again
    alive
    samples+=("$(resident_kb)")
    echo "after ${elapsed} s: VmRSS ${samples[-1]} kB, ${clicks} clicks"
done

((${#samples[@]} >= 2)) || fail "too short to compare two samples: give at least $((2 * interval)) s"
first=${samples[0]}
last=${samples[-1]}
peak=$(printf '%s\n' "${samples[@]}" | sort -n | tail -n 1)
echo "VmRSS first ${first} kB, last ${last} kB, peak ${peak} kB"
((peak <= first + allowed_growth_kb)) ||
    fail "resident memory grew from ${first} kB to ${peak} kB"
