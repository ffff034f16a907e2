"""Times molfile to PNG through `probe convert`, all pairs in one run, against RDKit's Cairo drawer writing
the same molecules at the same picture sizes, in the same run. The probe's time includes its start, the
reading of every molfile and the InChI that each PNG carries; RDKit's counts only drawing and writing."""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import time

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem
from rdkit.Chem.Draw import rdMolDraw2D

RDLogger.DisableLog("rdApp.*")
SMILES = pathlib.Path("/usr/share/RDKit/Data/NCI/first_5K.smi")
MOLECULES = 300
REPEATS = 3
RESOLUTION = 150
BIN = pathlib.Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))


def png_size(path):
    width, height = struct.unpack(">II", path.read_bytes()[16:24])
    return width, height


def probe_seconds(pairs):
    """CPU time of one probe run."""
    args = [str(BIN / "probe"), "convert", "--dpi", str(RESOLUTION)] + [str(p) for p in pairs]
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("probe convert failed")
    return usage.ru_utime + usage.ru_stime


def rdkit_seconds(molecules, sizes, folder):
    start = time.process_time()
    for index, (mol, (width, height)) in enumerate(zip(molecules, sizes)):
        drawer = rdMolDraw2D.MolDraw2DCairo(width, height)
        drawer.DrawMolecule(mol)
        drawer.FinishDrawing()
        (folder / f"rdkit_{index}.png").write_bytes(drawer.GetDrawingText())
    return time.process_time() - start


def main():
    molecules = []
    for line in SMILES.read_text().splitlines():
        mol = Chem.MolFromSmiles(line.split()[0]) if line.strip() else None
        if mol is None or mol.GetNumAtoms() < 2:
            continue
        AllChem.Compute2DCoords(mol)
        molecules.append(mol)
        if len(molecules) == MOLECULES:
            break
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        pairs = []
        for index, mol in enumerate(molecules):
            source = folder / f"m{index}.mol"
            source.write_text(Chem.MolToMolBlock(mol))
            pairs += [source, folder / f"m{index}.png"]
        ours, theirs = [], []
        for _ in range(REPEATS):
            ours.append(probe_seconds(pairs))
            sizes = [png_size(folder / f"m{index}.png") for index in range(len(molecules))]
            theirs.append(rdkit_seconds(molecules, sizes, folder))
    ours, theirs = min(ours), min(theirs)
    count = len(molecules)
    print(f"probe convert to PNG: {ours * 1e3 / count:6.2f} ms a molecule ({count} molecules, {ours:.3f} s)")
    print(f"RDKit Cairo drawer:   {theirs * 1e3 / count:6.2f} ms a molecule ({theirs:.3f} s)")
    print(f"speed-up:             {theirs / ours:6.2f} x")
    return 0 if ours <= theirs else 1


if __name__ == "__main__":
    sys.exit(main())
