#!/usr/bin/env python3
"""Checks the committed artwork against the generator and against the rules
the game relies on. Run from anywhere:

    python3 resources/artwork/test_generate.py

The files are decoded here independently of generate.py, so a mistake in its
writers or its own checks does not hide itself.
"""

import colorsys
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
ICON = os.path.join(RESOURCES, "icon")

VGA = {
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
}
BLACK = (0, 0, 0)

PICTURES = {
    "pointer": ((32, 32), "black"),
    "creature256": ((34, 40), "grey"),
    "creature16": ((34, 40), "grey16"),
    "bullseye": ((32, 32), "vga"),
    "clock": ((32, 32), "vga"),
    "spider": ((60, 60), "brown16"),
    "earth": ((32, 32), "vga"),
    "cloud": ((32, 32), "vga"),
    "explosion": ((32, 32), "vga"),
    "ball": ((32, 32), "black"),
}


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_png(path):
    """Returns (width, height, rows of (r, g, b, a)) of an 8-bit RGBA PNG."""
    data = read_bytes(path)
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        assert zlib.crc32(tag + body) == crc, f"{path}: bad CRC in {tag}"
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0), f"{path}: not plain 8-bit RGBA"
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):  # undo the PNG row filters
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return width, height, rows


def read_ico(path):
    """Returns the icon's images as (directory entry, width, height, bpp, rows of rgba)."""
    data = read_bytes(path)
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    assert (reserved, kind) == (0, 1), path
    images = []
    for n in range(count):
        entry = struct.unpack("<BBBBHHII", data[6 + 16 * n:22 + 16 * n])
        size, offset = entry[6], entry[7]
        blob = data[offset:offset + size]
        fields = struct.unpack("<IiiHHIIiiII", blob[:40])
        header_size, width, height2, planes, bpp, compression, _, _, _, used, _ = fields
        assert (header_size, planes, compression) == (40, 1, 0)
        height = height2 // 2
        assert height2 == 2 * height
        colours = used or 1 << bpp
        table = [tuple(blob[40 + 4 * i:43 + 4 * i][::-1]) for i in range(colours)]
        xor_stride = (width * bpp + 31) // 32 * 4
        and_stride = (width + 31) // 32 * 4
        xor_at = 40 + 4 * colours
        and_at = xor_at + xor_stride * height
        assert len(blob) == and_at + and_stride * height, "DIB size does not match its header"
        rows = []
        for y in range(height):
            src = height - 1 - y  # stored bottom-up
            row = []
            for x in range(width):
                bit = x * bpp
                byte = blob[xor_at + src * xor_stride + bit // 8]
                index = (byte >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1)
                masked = blob[and_at + src * and_stride + x // 8] >> (7 - x % 8) & 1
                row.append((0, 0, 0, 0) if masked else table[index] + (255,))
            rows.append(row)
        images.append((entry, width, height, bpp, table, rows))
    return images


class Artwork(unittest.TestCase):
    def test_committed_files_show_exactly_what_the_script_draws(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), out], check=True)
            written = []
            for folder in ("artwork", "icon"):
                for name in sorted(os.listdir(os.path.join(out, "resources", folder))):
                    written.append(os.path.join(folder, name))
                    fresh = os.path.join(out, "resources", folder, name)
                    committed = os.path.join(RESOURCES, folder, name)
                    # Pixels, not bytes: another zlib may pack the same picture differently.
                    if name.endswith(".png"):
                        fresh, committed = read_png(fresh), read_png(committed)
                    else:
                        fresh, committed = read_bytes(fresh), read_bytes(committed)
                    self.assertTrue(fresh == committed, f"{folder}/{name} is stale: rerun generate.py")
            expected = {f"artwork/{name}.png" for name in PICTURES}
            expected |= {"icon/varko.ico"} | {f"icon/varko-{size}.png" for size in (16, 32, 64, 128)}
            self.assertEqual(set(written), expected)

    def test_pictures_keep_their_size_colours_and_transparent_ground(self):
        for name, (size, kind) in PICTURES.items():
            with self.subTest(name):
                width, height, rows = read_png(os.path.join(HERE, name + ".png"))
                self.assertEqual((width, height), size)
                self.assertEqual(rows[0][0][3], 0)
                pixels = [p for row in rows for p in row]
                self.assertTrue({p[3] for p in pixels} <= {0, 255})
                self.assertTrue(all(p == (0, 0, 0, 0) for p in pixels if p[3] == 0))
                colours = {p[:3] for p in pixels if p[3] == 255}
                if kind == "black":
                    self.assertEqual(colours, {BLACK})
                elif kind == "vga":
                    self.assertLessEqual(colours, VGA)
                elif kind == "brown16":
                    # Browns and flesh tones are orange in hue, between maroon's red (0 degrees)
                    # and olive's yellow (60): neither of those, and never a grey.
                    self.assertLessEqual(len(colours), 16)
                    hues = {c: colorsys.rgb_to_hsv(*(v / 255 for v in c))[0] * 360 for c in colours}
                    self.assertEqual([c for c, hue in hues.items() if not 10 <= hue <= 40 or len(set(c)) == 1], [])
                else:
                    self.assertTrue(all(r == g == b for r, g, b in colours))
                    if kind == "grey16":
                        self.assertLessEqual(len(colours), 16)

    def test_pointer_tip_and_ball_bounds(self):
        _, _, pointer = read_png(os.path.join(HERE, "pointer.png"))
        self.assertEqual(pointer[0][16][3], 255, "the hot spot (16,0) must be on the tip")
        self.assertEqual(pointer[0][15][3], 0, "the notch")
        self.assertEqual((pointer[31][0][3], pointer[31][31][3]), (255, 255))
        self.assertEqual(pointer[31][16][3], 0, "the right flank is an outline only")

        _, _, ball = read_png(os.path.join(HERE, "ball.png"))
        opaque = [(x, y) for y, row in enumerate(ball) for x, p in enumerate(row) if p[3]]
        xs, ys = {x for x, _ in opaque}, {y for _, y in opaque}
        self.assertEqual((min(xs), max(xs), min(ys), max(ys)), (9, 22, 8, 23))

    def test_icon_holds_three_classic_images_matching_the_pngs(self):
        images = read_ico(os.path.join(ICON, "varko.ico"))
        shapes = [(e[0], e[1], e[2], e[5], width, height, bpp) for e, width, height, bpp, _, _ in images]
        # (width, height, bColorCount, wBitCount) in the directory, then the DIB's own size and depth.
        expected = [(32, 32, 2, 1, 32, 32, 1), (32, 32, 16, 4, 32, 32, 4), (16, 16, 16, 4, 16, 16, 4)]
        self.assertEqual(shapes, expected)
        self.assertEqual(images[0][4], [BLACK, (255, 255, 255)])
        self.assertEqual(set(images[1][4]), VGA)
        for (_, _, _, _, _, rows), png in zip(images[1:], ("varko-32.png", "varko-16.png")):
            self.assertEqual(rows, read_png(os.path.join(ICON, png))[2], png)
        # The two-colour image keeps the same outline as the coloured one.
        shape = lambda rows: [[p[3] for p in row] for row in rows]
        self.assertEqual(shape(images[0][5]), shape(images[1][5]))
        self.assertEqual(images[1][5][0][0][3], 0)

    def test_large_icons_are_the_32px_icon_with_each_pixel_a_square_block(self):
        _, _, small = read_png(os.path.join(ICON, "varko-32.png"))
        for size in (64, 128):
            with self.subTest(size):
                width, height, rows = read_png(os.path.join(ICON, f"varko-{size}.png"))
                self.assertEqual((width, height), (size, size))
                factor = size // 32
                for y, row in enumerate(rows):
                    self.assertEqual(row, [small[y // factor][x // factor] for x in range(size)], f"row {y}")


if __name__ == "__main__":
    unittest.main()
