#!/usr/bin/env bash
# The Debian package builds from the finished build tree, depends on the Qt libraries the game
# links, holds the game and its desktop files under a free licence, lintian finds nothing to
# say of it, and a software centre's catalogue lists the game with its icon.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
require dpkg-shlibdeps file lintian desktop-file-validate appstreamcli identify
build=$1 id=$2 email=$3

cpack --config "$build/CPackConfig.cmake" -B "$E2E_TMP/out" >"$E2E_TMP/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
debs=("$E2E_TMP"/out/varko_*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "cpack made no single varko .deb: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == varko ]] || fail "package name is '$(field Package)'"
[[ "$(field Version)" == 1.00 ]] || fail "package version is '$(field Version)'"
[[ "$(field Section)" == games ]] || fail "section is '$(field Section)'"
[[ -z "$(field Homepage)" ]] || fail "the package names a home page nobody set: $(field Homepage)"
[[ "$(field Maintainer)" == *"<$email>" ]] || fail "maintainer '$(field Maintainer)' lacks $email"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done
# Wayland's plugin and its bell are recommended: the game runs without them.
[[ "$depends" != *libcanberra* ]] || fail "Depends names libcanberra: $depends"
[[ "$(field Recommends)" == "qt6-wayland, libcanberra0" ]] ||
    fail "Recommends is '$(field Recommends)'"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/games/varko ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/32x32/apps/$id.png \
    ./usr/share/doc/varko/copyright ./usr/share/doc/varko/changelog.gz; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

# lintian has nothing to say, down to its pedantic and informational tags: hardening
# (fortified functions, bindnow), the compiler's notes stripped, and all the rest. A build
# without Debian's flags (the sanitizers') cannot be hardened: there errors and warnings fail.
lintian --pedantic -I "$deb" >"$E2E_TMP/lintian.log" 2>&1 || fail "lintian failed: $(cat "$E2E_TMP/lintian.log")"
tags=$(grep -v '^running with root privileges' "$E2E_TMP/lintian.log" || true)
if grep -qx 'VARKO_DEBIAN_BUILDFLAGS:BOOL=ON' "$build/CMakeCache.txt"; then
    [[ -z "$tags" ]] || fail "lintian --pedantic -I reports:"$'\n'"$tags"
else
    echo "$tags"
    ! grep -q '^[EW]: ' <<<"$tags" || fail "lintian reports errors or warnings"
fi

root="$E2E_TMP/root"
dpkg-deb -x "$deb" "$root"
copyright="$root/usr/share/doc/varko/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$copyright" ||
    fail "the copyright file is not machine-readable"
files=$(sed -n 's/^Files: //p' "$copyright")
[[ "$files" == '*' ]] || fail "the copyright file covers '$files', not every file"
[[ "$(grep -c '^License: MIT$' "$copyright")" == 2 ]] ||
    fail "the copyright file does not license the files under MIT and give its text"
grep -q 'Permission is hereby granted, free of charge' "$copyright" || fail "no MIT text in $copyright"

# The menu entry runs the game where the package puts it, not through PATH.
desktop="$root/usr/share/applications/$id.desktop"
[[ "$(sed -n 's/^Exec=//p' "$desktop")" == /usr/games/varko ]] ||
    fail "the packaged entry runs '$(sed -n 's/^Exec=//p' "$desktop")', not /usr/games/varko"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the packaged entry"

# What a distribution's catalogue builder makes of the package: exactly our one component,
# with an icon of its own (compose drops icons under 64x64, and then the whole component).
appstreamcli compose --no-net --origin=varko --result-root="$E2E_TMP/catalogue" \
    --hints-dir="$E2E_TMP/hints" "$root" >"$E2E_TMP/compose.log" 2>&1 ||
    fail "appstreamcli compose failed: $(cat "$E2E_TMP/compose.log")"
catalogue=$(zcat "$E2E_TMP"/catalogue/usr/share/swcatalog/xml/varko.xml.gz)
components=$(grep -c '<component ' <<<"$catalogue" || true)
[[ "$components" == 1 ]] || fail "the catalogue holds $components components:"$'\n'"$catalogue"
grep -q "<id>$id</id>" <<<"$catalogue" || fail "the catalogue's component is not $id"
grep -q '<icon type="cached" width="64" height="64">' <<<"$catalogue" ||
    fail "the catalogue gives the game no 64x64 icon:"$'\n'"$(cat "$E2E_TMP"/hints/* 2>/dev/null)"
icon="$E2E_TMP/catalogue/usr/share/swcatalog/icons/varko/64x64/$id.png"
[[ "$(identify -format '%wx%h' "$icon")" == 64x64 ]] || fail "no 64x64 icon in the catalogue"
