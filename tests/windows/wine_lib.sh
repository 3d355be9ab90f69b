# Shared helpers for the tests of VARKO.EXE under Wine: the end-to-end helpers (a private X
# server, windows, pixels), a Wine prefix of the test's own in the build tree, the program.
# Source it after setting WORK (the test's folder in the build tree).
set -euo pipefail
mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/common.sh"

# The prefix is made once (several seconds) and kept between runs. Wine gets a home of its own
# there, makes no menu entries and no Mono or Gecko installs, and leaves the user's desktop alone.
export WINEPREFIX="$WORK/wineprefix" HOME="$WORK/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
mkdir -p "$WORK/home"

stop_wine() {
    wineserver -k 2>/dev/null || true
}

# Every test starts the exe its first argument names.
[[ -f "$1" ]] || fail "$1 is missing: make windows writes it"

if ! command -v wine >/dev/null; then
    echo "skipped: wine is not installed"
    exit 77
fi
# Wine that cannot start at all is this machine's limit, not the program's: say why, in Wine's words.
if ! probe=$(env -u DISPLAY -u WAYLAND_DISPLAY wine cmd.exe /c echo wine-started 2>"$WORK/wine-probe.log") ||
    [[ "$probe" != wine-started* ]]; then
    echo "skipped: Wine cannot start here: $(tr '\n' ' ' <"$WORK/wine-probe.log")"
    stop_wine
    exit 77
fi

# A new prefix goes on being set up after that first program: wait until it is ready, so no
# test waits for a window while Wine is still making its registry.
wineserver -w

# The end-to-end helpers' exit trap, and Wine's server of this prefix after it.
trap 'cleanup; stop_wine' EXIT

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
