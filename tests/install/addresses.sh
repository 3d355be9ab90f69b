#!/usr/bin/env bash
# The home page and screenshot addresses are build settings: left empty (the default) the
# metainfo names neither, given they appear in it and it still validates, and an address the
# files could not carry as it is stops the configuration.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
require appstreamcli
source_dir=$1 build=$2 id=$3

default="$build/resources/$id.metainfo.xml"
! grep -q '<url\|<screenshot' "$default" || fail "the default metainfo names an address:"$'\n'"$(grep '<url\|<image' "$default")"

configure() {
    cmake -S "$source_dir" -B "$E2E_TMP/build" -DBUILD_TESTING=OFF "$@" >"$E2E_TMP/configure.log" 2>&1
}
home=https://example.org/varko/ shot=https://example.org/varko/play.png
configure -DVARKO_HOMEPAGE=$home -DVARKO_SCREENSHOT_URL=$shot ||
    fail "configuring with both addresses failed: $(cat "$E2E_TMP/configure.log")"
metainfo="$E2E_TMP/build/resources/$id.metainfo.xml"
grep -q "<url type=\"homepage\">$home</url>" "$metainfo" || fail "the metainfo lacks the home page"
grep -q "<image>$shot</image>" "$metainfo" || fail "the metainfo lacks the screenshot"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q "^set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"$home\")" "$E2E_TMP/build/CPackConfig.cmake" ||
    fail "the package does not name the home page"

for bad in 'varko.example.org' 'https://example.org/a b' 'https://example.org/?a=1&b=2'; do
    rm -rf "$E2E_TMP/build"
    ! configure "-DVARKO_HOMEPAGE=$bad" || fail "the home page '$bad' was accepted"
    grep -q 'VARKO_HOMEPAGE must be an http(s) address' "$E2E_TMP/configure.log" ||
        fail "'$bad' was refused without saying why: $(cat "$E2E_TMP/configure.log")"
done
