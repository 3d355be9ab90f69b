#!/usr/bin/env bash
# A test is worth what it fails on: runs a test (the command after $1) against a stand-in for
# the program, one that exits at once without a window or a page that shows nothing, and
# passes only when the test fails saying $1. A test that passed there would test nothing.
set -euo pipefail
expected=$1
shift
status=0
output=$("$@" 2>&1) || status=$?
if ((status == 77)); then
    echo "$output"
    exit 77
fi
if ((status == 0)); then
    echo "FAIL: the test passed on a program that shows nothing:"
    echo "$output"
    exit 1
fi
if ! grep -qF "FAIL: $expected" <<<"$output"; then
    echo "FAIL: the test failed (status $status), but not because '$expected':"
    echo "$output"
    exit 1
fi
echo "fails as it should: $(grep -F "FAIL: $expected" <<<"$output" | head -n 1)"
