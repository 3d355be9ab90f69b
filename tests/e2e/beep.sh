#!/usr/bin/env bash
# The real beep against a real X server of its own: runs the bell test given as $1 there, and
# fails unless it rang the X bell.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb
start_xvfb
# The suite's own verdict, and proof that it rang the bell: a program that exits 0 at once fails.
status=0
output=$(env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: "$1" 2>&1) || status=$?
echo "$output"
((status == 0)) || fail "the bell test ended with status $status"
grep -q '^PASS   : .*::eachCallRingsTheXBellOnce()$' <<<"$output" ||
    fail "the bell test did not ring the X bell"
