#!/usr/bin/env bash
# The Windows download: the zip holds VARKO.EXE as built, the licences (the game's, and that of
# the face it carries) and the players' text
# with Windows line ends, in sorted order with one fixed date and no time; the exe and the zip
# stay within their sizes.
set -euo pipefail
build=$1 zip=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ -f "$zip" ]] || fail "$zip is missing: make windows writes it"
exe=$build/VARKO.EXE
exe_size=$(stat -c %s "$exe") zip_size=$(stat -c %s "$zip")
echo "VARKO.EXE $exe_size bytes, $(basename "$zip") $zip_size bytes"
(( exe_size < 12000000 )) || fail "VARKO.EXE is $exe_size bytes, not under 12 MB"
(( zip_size < 6000000 )) || fail "the zip is $zip_size bytes, not under 6 MB"

python3 - "$zip" "$exe" "$(dirname "$0")/../../LICENSE" <<'PYTHON' || exit 1
import sys, zipfile
zip_path, exe_path, licence_path = sys.argv[1:4]
errors = []
with zipfile.ZipFile(zip_path) as archive:
    names = archive.namelist()
    if names != ["FONT-LICENSE.TXT", "LICENSE.TXT", "README.TXT", "VARKO.EXE"]:
        errors.append(f"the zip holds {names}")
    for info in archive.infolist():
        if info.date_time[:3] != archive.infolist()[0].date_time[:3] or info.date_time[3:] != (0, 0, 0):
            errors.append(f"{info.filename} is dated {info.date_time}")
        if info.compress_type != zipfile.ZIP_DEFLATED:
            errors.append(f"{info.filename} is not compressed")
    if "VARKO.EXE" in names and archive.read("VARKO.EXE") != open(exe_path, "rb").read():
        errors.append("its VARKO.EXE is not the one built")
    for name in ("FONT-LICENSE.TXT", "LICENSE.TXT", "README.TXT"):
        text = archive.read(name) if name in names else b""
        if not text or text.count(b"\n") != text.count(b"\r\n"):
            errors.append(f"{name} is empty or has lines without Windows line ends")
    licence = open(licence_path, "rb").read().replace(b"\n", b"\r\n")
    if "LICENSE.TXT" in names and archive.read("LICENSE.TXT") != licence:
        errors.append("LICENSE.TXT is not the project's licence")
for error in errors:
    print(f"FAIL: {error}", file=sys.stderr)
sys.exit(1 if errors else 0)
PYTHON

echo "the zip holds the exe, the licences and the players' text"
