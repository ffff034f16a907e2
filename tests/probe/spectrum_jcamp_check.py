#!/usr/bin/env python3
"""Holds the JCAMP-DX import against files written here as instruments and other programs write them: every
data form (AFFN, the compressed SQZ, DIF and DUP with the check value at each line start, point and peak
tables), the label habits of the published standards (comments, lower case and blanks in labels, private
labels, CR LF), linked blocks with a structure block, NTUPLES with real and imaginary pages, a 2D NMR
spectrum, and broken files. A small decoder here, written from the standard, computes what each file holds;
each file goes through the program's own import (probe spectrum describe) and the spectrum object must hold
those points, that axis range, its units and direction, its title and its kind. A broken file must give an
error that names its line. With -v every case prints its verdict, and the counts per form close the run."""

import json
import math
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict
from pathlib import Path

from spectrum_1d_check import dup, squeezed  # the writers of the compressed forms

PROBE = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"

KIND_1D = 212
KIND_2D = 220
MODE_STICKS = 1
MODE_LINE = 2
RULER_X_LEFTWARDS = 0x20
LINE_WIDTH = 80

# ---------------------------------------------------------------------------------------------------------
# The decoder: labelled data records, blocks, the ASDF forms and the point tables.

SQZ = {"@": 0, **{c: i + 1 for i, c in enumerate("ABCDEFGHI")}, **{c: -(i + 1) for i, c in enumerate("abcdefghi")}}
DIF = {"%": 0, **{c: i + 1 for i, c in enumerate("JKLMNOPQR")}, **{c: -(i + 1) for i, c in enumerate("jklmnopqr")}}
DUP = {**{c: i + 1 for i, c in enumerate("STUVWXYZ")}, "s": 9}
AFFN = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([Ee][+-]\d+)?")


def label_of(text):
    return re.sub(r"[\s\-/_]", "", text).upper()


def records(text):
    """(label, value lines, line number) of each record; comments are cut off."""
    out = []
    for number, line in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        line = line.split("$$", 1)[0]
        stripped = line.strip()
        if stripped.startswith("##"):
            label, _, value = stripped[2:].partition("=")
            out.append([label_of(label), [value.strip()], number])
        elif out:
            out[-1][1].append(line)
    return out


def tokens(line):
    at, out = 0, []
    while at < len(line):
        c = line[at]
        if c in " \t,;":
            at += 1
            continue
        if c == "?":
            out.append(("abs", None))
            at += 1
            continue
        match = AFFN.match(line, at)
        if match and (c.isdigit() or c in "+-."):
            out.append(("abs", float(match.group(0))))
            at = match.end()
            continue
        digits = re.match(r"\d*\.?\d*", line[at + 1:]).group(0)
        if c in SQZ or c in DIF:
            lead = SQZ.get(c, DIF.get(c))
            value = float(str(abs(lead)) + digits) * (1 if lead >= 0 and c not in "abcdefghijklmnopqr" else -1)
            out.append(("abs" if c in SQZ else "dif", value))
        elif c in DUP:
            out.append(("dup", int(str(DUP[c]) + digits)))
        else:
            raise ValueError(f"character {c!r}")
        at += 1 + len(digits)
    return out


def ordinates(lines):
    """The ordinates of an X++(Y..Y) table, dropping each DIF check value."""
    ys, check = [], False
    for line in lines:
        items = tokens(line)
        if not items:
            continue
        last_kind, last_dif, first = "abs", 0.0, True
        for kind, value in items[1:]:
            if first and check:
                first = False
                if abs(value - ys[-1]) > 1e-9 * max(1, abs(ys[-1])):
                    raise ValueError("check")
                continue
            first = False
            if kind == "abs":
                ys.append(value)
                last_kind = "abs"
            elif kind == "dif":
                ys.append(ys[-1] + value)
                last_kind, last_dif = "dif", value
            else:
                for _ in range(value - 1):
                    ys.append(ys[-1] + last_dif if last_kind == "dif" else ys[-1])
        check = last_kind == "dif"
    return ys


def pairs(lines, width):
    values = [value for line in lines for _, value in tokens(line)]
    return [values[i:i + width] for i in range(0, len(values) - width + 1, width)]


def number(value):
    return float(value.split(",")[0]) if value.strip() else None


def tuple_of(value):
    return [item.strip() for item in value.split(",")]


def text_of(value):
    """A title's bytes (the text holds each byte as one character): UTF-8 where they are, else Windows-1252."""
    raw = value.encode("latin-1")
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("cp1252")


def decode(text):
    """Each 1D spectrum of the text: title, kind, x units, the points (x, y) with None for a missing y."""
    spectra, stack = [], []
    for label, value, _ in records(text):
        if label == "TITLE":
            stack.append({"TITLE": text_of(value[0])})
        elif label == "END":
            block = stack.pop()
            spectrum = spectrum_of(block)
            if spectrum:
                spectra.append(spectrum)
        elif label in ("PAGE", "DATATABLE") and stack:
            stack[-1].setdefault("PAGES", []).append((label, value))
        elif stack:
            stack[-1].setdefault(label, value)
    return spectra


def spectrum_of(block):
    kind = block.get("DATATYPE", [""])[0].upper()
    units = block.get("XUNITS", [""])[0].upper()
    yf = number(block.get("YFACTOR", ["1"])[0]) or 1
    xf = number(block.get("XFACTOR", ["1"])[0]) or 1
    points, sticks = None, False
    if "XYDATA" in block and "++" in block["XYDATA"][0]:
        ys = ordinates(block["XYDATA"][1:])
        n = len(ys)
        first = number(block["FIRSTX"][0])
        last = number(block["LASTX"][0]) if "LASTX" in block else first + number(block["DELTAX"][0]) * (n - 1)
        points = [(first + (last - first) * i / (n - 1), None if y is None else y * yf) for i, y in enumerate(ys)]
    elif "XYPOINTS" in block or "PEAKTABLE" in block or "XYDATA" in block:
        table = block.get("XYPOINTS") or block.get("XYDATA") or block["PEAKTABLE"]
        width = 3 if "W" in table[0].upper() else 2
        points = [(x * xf, None if y is None else y * yf) for x, y, *_ in pairs(table[1:], width)]
        sticks = "PEAKTABLE" in block and "XYPOINTS" not in block or "MASS" in kind
    elif "NTUPLES" in block and "PAGES" in block:
        symbols = tuple_of(block["SYMBOL"][0].upper())
        tables = [value for label, value in block["PAGES"] if label == "DATATABLE"]
        real = next(t for t in tables if "R..R" in t[0].upper() or "Y..Y" in t[0].upper())
        dependent = "R" if "R..R" in real[0].upper() else "Y"
        x, y = symbols.index("X"), symbols.index(dependent)
        firsts, lasts = tuple_of(block["FIRST"][0]), tuple_of(block["LAST"][0])
        factors = tuple_of(block.get("FACTOR", [",".join("1" * len(symbols))])[0])
        ys = ordinates(real[1:])
        first, last, n = float(firsts[x]), float(lasts[x]), len(ys)
        points = [(first + (last - first) * i / (n - 1), v * float(factors[y])) for i, v in enumerate(ys)]
        units = tuple_of(block["UNITS"][0].upper())[x]
    if points is None:
        return None
    observe = number(block.get(".OBSERVEFREQUENCY", [""])[0])
    if "NMR" in kind and units == "HZ" and observe:
        points = [(x / observe, y) for x, y in points]
        units = "PPM"
    reference = tuple_of(block.get(".SHIFTREFERENCE", [""])[0].strip("()"))
    if units == "PPM" and not sticks and len(reference) == 4 and 1 <= int(reference[2]) <= len(points):
        offset = float(reference[3]) - points[int(reference[2]) - 1][0]
        points = [(x + offset, y) for x, y in points]
    return {"title": block["TITLE"], "kind": kind, "units": units, "points": points, "sticks": sticks}


# ---------------------------------------------------------------------------------------------------------
# The writer: the forms as instruments write them, in lines of at most 80 columns.

def sqz(value):
    return squeezed(value, "@", "A", "a")


def dif(value):
    return squeezed(value, "%", "J", "j")


def x_of(first, last, n, i, xfactor):
    return f"{(first + (last - first) * i / (n - 1)) / xfactor:.6g}"


def xydata_lines(ys, form, first, last, xfactor=1.0, final_check=True):
    """X++(Y..Y) lines of whole ordinates in AFFN, SQZ, DIF or DIFDUP; DIF lines repeat the last ordinate
    of the line before as their first value, the check."""
    n, lines = len(ys), []
    if form in ("AFFN", "SQZ"):
        i = 0
        while i < n:
            line = x_of(first, last, n, i, xfactor)
            while i < n:
                item = (" " + str(ys[i])) if form == "AFFN" else sqz(ys[i])
                if len(line) + len(item) > LINE_WIDTH:
                    break
                line += item
                i += 1
            lines.append(line)
        return lines
    i = 0
    while i < n - 1 or (i == n - 1 and not lines):
        line = x_of(first, last, n, i, xfactor) + sqz(ys[i])
        while i + 1 < n:
            step = ys[i + 1] - ys[i]
            run = 1
            while form == "DIFDUP" and i + run + 1 < n and ys[i + run + 1] - ys[i + run] == step:
                run += 1
            item = dif(step) + (dup(run) if run > 1 else "")
            if len(line) + len(item) > LINE_WIDTH:
                break
            line += item
            i += run
        lines.append(line)
    if final_check:
        lines.append(x_of(first, last, n, n - 1, xfactor) + sqz(ys[-1]))
    return lines


def curve(n, seed, low=-2000, high=30000):
    """Whole ordinates with peaks, flat runs and equal steps."""
    ys = []
    for i in range(n):
        value = 100 + int(high * math.exp(-((i - n * 0.3) / (n * 0.03)) ** 2)) + (i * seed) % 37
        value += int(high * 0.6 * math.exp(-((i - n * 0.7) / (n * 0.01)) ** 2))
        if n * 0.45 < i < n * 0.5:
            value = 500
        if n * 0.55 < i < n * 0.6:
            value = 900 + 3 * i
        if i == n // 8:
            value = low
        ys.append(value)
    return ys


def header(title, version, kind, xunits, yunits, eol="\n", extra=()):
    lines = [f"##TITLE={title}", f"##JCAMP-DX={version}", f"##DATA TYPE={kind}", "##ORIGIN=check",
             "##OWNER=PUBLIC", *extra, f"##XUNITS={xunits}", f"##YUNITS={yunits}"]
    return eol.join(lines) + eol


def xy_file(title, form, ys, first, last, *, version="4.24", kind="INFRARED SPECTRUM", xunits="1/CM",
            yunits="TRANSMITTANCE", xfactor=1.0, yfactor=1.0, eol="\n", extra=(), slack=0.0, final_check=True,
            points=None):
    text = header(title, version, kind, xunits, yunits, eol, extra)
    n = len(ys)
    text += eol.join([f"##XFACTOR={xfactor}", f"##YFACTOR={yfactor}", f"##FIRSTX={first + slack}",
                      f"##LASTX={last - slack}", f"##DELTAX={(last - first) / (n - 1):.6g}",
                      f"##MINY={min(ys) * yfactor:.6g}", f"##MAXY={max(ys) * yfactor:.6g}",
                      f"##NPOINTS={n if points is None else points}", f"##FIRSTY={ys[0] * yfactor:.6g}",
                      "##XYDATA=(X++(Y..Y))"]) + eol
    text += eol.join(xydata_lines(ys, form, first, last, xfactor, final_check)) + eol + "##END=" + eol
    return text


def corpus():
    """(form, name, text, expectations): what the chemist expects beside what the decoder computes."""
    cases = []
    # Transmittance: a base line near 1 with bands that dip from it.
    ir = [95000 - y for y in curve(1800, 7)]
    for form in ("AFFN", "SQZ", "DIF", "DIFDUP"):
        cases.append((f"xydata {form}", f"ir_{form.lower()}.jdx",
                      xy_file(f"polystyrene film {form}", form, ir, 3999.64, 450.3, yfactor=1e-5, xfactor=0.01,
                              slack=0.004), {"falls_right": True, "written": [y * 1e-5 for y in ir]}))
    cases.append(("xydata DIFDUP", "ir_crlf.jdx",
                  xy_file("IR, CR LF lines", "DIFDUP", ir, 4000, 400, yfactor=0.0001, eol="\r\n"),
                  {"falls_right": True}))
    cases.append(("xydata DIFDUP", "ir_no_final_check.jdx",
                  xy_file("no closing check line", "DIFDUP", ir[:300], 4000, 3400, final_check=False),
                  {"falls_right": True}))
    cases.append(("xydata DIF", "uv_nm.jdx",
                  xy_file("UV in nanometers", "DIF", curve(401, 3, 0, 9000), 200, 600, kind="UV/VIS SPECTRUM",
                          xunits="NANOMETERS", yunits="ABSORBANCE", yfactor=1e-4), {"falls_right": False}))
    cases.append(("xydata SQZ", "ir_micrometers.jdx",
                  xy_file("IR in micrometers", "SQZ", curve(500, 5, 0, 90000), 2.5, 25, xunits="MICROMETERS",
                          yunits="ABSORBANCE", yfactor=1e-5), {"falls_right": False}))
    affn_text = header("exponent numbers, comments, blanks and commas", "4.24 $$ written by hand",
                       "INFRARED SPECTRUM", "1/CM", "ABSORBANCE") + "\n".join([
        "$$ a comment line before the parameters", "##FIRSTX= 1.0E+03", "##LASTX= 9.00E+02 $$ falling",
        "##YFACTOR= 1", "##NPOINTS= 6", "##XYDATA= (X++(Y..Y)) $$ AFFN", "1000 1.5E-01, 2.5e-1 3.0E+00",
        "$$ a comment inside the table", "940 -4.25E-1 +5 6.0 $$ signs and a plus", "##END="]) + "\n"
    cases.append(("xydata AFFN", "affn_exponents.jdx", affn_text, {"falls_right": True}))

    observe = 400.13
    nmr = curve(4096, 11, -500, 800000)
    # The reference names the point nearest 0 ppm of the long spectrum, none of the short one.
    labels = ("##.OBSERVE FREQUENCY= 400.13", "##.OBSERVENUCLEUS= ^1H", "##.SOLVENT NAME= CDCl3",
              "##.SHIFT REFERENCE= (INTERNAL, TMS, 3939, 0.0)", "##$PRIVATE LABEL= 42 $$ vendor",
              "##$RELAX=", "##.acquisition mode= SIMULTANEOUS")
    cases.append(("xydata DIFDUP", "h1_hz.jdx",
                  xy_file("1H NMR in Hz", "DIFDUP", nmr, 12.5 * observe, -0.5 * observe, version="5.01",
                          kind="NMR SPECTRUM", xunits="HZ", yunits="ARBITRARY UNITS", extra=labels,
                          slack=0.02), {"falls_right": True, "units": "PPM", "written": nmr}))
    lower = xy_file("lower-case labels", "DIF", nmr[:512], 10 * observe, 0, version="5.01", kind="NMR SPECTRUM",
                    xunits="HZ", yunits="ARBITRARY UNITS", extra=labels)
    lower = re.sub(r"^##([^=]*)=", lambda m: "##" + m.group(1).lower().replace("_", " ") + "=", lower, flags=re.M)
    cases.append(("xydata DIF", "h1_lower.jdx", lower, {"falls_right": True, "units": "PPM"}))

    points = [(400 + 0.5 * i, (i * 37) % 101 / 100) for i in range(200)]
    table = header("XYPOINTS with commas and a missing value", "4.24", "RAMAN SPECTRUM", "1/CM",
                   "ARBITRARY UNITS") + f"##NPOINTS={len(points)}\n##XYPOINTS=(XY..XY)\n"
    row = []
    for i, (x, y) in enumerate(points):
        row.append(f"{x:g}, {'?' if i == 57 else f'{y:g}'}")
        if len(row) == 5:
            table += "; ".join(row) + "\n"
            row = []
    table += "; ".join(row) + ("\n" if row else "") + "##END=\n"
    cases.append(("xypoints", "raman_points.jdx", table, {"falls_right": True}))

    ms_peaks = [(15, 120), (27, 330), (29, 999), (31, 40), (43, 512), (45, 7), (58, 250), (72.5, 3)]
    ms = header("mass spectrum, peak table", "5.01", "MASS SPECTRUM", "M/Z", "RELATIVE ABUNDANCE") + \
        f"##.SPECTROMETER TYPE= QUADRUPOLE\n##NPOINTS={len(ms_peaks)}\n##PEAK TABLE=(XY..XY)\n" + \
        "\n".join(" ".join(f"{x:g},{y}" for x, y in ms_peaks[i:i + 4]) for i in (0, 4)) + "\n##END=\n"
    cases.append(("peak table", "ms_peaks.jdx", ms, {"sticks": True, "falls_right": False}))
    ms2 = header("mass spectrum, XY sticks", "5.01", "MASS SPECTRUM", "M/Z", "RELATIVE ABUNDANCE") + \
        f"##XFACTOR=0.1\n##YFACTOR=1\n##NPOINTS={len(ms_peaks)}\n##XYPOINTS=(XY..XY)\n" + \
        "\n".join(f"{round(x * 10)} {y}" for x, y in ms_peaks) + "\n##END=\n"
    cases.append(("xypoints", "ms_sticks.jdx", ms2, {"sticks": True, "falls_right": False}))

    link = "\n".join(["##TITLE= compound file", "##JCAMP-DX= 5.01", "##DATA TYPE= LINK", "##BLOCKS= 3",
                      "##TITLE= ethanol structure", "##JCAMP-CS= 3.7", "##BLOCK_ID= 1", "##MOLFORM= C 2 H 6 O",
                      "##NAMES= ethanol", "##ATOMLIST= $$ atom number, symbol, hydrogens", "1 C 3", "2 C 2",
                      "3 O 1", "##BONDLIST= $$ atom, atom, order", "1 2 S", "2 3 S", "##END="]) + "\n"
    link += xy_file("ethanol IR", "DIFDUP", [90000 - y for y in curve(600, 13)], 4000, 600, yfactor=1e-5,
                    extra=("##BLOCK_ID= 2", "##CROSS REFERENCE= STRUCTURE: BLOCK_ID= 1"))
    link += ms.replace("##TITLE=mass spectrum, peak table", "##TITLE=ethanol MS\n##BLOCK_ID= 3")
    link += "##END=\n"
    cases.append(("link blocks", "compound_link.jdx", link, {"count": 2}))
    # Older instruments and systems end their lines with a lone CR.
    cases.append(("xydata DIFDUP", "ir_cr.jdx",
                  xy_file("IR, CR lines", "DIFDUP", ir, 4000, 400, yfactor=0.0001, eol="\r"), {"falls_right": True}))
    cases.append(("link blocks", "compound_link_cr.jdx", link.replace("\n", "\r"), {"count": 2}))

    cases.append(("ntuples", "nmr_real_imag.jdx", ntuples_file("NMR SPECTRUM", "FREQUENCY", "HZ", nmr[:2048],
                                                               12 * observe, -1 * observe, observe),
                  {"falls_right": True, "units": "PPM"}))
    fid = [int(20000 * math.cos(i / 7) * math.exp(-i / 300)) for i in range(1024)]
    cases.append(("ntuples", "nmr_fid.jdx", ntuples_file("NMR FID", "TIME", "SECONDS", fid, 0, 1023 / 8000,
                                                         observe), {"falls_right": False}))
    cases.append(("xydata DIF", "h1_ppm.jdx",
                  xy_file("1H NMR in ppm", "DIF", nmr[:900], 11.0, -0.5, version="5.01", kind="NMR SPECTRUM",
                          xunits="PPM", yunits="ARBITRARY UNITS"), {"falls_right": True, "units": "PPM"}))
    cases.append(("xydata DIFDUP", "h1_hz_no_frequency.jdx",
                  xy_file("1H NMR in Hz without a frequency", "DIFDUP", nmr[:700], 4000.0, -200.0, version="5.01",
                          kind="NMR SPECTRUM", xunits="HZ", yunits="ARBITRARY UNITS"), {"falls_right": True}))
    no_last = re.sub(r"##LASTX=[^\n]*\n", "", xy_file("DELTAX without LASTX", "SQZ", ir[:250], 4000, 3501, yfactor=0.5))
    cases.append(("xydata SQZ", "ir_deltax.jdx", no_last, {"falls_right": True}))
    missing = header("AFFN with missing values", "4.24", "INFRARED SPECTRUM", "1/CM", "TRANSMITTANCE") + \
        "##FIRSTX=3000\n##LASTX=2990\n##XFACTOR=1\n##YFACTOR=0.01\n##NPOINTS=11\n##XYDATA=(X++(Y..Y))\n" + \
        "3000 95 94 ? 90 85\n2995 70 ?,60 75 80 90\n##END=\n"
    cases.append(("xydata AFFN", "ir_missing.jdx", missing, {"falls_right": True}))
    ms3 = header("mass spectrum, XY pairs under XYDATA", "5.01", "MASS SPECTRUM", "M/Z", "RELATIVE ABUNDANCE") + \
        f"##NPOINTS={len(ms_peaks)}\n##XYDATA=(XY..XY)\n" + \
        "\n".join(f"{x:g}, {y * 1000:.3E}" for x, y in ms_peaks) + "\n##END=\n"
    cases.append(("xypoints", "ms_xydata_pairs.jdx", ms3, {"sticks": True, "falls_right": False}))
    ms4 = header("mass spectrum, peaks with widths", "5.01", "MASS SPECTRUM", "M/Z", "RELATIVE ABUNDANCE") + \
        f"##NPOINTS={len(ms_peaks)}\n##PEAK TABLE=(XYW..XYW)\n" + \
        "\n".join(f"{x:g},{y:.2E},0.5" for x, y in ms_peaks) + "\n##END=\n"
    cases.append(("peak table", "ms_peaks_xyw.jdx", ms4, {"sticks": True, "falls_right": False}))
    title = "Ethyl 2-méthylbutanoate, 25 °C, µ-cell"
    for name, encoded in (("title_utf8.jdx", title.encode("utf-8")), ("title_cp1252.jdx", title.encode("cp1252"))):
        cases.append(("titles", name, xy_file(encoded.decode("latin-1"), "DIFDUP", ir[:400], 4000, 3200),
                      {"falls_right": True, "title": title}))
    return cases


def ntuples_file(kind, xname, xunits, real, first, last, observe):
    n = len(real)
    imag = [int(v * 0.3) - 40 for v in reversed(real)]
    head = ["##TITLE= " + kind.lower() + " in NTUPLES", "##JCAMP-DX= 5.01 $$ real and imaginary pages",
            f"##DATA TYPE= {kind}", "##DATA CLASS= NTUPLES", "##ORIGIN= check", "##OWNER= PUBLIC",
            f"##.OBSERVE FREQUENCY= {observe}", "##.OBSERVE NUCLEUS= ^1H", f"##NTUPLES= {kind}",
            f"##VAR_NAME= {xname}, {kind.split()[1]}/REAL, {kind.split()[1]}/IMAG, PAGE NUMBER",
            "##SYMBOL= X, R, I, N", "##VAR_TYPE= INDEPENDENT, DEPENDENT, DEPENDENT, PAGE",
            "##VAR_FORM= AFFN, ASDF, ASDF, AFFN", f"##VAR_DIM= {n}, {n}, {n}, 2",
            f"##UNITS= {xunits}, ARBITRARY UNITS, ARBITRARY UNITS,", f"##FIRST= {first}, {real[0]}, {imag[0]}, 1",
            f"##LAST= {last}, {real[-1]}, {imag[-1]}, 2", "##FACTOR= 1, 0.25, 0.25, 1"]
    text = "\n".join(head) + "\n"
    for page, (symbol, values) in enumerate((("R", real), ("I", imag)), 1):
        text += f"##PAGE= N={page}\n##NPOINTS= {n}\n##DATA TABLE= (X++({symbol}..{symbol})), XYDATA\n"
        text += "\n".join(xydata_lines(values, "DIFDUP", first, last)) + "\n"
    return text + f"##END NTUPLES= {kind}\n##END=\n"


def nmr_2d_file(rows, columns, f1_hz, f2_hz, frequencies):
    """A 2D NMR spectrum as instruments write it: frequencies in Hz with an observe frequency for each
    dimension, each row a page of compressed ordinates, CR LF line ends."""
    values = [[int(5000 * math.exp(-((r - rows / 3) ** 2 + (c - columns / 2) ** 2) / 20)) + (r + c) % 5
               for c in range(columns)] for r in range(rows)]
    head = ["##TITLE= HSQC in Hz", "##JCAMP-DX= 5.01 $$ 2D", "##DATA TYPE= nD NMR SPECTRUM",
            "##DATA CLASS= NTUPLES", "##NUM DIM= 2", "##$PRIVATE= 1", "##NTUPLES= nD NMR SPECTRUM",
            "##VAR_NAME= FREQUENCY1, FREQUENCY2, SPECTRUM", "##SYMBOL= F1, F2, Y",
            f"##.OBSERVE FREQUENCY= {frequencies[0]}, {frequencies[1]}, ",
            f"##VAR_DIM= {rows}, {columns}, {columns}", "##UNITS= HZ, HZ, ARBITRARY UNITS",
            "##FACTOR= 1, 1, 0.5", f"##FIRST= {f1_hz[0]}, {f2_hz[0]}, 0", f"##LAST= {f1_hz[1]}, {f2_hz[1]}, 0"]
    for r in range(rows):
        f1 = f1_hz[0] + (f1_hz[1] - f1_hz[0]) * r / (rows - 1)
        head += [f"##PAGE= F1={f1:.6g}", f"##NPOINTS= {columns}", "##DATA TABLE= (F2++(Y..Y)), PROFILE"]
        head += xydata_lines(values[r], "DIFDUP", f2_hz[0], f2_hz[1])
    head += ["##END NTUPLES= nD NMR SPECTRUM", "##END="]
    return "\r\n".join(head) + "\r\n", values


def faults_2d(lines, rows, columns, f1_ppm, f2_ppm):
    found = [line for line in lines if line.get("kind") == KIND_2D]
    if len(found) != 1:
        return [f"{len(found)} 2D spectra, the file holds one"]
    spectrum, faults = found[0], []
    view = spectrum.get("views", [{}])[0]
    if (view.get("columns"), view.get("rows")) != (columns, rows):
        faults.append(f"the map is {view}, the file holds {columns} by {rows}")
    ruler = spectrum.get("ruler", {})
    f2 = sorted(f2_ppm)
    f1 = sorted(f1_ppm)
    if not (close(ruler.get("x_from", 0), f2[0], 1e-3) and close(ruler.get("x_to", 0), f2[1], 1e-3)):
        faults.append(f"F2 runs {ruler.get('x_from')} .. {ruler.get('x_to')}, the file {f2[0]:.4g} .. {f2[1]:.4g} ppm")
    if not (close(ruler.get("y_from", 0), f1[0], 1e-3) and close(ruler.get("y_to", 0), f1[1], 1e-3)):
        faults.append(f"F1 runs {ruler.get('y_from')} .. {ruler.get('y_to')}, the file {f1[0]:.4g} .. {f1[1]:.4g} ppm")
    if spectrum.get("top_projection", 0) < 2 or spectrum.get("left_projection", 0) < 2:
        faults.append("the projections are missing")
    return faults


def broken():
    """(name, text, the words the error must hold)."""
    good = xy_file("broken", "DIFDUP", curve(400, 3), 4000, 3000)
    lines = good.split("\n")
    data = next(i for i, line in enumerate(lines) if line.startswith("##XYDATA")) + 1
    cut_line = data + 3
    cut = "\n".join(lines[:cut_line]) + "\n" + lines[cut_line][:len(lines[cut_line]) // 2]
    wrong = list(lines)
    check_line = data + 4
    first_y = re.search(r"[@A-Ia-i]", wrong[check_line]).start()
    wrong[check_line] = wrong[check_line][:first_y] + ("B" if wrong[check_line][first_y] != "B" else "C") + \
        wrong[check_line][first_y + 1:]
    missing_end = "\n".join(line for line in lines if line != "##END=") + "\n"
    lying = good.replace("##NPOINTS=400", "##NPOINTS=420")
    short = good.replace("##NPOINTS=400", "##NPOINTS=380")
    return [("cut in a line", cut, [f"line {cut_line + 1}"]),
            ("wrong check value", "\n".join(wrong), [f"line {check_line + 1}", "check"]),
            ("missing ##END=", missing_end, ["##END", "line 1"]),
            ("count too large", lying, ["420", "line"]),
            ("count too small", short, ["380", "line"]),
            ("cut in a line, CR lines", cut.replace("\n", "\r"), [f"line {cut_line + 1}"]),
            ("wrong check value, CR lines", "\r".join(wrong), [f"line {check_line + 1}", "check"])]


# ---------------------------------------------------------------------------------------------------------
# The comparison.

def close(a, b, tolerance=1e-4):
    return abs(a - b) <= tolerance * max(1.0, abs(a), abs(b))


def describe(path):
    result = subprocess.run([str(PROBE), "spectrum", "describe", str(path)], capture_output=True, text=True,
                            timeout=120)
    lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    return result.returncode, lines, result.stderr.strip()


def faults_of(expected_spectra, expect, lines):
    faults = []
    objects = [line for line in lines if line.get("kind") == KIND_1D]
    if len(objects) != expect.get("count", len(expected_spectra)) or len(objects) != len(expected_spectra):
        return [f"{len(objects)} spectrum objects, the file holds {len(expected_spectra)}"]
    for spectrum, obj in zip(expected_spectra, objects):
        curve_line = obj["curves"][0]
        finite = [(x, y) for x, y in spectrum["points"] if y is not None]
        ys = [y for _, y in finite]
        want = {"points": len(finite), "first_x": finite[0][0], "last_x": finite[-1][0], "min_y": min(ys),
                "max_y": max(ys), "mean_y": sum(ys) / len(ys)}
        for key, value in want.items():
            got = curve_line.get(key)
            span = want["max_y"] - want["min_y"] if key.endswith("_y") else 0
            if got is None or not (close(got, value) or abs(got - value) <= 1e-5 * span):
                faults.append(f"{key} {got}, the file holds {value:.6g}")
        if expect.get("title", spectrum["title"]) != spectrum["title"]:
            faults.append(f"the decoder read the title {spectrum['title']!r}")
        if obj.get("caption") != spectrum["title"]:
            faults.append(f"caption {obj.get('caption')!r}, the file's title is {spectrum['title']!r}")
        sticks = expect.get("sticks", spectrum["sticks"])
        if curve_line["mode"] != (MODE_STICKS if sticks else MODE_LINE):
            faults.append(f"drawn in mode {curve_line['mode']}, {'sticks' if sticks else 'a line'} wanted")
        ruler = obj.get("ruler", {})
        low, high = min(x for x, _ in finite), max(x for x, _ in finite)
        if not (ruler.get("x_from", 1e300) <= low + 1e-6 * abs(low) and ruler.get("x_to", -1e300) >= high - 1e-6 *
                abs(high)):
            faults.append(f"the axis runs {ruler.get('x_from')} .. {ruler.get('x_to')}, the points {low} .. {high}")
        falls = expect.get("falls_right")
        if falls is not None and bool(ruler.get("flags", 0) & RULER_X_LEFTWARDS) != falls:
            faults.append(f"the axis {'rises' if falls else 'falls'} to the right, {spectrum['units']} wanted otherwise")
        units = expect.get("units")
        if units and spectrum["units"] != units:
            faults.append(f"the decoder gave units {spectrum['units']}, {units} wanted")
        if units == "PPM" and "ppm" not in ruler.get("x_title", ""):
            faults.append(f"axis title {ruler.get('x_title')!r}, ppm wanted")
    return faults


def main():
    verbose = "-v" in sys.argv
    counts = defaultdict(lambda: [0, 0])
    faults = []
    with tempfile.TemporaryDirectory(prefix="jcamp_check_") as folder:
        for form, name, text, expect in corpus():
            path = Path(folder) / name
            path.write_bytes(text.encode("latin-1"))
            expected = decode(text)
            written = expect.get("written")
            if written and [y for _, y in expected[0]["points"]] != written:
                faults.append(f"{name}: the check's decoder does not read back what the check wrote")
            code, lines, error = describe(path)
            found = [f"probe failed: {error}"] if code != 0 else faults_of(expected, expect, lines)
            counts[form][1] += 1
            counts[form][0] += not found
            if found:
                faults.append(f"{name}: " + "; ".join(found))
            if verbose:
                print(f"{form:16} {name:28} {'ok' if not found else '; '.join(found)}")
        frequencies, f1_hz, f2_hz = (100.6, 400.13), (15090.0, 1006.0), (4401.4, 200.1)
        text, _ = nmr_2d_file(32, 120, f1_hz, f2_hz, frequencies)
        path = Path(folder) / "hsqc_hz.jdx"
        path.write_bytes(text.encode("latin-1"))
        code, lines, error = describe(path)
        found = [f"probe failed: {error}"] if code != 0 else faults_2d(
            lines, 32, 120, [v / frequencies[0] for v in f1_hz], [v / frequencies[1] for v in f2_hz])
        counts["2D ntuples"][1] += 1
        counts["2D ntuples"][0] += not found
        if found:
            faults.append("hsqc_hz.jdx: " + "; ".join(found))
        if verbose:
            print(f"{'2D ntuples':16} {'hsqc_hz.jdx':28} {'ok' if not found else '; '.join(found)}")
        for name, text, words in broken():
            path = Path(folder) / (re.sub(r"[^a-z]+", "_", name.lower()) + ".jdx")
            path.write_bytes(text.encode("latin-1"))
            code, _, error = describe(path)
            missing = [word for word in words if word not in error]
            ok = code == 1 and not missing and "Traceback" not in error
            counts["broken"][1] += 1
            counts["broken"][0] += ok
            if not ok:
                faults.append(f"{name}: exit {code}, {error!r} lacks {missing}")
            if verbose:
                print(f"{'broken':16} {name:28} {'ok' if ok else error}")
    if verbose:
        for form, (good, total) in counts.items():
            print(f"{form:16} {good}/{total}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
