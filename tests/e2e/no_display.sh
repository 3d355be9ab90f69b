#!/usr/bin/env bash
# Started with no display at all, the program says in one line what is missing and ends with
# status 1, instead of Qt's abort.
source "$(dirname "$0")/lib/common.sh"
program=$1

status=0
env -i PATH="$PATH" HOME="$E2E_TMP" "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
[[ $status == 1 ]] || fail "ended with status $status: $(cat "$E2E_TMP/err")"
[[ ! -s "$E2E_TMP/out" ]] || fail "wrote to stdout: $(cat "$E2E_TMP/out")"
[[ $(wc -l <"$E2E_TMP/err") == 1 ]] || fail "stderr is not one line: $(cat "$E2E_TMP/err")"
grep -qw "DISPLAY" "$E2E_TMP/err" && grep -q "WAYLAND_DISPLAY" "$E2E_TMP/err" ||
    fail "the line names neither variable: $(cat "$E2E_TMP/err")"
