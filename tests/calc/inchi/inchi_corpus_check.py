"""`probe inchi` against Open Babel's standard InChI on the stereo corpus and the NCI layout set: at least
99 % must be equal. L-alanine ends in /t2-/m0/s1. A sample of InChIs is turned into structures with
`probe inchi --structure` and must give the same InChI again."""

import json
import pathlib
import subprocess
import sys
import tempfile

import stereo_corpus

REQUIRED_SHARE = 0.99
ROUND_TRIP_SAMPLE = 150
L_ALANINE = """L-alanine
  test

  6  5  0  0  0  0  0  0  0  0999 V2000
    1.5000    1.2990    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.5000    1.2990    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -1.5000   -1.2990    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.5000   -1.2990    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  6
  2  3  1  0
  3  4  2  0
  3  5  1  0
  2  6  1  0
M  END
$$$$
"""


def probe(*args):
    return subprocess.run([str(stereo_corpus.probe_path()), *map(str, args)], capture_output=True, text=True)


def ours(path):
    return [json.loads(line) for line in probe("inchi", path).stdout.splitlines()]


def open_babel(path):
    out = subprocess.run(["obabel", str(path), "-oinchi"], capture_output=True, text=True).stdout
    return [line.split()[0] if line.startswith("InChI=") else None for line in out.splitlines()]


def check_alanine(folder):
    path = folder / "alanine.sdf"
    path.write_text(L_ALANINE)
    inchi = ours(path)[0].get("inchi", "")
    print(f"L-alanine: {inchi}")
    return inchi.endswith("/t2-/m0/s1")


def check(path):
    mine = ours(path)
    theirs = open_babel(path)
    assert len(mine) == len(theirs), f"{len(mine)} records, Open Babel read {len(theirs)}"
    compared = [k for k in range(len(theirs)) if theirs[k]]
    equal = [k for k in compared if mine[k].get("inchi") == theirs[k]]
    share = len(equal) / len(compared)
    print(f"{path.name}: {len(compared)} records with an InChI, {share:.2%} equal to Open Babel's")
    for k in [k for k in compared if k not in set(equal)][:6]:
        print(f"  record {k + 1}: {mine[k].get('inchi', mine[k].get('error'))} against {theirs[k]}")
    return share >= REQUIRED_SHARE, [mine[k]["inchi"] for k in equal]


def check_round_trip(inchis, folder):
    sample = inchis[:: max(1, len(inchis) // ROUND_TRIP_SAMPLE)][:ROUND_TRIP_SAMPLE]
    same = 0
    misses = []
    for number, inchi in enumerate(sample):
        out = folder / f"trip{number}.sdf"
        result = probe("inchi", "--structure", inchi, out)
        again = ours(out)[0].get("inchi") if result.returncode == 0 else None
        if again == inchi:
            same += 1
        else:
            misses.append((inchi, again or result.stderr.strip()))
    share = same / len(sample)
    print(f"round trip: {len(sample)} InChIs, {share:.2%} come back the same")
    for inchi, again in misses[:6]:
        print(f"  {inchi} gave {again}")
    return share >= REQUIRED_SHARE


def main():
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        results = [check_alanine(folder)]
        inchis = []
        for path in (stereo_corpus.corpus()[0], stereo_corpus.nci_layout()):
            good, equal = check(path)
            results.append(good)
            inchis += equal
        results.append(check_round_trip(inchis, folder))
    return all(results)


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
