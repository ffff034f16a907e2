#!/usr/bin/env python3
"""Holds the metafile filter against libwmf through `probe convert`: a hand-made first-format report with a
structure, a caption, a line, an arrow and filled shapes is converted to a metafile, which libwmf's own
converters must read and draw with the same texts, strokes and fills; our metafile reads back into a page
that draws again; and truncated or damaged reports and metafiles are refused with the read error, never with
a crash."""

import math
import os
import random
import re
import shutil
import struct
import sys
import tempfile
from pathlib import Path

from filter_check import BIN, run

TAG = b".RPT.( V 1.0 )"
CARBON, OXYGEN = 5, 7


def real48(value):
    if value == 0:
        return bytes(6)
    mantissa, exponent = math.frexp(abs(value))  # value = mantissa * 2**exponent, 0.5 <= mantissa < 1
    bits = round((2 * mantissa - 1) * 2**39)
    out = bytearray([exponent + 128]) + bytearray(bits.to_bytes(5, "little"))
    if value < 0:
        out[5] |= 0x80
    return bytes(out)


def string16(text):
    return struct.pack("<H", len(text)) + text


def header(kind, x, y, w, h, flags=0):
    """A drawing object's kind and header mapping the reference rectangle onto (x, y, w, h)."""
    return bytes([kind, 0]) + b"".join(real48(v) for v in (w / 10000, h / 10000, x, y)) + bytes([flags])


def pen(width, color=0):
    return struct.pack("<hHhhI", -1, 0, width, 0, color)


def brush(color):
    return struct.pack("<hHIh", -1, 0, color, 0)


def text_style(height):
    face = b"Arial".ljust(32, b"\0")
    return struct.pack("<hhhhh", -1, height, 0, 0, 0) + struct.pack("<h", 400) + bytes(8) + face + \
        struct.pack("<IH", 0, 0) + bytes(517)


def chain_records(elements):
    out = bytearray(struct.pack("<HHHh", 0, len(elements), len(elements), 10))
    for i, element in enumerate(elements):
        out += struct.pack("<Hhhhhh", 0, element, -1, 0, 0, -1)
        out += real48(130.0 * i) + real48(75.0 if i % 2 else 0.0) + struct.pack("<bbBB", -1, -99, 0, 0)
    out += struct.pack("<HHHh", 0, len(elements) - 1, len(elements) - 1, 10)
    for _ in elements[1:]:
        out += struct.pack("<HBBhhhh", 0, 0, 0, 0, 0, 0, 0)
    out += struct.pack("<HHHh", 0, 0, 0, 10) + struct.pack("<hhB", 0, 0, 0)
    out += struct.pack("<I", 0x58444E49)
    for i in range(1, len(elements)):
        out += struct.pack("<hh", i - 1, i)
    return bytes(out)


def structure(x, y, w, h):
    display = struct.pack("<hIhhBB", 2, 0, 70, 30, 0, 0) + bytes([5]) + b"Arial".ljust(64, b"\0") + \
        struct.pack("<Ihh", 0, 10, 10) + bytes(8)
    picture = struct.pack("<hhhh", 8, 100, 100, 0) + struct.pack("<I", 2) + bytes(4)
    return bytes([0x22]) + struct.pack("<hhhh", 0, 0, 0, 0) + string16(b"structure") + struct.pack("<I", 0) + \
        header(0x22, x, y, w, h)[1:] + chain_records([CARBON, CARBON, OXYGEN, CARBON]) + display + picture


def report():
    objects = [
        header(2, 150, 150, 300, 200, 3) + pen(4) + brush(0xCC6633),
        header(4, 550, 150, 300, 200, 3) + pen(4) + brush(0x33CCFF),
        header(1, 150, 450, 700, 0, 1) + pen(4),
        header(17, 150, 550, 700, 0, 1) + pen(4) + bytes([0, 0x05, 0]) + struct.pack("<hh", 12, 5),
        header(3, 150, 650, 900, 100, 4) + text_style(50) + string16(b"Caption"),
        structure(950, 150, 500, 400),
    ]
    body = struct.pack("<h", 1) + struct.pack("<h", len(objects)) + b"".join(objects)
    return string16(b"title") + string16(TAG) + struct.pack("<H", 0) + \
        struct.pack("<7h", 2400, 3300, 100, 100, 100, 100, 1) + body


def svg_shapes(svg):
    texts = re.findall(r"<text[^>]*>\s*([^<]*)</text>", svg)
    strokes = len(re.findall(r"<(?:polyline|polygon|line|path|ellipse|rect)\b", svg))
    fills = set(re.findall(r"fill:([^;\"]+)", svg)) - {"none"}
    return texts, strokes, fills


def check_render(folder, faults):
    source = folder / "page.rpt"
    source.write_bytes(report())
    wmf = folder / "page.wmf"
    done = run(BIN / "probe", "convert", source, wmf)
    if done.returncode != 0:
        faults.append(f"report to metafile failed: {done.stderr.strip()}")
        return None
    svg = folder / "page.svg"
    done = run("wmf2svg", "-o", svg, wmf)
    if done.returncode != 0 or not svg.exists():
        faults.append(f"wmf2svg cannot read our metafile: {done.stderr.strip()}")
        return wmf
    texts, strokes, fills = svg_shapes(svg.read_text(errors="replace"))
    # Texts placed by their advances may come as one element per character.
    if "Caption" not in "".join(t.strip() for t in texts) or "O" not in texts:
        faults.append(f"wmf2svg draws the texts {texts}, not the caption and the oxygen label")
    # The rectangle's fill and outline, the ellipse, the line, the arrow and its head, three bonds.
    if strokes < 9:
        faults.append(f"wmf2svg draws {strokes} strokes")
    if len(fills) < 2:
        faults.append(f"wmf2svg fills with {sorted(fills)} only")
    png = folder / "page-libwmf.png"
    done = run("wmf2gd", "-t", "png", "-o", png, wmf)
    if done.returncode != 0 or not png.exists():
        faults.append(f"wmf2gd cannot draw our metafile: {done.stderr.strip()}")
    if os.environ.get("VENTROLO_KEEP_RENDERS"):
        shutil.copy(png, Path(os.environ["VENTROLO_KEEP_RENDERS"]) / png.name)
    return wmf


def check_read_back(folder, wmf, faults):
    png = folder / "back.png"
    done = run(BIN / "probe", "convert", wmf, png)
    if done.returncode != 0 or not png.exists() or png.stat().st_size < 200:
        faults.append(f"our metafile does not read back into a page: {done.stderr.strip()}")
    if os.environ.get("VENTROLO_KEEP_RENDERS") and png.exists():
        shutil.copy(png, Path(os.environ["VENTROLO_KEEP_RENDERS"]) / png.name)


def check_damage(folder, name, good, faults):
    rng = random.Random(20261228)
    cases = [good[:n] for n in range(0, len(good), max(1, len(good) // 40))]
    truncations = len(cases)
    for _ in range(40):
        damaged = bytearray(good)
        for _ in range(rng.randint(1, 4)):
            damaged[rng.randrange(len(damaged))] = rng.randrange(256)
        cases.append(bytes(damaged))
    suffix = Path(name).suffix
    for i, case in enumerate(cases):
        source = folder / f"damaged{i}{suffix}"
        source.write_bytes(case)
        done = run(BIN / "probe", "convert", source, folder / "damaged.vt2")
        if done.returncode < 0:
            faults.append(f"{name} case {i}: probe died of signal {-done.returncode}")
        elif done.returncode != 0 and "probe: " not in done.stderr:
            faults.append(f"{name} case {i}: failed without a message")
        # A truncated file is never taken for a whole one.
        if i < truncations and done.returncode == 0:
            faults.append(f"{name}: a truncation to {len(case)} bytes was read")


def main():
    if not shutil.which("wmf2svg"):
        print("libwmf's converters are not installed (apt-get install libwmf-bin)")
        print("0 passed, 0 failed, 1 skipped")
        return 0
    faults = []
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        wmf = check_render(folder, faults)
        if wmf:
            check_read_back(folder, wmf, faults)
            check_damage(folder, "page.wmf", wmf.read_bytes(), faults)
        check_damage(folder, "page.rpt", report(), faults)
    for fault in faults:
        print(fault)
    print(f"{1 if not faults else 0} passed, {1 if faults else 0} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
