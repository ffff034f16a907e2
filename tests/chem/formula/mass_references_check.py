"""Holds the committed mass references (mass_references.txt, read by the formula tests) against RDKit.

    python3 mass_references_check.py           compare the committed table with what RDKit computes now
    python3 mass_references_check.py --write   write the table anew

RDKit must come from the system's Python (/usr/bin/python3 on Debian).
"""

import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLE = HERE / "mass_references.txt"
SYSTEM_PYTHON = "/usr/bin/python3"


def reference_lines():
    from rdkit import Chem
    from rdkit.Chem import Descriptors, rdMolDescriptors

    sys.path.insert(0, str(HERE))
    from mass_references import MOLECULES

    lines = ["# ours\tformula\taverage\tmonoisotopic   (computed by RDKit from the drawn-out structure)"]
    for ours, drawn_out in MOLECULES:
        mol = Chem.MolFromSmiles(drawn_out)
        if mol is None:
            raise SystemExit(f"RDKit cannot read {drawn_out}")
        formula = rdMolDescriptors.CalcMolFormula(mol, separateIsotopes=True, abbreviateHIsotopes=False)
        formula = re.sub(r"\[(\d+)([A-Z][a-z]?)\]", r"(\1)\2", formula)
        lines.append(f"{ours}\t{formula}\t{Descriptors.MolWt(mol):.6f}\t{Descriptors.ExactMolWt(mol):.6f}")
    return "\n".join(lines) + "\n"


def main():
    try:
        import rdkit  # noqa: F401
    except ImportError:
        if Path(SYSTEM_PYTHON).exists() and sys.executable != SYSTEM_PYTHON:
            sys.exit(subprocess.call([SYSTEM_PYTHON, __file__, *sys.argv[1:]]))
        print("RDKit is not installed; skipping")
        return
    fresh = reference_lines()
    if "--write" in sys.argv:
        TABLE.write_text(fresh)
        return
    if TABLE.read_text() != fresh:
        sys.exit(f"{TABLE.name} differs from what RDKit computes; run with --write and review the change")
    print(f"{TABLE.name}: {fresh.count(chr(10)) - 1} molecules agree with RDKit")


if __name__ == "__main__":
    main()
