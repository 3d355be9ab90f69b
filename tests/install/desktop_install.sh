#!/usr/bin/env bash
# An install into a fresh prefix puts the game in games/ and gives the desktop an entry, icons
# and metainfo under one application id, all valid; the installed game starts with its icon.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
require desktop-file-validate appstreamcli identify gio Xvfb xdotool xprop
build=$1 id=$2
# With a space, which the entry's Exec line must quote, and a %, which it must double: a lone
# one would start a field code.
prefix="$E2E_TMP/a 100% prefix"

touch "$E2E_TMP/before-install"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" ||
    fail "install failed: $(cat "$E2E_TMP/install.log")"
# What the install makes goes to the prefix only: a file it left in the build tree would
# belong to root after a `sudo cmake --install`, and stop the next build or package.
left=$(find "$build/resources" -newer "$E2E_TMP/before-install" -type f)
[[ -z "$left" ]] || fail "the install wrote into the build tree: $left"
grep -qx "$prefix/share/applications/$id.desktop" "$build/install_manifest.txt" ||
    fail "the install manifest does not list the desktop entry, so it cannot be uninstalled"
# Staged with DESTDIR, as a distribution's build does, the manifest still lists each file
# where it will be installed, and each is in the stage there.
stage="$E2E_TMP/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/varko >"$E2E_TMP/stage.log" ||
    fail "staged install failed: $(cat "$E2E_TMP/stage.log")"
grep -qx "/opt/varko/share/applications/$id.desktop" "$build/install_manifest.txt" ||
    fail "the staged manifest does not list the desktop entry as installed:"$'\n'"$(cat "$build/install_manifest.txt")"
while read -r file; do
    [[ "$file" == /opt/varko/* && -f "$stage$file" ]] || fail "the staged manifest lists '$file'"
done <"$build/install_manifest.txt"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
sizes=(16 32 64 128)
icons=()
for size in "${sizes[@]}"; do icons+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in games/varko share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    "${icons[@]}" share/man/man6/varko.6.gz; do
    [[ -f "$prefix/$file" ]] || fail "the install has no $file"
done
[[ -x "$prefix/games/varko" ]] || fail "games/varko is not executable"
[[ ! -e "$prefix/bin" ]] || fail "something was installed into bin/: $(ls "$prefix/bin")"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# --strict fails on warnings too; only pedantic hints (such as the capital in the id) pass.
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects $metainfo"

# The pieces name each other: the menu finds the icon and the program, the software centre
# finds the menu entry, and both show this release.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(entry Icon)" == "$id" ]] || fail "the entry's Icon is '$(entry Icon)', not $id"
# By its installed path: a bare name would need games/ on PATH, which root's lacks. GLib
# finds no program whose path holds a %, so env runs that one.
[[ "$(entry Exec)" == "env \"${prefix//%/%%}/games/varko\"" ]] ||
    fail "the entry's Exec is '$(entry Exec)', not env \"${prefix//%/%%}/games/varko\""
# A path with no % is run as it is.
plain="$E2E_TMP/a prefix"
cmake --install "$build" --prefix "$plain" >"$E2E_TMP/plain.log" ||
    fail "install failed: $(cat "$E2E_TMP/plain.log")"
plain_exec=$(sed -n 's/^Exec=//p' "$plain/share/applications/$id.desktop")
[[ "$plain_exec" == "\"$plain/games/varko\"" ]] ||
    fail "the entry's Exec is '$plain_exec', not \"$plain/games/varko\""
[[ "$(entry TryExec)" == "$prefix/games/varko" ]] ||
    fail "the entry's TryExec is '$(entry TryExec)', not $prefix/games/varko"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
# The menu files it with the action games; the software centre knows the command it installs.
[[ ";$(entry Categories)" == *";Game;"* && ";$(entry Categories)" == *";ActionGame;"* ]] ||
    fail "the entry's Categories are '$(entry Categories)', not the action games"
grep -q "<binary>$(basename "$(entry TryExec)")</binary>" "$metainfo" ||
    fail "the metainfo provides $(grep -o '<binary>.*</binary>' "$metainfo"), not the installed varko"
grep -q '<release version="1.00" ' "$metainfo" || fail "the metainfo does not list release 1.00"
for size in "${sizes[@]}"; do
    actual=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png")
    [[ "$actual" == "${size}x$size" ]] || fail "the ${size}x$size icon is $actual"
done

# The menu entry, launched as a desktop launches it (GLib, like gtk-launch) with root's PATH,
# starts the installed game, which shows both of its window icon sizes to the window manager
# and names its window class as the entry expects.
start_xvfb
env PATH=/usr/sbin:/usr/bin:/sbin:/bin DBUS_SESSION_BUS_ADDRESS=disabled: \
    gio launch "$desktop" >"$E2E_TMP/launch.log" 2>&1 ||
    fail "gio launch failed: $(cat "$E2E_TMP/launch.log")"
win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Varko$' | head -n 1) ||
    fail "the entry started no game window: $(cat "$E2E_TMP/launch.log")"
APP_PID=$(xdotool getwindowpid "$win") # the game is gio's child: cleanup ends it by this id
[[ "$(readlink "/proc/$APP_PID/exe")" == "$prefix/games/varko" ]] ||
    fail "the entry started $(readlink "/proc/$APP_PID/exe"), not the installed game"
# On X11 the bell is Qt's: the Wayland bell's sound library is never loaded.
! grep -q libcanberra "/proc/$APP_PID/maps" || fail "the game mapped libcanberra on X11"
icons=$(xprop -id "$win" _NET_WM_ICON | { grep -o 'Icon ([0-9]* x [0-9]*)' || true; } | sort -u)
[[ "$icons" == $'Icon (16 x 16)\nIcon (32 x 32)' ]] || fail "window icons: ${icons:-none}"
class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[[ "$class" == "$(entry StartupWMClass)" ]] ||
    fail "window class '$class' is not the entry's StartupWMClass '$(entry StartupWMClass)'"
