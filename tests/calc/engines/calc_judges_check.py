"""`probe properties` and `probe optimize3d` against RDKit and Open Babel. On 100 drug-like ligands logP from
our SD text equals RDKit's Crippen logP on the original file within 0.01 and correlates with Open Babel's
(r of at least 0.8). Tautomers: 2-hydroxypyridine, acetylacetone and guanine give at least two forms, ethanol
one. 3D: the standard InChI is kept, stereo included, and two runs give the same bytes but for each record's
time stamp. Every bond lies within 0.05 Å of the same structure embedded apart from ours and minimised by Open
Babel's MMFF94, and Open Babel's MMFF94 started from our shape moves no bond by more than 0.005 Å: the shape is
at that minimum, which an embedding left unminimised (bonds off by some 0.05 Å) is not. Bonds are matched by
their atoms, never by their place in a file. A missing judge skips its part."""

import json
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

LIGANDS = pathlib.Path("/usr/share/RDKit/Projects/DbCLI/testData/bzr.sdf")
SAMPLE = 100
LOGP_TOLERANCE = 0.01
REQUIRED_CORRELATION = 0.8
BOND_TOLERANCE = 0.05
AT_MINIMUM_TOLERANCE = 0.005
INDEPENDENT_SEED = 7
# Open Babel's threads spin against each other on a busy machine, a minimisation then taking minutes.
OPEN_BABEL_ENV = {**os.environ, "OMP_NUM_THREADS": "1"}
TAUTOMERS = {"2-hydroxypyridine": ("Oc1ccccn1", 2), "acetylacetone": ("CC(=O)CC(C)=O", 2),
             "guanine": ("Nc1nc2[nH]cnc2c(=O)[nH]1", 2), "ethanol": ("CCO", 1)}
SHAPES = ["C[C@H](N)C(=O)O", "C/C=C/C(=O)O", "CC(=O)Oc1ccccc1C(=O)O", "O[C@@H]1CCCC[C@H]1N", "c1ccc2ccccc2c1"]

passed = failed = skipped = 0


def outcome(ok, what):
    global passed, failed
    print(("ok   " if ok else "FAIL ") + what)
    if ok:
        passed += 1
    else:
        failed += 1


def probe(*args):
    program = pathlib.Path(os.environ.get("VENTROLO_BIN", "../build/release/bin")) / "probe"
    return subprocess.run([str(program), *map(str, args)], capture_output=True, text=True)


def write_sd(path, molecules):
    from rdkit import Chem
    writer = Chem.SDWriter(str(path))
    for name, molecule in molecules:
        molecule.SetProp("_Name", name)
        writer.write(molecule)
    writer.close()


def from_smiles(smiles):
    from rdkit import Chem
    from rdkit.Chem import AllChem
    molecule = Chem.MolFromSmiles(smiles)
    AllChem.Compute2DCoords(molecule)
    return molecule


def correlation(xs, ys):
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    return sxy / math.sqrt(sum((x - mx) ** 2 for x in xs) * sum((y - my) ** 2 for y in ys))


def check_logp(folder):
    global skipped
    from rdkit import Chem
    from rdkit.Chem import Crippen
    if not LIGANDS.exists():
        print("skip the ligand file of rdkit-data is not installed")
        skipped += 1
        return
    ligands = [m for m in Chem.SDMolSupplier(str(LIGANDS)) if m is not None][:SAMPLE]
    original = folder / "ligands.sdf"
    write_sd(original, [(f"ligand {i + 1}", m) for i, m in enumerate(ligands)])
    ours = [json.loads(line) for line in probe("properties", original).stdout.splitlines()]
    values = {line["record"]: line.get("logp") for line in ours}
    reference = [Crippen.MolLogP(m) for m in Chem.SDMolSupplier(str(original))]
    off = [i + 1 for i, r in enumerate(reference) if values.get(i + 1) is None or abs(values[i + 1] - r) > LOGP_TOLERANCE]
    outcome(len(reference) == SAMPLE and not off, f"logP equals RDKit's Crippen on {SAMPLE} ligands (off: {off[:5]})")
    if not shutil.which("obabel"):
        print("skip Open Babel is not installed")
        skipped += 1
        return
    babel = subprocess.run(["obabel", str(original), "-otxt", "--append", "logP"], capture_output=True, text=True,
                           env=OPEN_BABEL_ENV)
    theirs = [float(line.split()[-1]) for line in babel.stdout.splitlines() if line.strip()]
    pairs = [(values[i + 1], t) for i, t in enumerate(theirs) if values.get(i + 1) is not None]
    r = correlation(*zip(*pairs)) if len(pairs) > 2 else 0
    outcome(len(pairs) == SAMPLE and r >= REQUIRED_CORRELATION, f"logP correlates with Open Babel's: r = {r:.3f}")


def check_tautomers(folder):
    path = folder / "tautomers.sdf"
    write_sd(path, [(name, from_smiles(smiles)) for name, (smiles, _) in TAUTOMERS.items()])
    lines = [json.loads(line) for line in probe("properties", path).stdout.splitlines()]
    for line, (name, (_, least)) in zip(lines, TAUTOMERS.items()):
        forms = line.get("tautomers", 0)
        ok = forms >= least if least > 1 else forms == 1
        outcome(ok, f"{name}: {forms} tautomeric forms")


def bond_lengths(molecule):
    """Bond lengths keyed by the atom numbers of their ends."""
    conformer = molecule.GetConformer()
    return {tuple(sorted((b.GetBeginAtomIdx(), b.GetEndAtomIdx()))):
            (conformer.GetAtomPosition(b.GetBeginAtomIdx()) - conformer.GetAtomPosition(b.GetEndAtomIdx())).Length()
            for b in molecule.GetBonds()}


def worst_bond_gap(ours, theirs):
    """The largest difference of a bond's length, or None when the two do not hold the same bonds."""
    if theirs is None or ours.GetNumAtoms() != theirs.GetNumAtoms():
        return None
    a, b = bond_lengths(ours), bond_lengths(theirs)
    return max(abs(a[k] - b[k]) for k in a) if a.keys() == b.keys() else None


def unminimised(molecule):
    """The same atoms in another embedding, left as the embedder made it, for Open Babel to minimise."""
    from rdkit import Chem
    from rdkit.Chem import AllChem
    other = Chem.Mol(molecule)
    other.RemoveAllConformers()
    AllChem.EmbedMolecule(other, randomSeed=INDEPENDENT_SEED)
    return other


def mmff94(path):
    from rdkit import Chem
    run = subprocess.run(["obminimize", "-ff", "MMFF94", "-n", "2000", "-c", "1e-8", "-osdf", str(path)],
                         capture_output=True, text=True, env=OPEN_BABEL_ENV)
    return Chem.MolFromMolBlock(run.stdout, removeHs=False) if run.returncode == 0 else None


def inchis(path):
    return subprocess.run(["obabel", str(path), "-oinchi"], capture_output=True, text=True,
                          env=OPEN_BABEL_ENV).stdout.split()


def unstamped(path):
    """The SD text without the program line of each record, which holds the minute it was written."""
    records = path.read_text().split("$$$$\n")
    return [record.split("\n")[:1] + record.split("\n")[2:] for record in records]


def check_shapes(folder):
    global skipped
    from rdkit import Chem
    source = folder / "shapes.sdf"
    write_sd(source, [(smiles, from_smiles(smiles)) for smiles in SHAPES])
    first, second = folder / "first.sdf", folder / "second.sdf"
    runs = [probe("optimize3d", source, first), probe("optimize3d", source, second)]
    failures = [f"exit {run.returncode}: {run.stderr.strip()[-400:]}" for run in runs if run.returncode != 0]
    outcome(not failures, "probe optimize3d runs" + "".join(f"\n     {failure}" for failure in failures))
    outcome(unstamped(first) == unstamped(second), "two runs give the same bytes, the time stamp apart")
    shaped = [m for m in Chem.SDMolSupplier(str(first), removeHs=False)]
    if not shutil.which("obminimize") or not shutil.which("obabel"):
        print("skip Open Babel is not installed")
        skipped += 1
        return
    for smiles, before, after in zip(SHAPES, inchis(source), inchis(first)):
        outcome(before == after, f"{smiles}: standard InChI kept in 3D ({after})")
    for index, molecule in enumerate(shaped):
        single, built = folder / f"shape{index}.sdf", folder / f"built{index}.sdf"
        write_sd(single, [(SHAPES[index], molecule)])
        write_sd(built, [(SHAPES[index], unminimised(molecule))])
        for start, tolerance, what in ((built, BOND_TOLERANCE, "Open Babel's MMFF94 from an embedding of its own"),
                                       (single, AT_MINIMUM_TOLERANCE, "Open Babel's MMFF94 started from ours")):
            worst = worst_bond_gap(molecule, mmff94(start))
            shown = "no comparable answer" if worst is None else f"{worst:.4f} Å"
            outcome(worst is not None and worst <= tolerance,
                    f"{SHAPES[index]}: bonds within {tolerance} Å of {what} ({shown})")


def main():
    try:
        import rdkit  # noqa: F401
    except ImportError:
        print("RDKit is not installed; skipping")
        print("0 passed, 0 failed, 1 skipped")
        return 0
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        check_logp(folder)
        check_tautomers(folder)
        check_shapes(folder)
    print(f"{passed} passed, {failed} failed, {skipped} skipped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
