#!/usr/bin/env bash
# VARKO.EXE under Wine maps its window "Varko" and draws what the native program draws: the
# field and the gauge pixel for pixel, the labels in the same face at the same size. Prints both
# start-up times (program start to mapped window) and their ratio.
#
# Differences allowed, because the toolkit draws them in the Windows look and not the program:
# the panel's background and group-box frame (system colours, Windows style), the buttons, and
# the glyphs' rasterisation (GDI's, not FreeType's), so text is compared by its extent only.
set -euo pipefail
exe=$1 native=$2 WORK=$3
source "$(dirname "$0")/wine_lib.sh"

start_xvfb
# Readiness, not a guess: the picture is taken once two grabs in a row agree.
settled_window_shot() {
    rm -f "$E2E_TMP/previous.png"
    wait_until --every 0.1 15 "the window to stop changing" same_as_before "$1"
    rm -f "$E2E_TMP/previous.png"
}
same_as_before() {
    local out=$1 previous="$E2E_TMP/previous.png"
    import -silent -window root -crop "${WIN_W}x${WIN_H}+$WIN_X+$WIN_Y" +repage "$out"
    [[ -f "$previous" ]] && compare -metric AE "$out" "$previous" null: 2>/dev/null && return 0
    cp "$out" "$previous"
    return 1
}
started_in() {
    local start=$EPOCHREALTIME
    open_game "$@"
    STARTUP=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
}

started_in "$native"
native_startup=$STARTUP
settled_window_shot "$WORK/native.png"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

# The prefix is ready (wine_lib.sh): only the program's start is timed.
started_in wine "$exe"
wine_startup=$STARTUP
[[ "$WIN_W"x"$WIN_H" == 448x402 ]] || fail "the window is ${WIN_W}x$WIN_H, not 448x402"
settled_window_shot "$WORK/wine.png"
awk -v n="$native_startup" -v w="$wine_startup" 'BEGIN {
    printf "start-up to mapped window: native %.2f s, under Wine %.2f s (%.1f times)\n", n, w, w / n }'

# The play area and the gauge: the program's own drawing, identical to the pixel.
for region in "448x328+0+0 field" "105x17+8+376 gauge"; do
    read -r geometry what <<<"$region"
    for side in native wine; do
        convert "$WORK/$side.png" -crop "$geometry" +repage "$WORK/$side-$what.png"
    done
    differ=$(compare -metric AE "$WORK/native-$what.png" "$WORK/wine-$what.png" null: 2>&1) || true
    [[ "$differ" == 0 ]] || fail "the $what differs from the native program's in $differ pixels"
done

# The labels: the ink of each text spans the box it spans natively, within what GDI's hinted
# advances change (a pixel or two in a word). The serif face Wine falls back to, or another
# size, is off by five pixels or more in every label.
ink_box() {
    convert "$1" -crop "$2" +repage -colorspace gray -threshold 60% -negate -trim \
        -format '%w %h' info: 2>/dev/null
}
for label in "105x17+8+352 Ready" "89x17+128+352 Scores" "89x17+232+352 Shots"; do
    read -r geometry text <<<"$label"
    read -r native_w native_h <<<"$(ink_box "$WORK/native.png" "$geometry")"
    read -r wine_w wine_h <<<"$(ink_box "$WORK/wine.png" "$geometry")"
    echo "'$text': ${native_w}x$native_h px of ink natively, ${wine_w:-0}x${wine_h:-0} under Wine"
    (( ${wine_w:-0} > 1 && ${wine_w:-0} - native_w <= 2 && native_w - ${wine_w:-0} <= 2 &&
        ${wine_h:-0} - native_h <= 1 && native_h - ${wine_h:-0} <= 1 )) ||
        fail "'$text' is not drawn in the native program's face and size"
done
echo "field and gauge identical, labels in the same face"
