#!/usr/bin/env python3
"""Draws Varko's artwork and program icon.

Every picture is drawn here, procedurally or from pixel maps, so the images
can be rebuilt byte for byte from the repository root:

    python3 resources/artwork/generate.py [OUTPUT_ROOT]

OUTPUT_ROOT defaults to the repository root; pictures go to
OUTPUT_ROOT/resources/artwork and the icon to OUTPUT_ROOT/resources/icon.
Only the standard library is used, so any Python 3 can run it.
"""

import math
import os
import struct
import sys
import zlib

# The classic 16-colour VGA palette; the ordering is the one the icon's
# 4-bit colour table uses.
VGA = {
    "black": (0, 0, 0),
    "maroon": (128, 0, 0),
    "green": (0, 128, 0),
    "olive": (128, 128, 0),
    "navy": (0, 0, 128),
    "purple": (128, 0, 128),
    "teal": (0, 128, 128),
    "silver": (192, 192, 192),
    "grey": (128, 128, 128),
    "red": (255, 0, 0),
    "lime": (0, 255, 0),
    "yellow": (255, 255, 0),
    "blue": (0, 0, 255),
    "magenta": (255, 0, 255),
    "cyan": (0, 255, 255),
    "white": (255, 255, 255),
}
BLACK = VGA["black"]
WHITE = VGA["white"]


def grey(level):
    return (level, level, level)


# ---------------------------------------------------------------------------
# Drawing helpers. Coordinates are continuous: pixel (x, y) covers the square
# [x, x+1) x [y, y+1), and a shape owns the pixels whose centre it contains.


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[None] * width for _ in range(height)]  # None: transparent

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        return self.px[y][x] if self.inside(x, y) else None

    def put(self, x, y, colour):
        if self.inside(x, y):
            self.px[y][x] = colour

    def pixels(self):
        for y in range(self.height):
            for x in range(self.width):
                yield x, y

    def colours(self):
        return {c for row in self.px for c in row if c is not None}


def fill(cv, contains, colour):
    """Paints every pixel whose centre satisfies contains(cx, cy).

    colour may be a function of the pixel (x, y) for shaded fills."""
    for x, y in cv.pixels():
        if contains(x + 0.5, y + 0.5):
            cv.put(x, y, colour(x, y) if callable(colour) else colour)


def in_ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def in_circle(cx, cy, r):
    return in_ellipse(cx, cy, r, r)


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy or 1.0)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def line(cv, points, width, colour):
    """A polyline of the given stroke width through the points."""
    segments = list(zip(points, points[1:]))

    def near(x, y):
        return any(segment_distance(x, y, *a, *b) <= width / 2 for a, b in segments)

    fill(cv, near, colour)


def pixel_line(cv, x0, y0, x1, y1, colour):
    """A one-pixel Bresenham line between two pixels, both ends included."""
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
    err = dx + dy
    while True:
        cv.put(x0, y0, colour)
        if (x0, y0) == (x1, y1):
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def in_polygon(points):
    def contains(x, y):
        inside = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return inside

    return contains


def outline(cv, colour, diagonal=False):
    """Rings the drawn shape with colour, so it reads on any background."""
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    ring = [
        (x, y)
        for x, y in cv.pixels()
        if cv.get(x, y) is None and any(cv.get(x + dx, y + dy) is not None for dx, dy in steps)
    ]
    for x, y in ring:
        cv.put(x, y, colour)


def mirror(cv, vertical=False):
    """Copies the left half onto the right (or the top onto the bottom),
    making the picture exactly symmetric whatever the rounding did."""
    if vertical:
        for y in range(cv.height // 2):
            cv.px[cv.height - 1 - y] = list(cv.px[y])
        return
    for y in range(cv.height):
        for x in range(cv.width // 2):
            cv.px[y][cv.width - 1 - x] = cv.px[y][x]


def despeckle(cv):
    """Gives a lone pixel the colour all four of its neighbours agree on."""
    changes = []
    for x, y in cv.pixels():
        around = {cv.get(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))}
        if len(around) == 1 and cv.get(x, y) not in around and None not in around:
            changes.append((x, y, around.pop()))
    for x, y, c in changes:
        cv.put(x, y, c)


def draw_map(cv, rows, legend, left=0, top=0):
    """Paints an ASCII pixel map; characters missing from legend stay untouched."""
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch in legend:
                cv.put(left + dx, top + dy, legend[ch])


class Rng:
    """xorshift32: a tiny generator whose sequence never changes between
    Python versions, so the fur comes out the same on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() / 2.0**32)


# ---------------------------------------------------------------------------
# The pictures.


def pointer():
    """A gun-sight peak: solid left flank, thin right flank, notched tip."""
    cv = Canvas(32, 32)
    for y in range(32):
        left = math.floor(14 - 14 * y / 31 + 0.5)  # (14,0) down to (0,31)
        right = math.floor(16 + 15 * y / 31 + 0.5)  # (16,0) down to (31,31)
        for x in range(left, 16):
            cv.put(x, y, BLACK)
        cv.put(right, y, BLACK)
    cv.put(15, 0, None)  # the notch; (16,0) stays the tip the hot spot sits on
    return cv


def creature(levels):
    """A grey furball with bulging eyes on top and thin legs below.

    levels is the number of grey levels kept (256, or 16 for the coarse copy)."""
    cv = Canvas(34, 40)
    rng = Rng(0x5EED)
    cx, cy, rx, ry = 17.0, 21.0, 11.5, 9.0

    def shade(x, y):  # lit from the top left, darker towards the rim
        nx, ny = (x - cx) / rx, (y - cy) / ry
        return 90 + 130 * max(0.0, 1.0 - 0.55 * math.hypot(nx + 0.4, ny + 0.6))

    body = in_ellipse(cx, cy, rx, ry)
    fill(cv, body, lambda x, y: grey(int(shade(x + 0.5, y + 0.5))))

    # Fur: short strands, each a little lighter or darker than the body under
    # it. Inside they are combed down from a parting; near the rim they point
    # outwards, poke out and fray the outline.
    for _ in range(420):
        x, y = rng.uniform(cx - rx, cx), rng.uniform(cy - ry, cy + ry)
        if not body(x, y):
            continue
        rim = math.hypot((x - cx) / rx, (y - cy) / ry) > 0.7
        a = math.atan2(y - cy, x - cx) if rim else math.atan2(1.0, (x - cx) / rx)
        a += rng.uniform(-0.4, 0.4)
        length = rng.uniform(2.0, 4.5) if rim else rng.uniform(1.0, 2.5)
        level = int(max(40, min(235, shade(x, y) + rng.uniform(-55, 40))))
        tip = int(x + length * math.cos(a)), int(y + length * math.sin(a))
        pixel_line(cv, int(x), int(y), *tip, grey(level))

    # Big bulging eyes sit on top of the body.
    ex, ey = cx - 6.5, 8.0
    fill(cv, in_circle(ex, ey, 6.6), BLACK)
    lit = in_circle(ex - 2.0, ey - 2.5, 6.2)  # shadowed towards the bottom right
    fill(cv, in_circle(ex, ey, 5.6), lambda x, y: WHITE if lit(x + 0.5, y + 0.5) else grey(200))
    fill(cv, in_circle(ex + 1.0, ey + 1.0, 2.3), BLACK)
    cv.put(int(ex), int(ey), WHITE)  # the glint

    mirror(cv)
    outline(cv, grey(24))
    # Thin legs hang from the belly, feet turned outwards.
    for x in (10, 14, 19, 23):
        foot = -2 if x < cv.width // 2 else 2
        pixel_line(cv, x, 30, x, 37, grey(24))
        pixel_line(cv, x, 38, x + foot, 38, grey(24))
    if levels != 256:
        step = 255 // (levels - 1)
        for x, y in cv.pixels():
            c = cv.get(x, y)
            if c is not None:
                cv.put(x, y, grey(min(255, step * round(c[0] / step))))
    return cv


def bullseye():
    cv = Canvas(32, 32)
    bands = [
        (15.5, BLACK),
        (14.5, VGA["yellow"]),
        (11.0, BLACK),
        (10.0, VGA["red"]),
        (7.5, BLACK),
        (6.5, VGA["yellow"]),
        (4.0, BLACK),
        (3.0, VGA["red"]),
    ]
    for radius, colour in bands:  # outermost first, each ring paints over the last
        fill(cv, in_circle(16, 16, radius), colour)
    return cv


def clock():
    cv = Canvas(32, 32)
    sectors = 20

    def chequer(x, y):
        # Magenta squares alternating with red ones outside, dark blue inside.
        r = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
        a = math.atan2(x + 0.5 - 16, 16 - (y + 0.5)) / (2 * math.pi) + 0.5 / sectors
        sector = int((a % 1.0) * sectors)
        ring = 0 if r > 13.0 else 1
        if (sector + ring) % 2 == 0:
            return VGA["magenta"]
        return VGA["red"] if ring == 0 else VGA["navy"]

    fill(cv, in_circle(16, 16, 15.5), BLACK)
    fill(cv, in_circle(16, 16, 14.5), chequer)
    fill(cv, in_circle(16, 16, 11.5), BLACK)

    def face(x, y):  # light comes from the top left
        d = math.hypot(x + 0.5 - 13.0, y + 0.5 - 12.5)
        return WHITE if d < 8.5 else VGA["silver"]

    fill(cv, in_circle(16, 16, 10.5), face)

    # Hour marks: the quarters red, the rest blue.
    for hour in range(12):
        a = hour * math.pi / 6
        mx, my = 16 + 8.8 * math.sin(a), 16 - 8.8 * math.cos(a)
        colour = VGA["red"] if hour % 3 == 0 else VGA["blue"]
        if hour % 3 == 0:
            fill(cv, in_circle(mx, my, 1.1), colour)
        else:
            cv.put(int(mx), int(my), colour)

    # Ten past ten, the hour hand short and thick, the minute hand long.
    line(cv, [(16, 16), (16 - 5.0 * math.sin(math.pi / 3), 16 - 5.0 * math.cos(math.pi / 3))], 2.2, BLACK)
    line(cv, [(16, 16), (16 + 8.0 * math.sin(math.pi / 3), 16 - 8.0 * math.cos(math.pi / 3))], 1.4, BLACK)
    fill(cv, in_circle(16, 16, 1.5), BLACK)
    return cv


# The spider carries a palette of its own, 16 browns and flesh tones, darkest
# first; VGA has no brown but maroon and olive.
SPIDER = [
    (34, 20, 10), (56, 33, 17), (78, 47, 24), (98, 60, 31),
    (118, 74, 39), (138, 89, 48), (157, 105, 58), (175, 122, 72),
    (190, 139, 89), (204, 156, 108), (215, 172, 128), (224, 186, 148),
    (232, 199, 166), (239, 211, 183), (201, 142, 116), (226, 170, 146),
]


def spider():
    cv = Canvas(60, 60)
    dark, glint = SPIDER[0], SPIDER[13]
    joint, chevron = SPIDER[11], SPIDER[15]

    def brown(cx, cy, r):
        """Brown lit from the top left: lighter towards (cx, cy), darker
        as far as r away from it."""
        def colour(x, y):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
            return SPIDER[max(2, 8 - int(6 * min(1.0, d)))]
        return colour

    # Left-hand legs as (hip, knee, ankle, foot); the right ones are mirrored.
    legs = [
        [(27.0, 21.0), (20.0, 10.0), (16.0, 4.0), (15.0, 1.0)],
        [(25.5, 23.5), (14.0, 14.0), (7.0, 13.0), (2.0, 16.0)],
        [(25.5, 26.0), (13.0, 29.0), (7.0, 36.0), (3.0, 44.0)],
        [(26.5, 28.0), (18.0, 39.0), (15.0, 50.0), (14.0, 58.0)],
    ]
    for hip, knee, ankle, foot in legs:
        line(cv, [hip, knee], 2.6, SPIDER[5])
        line(cv, [knee, ankle, foot], 1.8, SPIDER[3])
        fill(cv, in_circle(*knee, 1.6), joint)  # the joints
        fill(cv, in_circle(*ankle, 1.2), joint)
    # Abdomen behind, head in front, a narrow waist between them.
    fill(cv, in_ellipse(30, 41, 9.5, 10.0), brown(26.0, 35.0, 15.0))
    fill(cv, in_ellipse(30, 23, 6.0, 6.5), brown(27.5, 19.5, 9.0))
    fill(cv, in_ellipse(30, 30.5, 2.0, 1.5), SPIDER[3])
    # Chevrons down the back, shrinking towards the tail.
    for i, y in enumerate((34.5, 38.5, 42.5, 46.5)):
        line(cv, [(30 - 5 + i, y), (30.0, y + 2.0)], 1.4, chevron)
    # Jaws in front, and a cluster of dark eyes above them, one catching the light.
    fill(cv, in_ellipse(27.8, 16.0, 1.2, 2.2), SPIDER[2])
    cv.put(28, 20, dark)
    cv.put(26, 21, dark)
    cv.put(29, 21, glint)
    mirror(cv)
    outline(cv, dark)
    return cv


# Rough coasts of the Americas and Greenland as (longitude, latitude).
NORTH_AMERICA = [
    (-166, 66), (-162, 70), (-150, 71), (-140, 70), (-125, 70), (-110, 68), (-95, 70),
    (-85, 70), (-80, 64), (-70, 62), (-62, 57), (-56, 52), (-60, 47), (-67, 45),
    (-70, 42), (-76, 38), (-76, 35), (-81, 31), (-80, 26), (-81, 25), (-83, 29),
    (-89, 30), (-94, 29.5), (-97, 27), (-97, 22), (-95, 19), (-91, 19), (-90, 21),
    (-87, 21.5), (-88, 17), (-84, 15), (-83, 11), (-79, 9), (-77, 8), (-80, 7),
    (-84, 9), (-86, 12), (-92, 15), (-96, 16), (-105, 20), (-106, 23), (-112, 29),
    (-110, 23), (-115, 28), (-117, 32), (-120, 34), (-124, 40), (-124, 47),
    (-130, 54), (-136, 58), (-145, 60), (-152, 59), (-158, 57), (-165, 55),
    (-162, 59), (-166, 62),
]
HUDSON_BAY = [(-95, 59), (-87, 56), (-79, 52), (-77, 60), (-84, 64), (-92, 63)]
SOUTH_AMERICA = [
    (-77, 8), (-72, 12), (-64, 10.5), (-60, 8), (-52, 5), (-50, 0), (-45, -2),
    (-35, -5), (-35, -9), (-39, -15), (-40, -22), (-48, -26), (-53, -34),
    (-58, -38), (-65, -41), (-65, -45), (-68, -50), (-69, -53), (-75, -52),
    (-74, -45), (-73, -37), (-71, -30), (-70, -18), (-76, -14), (-81, -6),
    (-80, -2), (-78, 2),
]
GREENLAND = [
    (-73, 78), (-60, 82), (-30, 83), (-20, 76), (-22, 70), (-40, 65), (-43, 60),
    (-50, 62), (-54, 67), (-58, 75),
]


def earth():
    """The globe seen over the Americas, in orthographic projection."""
    cv = Canvas(32, 32)
    lat0, lon0 = math.radians(12.0), math.radians(-82.0)
    radius = 14.5
    land = [in_polygon(p) for p in (NORTH_AMERICA, SOUTH_AMERICA, GREENLAND)]
    water = in_polygon(HUDSON_BAY)

    def globe(x, y):
        u, v = (x + 0.5 - 16) / radius, (16 - (y + 0.5)) / radius
        rho = math.hypot(u, v)
        c = math.asin(min(1.0, rho))
        if rho == 0:
            lat, lon = lat0, lon0
        else:
            lat = math.asin(math.cos(c) * math.sin(lat0) + v * math.sin(c) * math.cos(lat0) / rho)
            east = rho * math.cos(c) * math.cos(lat0) - v * math.sin(c) * math.sin(lat0)
            lon = lon0 + math.atan2(u * math.sin(c), east)
        lon, lat = math.degrees(lon), math.degrees(lat)
        # Sunlight from the top left leaves a dark crescent bottom right.
        lit = math.hypot(u + 0.35, v - 0.35) < 1.05
        if any(f(lon, lat) for f in land) and not water(lon, lat):
            return VGA["lime"] if lit else VGA["green"]
        return VGA["blue"] if lit else VGA["navy"]

    fill(cv, in_circle(16, 16, 15.5), BLACK)
    fill(cv, in_circle(16, 16, radius), globe)
    despeckle(cv)
    return cv


def cloud():
    cv = Canvas(32, 32)
    # Radii just short of whole pixels keep single-pixel nubs off the edge.
    puffs = [(7.0, 18.0, 4.3), (13.0, 13.5, 5.3), (21.0, 12.0, 5.8), (26.5, 17.0, 3.8)]
    base = in_ellipse(16.5, 20.5, 13.3, 3.8)

    def body(x, y):
        return base(x, y) or any(in_circle(*p)(x, y) for p in puffs)

    def shade(x, y):
        # Lit from the top left: white, silver where the puffs turn away,
        # grey along the flat underside.
        cx, cy = x + 0.5, y + 0.5
        if cy > 22.0:
            return VGA["grey"]
        if cy > 20.0 or not body(cx + 1.5, cy + 1.5):
            return VGA["silver"]
        return WHITE

    fill(cv, body, shade)
    # The round underside of each upper puff shows where it bulges in front.
    for px, py, r in puffs[1:3]:
        def underside(x, y, px=px, py=py, r=r):
            d = math.hypot(x - px, y - py)
            return r - 1.0 < d <= r and y > py + 0.5 * r and cv.get(int(x), int(y)) == WHITE
        fill(cv, underside, VGA["silver"])
    outline(cv, BLACK)
    return cv


def explosion():
    cv = Canvas(32, 32)
    c = 16.0

    def star(points, outer, inner, turn):
        ring = []
        for i in range(2 * points):
            a = turn + i * math.pi / points
            r = outer if i % 2 == 0 else inner
            ring.append((c + r * math.sin(a), c - r * math.cos(a)))
        return in_polygon(ring)

    def polar(r, a):
        return (c + r * math.sin(a), c - r * math.cos(a))

    # Long thin red spikes, shorter yellow ones between them, a yellow heart.
    fill(cv, star(8, 15.0, 5.5, 0.0), VGA["red"])
    fill(cv, star(8, 10.5, 4.5, math.pi / 8), VGA["yellow"])
    fill(cv, in_circle(c, c, 3.0), VGA["yellow"])
    # Sparks fly off between the spikes: blue streaks, and beyond them black
    # cinders and silver-grey embers, which show on the grey play area.
    for i in range(8):
        a = math.pi / 8 + i * math.pi / 4
        line(cv, [polar(10.5, a), polar(12.5, a)], 1.0, VGA["blue"])
        for side in (-1, 1):
            x, y = polar(13.5, a + side * 0.3)
            cv.put(int(x), int(y), BLACK)
        x, y = polar(14.5, a)
        cv.put(int(x), int(y), VGA["silver"])
    mirror(cv)
    mirror(cv, vertical=True)
    return cv


def ball():
    cv = Canvas(32, 32)
    fill(cv, in_ellipse(16, 16, 7, 8), BLACK)  # columns 9..22, rows 8..23
    return cv


# ---------------------------------------------------------------------------
# The program icon: a generic window.

WINDOW_32 = [
    "................................",
    "................................",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    ".KNNNNNNNNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNKKKKKKNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNKSSSSKNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNKBBBGKNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNKSGGGKNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNKKKKKKNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNNNNNNNNNNNNNNNNNNNNNNNNNNNNK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    "................................",
    "................................",
]

WINDOW_16 = [
    "................",
    "KKKKKKKKKKKKKKKK",
    "KNNNNNNNNNNNNNNK",
    "KNKKKKNNNNNNNNNK",
    "KNKBGKNNNNNNNNNK",
    "KNKKKKNNNNNNNNNK",
    "KNNNNNNNNNNNNNNK",
    "KKKKKKKKKKKKKKKK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KKKKKKKKKKKKKKKK",
    "................",
]

# The corner box is silver with a white bar (B) casting a grey shadow (G).
COLOUR_LEGEND = {"K": BLACK, "N": VGA["navy"], "W": WHITE, "S": VGA["silver"], "B": WHITE, "G": VGA["grey"]}
# In two colours the title bar turns black and the box plain white.
MONO_LEGEND = {"K": BLACK, "N": BLACK, "W": WHITE, "S": WHITE, "B": WHITE, "G": WHITE}


def window_icon(rows, legend):
    cv = Canvas(len(rows[0]), len(rows))
    draw_map(cv, rows, legend)
    return cv


def enlarged(cv, factor):
    """Each pixel becomes a factor x factor block: the same icon for larger
    desktop sizes, as crisp as the original."""
    big = Canvas(cv.width * factor, cv.height * factor)
    for x, y in big.pixels():
        big.put(x, y, cv.get(x // factor, y // factor))
    return big


# ---------------------------------------------------------------------------
# Checks and file formats.


def require(condition, message):
    if not condition:
        raise SystemExit("generate.py: " + message)


def check(name, cv, size, kind):
    require((cv.width, cv.height) == size, f"{name} is {cv.width}x{cv.height}, not {size[0]}x{size[1]}")
    require(cv.get(0, 0) is None, f"{name}: corner pixel (0,0) is not transparent")
    colours = cv.colours()
    require(colours, f"{name} is empty")
    if kind == "black":
        require(colours == {BLACK}, f"{name} must be black only")
    elif kind == "mono":
        require(colours <= {BLACK, WHITE}, f"{name} must be black and white only")
    elif kind == "vga":
        stray = colours - set(VGA.values())
        require(not stray, f"{name} uses colours outside the VGA palette: {sorted(stray)}")
    elif kind == "spider":
        require(len(set(SPIDER)) == 16, "the spider's palette must hold 16 colours")
        stray = colours - set(SPIDER)
        require(not stray, f"{name} uses colours outside its palette: {sorted(stray)}")
    elif kind.startswith("grey"):
        require(all(r == g == b for r, g, b in colours), f"{name} must be greys only")
        require(len(colours) <= int(kind[4:]), f"{name} has {len(colours)} grey levels, more than {kind[4:]}")
    else:
        raise ValueError(kind)


def png(cv):
    """An 8-bit RGBA PNG; transparent pixels are all-zero so the bytes are stable."""
    raw = bytearray()
    for row in cv.px:
        raw.append(0)  # no filter
        for c in row:
            raw += bytes((0, 0, 0, 0)) if c is None else bytes((*c, 255))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", cv.width, cv.height, 8, 6, 0, 0, 0)
    pixels = zlib.compress(bytes(raw), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def dib(cv, palette):
    """A classic icon image: BITMAPINFOHEADER (height doubled), colour table,
    XOR bitmap and 1-bit AND mask, rows bottom-up, each padded to 4 bytes."""
    bpp = {2: 1, 16: 4}[len(palette)]
    index = {c: i for i, c in enumerate(palette)}

    def rows(value, bits):
        out = bytearray()
        stride = (cv.width * bits + 31) // 32 * 4
        for y in reversed(range(cv.height)):
            row, acc, used = bytearray(), 0, 0
            for x in range(cv.width):
                acc = (acc << bits) | value(cv.get(x, y))
                used += bits
                if used == 8:
                    row.append(acc)
                    acc, used = 0, 0
            out += row.ljust(stride, b"\0")
        return out

    xor = rows(lambda c: 0 if c is None else index[c], bpp)  # transparent pixels black
    mask = rows(lambda c: 1 if c is None else 0, 1)
    header = struct.pack(
        "<IiiHHIIiiII", 40, cv.width, 2 * cv.height, 1, bpp, 0, len(xor) + len(mask), 0, 0, len(palette), 0
    )
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + bytes(xor) + bytes(mask)


def ico(images):
    """images: (canvas, palette) pairs, written in that order."""
    blobs = [dib(cv, palette) for cv, palette in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (cv, palette), blob in zip(images, blobs):
        bpp = {2: 1, 16: 4}[len(palette)]
        out += struct.pack("<BBBBHHII", cv.width, cv.height, len(palette), 0, 1, bpp, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


ARTWORK = [
    # name, picture, size, colour constraint
    ("pointer", pointer, (32, 32), "black"),
    ("creature256", lambda: creature(256), (34, 40), "grey256"),
    ("creature16", lambda: creature(16), (34, 40), "grey16"),
    ("bullseye", bullseye, (32, 32), "vga"),
    ("clock", clock, (32, 32), "vga"),
    ("spider", spider, (60, 60), "spider"),
    ("earth", earth, (32, 32), "vga"),
    ("cloud", cloud, (32, 32), "vga"),
    ("explosion", explosion, (32, 32), "vga"),
    ("ball", ball, (32, 32), "black"),
]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..")
    artwork_dir = os.path.join(root, "resources", "artwork")
    icon_dir = os.path.join(root, "resources", "icon")

    for name, draw, size, kind in ARTWORK:
        cv = draw()
        check(name, cv, size, kind)
        write(os.path.join(artwork_dir, name + ".png"), png(cv))

    palette16 = list(VGA.values())
    mono32 = window_icon(WINDOW_32, MONO_LEGEND)
    colour32 = window_icon(WINDOW_32, COLOUR_LEGEND)
    colour16 = window_icon(WINDOW_16, COLOUR_LEGEND)
    check("varko 32x32 2-colour", mono32, (32, 32), "mono")
    check("varko 32x32 16-colour", colour32, (32, 32), "vga")
    check("varko 16x16 16-colour", colour16, (16, 16), "vga")
    images = [(mono32, [BLACK, WHITE]), (colour32, palette16), (colour16, palette16)]
    write(os.path.join(icon_dir, "varko.ico"), ico(images))
    write(os.path.join(icon_dir, "varko-32.png"), png(colour32))
    write(os.path.join(icon_dir, "varko-16.png"), png(colour16))
    # Software centres want at least 64x64; the .ico keeps its three classic images.
    for factor in (2, 4):
        big = enlarged(colour32, factor)
        check(f"varko {big.width}x{big.height}", big, (32 * factor, 32 * factor), "vga")
        write(os.path.join(icon_dir, f"varko-{big.width}.png"), png(big))


if __name__ == "__main__":
    main(sys.argv)
