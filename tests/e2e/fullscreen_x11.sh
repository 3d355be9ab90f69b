#!/usr/bin/env bash
# Fullscreen on X11 window managers that treat a fixed window differently, each by its own
# fullscreen command on a 1024 x 768 screen: the game fills the screen with its field at its
# own size in the middle, and the command again gives back the fixed 448 x 402 window where it
# stood. awesome keeps a fixed window's own size in fullscreen unless told otherwise (super+f);
# i3 floats it and honours its requests (i3-msg); openbox grants an EWMH request (wmctrl).
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb xdotool xwininfo xprop import convert awesome i3 i3-msg openbox wmctrl
program=$1
shot="$E2E_TMP/fullscreen.png"

awesome_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    still_running "$WM_PID" "awesome ended" "$E2E_TMP/awesome.log"
    return 1
}
i3_ready() {
    i3-msg -t get_version >/dev/null 2>&1 && return 0
    still_running "$WM_PID" "i3 ended" "$E2E_TMP/i3.log"
    return 1
}
# Starts the manager $1 on the current X server and waits until it manages windows.
start_manager() {
    case $1 in
    awesome | i3)
        printf 'font pango:DejaVu Sans 8\n' >"$E2E_TMP/i3.conf"
        local command=(awesome)
        [[ $1 == i3 ]] && command=(i3 -c "$E2E_TMP/i3.conf")
        # i3 keeps its socket in XDG_RUNTIME_DIR, or else in a folder of its own under /tmp
        # that outlives the test.
        mkdir -p -m 700 "$E2E_TMP/runtime"
        HOME="$E2E_TMP" XDG_RUNTIME_DIR="$E2E_TMP/runtime" "${command[@]}" >"$E2E_TMP/$1.log" 2>&1 &
        WM_PID=$!
        wait_until 10 "$1 to manage windows" "$1_ready"
        ;;
    openbox) start_openbox ;;
    esac
}
# Each manager's own fullscreen command, a toggle.
toggle_fullscreen() {
    case $wm in
    awesome) xdotool key super+f ;;
    i3) i3-msg -q fullscreen toggle ;;
    openbox) wmctrl -i -r "$WIN" -b toggle,fullscreen ;;
    esac
}

# Waits until the game window is $1 x $2 and its fullscreen state is $3 (yes or no), and, when
# given, stands at $4 $5: a manager may resize the window before it moves it.
wait_for_geometry() {
    wait_until 10 "$wm: the window at $1x$2${4:++$4+$5} with fullscreen $3" window_placed "$@"
}
window_placed() {
    local state fullscreen at=
    window_geometry "$WIN"
    state=$(xprop -id "$WIN" _NET_WM_STATE)
    fullscreen=$([[ $state == *FULLSCREEN* ]] && echo yes || echo no)
    if (($# > 3)); then at=" $WIN_X $WIN_Y"; fi
    [[ "$WIN_W $WIN_H $fullscreen$at" == "$1 $2 $3${4:+ $4 $5}" ]] && return 0
    echo "${WIN_W}x${WIN_H}+$WIN_X+$WIN_Y ($state)"
    return 1
}

for wm in awesome i3 openbox; do
    # A server of its own for each manager, which leaves nothing on the root window behind.
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
    APP_PID= WM_PID=
    start_xvfb 1024x768
    start_manager "$wm"

    open_game "$program"
    wait_for_geometry 448 402 no
    normal=("$WIN_X" "$WIN_Y")
    xdotool windowactivate --sync "$WIN"
    toggle_fullscreen
    wait_for_geometry 1024 768 yes 0 0
    place_field "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
    xdotool mousemove --sync 1020 760
    expect_whole_game "$shot" "fullscreen-$wm" "$wm: fullscreen, the field is not whole in the middle"
    panel=$(pixel "$shot" $((FIELD_X + 200)) $((FIELD_Y + 332)))
    [[ $(pixel "$shot" 5 5) == "$panel" && $(pixel "$shot" 1018 762) == "$panel" ]] ||
        fail "$wm: fullscreen, the screen's corners are not the panel's colour"

    # Back where it stood, and still there once it shows the whole game again.
    toggle_fullscreen
    wait_for_geometry 448 402 no "${normal[@]}"
    place_field "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
    expect_whole_game "$shot" "" "$wm: back from fullscreen, the game is not whole"
    window_geometry "$WIN"
    [[ "$WIN_X $WIN_Y" == "${normal[*]}" ]] ||
        fail "$wm: back from fullscreen the window went to $WIN_X $WIN_Y from ${normal[*]}"
    kill -0 "$APP_PID" || fail "$wm: the program died"
done
