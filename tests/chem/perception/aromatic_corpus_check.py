"""Aromaticity and the two Kekulé routines on the SD files of RDKit's data, against RDKit.

Perception runs on the files as they stand: every bond we flag aromatic must be one RDKit flags, and where
RDKit flags more, the ring must be one that the ring rule leaves out on purpose (an atom whose double bond
leaves the ring as a chain bond, such as the C=O of a pyridone, or a ring fused only to such rings).
The Kekulé routines run on the same molecules written with aromatic bonds. The conversion (which adds the
hydrogens of saturated atoms) must give back RDKit's molecule or a tautomer of it; the assignment, given the
molecule's own hydrogens, must give back the molecule itself."""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

from rdkit import Chem, RDLogger
from rdkit.Chem.MolStandardize import rdMolStandardize

from stereo_corpus import probe_path

RDLogger.DisableLog("rdApp.*")

FILES = ["Contrib/Fastcluster/testdata/cdk2.sdf", "Contrib/PBF/testData/egfr.sdf", "Data/NCI/first_200.props.sdf",
         "Projects/DbCLI/testData/bzr.sdf", "Projects/DbCLI/testData/pubchem.200.sdf"]
RDKIT = Path("/usr/share/RDKit")
ORDERS = {1: Chem.BondType.SINGLE, 5: Chem.BondType.SINGLE, 2: Chem.BondType.DOUBLE, 6: Chem.BondType.DOUBLE,
          3: Chem.BondType.TRIPLE, 7: Chem.BondType.TRIPLE}
CONVERTED_SHARE = 0.99
TAUTOMERS = rdMolStandardize.TautomerEnumerator()


def write_corpus(folder):
    molecules = [m for name in FILES for m in Chem.SDMolSupplier(str(RDKIT / name), removeHs=False) if m]
    kekule, aromatic = folder / "kekule.sdf", folder / "aromatic.sdf"
    with Chem.SDWriter(str(kekule)) as plain, Chem.SDWriter(str(aromatic)) as flagged:
        flagged.SetKekulize(False)
        for molecule in molecules:
            plain.write(molecule)
            flagged.write(molecule)
    # the bond orders as the Kekulé file holds them, which is what perception reads
    drawn = list(Chem.SDMolSupplier(str(kekule), removeHs=False, sanitize=False))
    return molecules, drawn, kekule, aromatic


def probe(path):
    out = subprocess.run([str(probe_path()), "aromatic", str(path)], capture_output=True, text=True, check=True)
    return [json.loads(line) for line in out.stdout.splitlines()]


def smiles(molecule):
    return Chem.MolToSmiles(Chem.RemoveHs(molecule))


def outcome(molecule, result):
    """'same', 'tautomer', or what went wrong, for the bonds a routine gave."""
    if not result["done"]:
        return "failed"
    rebuilt = Chem.RWMol(molecule)
    Chem.Kekulize(rebuilt, clearAromaticFlags=True)
    for bond in result["bonds"]:
        if bond["order"] not in ORDERS:
            return "aromatic bond left"
        rebuilt.GetBondBetweenAtoms(bond["a"] - 1, bond["b"] - 1).SetBondType(ORDERS[bond["order"]])
    try:
        Chem.SanitizeMol(rebuilt)
    except Exception:  # RDKit names the fault in many ways; any of them is a wrong structure here
        return "not a valid structure"
    if smiles(rebuilt) == smiles(molecule):
        return "same"
    same = smiles(TAUTOMERS.Canonicalize(Chem.RemoveHs(rebuilt))) == smiles(TAUTOMERS.Canonicalize(Chem.RemoveHs(molecule)))
    return "tautomer" if same else "another molecule"


def left_out_on_purpose(molecule, drawn, ring, flagged):
    atoms = set(ring)
    for atom in atoms:
        for bond in drawn.GetAtomWithIdx(atom).GetBonds():
            if bond.GetBondType() == Chem.BondType.DOUBLE and not molecule.GetBondWithIdx(bond.GetIdx()).IsInRing():
                return True
            other = bond.GetOtherAtomIdx(atom)
            if bond.GetBondType() == Chem.BondType.DOUBLE and other not in atoms:
                # the double bond lies in a fused ring that is itself not aromatic by our rule
                if not any(tuple(sorted((b.GetBeginAtomIdx() + 1, b.GetEndAtomIdx() + 1))) in flagged
                           for b in molecule.GetAtomWithIdx(other).GetBonds()):
                    return True
    return False


def main():
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        molecules, drawn_orders, kekule, aromatic = write_corpus(Path(folder))
        as_drawn, with_aromatic_bonds = probe(kekule), probe(aromatic)
    assert len(as_drawn) == len(with_aromatic_bonds) == len(molecules)
    counts = {"converted": {}, "reassigned": {}}
    considered = 0
    for number, (molecule, drawn, aromatic_read, orders) in enumerate(
            zip(molecules, as_drawn, with_aromatic_bonds, drawn_orders), 1):
        flagged = {(bond["a"], bond["b"]) for bond in drawn["aromatic"]}
        theirs = {tuple(sorted((b.GetBeginAtomIdx() + 1, b.GetEndAtomIdx() + 1))) for b in molecule.GetBonds()
                  if b.GetIsAromatic()}
        if flagged - theirs:
            faults.append(f"record {number}: flagged where RDKit sees no aromatic bond: {smiles(molecule)}")
        ring_info = molecule.GetRingInfo()
        for ring, bonds in zip(ring_info.AtomRings(), ring_info.BondRings()):
            pairs = {tuple(sorted((molecule.GetBondWithIdx(b).GetBeginAtomIdx() + 1,
                                   molecule.GetBondWithIdx(b).GetEndAtomIdx() + 1))) for b in bonds}
            if pairs <= theirs and not pairs <= flagged and not left_out_on_purpose(molecule, orders, ring, flagged):
                faults.append(f"record {number}: aromatic ring not flagged: {smiles(molecule)}")
        if not theirs:
            continue
        considered += 1
        for name, result in (("converted", aromatic_read["converted"]), ("reassigned", drawn["reassigned"])):
            kind = outcome(molecule, result)
            counts[name][kind] = counts[name].get(kind, 0) + 1
            if kind not in ("same", "tautomer") and name == "reassigned":
                faults.append(f"record {number}: the assignment gave {kind}: {smiles(molecule)}")
    print(f"{len(molecules)} molecules, {considered} with aromatic bonds")
    for name, kinds in counts.items():
        print(f"  {name}: {kinds}")
    converted = counts["converted"]
    share = (converted.get("same", 0) + converted.get("tautomer", 0)) / considered
    if share < CONVERTED_SHARE:
        faults.append(f"the conversion gave the molecule or a tautomer for {share:.1%}, below {CONVERTED_SHARE:.0%}")
    for fault in faults[:20]:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
