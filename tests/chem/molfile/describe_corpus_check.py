"""Formula and weight of the 5,000 NCI structures, V2000 and V3000, against RDKit wherever RDKit and
Open Babel agree with each other; the rest are named by class."""

import collections
import json
import subprocess
import sys

import nci_corpus

# Element tables differ in the last digit of a few atomic weights (Cl 35.45 or 35.453, S 32.06 or 32.065).
WEIGHT_TOLERANCE = 0.05
REQUIRED_SHARE = 0.995


def describe(path):
    out = subprocess.run([str(nci_corpus.probe_path()), "describe", str(path)], capture_output=True, text=True,
                         check=True).stdout
    return [json.loads(line) for line in out.splitlines()]


def same(a, b):
    return a is not None and b is not None and a[0] == b[0] and abs(a[1] - b[1]) < WEIGHT_TOLERANCE


def classify(ours, reference):
    if "error" in ours:
        return "not read: " + ours["error"][:60]
    if ours["formula"] != reference[0]:
        return "formula differs"
    return "weight differs"


def check(v3000):
    path = nci_corpus.corpus(v3000)
    rdkit = nci_corpus.rdkit_reference(path)
    babel = nci_corpus.openbabel_reference(path)
    ours = describe(path)
    assert len(ours) == len(rdkit), f"{len(ours)} records described, {len(rdkit)} in the file"
    agreed = [k for k in range(len(rdkit)) if same(rdkit[k], babel[k] if k < len(babel) else None)]
    misses = collections.Counter()
    examples = {}
    for k in agreed:
        mine = ours[k]
        if "error" not in mine and same((mine["formula"], mine["weight"]), rdkit[k]):
            continue
        kind = classify(mine, rdkit[k])
        misses[kind] += 1
        examples.setdefault(kind, (k + 1, mine, rdkit[k]))
    share = 1 - sum(misses.values()) / len(agreed)
    form = "V3000" if v3000 else "V2000"
    print(f"{form}: {len(rdkit)} records, {len(agreed)} where RDKit and Open Babel agree, "
          f"{share:.2%} of them agree with RDKit")
    for kind, count in misses.most_common():
        print(f"  {count:5d}  {kind}  e.g. record {examples[kind][0]}: {examples[kind][1]} against {examples[kind][2]}")
    return share >= REQUIRED_SHARE


if __name__ == "__main__":
    results = [check(False), check(True)]
    sys.exit(0 if all(results) else 1)
