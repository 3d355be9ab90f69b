#!/usr/bin/env bash
# The Windows resource script compiles with the MinGW resource compiler, and what it compiles to
# holds the version record and the three-image icon that Explorer shows for VARKO.EXE.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/common.sh"
require x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump
script=$1
windres=(x86_64-w64-mingw32-windres --include-dir "$(dirname "$script")")

# The object file a MinGW link takes, and the bare .res it is made from.
"${windres[@]}" -i "$script" -O coff -o "$E2E_TMP/varko.o" || fail "windres cannot compile $script"
x86_64-w64-mingw32-objdump -h "$E2E_TMP/varko.o" | grep -q ' \.rsrc ' || fail "no .rsrc section"
"${windres[@]}" -i "$script" -O res -o "$E2E_TMP/varko.res" || fail "windres cannot write a .res"

# Decompile the binary resources to read back what really went in.
x86_64-w64-mingw32-windres -i "$E2E_TMP/varko.res" -O rc -o "$E2E_TMP/back.rc"
version=$(sed -n '/^1 VERSIONINFO$/,/^END$/p' "$E2E_TMP/back.rc")
expected='1 VERSIONINFO
 FILEVERSION 1, 0, 0, 0
 PRODUCTVERSION 1, 0, 0, 0
 FILEFLAGSMASK 0x3f
 FILEOS 0x4
 FILETYPE 0x1
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904E4"
    BEGIN
      VALUE "CompanyName", "Varko developers"
      VALUE "FileDescription", "Varko"
      VALUE "FileVersion", "1.00"
      VALUE "InternalName", "VARKO"
      VALUE "LegalCopyright", "Copyright 2026 The Varko developers"
      VALUE "OriginalFilename", "VARKO.EXE"
      VALUE "ProductName", "VARKO"
      VALUE "ProductVersion", "1.00"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1252
  END
END'
[[ "$version" == "$expected" ]] ||
    fail "version record differs:"$'\n'"$(diff <(echo "$expected") <(echo "$version"))"

# IDI_ICON1 groups the icon's images: width height colours, then planes and bits per pixel.
icons=$(sed -n '/^"IDI_ICON1" 14 /,/^END$/p' "$E2E_TMP/back.rc" | grep -o '"[^"]*", 1, [0-9]*,' || true)
expected_icons='"\040\040\002\000", 1, 1,
"\040\040\020\000", 1, 4,
"\020\020\020\000", 1, 4,'
[[ "$icons" == "$expected_icons" ]] || fail "icon group IDI_ICON1 holds:"$'\n'"$icons"
