"""Times `probe describe` on fused sheets of six-rings of 2,000 and of 20,000 atoms (ten times the atoms may
cost at most twelve times the time), and on 10,000 ordinary ligands against RDKit reading the same file and
giving each structure's formula and weight, as `probe describe` does, each on one core in the same run, the two
taking turns. The ratio is given as its lowest, median and highest over the runs, pair by pair. With
VENTROLO_BASELINE_BIN set, the probe there is timed beside this build's."""

import os
import statistics
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "chem" / "molfile"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "bench" / "program"))
import nci_corpus  # noqa: E402
from molfile_bench import run  # noqa: E402
from startup_bench import lattice_molfile  # noqa: E402

MAX_GROWTH = 12.0
REQUIRED_SPEED_UP = 5.0
LIGANDS = 10000
RATIO_RUNS = 7
RDKIT_READ = ("import sys\nfrom rdkit import Chem\nfrom rdkit.Chem import Descriptors, rdMolDescriptors\n"
              "for mol in Chem.SDMolSupplier(sys.argv[1], removeHs=False):\n"
              "    if mol is not None:\n"
              "        rdMolDescriptors.CalcMolFormula(mol)\n"
              "        Descriptors.MolWt(mol)\n")


def ratios(ours, theirs):
    """RDKit's time over ours, run pair by pair in turn (after one run of each not counted), and our times."""
    run(ours), run(theirs)
    pairs = [(run(ours), run(theirs)) for _ in range(RATIO_RUNS)]
    return [b / a for a, b in pairs], [a for a, _ in pairs]


def main():
    probes = [("this build", nci_corpus.probe_path())]
    if os.environ.get("VENTROLO_BASELINE_BIN"):
        probes.insert(0, ("baseline", pathlib.Path(os.environ["VENTROLO_BASELINE_BIN"]) / "probe"))
    ok = True
    with tempfile.TemporaryDirectory() as folder:
        sheets = {}
        for atoms in (2000, 20000):
            sheets[atoms] = pathlib.Path(folder) / f"sheet{atoms}.mol"
            lattice_molfile(sheets[atoms], atoms)
        for label, probe in probes:
            small, large = (min(run([str(probe), "describe", str(sheets[n])]) for _ in range(3)) for n in sheets)
            print(f"{label}: sheet of 2000 atoms {small:.3f} s, of 20000 atoms {large:.3f} s, "
                  f"{large / small:.1f} x for 10 x the atoms")
            ok = ok and large / small <= MAX_GROWTH
    corpus = nci_corpus.corpus(False)
    records = corpus.read_text().split("$$$$\n")[:-1]
    ligands = nci_corpus.work_dir() / "nci_v2000_10k.sdf"
    if not ligands.exists():
        ligands.write_text("".join(record + "$$$$\n" for record in (records * 3)[:LIGANDS]))
    count = ligands.read_text().count("$$$$")
    for label, probe in probes:
        speed_ups, times = ratios([str(probe), "describe", str(ligands)],
                                  ["/usr/bin/python3", "-c", RDKIT_READ, str(ligands)])
        print(f"{label}: {count} ligands, probe describe {statistics.median(times):.3f} s (median), "
              f"as fast as RDKit reading them with formula and weight: {min(speed_ups):.1f} x lowest, "
              f"{statistics.median(speed_ups):.1f} x median, {max(speed_ups):.1f} x highest")
    # The last row is this build's.
    return 0 if ok and statistics.median(speed_ups) >= REQUIRED_SPEED_UP else 1


if __name__ == "__main__":
    sys.exit(main())
