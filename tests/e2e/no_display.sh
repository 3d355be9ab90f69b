#!/usr/bin/env bash
# A display that cannot be used: the program says in one line what it could not use, and which
# variable named it, and ends with status 1 instead of Qt's abort. A dead Wayland display
# beside a working X display: the game runs on X11 and says nothing at all.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb python3
program=$1

# A second server that lets in only the holders of its cookie.
python3 -c 'import os, struct, sys
field = lambda b: struct.pack(">H", len(b)) + b
sys.stdout.buffer.write(struct.pack(">H", 256) + field(b"varko") + field(b"0")
                        + field(b"MIT-MAGIC-COOKIE-1") + field(os.urandom(16)))' >"$E2E_TMP/cookie"
xvfb_server 1024x768 -auth "$E2E_TMP/cookie"
refusing=$XVFB_DISPLAY
start_xvfb

# A runtime folder whose wayland-0 outlived its compositor.
stale="$E2E_TMP/runtime"
mkdir -m 700 "$stale"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$stale/wayland-0"

# A sanitizer build keeps its settings through env -i.
base=(PATH="$PATH" HOME="$E2E_TMP")
for variable in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [[ -n "${!variable:-}" ]] && base+=("$variable=${!variable}")
done

# name | environment (beside PATH and HOME) | words the line must hold, separated by ","
cases=(
    "nothing at all||DISPLAY,WAYLAND_DISPLAY"
    "no X server|DISPLAY=:987|\":987\",DISPLAY"
    "no such host|DISPLAY=nosuchhost:0|\"nosuchhost:0\",DISPLAY"
    "a refused connection|DISPLAY=$refusing XAUTHORITY=$E2E_TMP/none|\"$refusing\",DISPLAY"
    "only a stale wayland-0|XDG_RUNTIME_DIR=$stale|DISPLAY,WAYLAND_DISPLAY"
    "wayland asked for, its socket dead|QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$stale DISPLAY=$DISPLAY|\"wayland-0\",WAYLAND_DISPLAY"
    "a platform Qt does not know|QT_QPA_PLATFORM=nosuchplatform XDG_RUNTIME_DIR=$stale DISPLAY=$DISPLAY|\"nosuchplatform\",QT_QPA_PLATFORM"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment words <<<"$entry"
    status=0
    # shellcheck disable=SC2086
    env -i "${base[@]}" $environment timeout 20 "$program" \
        >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    [[ $status == 1 ]] || fail "$name: ended with status $status: $(cat "$E2E_TMP/err")"
    [[ ! -s "$E2E_TMP/out" ]] || fail "$name: wrote to stdout: $(cat "$E2E_TMP/out")"
    [[ $(wc -l <"$E2E_TMP/err") == 1 && $(head -c 7 "$E2E_TMP/err") == "varko: " ]] ||
        fail "$name: stderr is not one line of the program's: $(cat "$E2E_TMP/err")"
    IFS=',' read -r -a needed <<<"$words"
    for word in "${needed[@]}"; do
        grep -qF -- "$word" "$E2E_TMP/err" || fail "$name: the line does not name $word: $(cat "$E2E_TMP/err")"
    done
done

# The dead Wayland display is passed over without a word (and without a session bus, whose
# library keeps some memory to the end that a sanitizer build would report).
start_app env -i "${base[@]}" DBUS_SESSION_BUS_ADDRESS=disabled: DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$stale" WAYLAND_DISPLAY=wayland-0 "$program"
WIN=$(wait_for_window Varko)
python3 "$(dirname "$0")/lib/close_window.py" "$WIN"
wait_for_exit
[[ $EXIT_STATUS == 0 ]] || fail "beside a dead Wayland display: status $EXIT_STATUS"
[[ ! -s "$E2E_TMP/app.log" ]] ||
    fail "beside a dead Wayland display the game wrote: $(cat "$E2E_TMP/app.log")"
