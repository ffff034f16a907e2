#!/usr/bin/env python3
"""The 5,000 NCI structures, V2000 and V3000, each record read into a drawn molecule on a page of a
document, the document stored, and every page written out again as a molfile of either form: RDKit must
find the same compound, with its charges, isotopes, radicals and stereo, for at least 99.5 % of them. The
same holds on the way through the molecule object (molfile to molecule to drawn molecule and back)."""

import json
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "chem" / "molfile"))

from rdkit import RDLogger  # noqa: E402

import nci_corpus  # noqa: E402

RDLogger.DisableLog("rdApp.*")
REQUIRED_SHARE = 0.995


def convert(*args):
    result = subprocess.run([str(nci_corpus.probe_path()), "convert", *map(str, args)], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"probe convert {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return {json.loads(line)["record"] for line in result.stdout.splitlines()}


def check(folder, read_v3000, write_v3000, through_molecule=False):
    source = nci_corpus.corpus(read_v3000)
    way = ["--through-molecule"] if through_molecule else []
    document = folder / f"drawn_{int(read_v3000)}{int(through_molecule)}.vt2"
    target = folder / f"drawn_{int(read_v3000)}{int(write_v3000)}{int(through_molecule)}.sdf"
    refused = convert(*way, source, document)
    refused |= convert(*way, *(["--v3000"] if write_v3000 else []), document, target)
    title = (f"{'V3000' if read_v3000 else 'V2000'} in, {'V3000' if write_v3000 else 'V2000'} out"
             f"{' through the molecule object' if through_molecule else ''}")
    share = nci_corpus.same_compound_share(source, target, refused, title)
    return share >= REQUIRED_SHARE


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        results = [check(folder, v3000_in, v3000_out) for v3000_in in (False, True) for v3000_out in (False, True)]
        results += [check(folder, v3000, v3000, through_molecule=True) for v3000 in (False, True)]
    sys.exit(0 if all(results) else 1)
