#!/usr/bin/env python3
"""What Windows reads from VARKO.EXE before it runs a line of it, read from the file alone:
a 64-bit windowed program (no console), stripped and without a link time, that imports only
DLLs every Windows has (Qt and the C++ runtime are inside), with the program's three-image icon
and its version record.

    exe_file.py VARKO.EXE ICON.ico VERSION DISPLAY_VERSION
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
GUI, CONSOLE = 2, 3
# DLLs of every Windows 10 and 11 (Wine has them too).
SYSTEM_DLLS = {
    "advapi32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "ws2_32.dll", "wtsapi32.dll", "mpr.dll", "authz.dll", "d3d9.dll", "d3d11.dll", "dxgi.dll",
    "shcore.dll",
}


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        (self.machine, sections, self.timestamp, self.symbols_at, self.symbols, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        self.magic = struct.unpack_from("<H", data, opt)[0]
        self.subsystem = struct.unpack_from("<H", data, opt + 68)[0]
        directories = struct.unpack_from("<I", data, opt + 108)[0]
        self.directories = [struct.unpack_from("<II", data, opt + 112 + 8 * i)
                            for i in range(directories)]
        self.sections = []
        for i in range(sections):
            at = opt + optional_size + 40 * i
            name = data[at:at + 8].rstrip(b"\0").decode("latin-1")
            vsize, rva, raw_size, raw_at = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((name, rva, max(vsize, raw_size), raw_at))

    def offset(self, rva):
        for _, start, size, raw_at in self.sections:
            if start <= rva < start + size:
                return raw_at + rva - start
        raise ValueError(f"address {rva:#x} is in no section")

    def cstring(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("latin-1")

    def imports(self):
        rva, _ = self.directories[1]
        names, at = [], self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, at)
            if entry == (0, 0, 0, 0, 0):
                return names
            names.append(self.cstring(entry[3]))
            at += 20

    def resources(self):
        """{(type, id, language): bytes} of the resource tree, plus the time stamps it holds."""
        rva, _ = self.directories[2]
        if rva == 0:
            return {}, []
        base = self.offset(rva)
        found, stamps = {}, []

        def walk(at, path):
            stamps.append(struct.unpack_from("<I", self.data, base + at + 4)[0])
            named, ids = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                key = path + (name if not name & 0x80000000 else f"named@{name & 0x7FFFFFFF}",)
                if target & 0x80000000:
                    walk(target & 0x7FFFFFFF, key)
                else:
                    data_rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    found[key] = self.data[start:start + size]

        walk(0, ())
        return found, stamps


def version_node(data, at=0):
    """One node of a version record: (key, value bytes, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value = data[value_at:value_at + value_length * (2 if kind == 1 else 1)]
    children, child = [], (value_at + len(value) + 3) & ~3
    while child < end:
        node = version_node(data, child)
        children.append(node[:3])
        child = (child + node[3] + 3) & ~3
    return key, value, children, length


def check(exe_path, icon_path, version, display_version):
    errors = []
    with open(exe_path, "rb") as f:
        pe = Pe(f.read())

    if pe.machine != 0x8664 or pe.magic != 0x20B:
        errors.append(f"not a PE32+ x86-64 program (machine {pe.machine:#x}, magic {pe.magic:#x})")
    if pe.subsystem != GUI:
        what = "the console" if pe.subsystem == CONSOLE else f"subsystem {pe.subsystem}"
        errors.append(f"the program is for {what}, not a windowed (GUI) program: it opens a console")
    if pe.timestamp != 0:
        errors.append(f"the header carries a link time ({pe.timestamp}): two builds differ")
    debug = [name for name, *_ in pe.sections if name.startswith((".debug", "/"))]
    if pe.symbols or pe.symbols_at or debug:
        errors.append(f"not stripped: {pe.symbols} symbols, sections {debug}")

    dlls = sorted({name.lower() for name in pe.imports()})
    foreign = [name for name in dlls
               if name not in SYSTEM_DLLS and not name.startswith(("api-ms-win-", "ext-ms-win-"))]
    if foreign:
        errors.append(f"imports DLLs a bare Windows does not have: {', '.join(foreign)}")
    for needed in ("kernel32.dll", "user32.dll", "gdi32.dll"):
        if needed not in dlls:
            errors.append(f"does not import {needed}: imports read as {dlls}")

    resources, stamps = pe.resources()
    if any(stamps):
        errors.append(f"the resource tree carries time stamps {sorted(set(stamps))}")

    # The icon group must hold the three images of the icon file, in its order, byte for byte.
    with open(icon_path, "rb") as f:
        ico = f.read()
    count = struct.unpack_from("<H", ico, 4)[0]
    expected = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, at = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        expected.append(((w, h, colours, planes, bits), ico[at:at + size]))
    groups = [data for key, data in resources.items() if key[0] == RT_GROUP_ICON]
    icons = {key[1]: data for key, data in resources.items() if key[0] == RT_ICON}
    if len(groups) != 1:
        errors.append(f"{len(groups)} icon groups instead of one")
    else:
        group = groups[0]
        entries = []
        for i in range(struct.unpack_from("<H", group, 4)[0]):
            w, h, colours, _, planes, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group,
                                                                            6 + 14 * i)
            entries.append(((w, h, colours, planes, bits), icons.get(icon_id)))
        shown = [f"{w or 256}x{h or 256} {bits}-bit" for (w, h, _, _, bits), _ in entries]
        if [e[0] for e in entries] != [e[0] for e in expected]:
            errors.append(f"the icon group holds {shown}, not the {count} images of {icon_path}")
        elif [e[1] for e in entries] != [e[1] for e in expected]:
            errors.append("the icon group's images differ from those of the icon file")

    versions = [(key, data) for key, data in resources.items() if key[0] == RT_VERSION]
    if len(versions) != 1:
        errors.append(f"{len(versions)} version records instead of one")
        return errors
    (_, _, language), record = versions[0]
    if language != 0x409:
        errors.append(f"the version record's language is {language:#x}, not US English (0x409)")
    key, fixed, children, _ = version_node(record)
    (signature, _, file_ms, file_ls, product_ms, product_ls, _, _, file_os, file_type
     ) = struct.unpack_from("<10I", fixed)
    numbers = tuple(int(n) for n in version.split("."))
    for what, ms, ls in (("file", file_ms, file_ls), ("product", product_ms, product_ls)):
        got = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        if got != numbers:
            errors.append(f"the {what} version is {'.'.join(map(str, got))}, not {version}")
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD or file_type != 1 or file_os != 4:
        errors.append(f"not a program's version record ({key}, {signature:#x}, type {file_type})")
    tables = {}
    translation = None
    for name, _, nodes in children:
        if name == "StringFileInfo":
            for table, _, strings in nodes:
                tables[table] = {k: v.decode("utf-16-le").rstrip("\0") for k, v, _ in strings}
        elif name == "VarFileInfo":
            for var, value, _ in nodes:
                if var == "Translation":
                    translation = struct.unpack_from("<HH", value)
    if translation != (0x409, 1252):
        errors.append(f"the translation is {translation}, not US English with code page 1252")
    want = {"FileDescription": "Varko", "FileVersion": display_version, "InternalName": "VARKO",
            "OriginalFilename": "VARKO.EXE", "ProductName": "VARKO",
            "ProductVersion": display_version}
    strings = tables.get("040904E4")
    if strings is None:
        errors.append(f"no string table for US English, code page 1252: {sorted(tables)}")
    else:
        for name, value in want.items():
            if strings.get(name) != value:
                errors.append(f"{name} is {strings.get(name)!r}, not {value!r}")
    return errors


def main(argv):
    try:
        errors = check(*argv[1:5])
    except FileNotFoundError as missing:
        errors = [f"{missing.filename} is missing (make windows writes VARKO.EXE)"]
    except (ValueError, struct.error) as broken:
        errors = [f"{argv[1]} is no readable Windows program: {broken}"]
    for error in errors:
        print(f"FAIL: {error}", file=sys.stderr)
    if not errors:
        print(f"{argv[1]}: a windowed PE32+ program, system DLLs only, three-image icon, "
              f"version {argv[3]} shown as {argv[4]}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
