#!/usr/bin/env bash
# The real beep against a real X server of its own: runs the bell test given as $1 there.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
require Xvfb
start_xvfb
env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: "$1"
