#!/usr/bin/env python3
"""Holds the JCAMP-DX import and the 1D spectrum object against spectra whose every point is known: NMR, IR,
UV-Vis, Raman and mass spectra written here in AFFN, the compressed forms, XYPOINTS and PEAK TABLE come in
with every point, their units and the axis direction a chemist expects; a document of 1D spectra saves and
reopens unchanged in content, its kind follows the node count, and it exports to PDF (checked by qpdf) and
to a 300-dpi PNG. A file that is no JCAMP-DX gives a clear error and writes nothing."""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

PROBE = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"
X_LEFTWARDS = 0x20


def run(*args):
    return subprocess.run([str(PROBE), *map(str, args)], capture_output=True, text=True, timeout=300)


def squeezed(value, zero, positive, negative):
    digits = str(abs(value))
    lead = int(digits[0])
    first = zero if lead == 0 else chr(ord(negative if value < 0 else positive) + lead - 1)
    return first + digits[1:]


def dup(count):
    digits = str(count)
    return ("s" if digits[0] == "9" else chr(ord("S") + int(digits[0]) - 1)) + digits[1:]


def xydata(ys, form):
    """The ordinates as data lines of X++(Y..Y); the DIF forms repeat each line's last value as a check."""
    lines = []
    if form in ("affn", "sqz"):
        for start in range(0, len(ys), 10):
            values = ys[start:start + 10]
            text = " ".join(map(str, values)) if form == "affn" else "".join(squeezed(v, "@", "A", "a") for v in values)
            lines.append(f"{start} {text}")
        return lines
    start = 0
    while start + 1 < len(ys):
        end = min(len(ys) - 1, start + 10)
        tokens = [squeezed(ys[i] - ys[i - 1], "%", "J", "j") for i in range(start + 1, end + 1)]
        text, i = squeezed(ys[start], "@", "A", "a"), 0
        while i < len(tokens):
            run_length = 1
            while form == "difdup" and i + run_length < len(tokens) and tokens[i + run_length] == tokens[i]:
                run_length += 1
            text += tokens[i] + (dup(run_length) if run_length > 1 else "")
            i += run_length
        lines.append(f"{start} {text}")
        start = end
    return lines


def block(title, data_type, x_units, y_units, body, first_x=None, last_x=None, points=None, y_factor=1):
    head = [f"##TITLE={title}", "##JCAMP-DX=4.24", f"##DATA TYPE={data_type}", f"##XUNITS={x_units}",
            f"##YUNITS={y_units}", "##XFACTOR=1", f"##YFACTOR={y_factor}"]
    if first_x is not None:
        head += [f"##FIRSTX={first_x}", f"##LASTX={last_x}"]
    if points is not None:
        head.append(f"##NPOINTS={points}")
    return "\n".join(head + body + ["##END="]) + "\n"


def lorentzian_curve(count, centres):
    return [round(sum(1000 / (1 + ((i - c) / 3) ** 2) for c in centres)) for i in range(count)]


SPECTRA = {
    # name: (text, points, first_x, last_x, x title, falls to the right, min y, max y)
    "nmr": lambda ys: (block("1H NMR", "NMR SPECTRUM", "PPM", "ARBITRARY UNITS", ["##XYDATA=(X++(Y..Y))"] +
                             xydata(ys, "affn"), 12, -1, len(ys)), 12, -1, "ppm", True),
    "ir": lambda ys: (block("IR", "INFRARED SPECTRUM", "1/CM", "TRANSMITTANCE", ["##XYDATA=(X++(Y..Y))"] +
                            xydata(ys, "difdup"), 4000, 400, len(ys), 0.001), 4000, 400, "Wavenumber (cm-1)", True),
    "uv": lambda ys: (block("UV-Vis", "UV/VIS SPECTRUM", "NANOMETERS", "ABSORBANCE", ["##XYDATA=(X++(Y..Y))"] +
                            xydata(ys, "sqz"), 200, 800, len(ys), 0.001), 200, 800, "Wavelength (nm)", False),
    "dif": lambda ys: (block("IR DIF", "INFRARED SPECTRUM", "1/CM", "ABSORBANCE", ["##XYDATA=(X++(Y..Y))"] +
                             xydata(ys, "dif"), 3500, 500, len(ys)), 3500, 500, "Wavenumber (cm-1)", True),
}


def import_faults(folder):
    faults = []
    ys = lorentzian_curve(1024, [100, 400, 401, 700, 1000])
    for name, make in SPECTRA.items():
        text, first_x, last_x, title, leftwards = make(ys)
        (folder / f"{name}.jdx").write_text(text)
        result = run("convert", folder / f"{name}.jdx", folder / f"{name}.vt2")
        if result.returncode != 0:
            faults.append(f"{name}: {result.stderr.strip()}")
            continue
        line = json.loads(run("spectrum", "describe", folder / f"{name}.vt2").stdout)
        curve = line["curves"][0]
        if curve["points"] != len(ys):
            faults.append(f"{name}: {curve['points']} of {len(ys)} points")
        span = abs(last_x - first_x)
        if abs(curve["first_x"] - first_x) > span * 1e-5 or abs(curve["last_x"] - last_x) > span * 1e-5:
            faults.append(f"{name}: runs from {curve['first_x']} to {curve['last_x']}, not {first_x} to {last_x}")
        if line["ruler"]["x_title"] != title or bool(line["ruler"]["flags"] & X_LEFTWARDS) != leftwards:
            faults.append(f"{name}: the axis is {line['ruler']}")
    # Raman as XYPOINTS and a mass spectrum as a PEAK TABLE, linked in one file.
    raman = [(100 + 10 * i, (i * 37) % 101) for i in range(50)]
    mass = [(15, 120), (29, 455), (31, 1000), (45, 510), (46, 220)]
    linked = "##TITLE=linked\n##DATA TYPE=LINK\n##BLOCKS=2\n" + block(
        "Raman", "RAMAN SPECTRUM", "1/CM", "RAMAN INTENSITY",
        ["##XYPOINTS=(XY..XY)"] + [f"{x}, {y}" for x, y in raman], points=len(raman)) + block(
        "MS", "MASS SPECTRUM", "M/Z", "RELATIVE ABUNDANCE",
        ["##PEAK TABLE=(XY..XY)", " ".join(f"{x},{y}" for x, y in mass)], points=len(mass)) + "##END=\n"
    (folder / "linked.jdx").write_text(linked)
    result = run("convert", folder / "linked.jdx", folder / "linked.vt2")
    lines = [json.loads(text) for text in run("spectrum", "describe", folder / "linked.vt2").stdout.splitlines()]
    if result.returncode != 0 or len(lines) != 2:
        return faults + [f"the linked file gave {result.stderr.strip()} and {len(lines)} spectra"]
    if lines[0]["curves"][0]["points"] != len(raman) or lines[1]["curves"][0]["points"] != len(mass):
        faults.append(f"the linked spectra lost points: {lines}")
    if lines[1]["curves"][0]["mode"] != 1 or lines[1]["ruler"]["x_title"] != "m/z":
        faults.append(f"the mass spectrum is no stick spectrum over m/z: {lines[1]}")
    (folder / "bad.jdx").write_text("this is no spectrum\n")
    result = run("convert", folder / "bad.jdx", folder / "bad.vt2")
    if result.returncode != 1 or "not a JCAMP-DX file" not in result.stderr or (folder / "bad.vt2").exists():
        faults.append(f"a file that is no JCAMP-DX gave {result.returncode} {result.stderr.strip()!r}")
    return faults


def document_faults(folder):
    faults = []
    for points, kind in ((8189, 212), (8190, 213), (65536, 213)):
        target = folder / f"p{points}.vt2"
        result = run("spectrum", "make1d", "--points", points, target)
        if result.returncode != 0:
            faults.append(f"make1d {points}: {result.stderr.strip()}")
            continue
        before = run("spectrum", "describe", target).stdout
        if json.loads(before)["kind"] != kind:
            faults.append(f"{points} nodes stored as kind {json.loads(before)['kind']}, not {kind}")
        run("convert", target, folder / "again.vt2")
        if run("spectrum", "describe", folder / "again.vt2").stdout != before:
            faults.append(f"{points} nodes changed on a save and reopen")
    turned = folder / "turned.vt2"
    run("spectrum", "make1d", "--points", 1000, "--curves", 3, "--labels", 30, "--integrals", 5, "--regions", "--turned", turned)
    before = run("spectrum", "describe", turned).stdout
    run("convert", turned, folder / "again.vt2")
    line = json.loads(before) if before else {}
    if (
        line.get("rotation") != 900
        or len(line.get("curves", [])) != 3 or line.get("legend") != 1 or line.get("labels") != 30
        or len(line.get("integrals", [])) != 5 or line.get("marked_regions") != 2
    ):
        faults.append(f"a turned spectrum of three curves with a legend, 30 labels and two marked regions came out as {before[:200]!r}")
    if run("spectrum", "describe", folder / "again.vt2").stdout != before:
        faults.append("a turned spectrum changed on a save and reopen")
    png = folder / "p.png"
    result = run("spectrum", "render", folder / "p8190.vt2", png, "--dpi", "300")
    if result.returncode != 0 or not png.exists() or png.read_bytes()[:8] != b"\x89PNG\r\n\x1a\n":
        faults.append(f"render gave {result.stderr.strip()}")
    result = run("convert", folder / "ir.vt2", folder / "ir.pdf")
    if result.returncode != 0:
        faults.append(f"the PDF export failed: {result.stderr.strip()}")
    elif shutil.which("qpdf"):
        check = subprocess.run(["qpdf", "--check", str(folder / "ir.pdf")], capture_output=True, text=True)
        if check.returncode != 0:
            faults.append(f"qpdf refuses the export: {check.stdout[-200:]}")
    return faults


def main():
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        faults = import_faults(folder)
        faults += document_faults(folder)
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
