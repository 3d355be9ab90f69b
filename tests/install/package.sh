#!/usr/bin/env bash
# The Debian package builds from the finished build tree, depends on the Qt libraries the game
# links, holds the game and its desktop files, and lintian finds no error in it.
source "$(dirname "$0")/../e2e/lib.sh"
build=$1 id=$2 email=$3

cpack --config "$build/CPackConfig.cmake" -B "$E2E_TMP/out" >"$E2E_TMP/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
debs=("$E2E_TMP"/out/varko_*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "cpack made no single varko .deb: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == varko ]] || fail "package name is '$(field Package)'"
[[ "$(field Version)" == 1.0.0.0 ]] || fail "package version is '$(field Version)'"
[[ "$(field Section)" == games ]] || fail "section is '$(field Section)'"
[[ "$(field Maintainer)" == *"<$email>" ]] || fail "maintainer '$(field Maintainer)' lacks $email"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/games/varko ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/32x32/apps/$id.png \
    ./usr/share/doc/varko/copyright ./usr/share/doc/varko/changelog.gz; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

# Errors fail the check; warnings are printed for whoever reads the log.
status=0
lintian --fail-on error "$deb" >"$E2E_TMP/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$E2E_TMP/lintian.log" || true
[[ $status == 0 ]] || fail "lintian reports errors"
