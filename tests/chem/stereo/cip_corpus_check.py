"""R/S and E/Z of `probe stereo` against RDKit's CIP labeller on the stereo corpus: carbon centres and
double bonds must agree for at least 99 %. A centre that either side leaves without a letter counts as a
disagreement when the other gives one."""

import collections
import json
import subprocess
import sys

import stereo_corpus

REQUIRED_SHARE = 0.99


def main():
    path, references = stereo_corpus.corpus()
    out = subprocess.run([str(stereo_corpus.probe_path()), "stereo", str(path)], capture_output=True, text=True,
                         check=True).stdout
    ours = [json.loads(line) for line in out.splitlines()]
    assert len(ours) == len(references), f"{len(ours)} records, {len(references)} in the file"
    compared = agreed = 0
    misses = collections.Counter()
    examples = {}
    for number, (mine, reference) in enumerate(zip(ours, references), 1):
        letters = mine.get("stereo", {})
        expected = reference["labels"]
        for atom in set(letters) | set(expected):
            theirs, given = expected.get(atom), letters.get(atom)
            double_bond = theirs in ("E", "Z") or given in ("E", "Z")
            if not double_bond and reference["symbols"][atom] != "C":
                continue
            compared += 1
            if theirs == given:
                agreed += 1
                continue
            kind = f"{theirs} given as {given}"
            misses[kind] += 1
            examples.setdefault(kind, (number, atom, reference["smiles"]))
    share = agreed / compared
    print(f"{len(references)} records, {compared} carbon centres and double-bond ends, {share:.2%} agree")
    for kind, count in misses.most_common():
        print(f"  {count:5d}  {kind}  e.g. record {examples[kind][0]} atom {examples[kind][1]}: {examples[kind][2]}")
    return share >= REQUIRED_SHARE


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
