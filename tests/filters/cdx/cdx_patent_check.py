#!/usr/bin/env python3
"""Holds the CDX reader against Open Babel on drawings that another program wrote for patents: every file
of a sample folder must open with structures whose heavy atoms, as RDKit reads them from our molfile export,
are those Open Babel finds in the file, or those of the table below where the drawing shows Open Babel wrong.

The folder is $VENTROLO_CDX_PATENTS, else the shared samples' "cdx" folder beside the checkout; without one
the check passes with nothing to compare. Open Babel's heavy atoms come from the folder's
openbabel_heavy_atoms.json when it names the file, else from `obabel FILE -osmi` (structures only: a
reaction line is left out, as the JSON was made).

The whole compound is held too: every structure that Open Babel reads whole from a file (one that RDKit
sanitises and that holds no unknown atom) must be among ours, hydrogens, charges, radicals, isotopes and stereo
included, unless the table of whole-compound differences gives the file with the reason the drawing shows."""

import json
import os
from collections import Counter
from pathlib import Path

from rdkit import Chem, RDLogger

from cdx_check import sample_folder
from filter_check import BIN, check_all, run

RDLogger.DisableLog("rdApp.*")


def patent_folder():
    if "VENTROLO_CDX_PATENTS" in os.environ:
        return Path(os.environ["VENTROLO_CDX_PATENTS"])
    return sample_folder() / "cdx"


NICKNAMES = ("Open Babel leaves the nicknames that the file stores with their expansion as dummy atoms; "
             "the drawing's {} are real atoms")

# Files whose drawing shows Open Babel wrong: the heavy atoms the drawing holds, and why they differ.
# Labels that stay labels (R4, Gln, Ado, MeO between two atoms, TiCl3 without an expansion) count for neither
# side; F3C left of its bond is the trifluoromethyl group it shows.
OPEN_BABEL_WRONG = {
    "US08173765-20120508-C00041.cdx": ({"C": 232, "O": 24}, NICKNAMES.format("C8H16, C9H18, C7H14 and C6H13 chains")),
    "US08580402-20131112-C00092.cdx": ({"C": 32, "N": 3, "Os": 1, "P": 2}, NICKNAMES.format("Os(PPhMe2)2")),
    "US08981023-20150317-C00024.cdx": (
        {"C": 137, "Cl": 9, "F": 5, "Fe": 2, "N": 5, "O": 6, "S": 3, "Ti": 2},
        NICKNAMES.format("TiCl3, FeCl and FeCl2 fragments") +
        "; the plain labels TiCl3 and MeO (O between a ring and titanium) stay labels on our side, and Open "
        "Babel reads MeO as a lone methyl"),
    "US09176128-20151103-C00054.cdx": (
        {"C": 49, "N": 17, "O": 9},
        NICKNAMES.format("eight Lys, two stored with their expansion and six bare copies of them, one at the "
                         "C-terminus with its carboxyl")),
    "US09293712-20160322-C00153.cdx": ({"C": 25, "F": 3, "N": 3, "Os": 1, "P": 2}, NICKNAMES.format("Os(PPhMe2)2")),
    "US09586939-20170307-C00095.cdx": (
        {"Br": 1, "C": 50, "Cl": 3, "F": 2, "N": 10, "O": 4},
        "Open Babel drops the stacked HN label and the NH.HCl fragment; both nitrogens and the salt's chlorine "
        "are drawn"),
    "US09943606-20180417-C00004.cdx": (
        {"C": 185, "N": 64, "O": 56, "S": 9},
        NICKNAMES.format("Lys, Cys and His residues") + ", the six C-terminal Lys with their carboxyl" +
        "; DOX, which the file spells out as deuterium, oxygen and a variable, and SAHA, spelled out as a sulfur "
        "with a chain of variables, stay labels"),
    "US09994597-20180612-C00015.cdx": ({"C": 113, "F": 135, "N": 25, "O": 34, "Si": 16, "Ti": 3, "Zn": 4},
                                       NICKNAMES.format("metal and fluoroalkyl fragments")),
    "US11149044-20211019-C00006.cdx": (
        {"C": 12, "N": 2, "O": 7, "P": 2},
        "Open Babel makes the protonated amine, drawn as N with an H+ beside it, and the phosphate's oxide, "
        "labelled -O left of its bond, dummy atoms"),
    "US20060063898A1-20060323-C00105.cdx": ({"Br": 1, "C": 169, "Cl": 3, "Cr": 2, "N": 10, "O": 12, "V": 3},
                                            NICKNAMES.format("VO, CrCl and VCl metal centres")),
    "US20100063229A1-20100311-C00031.cdx": ({"C": 11, "Cl": 2, "N": 2, "O": 1, "Zr": 1},
                                            NICKNAMES.format("Cl2Zr centre")),
    "US20150102321A1-20150416-C00153.cdx": ({"C": 25, "F": 3, "N": 3, "Os": 1, "P": 2},
                                            NICKNAMES.format("Os(PPhMe2)2")),
    "issue_1683.cdx": ({"C": 18}, "Open Babel puts benzene and cyclopropylbenzene into a reaction line and "
                                  "counts only the cyclopropane; the page draws all three"),
    "test.cdx": ({"C": 37, "N": 6, "O": 6},
                 "Open Babel reads six lone atoms; the page draws one cyclic depsipeptide"),
}
# The boronic peptide drawings (Gln and (Aax)m labels, Lys stored with its expansion, B with no hydrogens).
for name in ("US12128110-20241029-C00013", "US12128110-20241029-C00015", "US12128110-20241029-C00027",
             "US20210128743A1-20210506-C00013", "US20210128743A1-20210506-C00019",
             "US20210128743A1-20210506-C00023", "US20210128743A1-20210506-C00025",
             "US20240350656A1-20241024-C00018", "US20240350656A1-20241024-C00024",
             "US20240350656A1-20241024-C00025", "US20240350656A1-20241024-C00027",
             "US20250161479A1-20250522-C00019"):
    OPEN_BABEL_WRONG[name + ".cdx"] = ({"B": 1, "C": 8, "N": 2, "O": 1}, NICKNAMES.format("Lys residue"))


# Files whose drawing shows a structure that Open Babel reads whole as some other compound, and why.
WHOLE_COMPOUND_DIFFERS = {
    "test.cdx": OPEN_BABEL_WRONG["test.cdx"][1],
}


def whole_compounds(mols):
    """The canonical SMILES of every structure of the molecules that RDKit sanitises and that holds no unknown
    atom, each counted; stereo comes from the molfile's wedges and coordinates."""
    counts = Counter()
    for mol in mols:
        if mol is None:
            continue
        for part in Chem.GetMolFrags(mol, asMols=True, sanitizeFrags=False):
            if any(a.GetAtomicNum() == 0 for a in part.GetAtoms()):
                continue
            try:
                Chem.SanitizeMol(part)
            except Exception:
                continue
            if part.GetNumConformers():
                Chem.AssignChiralTypesFromBondDirs(part)
            Chem.AssignStereochemistry(part, cleanIt=True, force=True)
            counts[Chem.MolToSmiles(part)] += 1
    return counts


def babel_whole_compounds(path):
    done = run("obabel", path, "-osmi")
    smiles = [part for line in done.stdout.splitlines() if line.strip()
              for part in line.split()[0].replace(">", ".").split(".") if part]
    return whole_compounds(Chem.MolFromSmiles(s, sanitize=False) for s in smiles)


def heavy_atoms(mols):
    counts = Counter()
    for mol in mols:
        if mol is None:
            counts["unreadable"] += 1
            continue
        counts.update(a.GetSymbol() for a in mol.GetAtoms() if a.GetAtomicNum() > 1)
    return dict(counts)


def babel_heavy_atoms(path, published):
    if path.name in published:
        return published[path.name]
    done = run("obabel", path, "-osmi")
    smiles = [line.split()[0] for line in done.stdout.splitlines() if line.strip()]
    return heavy_atoms(Chem.MolFromSmiles(s, sanitize=False) for s in smiles if ">" not in s)


def our_structures(path, folder):
    """Our heavy atoms and whole compounds of the file, read by RDKit from our molfile export."""
    target = folder / (path.stem + ".mol")
    target.unlink(missing_ok=True)
    done = run(BIN / "probe", "convert", path, target)
    if done.returncode != 0 or not target.exists() or target.stat().st_size == 0:
        return None, None, (done.stdout + done.stderr).strip()[:200]
    mols = list(Chem.SDMolSupplier(str(target), sanitize=False, removeHs=False))
    return heavy_atoms(mols), whole_compounds(mols), ""


def check_patents(folder, faults):
    samples = patent_folder()
    if not samples.is_dir():
        return 0, 0, 0
    table = samples / "openbabel_heavy_atoms.json"
    published = json.loads(table.read_text()) if table.exists() else {}
    files = sorted(samples.glob("*.cdx"))
    agree = 0
    whole = 0
    for path in files:
        ours, our_whole, error = our_structures(path, folder)
        if ours is None:
            faults.append(f"{path.name}: no structure read: {error}")
            continue
        babel_whole = babel_whole_compounds(path)
        missing = babel_whole - our_whole
        whole += sum((our_whole & babel_whole).values())
        if missing and path.name not in WHOLE_COMPOUND_DIFFERS:
            faults.append(f"{path.name}: Open Babel reads {sorted(missing)}, which we do not")
        theirs = babel_heavy_atoms(path, published)
        agree += ours == theirs
        known = OPEN_BABEL_WRONG.get(path.name)
        if ours != theirs and (known is None or ours != known[0]):
            faults.append(f"{path.name}: we read {ours}, Open Babel {theirs}" +
                          (f", the drawing {known[0]}" if known else ""))
    return len(files), agree, whole


def main():
    ((count, agree, whole),) = check_all(check_patents)
    print(f"cdx patents: {count} files, {agree} with the heavy atoms Open Babel reads, the rest as the table of "
          f"its errors; {whole} whole compounds as Open Babel reads them")


if __name__ == "__main__":
    main()
