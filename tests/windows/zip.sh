#!/usr/bin/env bash
# The Windows download: the zip holds VARKO.EXE as built, the game's licence, the notices of
# what the exe carries (the face, Qt, MinGW-w64's runtime) in full and readable on Windows (no
# path of the Linux machine that built it), and the players' text naming them and the version;
# all with Windows line ends, in sorted order with one fixed date and no time; the exe and the
# zip stay within their sizes.
set -euo pipefail
source_dir=$1 build=$2 zip=$3 display_version=$4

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

# What the Qt notice must say of the Qt that make windows builds.
qt_line=$("$source_dir/tools/qt-windows" --line)
qt_source=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

python3 - "$zip" "$exe" "$source_dir/LICENSE" "$display_version" "$qt_source" "$qt_line" <<'PYTHON'
import re, sys, zipfile
zip_path, exe_path, licence_path, version, qt_source, qt_line = sys.argv[1:7]
qt_version = qt_source.split("+")[0]
# What each text must say, in its own words: the licence texts in full, not a pointer to them.
WANTED = {
    "FONT-LICENSE.TXT": ["DejaVu Sans", "Copyright (c) 2003 by Bitstream, Inc.",
                         "DejaVu changes are in public domain",
                         "Permission is hereby granted, free of charge",
                         "only if the fonts\r\nare renamed", "FONT SOFTWARE."],
    "QT-LICENSE.TXT": [f"Qt toolkit, version {qt_version}",
                       f"source package qt6-base, version {qt_source}",
                       f"configure {qt_line}\r\n", "Get the game's source, version " + version,
                       "make windows", "VARKO_QT_SOURCE",
                       "GNU LESSER GENERAL PUBLIC LICENSE\r\n                       Version 3",
                       "4. Combined Works.", "GNU GENERAL PUBLIC LICENSE\r\n                       Version 3",
                       "END OF TERMS AND CONDITIONS", "HarfBuzz", "PCRE2", "zlib", "libpng"],
    "MINGW-LICENSE.TXT": ["libstdc++", "libgcc", "GCC RUNTIME LIBRARY EXCEPTION",
                          "Version 3.1, 31 March 2009", "1. Grant of Additional Permission.",
                          "winpthreads", "Copyright 2011-2016 mingw-w64 project",
                          "Lockless Inc.", "Copyright 2009-2016 the mingw-w64 project",
                          "Zope Public License"],
    "README.TXT": [f"Varko {version} for Windows", "LICENSE.TXT", "FONT-LICENSE.TXT",
                   "QT-LICENSE.TXT", "MINGW-LICENSE.TXT", "Copyright 2026 The Varko developers"],
    "LICENSE.TXT": [],
}
# What sends a Windows user to a file they do not have: a path of a Unix machine, or a text
# left to the build machine's own copy.
ELSEWHERE = [re.compile(r"(^|[\s\"'`(=])~?/[A-Za-z._-]", re.M), re.compile(r"common-licenses"),
             re.compile(r"On Debian (GNU/Linux )?systems")]
errors = []
with zipfile.ZipFile(zip_path) as archive:
    names = archive.namelist()
    expected = sorted(list(WANTED) + ["VARKO.EXE"])
    if names != expected:
        errors.append(f"the zip holds {names}, not {expected}")
    for info in archive.infolist():
        if info.date_time[:3] != archive.infolist()[0].date_time[:3] or info.date_time[3:] != (0, 0, 0):
            errors.append(f"{info.filename} is dated {info.date_time}")
        if info.compress_type != zipfile.ZIP_DEFLATED:
            errors.append(f"{info.filename} is not compressed")
    if "VARKO.EXE" in names and archive.read("VARKO.EXE") != open(exe_path, "rb").read():
        errors.append("its VARKO.EXE is not the one built")
    for name, phrases in WANTED.items():
        raw = archive.read(name) if name in names else b""
        if not raw or raw.count(b"\n") != raw.count(b"\r\n"):
            errors.append(f"{name} is empty or has lines without Windows line ends")
        text = raw.decode("utf-8", "replace")
        for phrase in phrases:
            if phrase not in text:
                errors.append(f"{name} does not say {phrase!r}")
        for pattern in ELSEWHERE:
            for found in pattern.finditer(text):
                line = text[:found.start()].count("\n") + 1
                errors.append(f"{name} line {line} points to the build machine: "
                              f"{text.splitlines()[line - 1].strip()!r}")
    licence = open(licence_path, "rb").read().replace(b"\n", b"\r\n")
    if "LICENSE.TXT" in names and archive.read("LICENSE.TXT") != licence:
        errors.append("LICENSE.TXT is not the project's licence")
for error in errors:
    print(f"FAIL: {error}", file=sys.stderr)
sys.exit(1 if errors else 0)
PYTHON

echo "the zip holds the exe, its licence and notices in full, and the players' text"
