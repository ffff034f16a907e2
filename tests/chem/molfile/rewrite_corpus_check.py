"""The 5,000 NCI structures read, converted to the molecule object, written and read back by RDKit, V2000
and V3000 in and out: the same compound with its charges, isotopes, radicals and wedged stereo."""

import json
import pathlib
import subprocess
import sys
import tempfile

import nci_corpus

REQUIRED_SHARE = 0.995


def rewrite(source, target, v3000):
    args = [str(nci_corpus.probe_path()), "rewrite"] + (["--v3000"] if v3000 else []) + [str(source), str(target)]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return {json.loads(line)["record"] for line in out.splitlines()}


def check(read_v3000, write_v3000, folder):
    source = nci_corpus.corpus(read_v3000)
    target = folder / f"rewritten_{int(read_v3000)}{int(write_v3000)}.sdf"
    refused = rewrite(source, target, write_v3000)
    title = f"{'V3000' if read_v3000 else 'V2000'} in, {'V3000' if write_v3000 else 'V2000'} out"
    share = nci_corpus.same_compound_share(source, target, refused, title)
    return share >= REQUIRED_SHARE


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as name:
        results = [check(v3000_in, v3000_out, pathlib.Path(name)) for v3000_in in (False, True)
                   for v3000_out in (False, True)]
    sys.exit(0 if all(results) else 1)
