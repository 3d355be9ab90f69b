#!/usr/bin/env python3
"""Writes the hand-made seeds of corpus/: small event sequences (see EventScript.h) that reach
every event kind, a full magazine, hits, wild press positions and the end of the program.
Run it after changing the event format; the fuzzer grows its own corpus from these."""

import math
import pathlib
import struct

START, FINISH, ABOUT, EXIT = b"\x05", b"\x06", b"\x07", b"\xff"
BUTTONS = {0: 0, 1: 1, 2: 2, 4: 3}


def tick(count=1):
    return b"\x00" * count


def press(x, y, button=1, shift=0):
    """A press on the window, to the nearest point the compact form can give."""
    op = 3 | BUTTONS[button] << 3 | shift << 5
    return bytes([op, round(x / 1.75), round(y / 1.5)])


def raw_press(x, y, button=1, shift=0):
    return b"\x04" + struct.pack("<ffhh", x, y, button, shift)


def seed(events, draws=()):
    """The draw count, the events, then the draws last one first (the game reads from the end)."""
    return bytes([len(draws)]) + events + bytes(reversed(draws))


NAN, INF = math.nan, math.inf
FLOAT_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]
SUBNORMAL = struct.unpack("<f", b"\x01\x00\x00\x00")[0]

SEEDS = {
    # One bullet's whole flight, then the rating.
    "fire-and-fly": seed(START + tick() + press(100, 300) + tick(20) + FINISH),
    # Six presses at once: the fifth and sixth find all four bullets counted.
    "full-magazine": seed(
        START + tick() + b"".join(press(60 + 50 * n, 300) for n in range(6)) + tick(17)
        + press(200, 300) + tick(3) + FINISH
    ),
    # Every lane entering from the left, a bullet fired into their path on every tick.
    "hits": seed(
        START + b"".join(press(200, 300) + tick() for _ in range(60)) + FINISH, draws=[0] * 16
    ),
    # Positions no mouse gives, and buttons and modifiers outside any table.
    "wild-presses": seed(
        START + tick() + raw_press(NAN, 300) + raw_press(200, -NAN)
        + raw_press(INF, -INF, -1, -32768) + raw_press(FLOAT_MAX, -FLOAT_MAX, 32767, 7)
        + raw_press(-0.0, SUBNORMAL) + raw_press(32767.5, -32768.5)
        + raw_press(447.999, 327.5, 4, 5) + tick(18) + raw_press(-1e30, 1e30) + tick(18)
        + FINISH
    ),
    # The other buttons: Finish and About before Start, a bullet fired before the clock runs,
    # a press on the panel, then Exit, after which the trailing events must be ignored.
    "panel": seed(
        FINISH + ABOUT + press(300, 200, 2, 3) + FINISH + START + tick(3) + ABOUT
        + press(10, 380) + tick(2) + START + tick() + FINISH + EXIT + START + tick(5)
    ),
    # Targets of every picture and both directions, the draws at both ends of their range.
    "draw-extremes": seed(
        START + tick(40) + press(224, 320) + tick(60) + FINISH,
        draws=[0xFF, 0xFF, 0xFF, 0, 0xFF, 0x80, 0x80, 0x80, 0, 0x7F, 0x40] * 4,
    ),
}


def main():
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (corpus / name).write_bytes(data)


if __name__ == "__main__":
    main()
