#!/usr/bin/env bash
# The program icon holds exactly three images, in this order: 32x32 in 2 colours, 32x32 and
# 16x16 in 16 colours. Read back by ImageMagick, a decoder independent of the one that writes it.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
require identify
icon=$1

actual=$(identify -format '%wx%h %z-bit\n' "$icon")
expected=$'32x32 1-bit\n32x32 4-bit\n16x16 4-bit'
[[ "$actual" == "$expected" ]] || fail "$icon holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
