#!/usr/bin/env bash
# On Wayland with no sound server and no sound card, a hit costs nothing but its sound: the
# program writes nothing on stderr while it plays and hits.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/weston.sh"
require Xvfb xdotool weston weston-debug import convert
program=$1
shot="$E2E_TMP/sound.png"

start_weston
# No sound server to reach, whatever the machine runs.
export PULSE_SERVER=unix:"$E2E_TMP/no-pulse" PIPEWIRE_REMOTE="$E2E_TMP/no-pipewire"
start_wayland_app "$program"
surface_geometry Varko
score="89x17+$((CONT_X + 128))+$((CONT_Y + 376))"
sleep 0.5
screenshot "$shot"
convert "$shot" -crop "$score" +repage "$E2E_TMP/score-before.png"
lines_before=$(wc -l <"$E2E_TMP/app.err")

xdotool mousemove --sync $((CONT_X + BUTTON_X[Start])) $((CONT_Y + BUTTON_Y[Start])) click 1
sleep 1.5
# Bullets rise through all eight lanes from a sweep of presses under them; some hit.
for round in $(seq 40); do
    xdotool mousemove --sync $((CONT_X + 20 + (round * 37) % 400)) $((CONT_Y + 310)) click 1
    sleep 0.15
done
sleep 1
screenshot "$shot"
convert "$shot" -crop "$score" +repage "$E2E_TMP/score-after.png"
[[ $(compare -metric AE "$E2E_TMP/score-before.png" "$E2E_TMP/score-after.png" null: 2>&1) != 0 ]] ||
    fail "no shot hit anything: the check saw no sound played"
alive "during play"
extra=$(tail -n +$((lines_before + 1)) "$E2E_TMP/app.err")
[[ -z "$extra" ]] || fail "hits wrote to stderr: $(head -n 5 <<<"$extra")"
