"""Holds the document manager against independent tools: a store document opened and saved again dumps the
same; a converter program reads a file whose name holds quotes, blanks and a placeholder; a converter that
writes nothing is a read error; the molecules of a store document come out as molfiles that RDKit reads with
the formulas they hold, and a molfile through a store document comes back as the same compound."""

import json
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from filter_check import BIN, check_all, run  # noqa: E402

RDKIT = "/usr/bin/python3"
FORMULAS = """
import sys
from rdkit import Chem
from rdkit.Chem.rdMolDescriptors import CalcMolFormula
for mol in Chem.SDMolSupplier(sys.argv[1]):
    print(CalcMolFormula(mol) if mol else "unreadable")
"""
ETHYL_ACETATE = """ethyl acetate

  6  5  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    2.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    3.8971    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    5.1962    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
  2  4  1  0
  4  5  1  0
  5  6  1  0
M  END
"""


def docman(*args):
    """The codes that probe prints; a failed open or save must also exit 1 with its message."""
    done = run(BIN / "probe", "docman", "open", *args)
    if not done.stdout.strip():
        return {"failed": done.stderr.strip()}
    answer = json.loads(done.stdout)
    succeeded = answer.get("open") == 0 and answer.get("save", 0) == 0
    if done.returncode != (0 if succeeded else 1) or (not succeeded and not done.stderr.strip()):
        answer["exit"] = done.returncode
    return answer


def formulas(path):
    done = subprocess.run([RDKIT, "-c", FORMULAS, str(path)], capture_output=True, text=True)
    return done.stdout.split() if done.returncode == 0 else [done.stderr.strip()]


def check(folder, faults):
    made = folder / "sample.lmd"
    done = run(BIN / "probe", "lmdoc", "make", "--seed", "4", made)
    if done.returncode != 0:
        faults.append(f"make: {done.stderr.strip()}")
        return
    saved = folder / "saved.lmd"
    answer = docman(made, "--save", saved)
    if answer != {"open": 0, "filter": "Spectroscopy Document", "save": 0}:
        faults.append(f"open and save: {answer}")
    dumps = [run(BIN / "probe", "lmdoc", "dump", path).stdout for path in (made, saved)]
    if not dumps[0] or dumps[0] != dumps[1]:
        faults.append("the saved document dumps differently from the one opened")

    awkward = folder / 'it\'s a "%o" b.x'
    awkward.write_bytes(made.read_bytes())
    answer = docman("--exe-filter", "Copy|/bin/cp|%i %o|*.x|Spectroscopy Document", awkward, "--save", folder / "c.lmd")
    if answer != {"open": 0, "filter": "~Copy", "save": 0}:
        faults.append(f"a converter on an awkward name: {answer}")
    if sorted(p.name for p in folder.iterdir()) != sorted(["c.lmd", awkward.name, made.name, saved.name]):
        faults.append(f"files beside the input: {sorted(p.name for p in folder.iterdir())}")
    plain = folder / "plain.x"
    plain.write_text("no store document")
    answer = docman("--exe-filter", "Nothing|/bin/true|%i %o|*.x|Spectroscopy Document", plain)
    if answer.get("open") != 2 or "wrote no file" not in answer.get("message", ""):
        faults.append(f"a converter without output: {answer}")
    answer = docman("--exe-filter", "Relative|cp|%i %o|*.x|Spectroscopy Document", plain)
    if answer.get("open") != 2 or "full path" not in answer.get("message", ""):
        faults.append(f"a converter without a full path: {answer}")

    structures = folder / "structures.sdf"
    done = run(BIN / "probe", "convert", made, structures)
    if done.returncode != 0:
        faults.append(f"convert to SD: {done.stderr.strip()}")
    # The page's structures come out as one molfile; the sample's three alcohols keep no hydrogens.
    elif formulas(structures) != ["C6O3"]:
        faults.append(f"the molecules of the document: {formulas(structures)}")
    molfile = folder / "ester.mol"
    molfile.write_text(ETHYL_ACETATE)
    through = folder / "ester.lmd"
    back = folder / "back.sdf"
    done = run(BIN / "probe", "convert", molfile, through, through, back)
    if done.returncode != 0:
        faults.append(f"a molfile through a store document: {done.stderr.strip()}")
    elif formulas(back) != ["C4H8O2"]:
        faults.append(f"a molfile through a store document: {formulas(back)}")


if __name__ == "__main__":
    check_all(check)
    print("document manager check: documents, converters and molecules as other tools read them")
