# Shared helpers for the tests of VARKO.EXE under Wine: the end-to-end helpers (a private X
# server, windows, pixels), a Wine prefix of the test's own (tests/windows/wine_prefix.sh), the program.
# Source it after setting WORK (the test's folder in the build tree).
set -euo pipefail
mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

# Every test starts the exe its first argument names.
[[ -f "$1" ]] || fail "$1 is missing: make windows writes it"
require wine wineserver
use_wine_prefix "$WORK"

# The end-to-end helpers' exit trap, and Wine's server and prefix of this test after it.
trap 'cleanup; remove_wine_prefix' EXIT

# Fails with $2 unless every one of the eight lanes in screenshot $1 (of the window) shows a
# target: something not grey in its band.
expect_every_lane_drawn() {
    local lane drawn
    for lane in 0 1 2 3 4 5 6 7; do
        drawn=$(count_where "$1" "448x32+0+$((32 * lane))" \
            'abs(r - 0.502) > 0.01 || abs(g - 0.502) > 0.01 || abs(b - 0.502) > 0.01')
        [[ $drawn -gt 50 ]] || fail "$2: lane $lane shows no target"
    done
}
