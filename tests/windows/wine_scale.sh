#!/usr/bin/env bash
# VARKO.EXE under Wine at 150 % and 200 % display scale (Windows' dots per inch, 144 and 192):
# the window grows by that much, and the field in play holds no colour that is not the grey or
# a colour of the artwork: the pixel art is scaled without smoothing, so it stays sharp.
set -euo pipefail
exe=$1 artwork=$2 WORK=$3
source "$(dirname "$0")/wine_lib.sh"

colours() { convert "$@" -unique-colors -depth 8 txt:- | sed -n 's/.* \(#[0-9A-F]\{6\}\).*/\1/p' | sort -u; }
# The opaque colours of every picture, and the field's grey.
for picture in "$artwork"/*.png; do
    convert "$picture" -background 'rgb(128,128,128)' -flatten "$WORK/flat-$(basename "$picture")"
done
palette=$(colours "$WORK"/flat-*.png -append)

start_xvfb 1280x1024
for dpi in 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
    wineserver -w
    open_game wine "$exe"
    want="$((448 * dpi / 96))x$((402 * dpi / 96))"
    [[ "${WIN_W}x$WIN_H" == "$want" ]] || fail "at $dpi dpi the window is ${WIN_W}x$WIN_H, not $want"
    click_at "$WIN" $((${BUTTON_X[Start]} * dpi / 96)) $((${BUTTON_Y[Start]} * dpi / 96))
    sleep 1.5
    import -silent -window root -crop "$((448 * dpi / 96))x$((328 * dpi / 96))+$WIN_X+$WIN_Y" +repage \
        "$WORK/field-$dpi.png"
    blurred=$(comm -23 <(colours "$WORK/field-$dpi.png") <(echo "$palette"))
    [[ -z "$blurred" ]] ||
        fail "at $dpi dpi the field shows $(wc -l <<<"$blurred") colours of no picture: smoothed"
    drawn=$(count_where "$WORK/field-$dpi.png" "$((448 * dpi / 96))x$((328 * dpi / 96))+0+0" \
        'abs(r - 0.502) > 0.01 || abs(g - 0.502) > 0.01 || abs(b - 0.502) > 0.01')
    (( drawn > 1000 )) || fail "at $dpi dpi the field shows no targets"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    wineserver -w
done
echo "at 150 % and 200 % the window is that much larger and the pictures are sharp"
