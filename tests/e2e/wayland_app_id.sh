#!/usr/bin/env bash
# On Wayland the window's app id is the name of the program's desktop entry: docks and task
# bars find the entry's icon and name by it. $2: the application id the entry is named after.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/weston.sh"
require Xvfb xdotool weston weston-debug
program=$1 id=$2

start_weston
start_wayland_app "$program"
surface_geometry Varko
app_id=$(weston-debug scene-graph 2>/dev/null |
    sed -n "s/.*top-level window 'Varko' of \([^,]*\),.*/\1/p" | head -n 1)
[[ "$app_id" == "$id" ]] ||
    fail "the window's app id is '${app_id:-none}', not $id, the name of its desktop entry"
