"""Times `probe describe` against Open Babel's formula and weight on the 5,000 NCI structures, each on one
core in the same run, and shows that the probe's memory does not grow with the file."""

import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "chem" / "molfile"))
import nci_corpus  # noqa: E402

REQUIRED_SPEED_UP = 3.0
REPEATS = 5
GROWTH_FACTOR = 4
ONE_CORE = ["taskset", "-c", str(min(os.sched_getaffinity(0)))]


def run(args):
    """CPU time of one run on one core, in seconds."""
    child = subprocess.Popen(ONE_CORE + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{args[0]} failed")
    return usage.ru_utime + usage.ru_stime


def peak_memory(args):
    """Peak resident memory of one run in KiB, as the program itself reaches it."""
    run = subprocess.run(["/usr/bin/time", "-f", "%M"] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True, check=True)
    return int(run.stderr.split()[-1])


def best_of_both(first, second):
    """The best CPU times of the two programs, their runs taking turns so that both meet the same load."""
    times = ([], [])
    for _ in range(REPEATS):
        times[0].append(run(first))
        times[1].append(run(second))
    return min(times[0]), min(times[1])


def main():
    corpus = nci_corpus.corpus(False)
    records = corpus.read_text().count("$$$$")
    probe = [str(nci_corpus.probe_path()), "describe", str(corpus)]
    babel = ["obabel", str(corpus), "-otxt", "--append", "formula MW"]
    ours, theirs = best_of_both(probe, babel)
    print(f"probe describe: {ours * 1e6 / records:7.1f} us a record ({records} records, {ours:.3f} s)")
    print(f"Open Babel:     {theirs * 1e6 / records:7.1f} us a record ({theirs:.3f} s)")
    print(f"speed-up:       {theirs / ours:7.1f} x")

    larger = nci_corpus.work_dir() / "nci_v2000_x4.sdf"
    if not larger.exists():
        larger.write_text(corpus.read_text() * GROWTH_FACTOR)
    small_memory = peak_memory(probe)
    large_memory = peak_memory(probe[:-1] + [str(larger)])
    print(f"peak memory:    {small_memory} KiB for {records} records, {large_memory} KiB for {records * GROWTH_FACTOR}")
    flat = large_memory < small_memory * 1.1 + 1024
    return 0 if theirs / ours >= REQUIRED_SPEED_UP and flat else 1


if __name__ == "__main__":
    sys.exit(main())
