#!/usr/bin/env python3
"""Holds `probe spectrum ruler` to the figures of the axis ruler, and a document that holds a spectrum object
written by another program (kind 212, 213 or 220 with its own data) against the program: it opens, saves
unchanged byte for byte, and exports to PDF (checked by qpdf) and PNG."""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

from convert_check import document  # the hand-written document of docs/formats.md

PROBE = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"


def ruler(*args):
    result = subprocess.run([str(PROBE), "spectrum", "ruler", *args], capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


def ruler_faults():
    faults = []
    code, out, _ = ruler("--from", "0", "--to", "0.005", "--mode", "0", "--width", "1200", "--font", "10")
    line = json.loads(out) if code == 0 else {}
    if line.get("exponent") != "[x 10^-3]" or line["ticks"][0]["value"] != 5:
        faults.append(f"0 .. 0.005 in mode 0 gave {out[:120]!r}")
    code, out, _ = ruler("--from", "0", "--to", "10", "--width", "1200", "--font", "10")
    line = json.loads(out) if code == 0 else {"ticks": []}
    numbers = [float(tick["number"]) for tick in line["ticks"] if "number" in tick]
    if line["ticks"][0] != {"value": 10, "x": 0, "length": line["ticks"][0]["length"]} or numbers != sorted(numbers,
                                                                                                         reverse=True):
        faults.append(f"0 .. 10 does not run from 10 at the left down to 0: {out[:160]!r}")
    code, out, _ = ruler("--from", "0", "--to", "0", "--mode", "1")
    if code != 0 or json.loads(out)["exponent"] != "[x 10^0]":
        faults.append(f"0 .. 0 in mode 1 gave {code} {out!r}")
    code, _, err = ruler("--from", "0", "--to", "inf")
    if code != 1 or "not a number" not in err:
        faults.append(f"an infinite end gave {code} {err!r}")
    return faults


def matrix_faults():
    """Random 2D matrices, one with its largest cell inside a dark region, come back within half a step of the
    16-bit scale in every compact form, and exactly in the raw one."""
    faults = []
    for extra in ([], ["--dark", "100,200,50,60"]):
        args = [str(PROBE), "spectrum", "matrix", "--random", "1024x1024", "--seed", "7", *extra]
        result = subprocess.run(args, capture_output=True, text=True, timeout=120)
        lines = [json.loads(line) for line in result.stdout.splitlines()]
        forms = {line["form"]: line for line in lines}
        if result.returncode != 0 or set(forms) != {"scaled16", "delta", "raw"}:
            faults.append(f"matrix {extra} gave {result.returncode} {result.stdout!r} {result.stderr!r}")
        elif forms["raw"]["max_error"] != 0 or any(line["max_error"] > line["bound"] for line in lines):
            faults.append(f"matrix {extra} lies beyond its bounds: {result.stdout!r}")
    result = subprocess.run([str(PROBE), "spectrum", "matrix", "--random", "0x5"], capture_output=True, text=True)
    if result.returncode != 1 or not result.stderr:
        faults.append(f"an empty matrix was not refused: {result.returncode} {result.stderr!r}")
    return faults


def spectrum_record(kind, own_data):
    payload = struct.pack("<BBBHhhhffff?", 0, 31, 1, 0, -1, -1, -1, 300, 300, 1800, 1200, False)
    payload += struct.pack("<I", 0) + struct.pack("<I", len(own_data)) + own_data
    length = struct.pack("<B", len(payload)) if len(payload) < 256 else struct.pack("<BI", 0, len(payload))
    return struct.pack("<B", kind) + length + payload


def page_with(*records):
    page_format = struct.pack("<hhhhhhffhhhhh", -1, -1, 2480, 3508, 2480, 3508, 1.0, 1.0, 150, 150, 150, 150, 1)
    picture = struct.pack("<Bhhh", 0x3F, 300, 0, len(records)) + b"".join(records)
    picture += struct.pack("<hHhhI", 0, 0, 0, 0, 0)
    return struct.pack("<BB", 0, 0) + struct.pack("<I", len(page_format)) + page_format + \
        struct.pack("<I", len(picture)) + picture


def convert(source, target):
    return subprocess.run([str(PROBE), "convert", str(source), str(target)], capture_output=True, text=True,
                          timeout=120)


def document_faults(folder):
    faults = []
    own = bytes(range(256)) * 3  # longer than a one-byte record length
    original = document(page_with(spectrum_record(212, own), spectrum_record(220, b"\x04\x00\x00\x00")))
    (folder / "spectra.vt2").write_bytes(original)
    result = convert(folder / "spectra.vt2", folder / "again.vt2")
    if result.returncode != 0:
        return [f"a document with spectra did not open: {result.stderr.strip()}"]
    if (folder / "again.vt2").read_bytes() != original:
        faults.append("a document with spectra changed on its way through the program")
    for export in ("spectra.pdf", "spectra.png"):
        result = convert(folder / "spectra.vt2", folder / export)
        if result.returncode != 0 or (folder / export).stat().st_size == 0:
            faults.append(f"the export to {export} failed: {result.stderr.strip()}")
    if shutil.which("qpdf") and (folder / "spectra.pdf").exists():
        check = subprocess.run(["qpdf", "--check", str(folder / "spectra.pdf")], capture_output=True, text=True)
        if check.returncode != 0:
            faults.append(f"qpdf refuses the export: {check.stdout[-200:]}")
    return faults


def main():
    with tempfile.TemporaryDirectory() as folder:
        faults = ruler_faults() + matrix_faults() + document_faults(Path(folder))
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
