"""Times the built program under a private X server: from its start with "/NOBANNER" until its main window
shows, and from its start with a 5,000-atom molfile until that file's window shows; reports the peak resident
memory of each run. Each figure is the median of a few runs."""

import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from x_server import start_server  # noqa: E402

BIN = pathlib.Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))
PROGRAM = BIN / "ventrolo"
RUNS = 5
TIMEOUT = 20.0
POLL = 0.005
ATOMS = 5000
BOND = 1.5


def lattice_molfile(path, atoms):
    """A zigzag ladder of fused six-rings, as wide as a page allows, with single bonds only."""
    width = 50
    coords = []
    for index in range(atoms):
        row, column = divmod(index, width)
        x = column * BOND * 0.866
        y = row * BOND * 1.5 + (0.5 * BOND if column % 2 else 0.0)
        coords.append((x, -y))
    bonds = []
    for index in range(atoms):
        row, column = divmod(index, width)
        if column + 1 < width and index + 1 < atoms:
            bonds.append((index + 1, index + 2))
        if column % 2 == 1 and index + width < atoms:
            bonds.append((index + 1, index + width + 1))
    lines = ["lattice", "  bench", "", "  0  0  0     0  0            999 V3000", "M  V30 BEGIN CTAB",
             f"M  V30 COUNTS {atoms} {len(bonds)} 0 0 0", "M  V30 BEGIN ATOM"]
    lines += [f"M  V30 {n + 1} C {x:.4f} {y:.4f} 0 0" for n, (x, y) in enumerate(coords)]
    lines += ["M  V30 END ATOM", "M  V30 BEGIN BOND"]
    lines += [f"M  V30 {n + 1} 1 {a} {b}" for n, (a, b) in enumerate(bonds)]
    lines += ["M  V30 END BOND", "M  V30 END CTAB", "M  END", ""]
    path.write_text("\n".join(lines))


def visible_titles(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=env, capture_output=True,
                           text=True).stdout.split()
    titles = []
    for window in found:
        titles.append(subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                                     text=True).stdout.strip())
    return titles


def peak_memory_mb(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return float("nan")


def one_run(env, args, wanted):
    """Seconds until a visible window's title holds the wanted text, and the peak memory then."""
    start = time.monotonic()
    program = subprocess.Popen([str(PROGRAM), "/NOBANNER", *args], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - start < TIMEOUT:
            if program.poll() is not None:
                sys.exit(f"the program ended with {program.returncode}")
            if any(wanted in title for title in visible_titles(env)):
                seconds = time.monotonic() - start
                time.sleep(0.2)
                return seconds, peak_memory_mb(program.pid)
            time.sleep(POLL)
        sys.exit(f"no window titled '{wanted}' within {TIMEOUT} s")
    finally:
        program.kill()
        program.wait()


def main():
    server, display = start_server()
    try:
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            molfile = folder / "lattice.mol"
            lattice_molfile(molfile, ATOMS)
            env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=str(folder / "config"),
                       XDG_RUNTIME_DIR=str(folder / "runtime"))
            (folder / "runtime").mkdir(mode=0o700)
            for label, args, wanted in (("empty document", [], "Ventrolo"),
                                        (f"{ATOMS}-atom molfile", [str(molfile)], "lattice.mol")):
                results = [one_run(env, args, wanted) for _ in range(RUNS)]
                seconds = statistics.median(r[0] for r in results)
                memory = statistics.median(r[1] for r in results)
                print(f"window with {label}: {seconds:.3f} s (median of {RUNS}), peak memory {memory:.0f} MB")
    finally:
        server.kill()


if __name__ == "__main__":
    main()
