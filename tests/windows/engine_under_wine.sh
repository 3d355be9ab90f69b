#!/usr/bin/env bash
# The Qt-free engine is portable: cross-built for 64-bit Windows with MinGW-w64 (statically, so
# the .exe needs no MinGW DLLs), it replays the committed fuzz seeds and plays the soak under
# Wine exactly as the native build does. Skipped (exit 77) only when Wine itself cannot start
# outside the test lab.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
require wine wineserver x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump file
source_dir=$1 native_replay=$2 native_soak=$3 work=$4
soak_ticks=1000000

source "$(dirname "$0")/wine_prefix.sh"
unset DISPLAY WAYLAND_DISPLAY
use_wine_prefix "$work"
trap 'cleanup; remove_wine_prefix' EXIT

# The project's own CMake with the MinGW toolchain file and only the engine enabled.
build="$work/build"
cmake -S "$source_dir" -B "$build" --toolchain "$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DVARKO_ENGINE_ONLY=ON -DVARKO_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$work/configure.log" 2>&1 || fail "cross configure failed: $(cat "$work/configure.log")"
cmake --build "$build" --target varko_fuzz_replay varko_soak -j "$(nproc)" \
    >"$work/build.log" 2>&1 || fail "cross build failed: $(cat "$work/build.log")"

# The whole program cannot be configured for Windows here: there is no Qt for Windows. The
# configure must stop at that and at nothing of ours (the Wayland bell is not asked for).
rm -rf "$work/full"
! cmake -S "$source_dir" -B "$work/full" --toolchain "$source_dir/cmake/mingw-w64-x86_64.cmake" \
    >"$work/full-configure.log" 2>&1 || fail "the full Windows configure passed without a Qt?"
errors=$(grep -A3 '^CMake Error' "$work/full-configure.log")
[[ "$(grep -c '^CMake Error' <<<"$errors")" == 1 && "$errors" == *'provided by "Qt6"'* ]] ||
    fail "the Windows configure stops at something else than the missing Qt:"$'\n'"$errors"
! grep -qi 'canberra\|pkg-config\|PkgConfig' "$work/full-configure.log" ||
    fail "the Windows configure asks for the Wayland bell's libraries"

for exe in "$build"/fuzz/varko_fuzz_replay.exe "$build"/fuzz/varko_soak.exe; do
    [[ "$(file -b "$exe")" == "PE32+ executable (console) x86-64"* ]] ||
        fail "$exe is not a 64-bit Windows program: $(file -b "$exe")"
    # Only DLLs every Windows has: the C++ runtime is inside.
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | sort)
    grep -qix kernel32.dll <<<"$dlls" || fail "no import table read from $exe"
    foreign=$(grep -viE '^(kernel32|msvcrt|user32|advapi32|ws2_32|api-ms-win-.*)\.dll$' <<<"$dlls" || true)
    [[ -z "$foreign" ]] || fail "$(basename "$exe") needs DLLs a bare Windows lacks: $foreign"
done

# The same inputs, the same answers. Wine's console ends lines with CR LF.
compare() {
    local what=$1 native=$2 windows=$3
    [[ "$native" == "$windows" ]] ||
        fail "$what differs under Wine:"$'\n'"$(diff <(echo "$native") <(echo "$windows"))"
    echo "$what, native and Windows alike:"$'\n'"$native"
}
native=$("$native_replay" "$source_dir/fuzz/corpus") || fail "the native replay failed"
windows=$(wine "$build/fuzz/varko_fuzz_replay.exe" "$source_dir/fuzz/corpus" | tr -d '\r') ||
    fail "the Windows replay failed under Wine:"$'\n'"$windows"
compare "Replay of the committed seeds" "$native" "$windows"

# The soak's first line counts events, shots, hits and finishes: any difference in the rules'
# arithmetic shows there. (Its memory line is the process's, which differs under Wine.)
native=$("$native_soak" $soak_ticks | head -n 1) || fail "the native soak failed"
windows=$(wine "$build/fuzz/varko_soak.exe" $soak_ticks | tr -d '\r' | head -n 1) ||
    fail "the Windows soak failed under Wine"
compare "Soak of $soak_ticks ticks" "$native" "$windows"
