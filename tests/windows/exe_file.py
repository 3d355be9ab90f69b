#!/usr/bin/env python3
"""What Windows reads from VARKO.EXE before it runs a line of it, read from the file alone:
a 64-bit windowed program (no console), stripped and without a link time, that imports only
DLLs every Windows has (Qt and the C++ runtime are inside), with the program's three-image icon,
its version record (with the copyright line) and its application manifest.

    exe_file.py VARKO.EXE ICON.ico VERSION DISPLAY_VERSION COPYRIGHT
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
GUI, CONSOLE = 2, 3
# DLLs of every Windows 10 and 11 (Wine has them too).
SYSTEM_DLLS = {
    "advapi32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "ws2_32.dll", "wtsapi32.dll", "mpr.dll", "authz.dll", "d3d9.dll", "d3d11.dll", "dxgi.dll",
    "shcore.dll",
}

# The Windows versions a manifest may name (supportedOS), and those the program runs on: Qt 6
# runs on Windows 10 and 11 only, which share one.
WINDOWS_VERSIONS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Vista", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10 and 11",
}
SUPPORTED = ["10 and 11"]
# What Qt 6 asks of Windows at start-up: per-monitor DPI awareness, version 2. A manifest that
# says otherwise wins, silently: Qt's own call is then refused and Qt takes it as done.
QT_DPI_AWARENESS = "permonitorv2"
MANIFEST_NAMESPACES = {
    "asm1": "urn:schemas-microsoft-com:asm.v1", "asm3": "urn:schemas-microsoft-com:asm.v3",
    "compat": "urn:schemas-microsoft-com:compatibility.v1",
    "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
}


def manifest_errors(resources, version):
    manifests = {key: data for key, data in resources.items() if key[0] == RT_MANIFEST}
    if list(key[1] for key in manifests) != [1]:
        return [f"application manifests {sorted(manifests)}, not the one of id 1 a program's "
                "start reads: Windows takes the program for one of before Vista"]
    try:
        root = ElementTree.fromstring(next(iter(manifests.values())))
    except ElementTree.ParseError as broken:
        return [f"the manifest is no XML Windows reads: {broken}"]
    ns = MANIFEST_NAMESPACES
    errors = []
    identity = root.find("asm1:assemblyIdentity", ns)
    if root.tag != f"{{{ns['asm1']}}}assembly" or identity is None:
        errors.append(f"the manifest's root is {root.tag}, with no assembly identity")
    elif identity.get("version") != version or identity.get("type") != "win32":
        errors.append(f"the manifest names version {identity.get('version')}, not {version}")
    named = [WINDOWS_VERSIONS.get(os.get("Id", "").lower(), os.get("Id"))
             for os in root.findall("compat:compatibility/compat:application/compat:supportedOS", ns)]
    if named != SUPPORTED:
        errors.append(f"the manifest names Windows {named}, not {SUPPORTED}")
    level = root.find("asm3:trustInfo/asm3:security/asm3:requestedPrivileges/"
                      "asm3:requestedExecutionLevel", ns)
    if level is None or level.get("level") != "asInvoker":
        errors.append("the manifest does not ask to run as the user who starts it (asInvoker)")
    settings = "asm3:application/asm3:windowsSettings/"
    awareness = root.find(settings + "ws2016:dpiAwareness", ns)
    legacy = root.find(settings + "ws2005:dpiAware", ns)
    if legacy is not None:
        errors.append(f"the manifest sets the old dpiAware ({legacy.text}), which Windows 10 "
                      "reads only without dpiAwareness: say it once, as Qt sets it")
    if awareness is not None:
        first = (awareness.text or "").split(",")[0].strip().lower()
        if first != QT_DPI_AWARENESS:
            errors.append(f"the manifest's DPI awareness is {awareness.text!r}, not what Qt sets "
                          "(PerMonitorV2): Qt would draw for a DPI Windows does not give it")
    return errors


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


def check(exe_path, icon_path, version, display_version, copyright_line):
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

    errors += manifest_errors(resources, version)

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
            "ProductVersion": display_version, "LegalCopyright": copyright_line}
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
        errors = check(*argv[1:6])
    except FileNotFoundError as missing:
        errors = [f"{missing.filename} is missing (make windows writes VARKO.EXE)"]
    except (ValueError, struct.error) as broken:
        errors = [f"{argv[1]} is no readable Windows program: {broken}"]
    for error in errors:
        print(f"FAIL: {error}", file=sys.stderr)
    if not errors:
        print(f"{argv[1]}: a windowed PE32+ program, system DLLs only, three-image icon, "
              f"version {argv[3]} shown as {argv[4]}, '{argv[5]}', a manifest for Windows "
              f"{' and '.join(SUPPORTED)}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
