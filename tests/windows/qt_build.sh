#!/usr/bin/env bash
# tools/qt-build against a stand-in Qt source (a tiny CMake project behind a configure script):
# a finished build is found again without building; a build that fails or is interrupted
# leaves nothing that a later run takes for finished, and the next run builds it anew; another
# configure line gets a folder of its own; progress is shown while it builds; patches of our own
# are built, from a copy of the source, into a folder of their own.
set -euo pipefail
source_dir=$1 work=$2
source "$(dirname "$0")/../e2e/lib/common.sh"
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
while [[ -e "$here/../hold" ]]; do sleep 0.05; done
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
if(EXISTS \${CMAKE_SOURCE_DIR}/patched.txt)
    install(FILES \${CMAKE_SOURCE_DIR}/patched.txt DESTINATION lib)
endif()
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

# A patch is applied to a copy of the source, never to the source itself, and its text is part
# of the key: the same line with a patch, or with another patch, is another Qt.
mkdir -p "$work/patches"
cat >"$work/patches/1.patch" <<'PATCH'
--- /dev/null
+++ b/project/patched.txt
@@ -0,0 +1 @@
+one
PATCH
patched=$(VARKO_QT_PATCHES="$work/patches" build -a) ||
    fail "the patched build failed: $(cat "$work/progress.log")"
[[ "$patched" != "$folder" && "$(cat "$patched/lib/patched.txt" 2>/dev/null)" == one ]] ||
    fail "the patch was not built into a Qt of its own ($patched)"
[[ ! -e "$work/source/project/patched.txt" && ! -e "$folder/lib/patched.txt" ]] ||
    fail "the patch changed the shared source"
sed -i 's/^+one$/+two/' "$work/patches/1.patch"
repatched=$(VARKO_QT_PATCHES="$work/patches" build -a) || fail "the build with a changed patch failed"
[[ "$repatched" != "$patched" && "$(cat "$repatched/lib/patched.txt" 2>/dev/null)" == two ]] ||
    fail "a changed patch did not build a new Qt ($repatched)"
echo '--- a/project/absent.txt' >"$work/patches/2.patch"
printf '+++ b/project/absent.txt\n@@ -1 +1 @@\n-x\n+y\n' >>"$work/patches/2.patch"
! VARKO_QT_PATCHES="$work/patches" build -a || fail "a patch that does not apply was built"
grep -q "2.patch failed" "$work/progress.log" || fail "a failed patch said nothing: $(cat "$work/progress.log")"
rm -r "$work/patches"

# Waits up to 20 s for a line matching $2 in file $1.
wait_for_line() {
    wait_until 20 "'$2' in $1" line_in "$@"
}
line_in() {
    grep -q "$2" "$1" 2>/dev/null && return 0
    cat "$1" 2>/dev/null
    return 1
}

# Two clones whose lines name a file of their own checkout share one build.
runs=$(wc -l <"$work/runs.log")
for clone in one two; do
    mkdir -p "$work/$clone"
    cp -r "$source_dir/tools" "$work/$clone/"
    "$work/$clone/tools/qt-build" standin -c "$work/$clone/cmake/toolchain.cmake"         >"$work/$clone.out" 2>"$work/$clone.log" || fail "the build of clone $clone failed"
done
[[ "$(cat "$work/one.out")" == "$(cat "$work/two.out")" ]] ||
    fail "two clones built two Qts: $(cat "$work/one.out" "$work/two.out")"
(($(wc -l <"$work/runs.log") == runs + 1)) || fail "the second clone built its Qt again"

# A run that waited for another building the same Qt takes that one's result: the stand-in's
# configure holds the first run while $work/hold exists.
runs=$(wc -l <"$work/runs.log")
touch "$work/hold"
"$source_dir/tools/qt-build" standin -w >"$work/first.out" 2>"$work/first.log" &
first=$!
wait_for_line "$work/first.log" configuring
"$source_dir/tools/qt-build" standin -w >"$work/second.out" 2>"$work/second.log" &
second=$!
wait_for_line "$work/second.log" waiting
rm "$work/hold"
wait "$first" || fail "the first of two runs failed: $(cat "$work/first.log")"
wait "$second" || fail "the run that waited failed: $(cat "$work/second.log")"
[[ "$(cat "$work/first.out")" == "$(cat "$work/second.out")" ]] || fail "the waiting run took another Qt"
(($(wc -l <"$work/runs.log") == runs + 1)) ||
    fail "the run that waited built Qt again: $(cat "$work/second.log")"

# Two runs fetching Debian's source at once: one fetch, and both get the finished folder.
# Stand-ins for apt-get and dpkg-source count the fetches and hold the first while $work/hold is there.
mkdir -p "$work/bin"
cat >"$work/bin/apt-get" <<SCRIPT
#!/usr/bin/env bash
[[ " \$* " == *" update "* ]] && exit 0
echo fetch >>"$work/fetches.log"
while [[ -e "$work/hold" ]]; do sleep 0.05; done
SCRIPT
cat >"$work/bin/dpkg-source" <<'SCRIPT'
#!/usr/bin/env bash
mkdir -p "${@: -1}" && touch "${@: -1}/CMakeLists.txt"
SCRIPT
chmod +x "$work/bin/apt-get" "$work/bin/dpkg-source"
touch "$work/hold"
fetch() { PATH="$work/bin:$PATH" "$source_dir/tools/qt-source" >"$work/$1.out" 2>"$work/$1.log"; }
fetch fetch1 &
first=$!
wait_for_line "$work/fetches.log" fetch
fetch fetch2 &
second=$!
# The second waits for the lock; without one it would fetch too.
waits_or_fetches() {
    grep -q waiting "$work/fetch2.log" 2>/dev/null || (($(wc -l <"$work/fetches.log") > 1))
}
poll_until 20 waits_or_fetches || true
rm "$work/hold"
wait "$first" || fail "the first fetch failed: $(cat "$work/fetch1.log")"
wait "$second" || fail "the second fetch failed: $(cat "$work/fetch2.log")"
(($(wc -l <"$work/fetches.log") == 1)) || fail "two runs fetched the source twice"
folder=$(cat "$work/fetch1.out")
[[ "$(cat "$work/fetch2.out")" == "$folder" && -f "$folder/CMakeLists.txt" ]] ||
    fail "the two runs got $(cat "$work/fetch1.out" "$work/fetch2.out"), not one finished source"
echo "built once, found again, never taken when unfinished, one folder per line and patch, shared by clones and waiting runs"
