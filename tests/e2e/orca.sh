#!/usr/bin/env bash
# What Orca itself says about the real program through a whole round: Orca with
# speech-dispatcher (espeak-ng into a null audio output) on a desktop of their own, every word
# read back from Orca's debug file. Tab to Start, which tells that the targets move; shots
# until some hit and some miss: each shot is told by the gauge, each hit by the new score with
# the gauge in one piece of news, nothing twice; flat review, begun before the shots, reads the
# numbers as they are after them; Finish's box gives the rating of what was heard; About's
# lines are read whole; Exit ends the program after its two boxes.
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
# A sanitizer build still reports every leak of the game's own, but not the key events Qt's
# reader bridge holds when the program ends (lib/atspi-keys.supp says why); whole stacks, since
# Qt's libraries have no frame pointers to unwind by.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}fast_unwind_on_malloc=0:suppressions=$(cd "$(dirname "$0")" && pwd)/lib/atspi-keys.supp"
mkdir -m 700 "$XDG_RUNTIME_DIR"
spoken="$E2E_TMP/orca.debug"

start_xvfb
start_openbox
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
speechd_pid=$!
speechd_listens() {
    [[ -S "$socket" ]] && return 0
    still_running "$speechd_pid" "speech-dispatcher ended" "$E2E_TMP/speechd.log"
    return 1
}
wait_until 10 "speech-dispatcher's socket" speechd_listens
export SPEECHD_ADDRESS="unix_socket:$socket"

# Orca's debug file holds every utterance; Orca writes it in blocks unless told to write each
# line as it comes, which its customization file (read from the preferences folder) does.
cat >"$E2E_TMP/orca/orca-customizations.py" <<'EOF'
import orca.debug
orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
orca -u "$E2E_TMP/orca" --debug --debug-file="$spoken" </dev/null >"$E2E_TMP/orca.log" 2>&1 &
orca_pid=$!

# The utterances so far, one a line, the line breaks of one shown as " / ". Orca writes an
# utterance of several lines over several lines of its debug file, each after the first
# indented by 18 spaces; only a whole one, up to its closing quote, is printed.
utterances() {
    awk '
        function emit() { if (record ~ / - SPEECH OUTPUT: /) print record; record = "" }
        /^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]* - / { emit(); record = $0; next }
        /^                  / && record != "" { record = record " / " substr($0, 19); next }
        { emit() }
        END { emit() }
    ' "$spoken" 2>/dev/null |
        sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\?\[\?{.*$/\1/p"
}
# Waits up to 30 s until Orca has said something that matches the extended regular expression
# $1 (after what it had said when the wait began, from line $2 on); fails with what it said.
wait_to_hear() {
    wait_until 30 "Orca to say /$1/" said "$1" "${2:-1}"
}
said() {
    utterances | tail -n "+$2" | grep -Eq -- "$1" && return 0
    still_running "$orca_pid" "Orca ended" "$E2E_TMP/orca.log"
    echo "it said: $(utterances | tr '\n' '|')"
    return 1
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

# Closes the box titled $1 as a player would, and waits for Orca to say /$2/ after it.
close_box_and_hear() {
    local box from
    box=$(wait_for_window "$1")
    from=$(($(heard) + 1))
    dismiss "$box"
    wait_to_hear "$2" "$from"
}

wait_to_hear '^Screen reader on\.$'
env -u QT_QPA_PLATFORM "$program" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
WIN=$(wait_for_window Varko)
window_geometry "$WIN"
wait_to_hear '^Exit push button\.$'
# "Where am I" (the keypad's Enter) names the focused button, and presses nothing.
hear_after_key KP_Enter '^Exit push button'
no_window About

# The tab order is Exit, Finish, Start, About; Space on Start tells that the game started.
hear_after_key Tab '^Finish push button\.$'
hear_after_key Tab '^Start push button\.$'
hear_after_key space '^notification The targets are moving\.$'
xdotool key space # a Start while they move changes nothing, and is told nothing (checked below)

# Flat review from the focused Start up: its line with the headings, then the panel's line
# with the gauge and both counters. The review stays open through the shots.
hear_after_key KP_Up '^Ready Scores Shots Start About$'
hear_after_key KP_Page_Up '^Ready 100 percent +Scores 0 +Shots 0 +Finish Exit$'

# The news heard so far, from utterance $seen on: a shot takes a quarter of the gauge, a bullet
# that misses gives it back when it vanishes, a hit tells the new score and the gauge refilled.
shots=0 hits=0 misses=0 score=0 percent=100 seen=$(heard)
follow_news() {
    local line told
    while IFS= read -r line; do
        seen=$((seen + 1))
        [[ $line =~ ^notification\ (Scores\ ([0-9]+),\ )?Ready\ ([0-9]+)\ percent\.$ ]] || continue
        told=${BASH_REMATCH[3]}
        (( told % 25 == 0 && told <= 100 )) || fail "the gauge was told as $told percent"
        if [[ -n ${BASH_REMATCH[1]} ]]; then
            (( BASH_REMATCH[2] > score && told > percent )) ||
                fail "'$line' after Scores $score, Ready $percent percent"
            score=${BASH_REMATCH[2]} hits=$((hits + 1))
        elif (( told == percent - 25 )); then
            shots=$((shots + 1))
        elif (( told > percent )); then
            misses=$((misses + 1))
        else
            fail "'$line' after Ready $percent percent"
        fi
        percent=$told
    done < <(utterances | tail -n "+$((seen + 1))")
}
# Waits up to 30 s for the news to satisfy the arithmetic test $1.
wait_for_news() {
    wait_until 30 "news that makes ($1) true" news_tell "$1"
}
news_tell() {
    follow_news
    (( $1 )) && return 0
    echo "Orca said: $(utterances | tr '\n' '|')"
    return 1
}
# Below the lanes, so that no target takes the press; the gauge tells when a bullet is free.
while (( shots < 10 || hits == 0 || misses == 0 )); do
    (( shots < 80 )) || fail "$shots shots: $hits hits, $misses misses"
    wait_for_news "percent > 0"
    fired=$shots
    click_at "$WIN" $((40 + shots * 37 % 360)) 300 # a new spot each time: --sync waits for a move
    wait_for_news "shots > fired"
done
wait_for_news "percent == 100"
[[ -z $(utterances | grep -E '^[0-9]+ percent') ]] ||
    fail "the gauge's change was told twice: $(utterances | tr '\n' '|')"
[[ $(utterances | grep -c 'The targets are moving') == 1 ]] ||
    fail "the start was told as often as: $(utterances | grep 'The targets are moving' | tr '\n' '|')"

# The review, still open, reads the numbers as they are now, two digits of shots included.
hear_after_key KP_Up "^Ready 100 percent +Scores $score +Shots $shots +Finish Exit\$"
# Up to the play area, which Orca describes when asked for the object under review.
hear_after_key KP_Home '^Ready Scores Shots Start About$'
hear_after_key KP_Home '^Play area$'
from=$(($(heard) + 1))
hear_after_key Insert+KP_Begin '^Play area canvas'
wait_to_hear '^Targets fly .* fire at them' "$from"

# Finish: the rating box tells that the game stopped, with the rating of what was heard.
rating=$(awk -v h="$score" -v s="$shots" 'BEGIN {
    c = int((h * 20000 + s) / (2 * s)); printf "%s.%02d", (c >= 100 ? int(c / 100) : ""), c % 100 }')
hear_after_key shift+Tab '^Finish push button\.$'
from=$(($(heard) + 1))
hear_after_key space '^alert Good luck\.$'
wait_to_hear "^Your skill is :${rating//./\\.} %\$" "$from"
close_box_and_hear "Good luck" '^Finish push button\.$'

# About's four lines, read as one utterance.
about='This game is written by Orvalle / I wrote this one in sem 2 in college / Please tell your friends about this if you like it / Contact me on : [^ ]+\.$'
hear_after_key Tab '^Start push button\.$'
hear_after_key Tab '^About push button\.$'
hear_after_key space "^$about"
close_box_and_hear About '^About push button\.$'

# Exit: the same lines, then the goodbye box, then the end.
hear_after_key Tab '^Exit push button\.$'
hear_after_key space "^$about"
close_box_and_hear About '^See you again !$'
box=$(wait_for_window "Bye bye")
dismiss "$box"
wait_for_exit
[[ $EXIT_STATUS == 0 ]] || fail "Exit ended the program with status $EXIT_STATUS"

follow_news
echo "$shots shots, $hits hits told, $misses misses; Orca said:"
utterances
