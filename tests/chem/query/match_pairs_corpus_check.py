#!/usr/bin/env python3
"""Substructure search on pairs drawn from RDKit's real SD files, against RDKit's HasSubstructMatch: the
patterns are pieces of the files' own molecules (a connected piece of a few atoms grown from a random atom,
aromatic rings taken whole) and some of their small molecules whole; the targets are every record of the
files. `probe match` runs each pattern both as a plain molecule, whose own atom and bond rules decide, and
as a query molecule. The hit lists must equal RDKit's on the targets whose aromatic atoms both models count
alike; patterns whose own aromatic atoms the models count differently are left out and counted. Patterns are
drawn without configurations (no wedges, no double bond drawn as either arrangement), since the search
compares none and a query bond drawn with a mark matches only that mark."""

import json
import pathlib
import random
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

from stereo_corpus import corpus_folder, probe_path, write_in_place

RDLogger.DisableLog("rdApp.*")
RDKIT_DATA = pathlib.Path("/usr/share/RDKit")
SOURCES = ["Projects/DbCLI/testData/pubchem.200.sdf", "Projects/DbCLI/testData/bzr.sdf",
           "Contrib/PBF/testData/egfr.sdf", "Contrib/Fastcluster/testdata/cdk2.sdf",
           "Data/NCI/first_200.props.sdf"]
SEED = 4203
PIECES = 60
WHOLE = 15
SMALLEST_PIECE, LARGEST_PIECE = 3, 9
# Pieces that grow beyond this by taking their aromatic rings whole are left out.
PIECE_LIMIT = 16
WHOLE_LIMIT = 20


def aromatic_count(mol):
    return sum(atom.GetIsAromatic() for atom in mol.GetAtoms())


def ours_aromatic(path):
    done = subprocess.run([str(probe_path()), "describe", str(path)], capture_output=True, text=True, check=True)
    return [json.loads(line).get("aromatic_atoms") for line in done.stdout.splitlines()]


def piece(mol, rng):
    """The SMILES of a connected piece of the molecule, or None."""
    start = rng.randrange(mol.GetNumAtoms())
    size = rng.randint(SMALLEST_PIECE, LARGEST_PIECE)
    atoms = {start}
    frontier = [start]
    while frontier and len(atoms) < size:
        atom = mol.GetAtomWithIdx(frontier.pop(rng.randrange(len(frontier))))
        for neighbour in atom.GetNeighbors():
            if len(atoms) < size and neighbour.GetIdx() not in atoms:
                atoms.add(neighbour.GetIdx())
                frontier.append(neighbour.GetIdx())
    grown = True
    while grown:
        grown = False
        for ring in mol.GetRingInfo().AtomRings():
            if atoms & set(ring) and not set(ring) <= atoms and all(mol.GetAtomWithIdx(i).GetIsAromatic() for i in ring):
                atoms |= set(ring)
                grown = True
    if len(atoms) > PIECE_LIMIT:
        return None
    return Chem.MolFragmentToSmiles(mol, sorted(atoms))


def patterns(targets, rng):
    found = []
    usable = [mol for mol in targets if mol is not None and mol.GetNumAtoms() >= SMALLEST_PIECE]
    while len(found) < PIECES:
        smiles = piece(rng.choice(usable), rng)
        pattern = Chem.MolFromSmiles(smiles) if smiles else None
        if pattern is not None and smiles not in found:
            found.append(smiles)
    small = [mol for mol in usable if mol.GetNumAtoms() <= WHOLE_LIMIT]
    for mol in rng.sample(small, min(WHOLE, len(small))):
        found.append(Chem.MolToSmiles(mol))
    return found


def plain_block(smiles):
    """The molfile of a pattern without configurations: no wedges, and no double bond drawn as either
    arrangement, which RDKit writes for a double bond whose arrangement is not given."""
    drawn = Chem.MolFromSmiles(smiles)
    Chem.RemoveStereochemistry(drawn)
    lines = Chem.MolToMolBlock(drawn).splitlines()
    atoms, bonds = int(lines[3][0:3]), int(lines[3][3:6])
    for k in range(4 + atoms, 4 + atoms + bonds):
        lines[k] = lines[k][:9] + "  0" + lines[k][12:]
    return "\n".join(lines) + "\n"


def joined_targets(path):
    """The source files one after another, as they stand."""
    write_in_place(path, lambda part: part.write_bytes(b"".join(
        (RDKIT_DATA / name).read_bytes().rstrip(b"\n") + b"\n" for name in SOURCES)))


def hits(mode, pattern_path, targets_path):
    args = [str(probe_path()), "match", *(["--plain"] if mode == "plain" else []), str(pattern_path),
            str(targets_path)]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return {int(line) for line in out.split()}


def main():
    if not all((RDKIT_DATA / name).exists() for name in SOURCES):
        print("RDKit's data files are missing; nothing to compare")
        return True
    targets_path = corpus_folder("match") / "rdkit_data.sdf"
    joined_targets(targets_path)
    targets = list(Chem.SDMolSupplier(str(targets_path)))
    theirs_aromatic = [aromatic_count(mol) if mol is not None else None for mol in targets]
    agreeing = {k + 1 for k, count in enumerate(ours_aromatic(targets_path)) if count == theirs_aromatic[k]}
    print(f"{len(agreeing)} of {len(targets)} targets with the same aromatic atoms in both models")
    rng = random.Random(SEED)
    compared = 0
    same = {"plain": 0, "query": 0}
    left_out = 0
    found_hits = 0
    with tempfile.TemporaryDirectory() as name:
        pattern_path = pathlib.Path(name) / "pattern.mol"
        for smiles in patterns(targets, rng):
            pattern_path.write_text(plain_block(smiles))
            pattern = Chem.MolFromMolFile(str(pattern_path))
            if ours_aromatic(pattern_path) != [aromatic_count(pattern)]:
                left_out += 1
                continue
            compared += 1
            expected = {k + 1 for k, mol in enumerate(targets) if mol is not None and mol.HasSubstructMatch(pattern)}
            found_hits += len(expected & agreeing)
            for mode in same:
                found = hits(mode, pattern_path, targets_path)
                ours, theirs = found & agreeing, expected & agreeing
                if ours == theirs:
                    same[mode] += 1
                    continue
                print(f"{mode} {smiles}: {len(ours)} hits, RDKit {len(theirs)}; only ours {sorted(ours - theirs)[:6]}, "
                      f"only RDKit's {sorted(theirs - ours)[:6]}")
    print(f"{compared} patterns on {len(agreeing)} targets, {compared * len(agreeing)} pairs, {found_hits} of them hits "
          f"({left_out} patterns left out, their aromatic atoms counted differently); "
          f"the same hits as RDKit: {same['plain']} as plain molecules, {same['query']} as query molecules")
    return compared > 0 and all(count == compared for count in same.values())


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
