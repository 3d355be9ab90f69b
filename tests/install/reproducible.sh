#!/usr/bin/env bash
# Two `make package` runs of one commit, from two folders, at two times, from checkouts whose
# files carry different times, give the same .deb to the byte (diffoscope says where two
# differ), and lintian has nothing to say of it. $1: the source folder (a git checkout; what is
# not committed yet is built too), $2: a scratch folder in the build tree.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
require git make
source_dir=$1 work=$2

git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || {
    echo "skipped: $source_dir is not a git checkout"
    exit 77
}
rm -rf "$work"
mkdir -p "$work"
# The files as they are now, new ones too, as a commit made beside the checkout's index and
# branch (both stay as they were); the last commit itself when nothing changed.
index="$work/index"
cp "$(git -C "$source_dir" rev-parse --path-format=absolute --git-path index)" "$index"
GIT_INDEX_FILE="$index" git -C "$source_dir" add -A
tree=$(GIT_INDEX_FILE="$index" git -C "$source_dir" write-tree)
commit=$(git -C "$source_dir" rev-parse HEAD)
if [[ "$tree" != "$(git -C "$source_dir" rev-parse 'HEAD^{tree}')" ]]; then
    commit=$(git -C "$source_dir" commit-tree -p HEAD -m "Files as they are" "$tree")
fi
package() {
    local dir=$1
    git clone -q --shared --no-checkout "$source_dir" "$dir"
    git -C "$dir" -c advice.detachedHead=false checkout -q "$commit"
    # A checkout of another day: every file an hour and a day older.
    [[ -z "${2:-}" ]] || find "$dir" -path "$dir/.git" -prune -o -exec touch -h -d "$2" {} +
    env -u SOURCE_DATE_EPOCH -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$dir" package \
        >"$dir.log" 2>&1 || fail "make package failed in $dir: $(tail -n 30 "$dir.log")"
    debs=("$dir"/build/package/*.deb)
    [[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "make package in $dir made no single .deb"
}
package "$work/first"
first=${debs[0]}
package "$work/other-folder/second" "-25 hours"
second=${debs[0]}

[[ "$(basename "$first")" == "$(basename "$second")" ]] ||
    fail "the packages are named $(basename "$first") and $(basename "$second")"
if ! cmp -s "$first" "$second"; then
    report="$work/diffoscope.txt"
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$report" "$first" "$second" >/dev/null 2>&1 || true
    else
        cmp -l "$first" "$second" | head -n 20 >"$report"
    fi
    fail "two packages of one commit differ (kept in $work):"$'\n'"$(head -n 80 "$report")"
fi
echo "both packages: $(sha256sum <"$first")"

# The package as make package builds it is hardened throughout: lintian has nothing to say.
if command -v lintian >/dev/null || [[ -n "${VARKO_TEST_LAB:-}" ]]; then
    require lintian
    tags=$(lintian --pedantic -I "$first" 2>&1 | grep -v '^running with root privileges' || true)
    [[ -z "$tags" ]] || fail "lintian --pedantic -I reports on the make package package:"$'\n'"$tags"
else
    echo "lintian is not installed: the package's tags are not checked"
fi
rm -rf "$work"
