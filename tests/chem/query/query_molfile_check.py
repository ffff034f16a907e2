"""Query molfiles (atom lists and NOT lists, A and Q atoms, the no-hydrogen field, query bond types and ring or
chain topology) read by `probe match` and by RDKit from the same files: the hit lists on the NCI layout set
must be equal on the structures whose aromatic atoms both models count alike. Each pattern is then written out
again by `probe query`, in the molfile's query terms and in the program's data items, and the rewritten
pattern must find the same structures: by RDKit's reading of the molfile form and by ours of both."""

import json
import pathlib
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

import stereo_corpus

RDLogger.DisableLog("rdApp.*")

# Bond types of the V2000 bond block.
SINGLE, DOUBLE, TRIPLE, SINGLE_OR_DOUBLE, ANY = 1, 2, 3, 5, 8
# Bond topologies.
RING, CHAIN = 1, 2


def molfile(atoms, bonds, lists=()):
    """A V2000 molfile. atoms: (symbol, hydrogen count field: 1 none, n + 1 at least n); bonds: (first, second, type, topology); lists:
    (atom, NOT flag, symbols) as "M  ALS" lines."""
    lines = ["", "  query", "", f"{len(atoms):3d}{len(bonds):3d}  0  0  0  0  0  0  0  0999 V2000"]
    for k, (symbol, hydrogens) in enumerate(atoms):
        lines.append(f"{1.5 * k:10.4f}{0.0:10.4f}{0.0:10.4f} {symbol:<3} 0  0  0{hydrogens:3d}  0  0  0  0  0  0  0  0")
    for first, second, kind, topology in bonds:
        lines.append(f"{first:3d}{second:3d}{kind:3d}  0  0{topology:3d}  0")
    for atom, negated, symbols in lists:
        entries = "".join(f"{symbol:<4}" for symbol in symbols)
        lines.append(f"M  ALS {atom:3d}{len(symbols):3d} {'T' if negated else 'F'} {entries}")
    lines.append("M  END")
    return "\n".join(lines) + "\n"


PATTERNS = {
    "carboxyl on C, N or O": molfile([("L", 0), ("C", 0), ("O", 0), ("O", 0)],
                                     [(1, 2, SINGLE, 0), (2, 3, DOUBLE, 0), (2, 4, SINGLE, 0)],
                                     [(1, False, ["C", "N", "O"])]),
    "carbonyl on none of C, N, O, H": molfile([("L", 0), ("C", 0), ("O", 0)],
                                              [(1, 2, SINGLE, 0), (2, 3, DOUBLE, 0)],
                                              [(1, True, ["C", "N", "O", "H"])]),
    "heteroatom on a carbonyl": molfile([("Q", 0), ("C", 0), ("O", 0)], [(1, 2, SINGLE, 0), (2, 3, DOUBLE, 0)]),
    "any atom between two nitrogens": molfile([("N", 0), ("A", 0), ("N", 0)], [(1, 2, SINGLE, 0), (2, 3, SINGLE, 0)]),
    "nitrogen without hydrogen on carbon": molfile([("C", 0), ("N", 1)], [(1, 2, SINGLE, 0)]),
    "carbon of at least two hydrogens on a carbonyl": molfile([("C", 3), ("C", 0), ("O", 0)],
                                                              [(1, 2, SINGLE, 0), (2, 3, DOUBLE, 0)]),
    "nitrogen of at least one hydrogen on carbon": molfile([("N", 2), ("C", 0)], [(1, 2, SINGLE, 0)]),
    "oxygen without hydrogen, any bond": molfile([("C", 0), ("O", 1)], [(1, 2, ANY, 0)]),
    "single or double C-C-O": molfile([("C", 0), ("C", 0), ("O", 0)],
                                      [(1, 2, SINGLE_OR_DOUBLE, 0), (2, 3, SINGLE_OR_DOUBLE, 0)]),
    "any ring bond N to C": molfile([("N", 0), ("C", 0)], [(1, 2, ANY, RING)]),
    "any chain bond N to C": molfile([("N", 0), ("C", 0)], [(1, 2, ANY, CHAIN)]),
    "any atom or hydrogen on a nitrile carbon": molfile([("AH", 0), ("C", 0), ("N", 0)],
                                                        [(1, 2, SINGLE, 0), (2, 3, TRIPLE, 0)]),
    "halogen list on any chain bond": molfile([("C", 0), ("L", 0)], [(1, 2, ANY, CHAIN)],
                                              [(2, False, ["F", "Cl", "Br", "I"])]),
}


def probe(*args):
    return subprocess.run([str(stereo_corpus.probe_path()), *map(str, args)], capture_output=True, text=True,
                          check=True).stdout


def our_hits(pattern_path, targets_path, agreeing):
    return {int(line) for line in probe("match", pattern_path, targets_path).split()} & agreeing


def rdkit_hits(pattern_path, targets, agreeing):
    pattern = Chem.MolFromMolFile(str(pattern_path))
    if pattern is None:
        return None
    return {k for k in agreeing if targets[k - 1].HasSubstructMatch(pattern)}


def main():
    targets_path = stereo_corpus.nci_layout()
    targets = list(Chem.SDMolSupplier(str(targets_path)))
    described = subprocess.run([str(stereo_corpus.probe_path()), "describe", str(targets_path)], capture_output=True,
                               text=True, check=True).stdout.splitlines()
    ours_aromatic = [json.loads(line).get("aromatic_atoms") for line in described]
    agreeing = {k + 1 for k, mol in enumerate(targets)
                if mol is not None and ours_aromatic[k] == sum(a.GetIsAromatic() for a in mol.GetAtoms())}
    same = 0
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        for title, text in PATTERNS.items():
            pattern_path = folder / "pattern.mol"
            pattern_path.write_text(text)
            expected = rdkit_hits(pattern_path, targets, agreeing)
            if expected is None:
                print(f"{title}: RDKit does not read the pattern")
                continue
            molfile_form, item_form = folder / "molfile_form.sdf", folder / "item_form.sdf"
            probe("query", "--molfile", pattern_path, molfile_form)
            probe("query", "--data-items", pattern_path, item_form)
            results = {"read": our_hits(pattern_path, targets_path, agreeing),
                       "molfile form written, read by RDKit": rdkit_hits(molfile_form, targets, agreeing),
                       "molfile form written, read by us": our_hits(molfile_form, targets_path, agreeing),
                       "data items written, read by us": our_hits(item_form, targets_path, agreeing)}
            wrong = {way: found for way, found in results.items() if found != expected}
            if not wrong:
                same += 1
                print(f"{title}: {len(expected)} hits, as RDKit, and the same after both rewrites")
                continue
            for way, found in wrong.items():
                if found is None:
                    print(f"{title}, {way}: not read")
                    continue
                print(f"{title}, {way}: {len(found)} hits, RDKit {len(expected)}; "
                      f"only ours {sorted(found - expected)[:6]}, only RDKit's {sorted(expected - found)[:6]}")
    print(f"{len(PATTERNS)} query patterns, {same} with the same hits as RDKit")
    return same == len(PATTERNS)


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
