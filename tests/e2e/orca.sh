#!/usr/bin/env bash
# What Orca itself says about the real program: Orca with speech-dispatcher (espeak-ng into a
# null audio output) on a desktop of their own, every word read back from Orca's debug file.
# After three shots Orca announces the gauge by its heading and amount, flat review reads each
# counter by what it counts and its number and the play area by its name, and the program is
# alive at the end.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require unshare dbus-run-session Xvfb xdotool xwininfo openbox orca speech-dispatcher \
    /usr/libexec/at-spi-bus-launcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng
program=$1

# Orca refuses to start while the same user runs another Orca (it looks for a process named
# orca), so this one runs in process and mount namespaces of its own: it sees no other Orca, a
# second copy of this test sees none either, and everything it started ends with the namespace.
if [[ -z "${E2E_IN_NAMESPACE:-}" ]]; then
    if ! unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
        echo "skipped: unshare cannot make user and process namespaces here"
        exit 77
    fi
    cleanup
    # The filter stays outside: everything inside ends with the namespace.
    E2E_IN_NAMESPACE=1 exec unshare --user --map-root-user --pid --fork --kill-child \
        --mount-proc "$0" "$@" \
        2> >(grep -Ev "^dbus-daemon\[|^dbus-run-session: ignoring unknown child" >&2)
fi
if [[ -z "${E2E_IN_SESSION:-}" ]]; then
    export E2E_IN_SESSION=1
    cleanup
    # The session and accessibility buses put their sockets in /tmp and leave them there when
    # the namespace ends them: a /tmp of the namespace's own takes them, and goes with it. What
    # the test runs from /tmp (a checkout, the program, its scratch folder) is bound back into
    # it, reached through a descriptor of the machine's /tmp that the new one does not hide.
    used=("$(realpath "$0")" "$(realpath "$program")" "$(realpath "${TMPDIR:-/tmp}")")
    exec 9</tmp
    mount -t tmpfs -o mode=1777 varko-e2e /tmp || fail "no /tmp of the test's own"
    for path in "${used[@]}"; do
        [[ $path == /tmp/?* ]] || continue
        top=${path#/tmp/}
        top=${top%%/*}
        [[ -e /tmp/$top ]] && continue
        if [[ -d /proc/self/fd/9/$top ]]; then mkdir "/tmp/$top"; else touch "/tmp/$top"; fi
        mount --no-canonicalize --bind "/proc/self/fd/9/$top" "/tmp/$top" || fail "/tmp/$top cannot be bound into the test's /tmp"
    done
    exec 9<&-
    exec dbus-run-session -- "$0" "$@"
fi

# A home and runtime folder of its own: nothing of the user's settings, sockets or voices.
export HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$E2E_TMP/speech/modules" "$E2E_TMP/orca"
mkdir -m 700 "$XDG_RUNTIME_DIR"
spoken="$E2E_TMP/orca.debug"

start_xvfb
HOME="$E2E_TMP" openbox --sm-disable --startup "touch '$E2E_TMP/openbox-ready'" \
    >"$E2E_TMP/openbox.log" 2>&1 &
for _ in $(seq 1200); do
    [[ -e "$E2E_TMP/openbox-ready" ]] && break
    sleep 0.05
done
[[ -e "$E2E_TMP/openbox-ready" ]] || fail "openbox was not ready after 60 s: $(cat "$E2E_TMP/openbox.log")"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &

# speech-dispatcher started here, in the foreground, on a socket Orca is pointed at: a server
# that Orca's client spawned by itself would outlive the test, or answer another session.
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$E2E_TMP/speech/speechd.conf" <<EOF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DisableAutoSpawn
EOF
socket="$XDG_RUNTIME_DIR/speechd.sock"
speech-dispatcher --run-single --timeout 0 --config-dir "$E2E_TMP/speech" \
    --communication-method unix_socket --socket-path "$socket" --log-dir "$E2E_TMP/speech" \
    </dev/null >"$E2E_TMP/speechd.log" 2>&1 &
for _ in $(seq 200); do
    [[ -S "$socket" ]] && break
    sleep 0.05
done
[[ -S "$socket" ]] || fail "speech-dispatcher did not start: $(cat "$E2E_TMP/speechd.log")"
export SPEECHD_ADDRESS="unix_socket:$socket"

# Orca's debug file holds every utterance; Orca writes it in blocks unless told to write each
# line as it comes, which its customization file (read from the preferences folder) does.
cat >"$E2E_TMP/orca/orca-customizations.py" <<'EOF'
import orca.debug
orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
orca -u "$E2E_TMP/orca" --debug --debug-file="$spoken" </dev/null >"$E2E_TMP/orca.log" 2>&1 &
orca_pid=$!

# The utterances so far, one a line.
utterances() {
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\?\[\?{.*$/\1/p" "$spoken" 2>/dev/null
}
# Waits up to 20 s until Orca has said something that matches the extended regular expression
# $1 (after what it had said when the wait began, from line $2 on); fails with what it said.
wait_to_hear() {
    local from=${2:-1}
    for _ in $(seq 400); do
        utterances | tail -n "+$from" | grep -Eq -- "$1" && return 0
        kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(cat "$E2E_TMP/orca.log")"
        sleep 0.05
    done
    fail "Orca did not say /$1/; it said: $(utterances | tr '\n' '|')"
}
heard() {
    utterances | wc -l
}

# Waits for Orca to say /$2/ in answer to the keys $1 (xdotool's names).
hear_after_key() {
    local from=$(($(heard) + 1))
    xdotool key "$1"
    wait_to_hear "$2" "$from"
}

wait_to_hear '^Screen reader on\.$'
env -u QT_QPA_PLATFORM "$program" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
WIN=$(wait_for_window Varko)
window_geometry "$WIN"
wait_to_hear '^Exit push button\.$'

# Each shot is told by the gauge's heading and what is left of the magazine.
for percent in 75 50 25; do
    from=$(($(heard) + 1))
    click_at "$WIN" $((124 + percent)) 300 # a new spot each time: xdotool's --sync waits for a move
    wait_to_hear "Ready $percent percent" "$from"
done

# Flat review, from the focused Exit button up: the panel's line with the gauge and both
# counters, the headings, then the play area, which Orca describes when asked for the object
# under review; back down to the gauge, which that key reads by its name too.
hear_after_key KP_Up '^Ready 25 percent Scores 0 Shots 3 '
hear_after_key KP_Home '^Ready Scores Shots'
hear_after_key KP_Home '^Play area$'
from=$(($(heard) + 1))
hear_after_key Insert+KP_Begin '^Play area canvas'
wait_to_hear '^Targets fly .* fire at them' "$from"
hear_after_key KP_Page_Up '^Ready Scores Shots'
hear_after_key KP_Page_Up '^Ready 25 percent Scores 0 Shots 3 '
hear_after_key Insert+KP_Begin '^Ready 25 percent'
# "Where am I" (the keypad's Enter) names the focused button, and presses nothing.
hear_after_key KP_Enter '^Exit push button'
no_window About

kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(cat "$E2E_TMP/app.log")"
echo "Orca said: $(utterances | tr '\n' '|')"
