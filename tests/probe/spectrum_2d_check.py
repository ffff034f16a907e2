#!/usr/bin/env python3
"""Holds the 2D spectrum object and the JCAMP-DX import of 2D NMR spectra against the program: a document made
by probe spectrum make2d, upright and transposed, describes as kind 220 with its map, schemes and projections,
saves and reopens the same and renders to a PNG; a 2D NMR file in NTUPLES written here imports through the
program's filters as a 2D spectrum of every row and column with its axes; a damaged one says what is wrong."""

import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

PROBE = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"


def run(*args):
    return subprocess.run([str(PROBE), *map(str, args)], capture_output=True, text=True, timeout=300)


def describe(path):
    result = run("spectrum", "describe", path)
    if result.returncode != 0:
        return None, result.stderr.strip()
    lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    spectra = [line for line in lines if line.get("kind") == 220]
    return (spectra[0] if spectra else None), result.stdout


def jcamp_2d(rows, columns):
    text = ["##TITLE= check HSQC", "##JCAMP-DX= 6.0", "##DATA TYPE= nD NMR SPECTRUM", "##NUM DIM= 2",
            "##NTUPLES= nD NMR SPECTRUM", "##VAR_NAME= FREQUENCY1, FREQUENCY2, SPECTRUM", "##SYMBOL= F1, F2, Y",
            f"##VAR_DIM= {rows}, {columns}, {columns}", "##UNITS= PPM, PPM, ARBITRARY UNITS",
            "##FACTOR= 1, 1, 1", "##FIRST= 150, 10, 0", "##LAST= 0, 0, 0"]
    for r in range(rows):
        text += [f"##PAGE= F1={150 - 150 * r / (rows - 1)}", f"##NPOINTS= {columns}",
                 "##DATA TABLE= (F2++(Y..Y)), PROFILE"]
        for c in range(0, columns, 10):
            values = " ".join(str((r * 7 + k * 3) % 50) for k in range(c, min(columns, c + 10)))
            text.append(f"{10 - 10 * c / (columns - 1)} {values}")
    text += ["##END NTUPLES= nD NMR SPECTRUM", "##END="]
    return "\n".join(text) + "\n"


def document_faults(folder):
    faults = []
    for extra in ([], ["--transposed"]):
        name = folder / f"map{len(extra)}.vt2"
        result = run("spectrum", "make2d", "--size", "90x60", "--gauss", "60,15", "--peaks", "3", *extra, name)
        if result.returncode != 0:
            return [f"make2d failed: {result.stderr.strip()}"]
        spectrum, text = describe(name)
        if not spectrum:
            faults.append(f"make2d wrote no 2D spectrum: {text}")
            continue
        if spectrum["views"] != [{"columns": 60 if extra else 90, "rows": 90 if extra else 60, "max": 214748364}]:
            faults.append(f"the map holds {spectrum['views']}")
        if spectrum["top_projection"] < 2 or spectrum["left_projection"] < 2 or spectrum["schemes"] != 10:
            faults.append(f"projections or schemes are missing: {spectrum}")
        again = folder / f"again{len(extra)}.vt2"
        if run("convert", name, again).returncode != 0 or describe(again)[0] != spectrum:
            faults.append("the 2D spectrum changed on its way through a save")
        if run("spectrum", "render", name, folder / "map.png").returncode != 0 or not (folder / "map.png").stat().st_size:
            faults.append("the 2D spectrum did not render")
    return faults


def import_faults(folder):
    faults = []
    (folder / "hsqc.jdx").write_text(jcamp_2d(24, 45))
    result = run("convert", folder / "hsqc.jdx", folder / "hsqc.vt2")
    if result.returncode != 0:
        return [f"the 2D JCAMP-DX file did not import: {result.stderr.strip()}"]
    spectrum, text = describe(folder / "hsqc.vt2")
    if not spectrum or spectrum["views"][0]["columns"] != 45 or spectrum["views"][0]["rows"] != 24:
        faults.append(f"the import gave {text}")
    elif (spectrum["ruler"]["x_from"], spectrum["ruler"]["x_to"], spectrum["ruler"]["y_to"]) != (0, 10, 150):
        faults.append(f"the axes came in as {spectrum['ruler']}")
    damaged = jcamp_2d(4, 12).replace("##FIRST= 150, 10, 0", "##FIRST= 150")
    (folder / "damaged.jdx").write_text(damaged)
    result = run("convert", folder / "damaged.jdx", folder / "damaged.vt2")
    if result.returncode == 0 or "FIRST or LAST" not in result.stderr:
        faults.append(f"a damaged file did not say what is wrong: {result.stderr.strip()}")
    return faults


def main():
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        faults = document_faults(folder) + import_faults(folder)
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
