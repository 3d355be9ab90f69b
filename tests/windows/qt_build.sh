#!/usr/bin/env bash
# tools/qt-build against a stand-in Qt source (a tiny CMake project behind a configure script):
# a finished build is found again without building; a build that fails or is interrupted
# leaves nothing that a later run takes for finished, and the next run builds it anew; another
# configure line gets a folder of its own; progress is shown while it builds.
set -euo pipefail
source_dir=$1 work=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
rm -rf "$work"
mkdir -p "$work/source"
export VARKO_CACHE="$work/cache" VARKO_QT_SOURCE="$work/source"
# The stand-in: configure takes Qt's -prefix and passes the rest to CMake; its build counts
# itself in runs.log and fails while $work/broken exists.
cat >"$work/source/configure" <<'SCRIPT'
#!/usr/bin/env bash
set -e
here=$(dirname "$0")
[[ $1 == -prefix ]] || exit 2
prefix=$2
shift 2
exec cmake -S "$here/project" -B . -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" -DLINE="$*"
SCRIPT
chmod +x "$work/source/configure"
mkdir -p "$work/source/project"
cat >"$work/source/project/CMakeLists.txt" <<SCRIPT
cmake_minimum_required(VERSION 3.25)
project(standin NONE)
foreach(i RANGE 1 40)
    add_custom_command(OUTPUT step\${i} COMMAND \${CMAKE_COMMAND} -E touch step\${i})
    list(APPEND steps step\${i})
endforeach()
add_custom_target(all_steps ALL DEPENDS \${steps}
    COMMAND test ! -e "$work/broken"
    COMMAND echo run >> "$work/runs.log")
install(FILES \${CMAKE_BINARY_DIR}/step1 DESTINATION lib)
SCRIPT
build() { "$source_dir/tools/qt-build" standin "$@" 2>"$work/progress.log"; }

touch "$work/broken"
! folder=$(build -a) || fail "a failed build reported success"
[[ -z "$(find "$work/cache" -maxdepth 1 -name 'qt-*' -type d)" ]] ||
    fail "a failed build left a folder: $(ls -a "$work/cache")"
grep -q "failed" "$work/progress.log" || fail "a failed build said nothing: $(cat "$work/progress.log")"

rm "$work/broken"
folder=$(build -a) || fail "the build failed: $(cat "$work/progress.log")"
[[ -f "$folder/.complete" && -f "$folder/lib/step1" ]] || fail "$folder is not the installed build"
grep -q "%" "$work/progress.log" || fail "no progress shown: $(cat "$work/progress.log")"
again=$(build -a) || fail "the second call failed"
[[ "$again" == "$folder" && $(wc -l <"$work/runs.log") == 1 ]] ||
    fail "a finished build was built again ($(wc -l <"$work/runs.log") runs, $again)"

# A build killed half-way (its marker never written) is built again, not taken.
rm "$folder/.complete"
again=$(build -a) || fail "the call after an interrupted build failed"
[[ "$again" == "$folder" && -f "$folder/.complete" && $(wc -l <"$work/runs.log") == 2 ]] ||
    fail "an unfinished build was taken for finished"

other=$(build -b) || fail "the build with another line failed"
[[ "$other" != "$folder" && -f "$other/.complete" ]] || fail "another line shares the folder $folder"
[[ -z "$(find "$work/cache" -maxdepth 1 -name '.qt-*' -type d)" ]] || fail "temporary folders left"
echo "built once, found again, never taken when unfinished, one folder per line"
