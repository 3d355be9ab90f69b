# The Wine prefix of a test that runs Windows programs: a copy of one that is made once per Wine
# version in the cache (as the Qt builds are), since making one takes Wine many seconds. The
# copy's files are hard links to the cache's, all but the registry and settings Wine writes, so
# that every test of a run costs no room beside that one prefix (about 700 MB), and the copy
# goes when its test ends. Source it after tests/e2e/lib/common.sh.
#
#   use_wine_prefix FOLDER   exports WINEPREFIX (a fresh copy in FOLDER), a HOME there and
#                            Wine's settings; a Wine that cannot start here skips the test in
#                            one line (fails it under the test lab)
#   remove_wine_prefix       ends the prefix's Wine server, its socket and the copy

# Wine makes no menu entries and no Mono or Gecko installs, and leaves the user's desktop alone.
wine_settings() {
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
}

# Makes the cache's prefix unless it is there, one run at a time; prints why not on failure.
make_wine_template() {
    local template=$1 home="$1.home"
    (
        flock 8
        [[ -f "$template/.complete" ]] && exit 0
        rm -rf "$template.new" "$home"
        mkdir -p "$home"
        # A new prefix goes on being set up after its first program: wait until it is ready.
        if ! probe=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" WINEPREFIX="$template.new" \
            wine cmd.exe /c echo wine-started 2>"$template.log") ||
            [[ "$probe" != wine-started* ]] ||
            ! WINEPREFIX="$template.new" wineserver -w; then
            WINEPREFIX="$template.new" wineserver -k 2>/dev/null || true
            rm -rf "$template.new" "$home"
            tr '\n' ' ' <"$template.log"
            exit 1
        fi
        rm -rf "$home" "$template.log"
        remove_wine_socket "$template.new"
        touch "$template.new/.complete"
        mv -T "$template.new" "$template"
    ) 8>"$template.lock"
}

# wineserver keeps its socket under /tmp whatever TMPDIR says, in a folder named after the
# prefix's device and inode: it goes with the server, and the shared parent once it is empty.
remove_wine_socket() {
    local sockets
    sockets=/tmp/.wine-$(id -u)
    [[ -d "$1" ]] || return 0
    rm -rf "$sockets/$(printf 'server-%x-%x' "$(stat -c %d "$1")" "$(stat -c %i "$1")")"
    rmdir "$sockets" 2>/dev/null || true
}

use_wine_prefix() {
    local folder=$1 cache template why file
    cache="${VARKO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varko}"
    template="$cache/$(wine --version | tr -cs 'A-Za-z0-9.+\n' '-' | sed 's/-$//')-prefix"
    mkdir -p "$cache" "$folder/home"
    wine_settings
    if ! why=$(make_wine_template "$template"); then
        [[ -z "${VARKO_TEST_LAB:-}" ]] || fail "Wine cannot start here, yet the test lab should run it: $why"
        echo "skipped: Wine cannot start here: $why"
        exit 77
    fi
    export WINEPREFIX="$folder/wineprefix" HOME="$folder/home"
    rm -rf "$WINEPREFIX"
    cp -al "$template" "$WINEPREFIX" 2>/dev/null || cp -a "$template" "$WINEPREFIX"
    while IFS= read -r -d '' file; do
        cp "$file" "$file.own"
        mv -f "$file.own" "$file"
    done < <(find "$WINEPREFIX" \( -name '*.reg' -o -name '*.ini' -o -name .update-timestamp \) \
        -type f -print0)
}

remove_wine_prefix() {
    [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]] || return 0
    wineserver -k 2>/dev/null || true
    # The server ends just after the kill; its socket and files go once it has.
    wineserver -w 2>/dev/null || true
    remove_wine_socket "$WINEPREFIX"
    rm -rf "$WINEPREFIX"
}
