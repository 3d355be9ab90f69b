#!/usr/bin/env bash
# Two builds of the same commit give the same VARKO.EXE and the same zip, byte for byte: a
# second build, in another folder, against the same Qt, is compared with make windows's.
set -euo pipefail
source_dir=$1 first=$2 work=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ -f "$first/CMakeCache.txt" ]] || fail "$first holds no build: make windows makes it"
toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$first/CMakeCache.txt")
rm -rf "$work"
cmake -S "$source_dir" --preset windows -B "$work" --toolchain "$toolchain" >"$work.log" 2>&1 ||
    fail "the second configure failed: $(tail -n 20 "$work.log")"
cmake --build "$work" >>"$work.log" 2>&1 || fail "the second build failed: $(tail -n 20 "$work.log")"
for file in VARKO.EXE "$(cd "$first" && ls varko-*-windows-x86_64.zip)"; do
    cmp "$first/$file" "$work/$file" || fail "two builds give two different $file"
done
echo "two builds, one VARKO.EXE and one zip"
