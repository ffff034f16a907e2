"""The system calls of opening a 26,000-atom document: under a private X server and strace, the program opens a
document of a chain of 26,000 atoms and runs for a few seconds; the reads and status calls it makes are set
against the file's 4 KB blocks (at most one call each). With VENTROLO_BASELINE_BIN set, the program there is
measured in the same run."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from x_server import start_server  # noqa: E402

ATOMS = 26000
RUNNING = 15
CALLS = ("pread64", "read", "newfstatat", "fstat", "lseek")


def chain_molfile(path, atoms):
    lines = ["chain", "  bench", "", "  0  0  0     0  0            999 V3000", "M  V30 BEGIN CTAB",
             f"M  V30 COUNTS {atoms} {atoms - 1} 0 0 0", "M  V30 BEGIN ATOM"]
    lines += [f"M  V30 {n} C {n * 1.3:.4f} {n % 2 * 0.75:.4f} 0 0" for n in range(1, atoms + 1)]
    lines += ["M  V30 END ATOM", "M  V30 BEGIN BOND"]
    lines += [f"M  V30 {n} 1 {n} {n + 1}" for n in range(1, atoms)]
    lines += ["M  V30 END BOND", "M  V30 END CTAB", "M  END", ""]
    path.write_text("\n".join(lines))


def counted_calls(program, env, document, folder):
    report = folder / "strace.txt"
    subprocess.run(["timeout", "-s", "INT", str(RUNNING), "strace", "-f", "-c", "-e", "trace=" + ",".join(CALLS),
                    "-o", str(report), str(program), "/NOBANNER", str(document)], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    calls = {}
    for line in report.read_text().splitlines():
        fields = line.split()
        if len(fields) >= 5 and fields[-1] in CALLS and re.fullmatch(r"\d+", fields[3]):
            calls[fields[-1]] = int(fields[3])
    return calls


def main():
    bin_dir = pathlib.Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))
    programs = [("this build", bin_dir / "ventrolo")]
    if os.environ.get("VENTROLO_BASELINE_BIN"):
        programs.insert(0, ("baseline", pathlib.Path(os.environ["VENTROLO_BASELINE_BIN"]) / "ventrolo"))
    server, display = start_server()
    try:
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            molfile, document = folder / "chain.mol", folder / "chain.vt2"
            chain_molfile(molfile, ATOMS)
            subprocess.run([str(bin_dir / "probe"), "convert", str(molfile), str(document)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            blocks = -(-document.stat().st_size // 4096)
            env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=str(folder / "config"),
                       XDG_RUNTIME_DIR=str(folder / "runtime"))
            (folder / "runtime").mkdir(mode=0o700)
            for label, program in programs:
                calls = counted_calls(program, env, document, folder)
                print(f"{label}: {ATOMS}-atom document of {blocks} blocks of 4 KB: "
                      f"{calls.get('pread64', 0)} preads, {sum(calls.values())} reads, seeks and status calls "
                      f"in all (the program's start included)")
    finally:
        server.kill()


if __name__ == "__main__":
    main()
