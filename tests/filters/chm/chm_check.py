#!/usr/bin/env python3
"""Holds the CHM filter against RDKit through `probe convert`: molfiles written by RDKit go to CHM and back
to molfiles that RDKit reads as the same compounds, charges, isotopes and wedged stereo centres included; a
round-tripped drawing renders as a picture; and truncated, damaged and oversized files are refused with the
read error and no crash."""

import struct

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem

from filter_check import BIN, FILTER_MOLECULES, check_all, check_refused, run

RDLogger.DisableLog("rdApp.*")

MOLECULES = {
    **FILTER_MOLECULES,
    "deuterated": "[2H]C([2H])([2H])O",
    "butene": "C/C=C/C",
    "zwitterion": "[NH3+][C@@H](Cc1ccccc1)C([O-])=O",
    "nitro": "C[N+](=O)[O-]",
    "salt": "[Na+].[O-]C(=O)C",
    "sulfoxide": "C[S@@](=O)c1ccccc1",
    "nitrile": "N#CC(Cl)(Br)I",
}


def canonical(path):
    mol = Chem.MolFromMolFile(str(path), removeHs=False)
    if mol is None:
        return None
    mol = Chem.RemoveHs(mol, sanitize=True)
    return Chem.MolToSmiles(mol, isomericSmiles=True)


def without_valences(block):
    """The molfile with the optional valence column of its atom lines cleared: the drawn molecule takes the
    valence of a charged atom from its charge."""
    lines = block.split("\n")
    counts = lines[3]
    atoms = int(counts[0:3])
    for i in range(4, 4 + atoms):
        line = lines[i]
        lines[i] = line[:48] + "  0" + line[51:]
    return "\n".join(lines)


def check_structures(folder, faults):
    for name, smiles in MOLECULES.items():
        mol = Chem.MolFromSmiles(smiles)
        AllChem.Compute2DCoords(mol)
        Chem.WedgeMolBonds(mol, mol.GetConformer())
        source = folder / f"{name}.mol"
        source.write_text(without_valences(Chem.MolToMolBlock(mol)))
        chm = folder / f"{name}.chm"
        back = folder / f"{name}.back.mol"
        done = run(BIN / "probe", "convert", source, chm, chm, back)
        if done.returncode != 0:
            faults.append(f"{name}: convert failed: {done.stderr.strip()}")
            continue
        expected = canonical(source)
        got = canonical(back)
        if got != expected:
            faults.append(f"{name}: RDKit reads {got} after CHM, {expected} before")


def check_picture(folder, faults):
    chm = folder / "zwitterion.chm"
    png = folder / "zwitterion.png"
    if not chm.exists():
        return
    done = run(BIN / "probe", "convert", chm, png)
    data = png.read_bytes() if png.exists() else b""
    if done.returncode != 0 or not data.startswith(b"\x89PNG") or len(data) < 1000:
        faults.append(f"the round-tripped drawing does not render: {done.stderr.strip()[:200]!r}")


def check_damage(folder, faults):
    good_path = folder / "ibuprofen.chm"
    if not good_path.exists():
        return
    good = good_path.read_bytes()
    cases = {
        "truncated": good[: len(good) // 2],
        "signature": b"W" + good[1:],
        "too new": b"Vb" + good[2:],
        "too old": b"VX" + good[2:],
        "huge atom count": b"Va\0\0\0\1\xff\xff" + good[8:],
        "endless runs": good[:40] + b"\x00\x01\x00\x05" * 50000,
        "long block": b"Va\0\0\0\1" + b"\0" * 14 + b"\0\0" + b"\0\0" + b"\xff\xff" * 3 + b"\0" * 126
        + struct.pack(">i", 0x7FFFFFF0) + b"\0" * 14,
        "fillers": b"Va\0\0\0\1" + b"\0" * 14 + b"\xff" * 400000,
    }
    check_refused(folder, cases, ".chm", faults)


def main():
    check_all(check_structures, check_picture, check_damage)
    print(f"chm filter: {len(MOLECULES)} structures read alike through CHM, picture drawn, damage refused")


if __name__ == "__main__":
    main()
