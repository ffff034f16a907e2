#!/usr/bin/env python3
"""Holds the two programs of the test driver to one driver: `probe` reads molfiles without loading a window
toolkit, hands every other command (and a chemistry command on a drawing) to `probe_documents` beside it with
the output and exit code that program gives, and says clearly when that program is missing while its own
commands still run."""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ETHANOL = ("ethanol\n\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
           "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "  1  2  1  0\n  2  3  1  0\nM  END\n")
ETHANOL_LINE = ('{"record":1,"formula":"C2H6O","weight":46.069,"exact":46.0419,"rings":0,"ring_atoms":"",'
                '"ring_systems":"","aromatic_atoms":0}\n')
TOOLKIT = ("libQt6Gui", "libQt6Widgets")


def run(program, *args, **options):
    return subprocess.run([str(program), *map(str, args)], capture_output=True, text=True, timeout=120, **options)


def loaded_toolkit(probe, *args):
    """The window toolkit libraries that the dynamic loader opened for the command."""
    result = run(probe, *args, env={**os.environ, "LD_DEBUG": "files"})
    return sorted({name for name in TOOLKIT if f"file={name}" in result.stderr})


def main():
    bin_folder = Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))
    probe, documents = bin_folder / "probe", bin_folder / "probe_documents"
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        (folder / "ethanol.mol").write_text(ETHANOL)
        (folder / "ethanol.txt").write_text(ETHANOL)

        for args in (["describe", folder / "ethanol.mol"], ["stereo", folder / "ethanol.mol"],
                     ["rewrite", folder / "ethanol.mol", folder / "out.sdf"]):
            if loaded := loaded_toolkit(probe, *args):
                faults.append(f"probe {args[0]} on a molfile loaded {', '.join(loaded)}")
        if not loaded_toolkit(probe, "convert", folder / "ethanol.mol", folder / "ethanol.vt2"):
            faults.append("probe convert ran without the document layers")

        # Handed on: the same output and exit code as the program that holds the command, for a command of
        # its own, for the chemistry on a drawing and on a file whose name marks no molfile, and for no command.
        for args in (["convert", folder / "ethanol.mol", folder / "again.vt2"], ["describe", folder / "ethanol.vt2"],
                     ["describe", folder / "ethanol.txt"], ["store", "list", folder / "missing.vt2"], []):
            ours, theirs = run(probe, *args), run(documents, *args)
            if (ours.returncode, ours.stdout, ours.stderr) != (theirs.returncode, theirs.stdout, theirs.stderr):
                faults.append(f"probe {' '.join(map(str, args))} gave exit {ours.returncode} {ours.stdout!r} "
                              f"{ours.stderr!r}, its program exit {theirs.returncode} {theirs.stdout!r} "
                              f"{theirs.stderr!r}")
        if run(probe, "describe", folder / "ethanol.vt2").stdout != ETHANOL_LINE:
            faults.append("describe of the converted document does not give ethanol")

        alone = folder / "alone"
        alone.mkdir()
        shutil.copy2(probe, alone / "probe")
        result = run(alone / "probe", "describe", folder / "ethanol.mol")
        if (result.returncode, result.stdout) != (0, ETHANOL_LINE):
            faults.append(f"describe without the document program gave exit {result.returncode}: {result.stdout!r}")
        result = run(alone / "probe", "convert", folder / "ethanol.mol", folder / "lost.vt2")
        if result.returncode != 1 or "probe_documents" not in result.stderr or "missing" not in result.stderr:
            faults.append(f"convert without the document program gave exit {result.returncode}: {result.stderr!r}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
