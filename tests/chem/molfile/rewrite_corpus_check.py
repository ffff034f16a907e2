"""The 5,000 NCI structures read, converted to the molecule object, written and read back by RDKit, V2000
and V3000 in and out: the same compound with its charges, isotopes, radicals and wedged stereo."""

import collections
import json
import subprocess
import sys

from rdkit import Chem

import nci_corpus

REQUIRED_SHARE = 0.995


def rewrite(source, target, v3000):
    args = [str(nci_corpus.probe_path()), "rewrite"] + (["--v3000"] if v3000 else []) + [str(source), str(target)]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return {json.loads(line)["record"] for line in out.splitlines()}


def identity(mol):
    """Canonical isomeric SMILES: atoms, bonds, charges, isotopes, radicals and stereo."""
    return None if mol is None else Chem.MolToSmiles(mol, isomericSmiles=True)


def check(read_v3000, write_v3000):
    source = nci_corpus.corpus(read_v3000)
    target = nci_corpus.work_dir() / f"rewritten_{int(read_v3000)}{int(write_v3000)}.sdf"
    refused = rewrite(source, target, write_v3000)
    originals = [identity(mol) for mol in Chem.SDMolSupplier(str(source))]
    kept = [k for k in range(1, len(originals) + 1) if k not in refused]
    written = [identity(mol) for mol in Chem.SDMolSupplier(str(target))]
    assert len(written) == len(kept), f"{len(written)} records written for {len(kept)} read"
    misses = collections.Counter()
    examples = {}
    for k in refused:
        misses["not rewritten"] += 1
    for number, smiles in zip(kept, written):
        original = originals[number - 1]
        if original is None or smiles == original:
            continue
        kind = "not read by RDKit" if smiles is None else "another compound"
        if smiles and Chem.CanonSmiles(smiles, useChiral=0) == Chem.CanonSmiles(original, useChiral=0):
            kind = "stereo differs"
        misses[kind] += 1
        examples.setdefault(kind, (number, original, smiles))
    share = 1 - sum(misses.values()) / len(originals)
    print(f"{'V3000' if read_v3000 else 'V2000'} in, {'V3000' if write_v3000 else 'V2000'} out: "
          f"{share:.2%} of {len(originals)} the same compound")
    for kind, count in misses.most_common():
        print(f"  {count:5d}  {kind}  e.g. {examples.get(kind)}")
    return share >= REQUIRED_SHARE


if __name__ == "__main__":
    results = [check(v3000_in, v3000_out) for v3000_in in (False, True) for v3000_out in (False, True)]
    sys.exit(0 if all(results) else 1)
