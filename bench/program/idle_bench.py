"""The program's use of the processor while nothing happens: under a private X server, with a fused drawing of
5,000 and of 50,000 atoms open, the share of one core it takes over 10 s once its window shows, and the time
until that window shows. With VENTROLO_BASELINE_BIN set, the program there is measured in the same run."""

import os
import pathlib
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from startup_bench import lattice_molfile, visible_titles  # noqa: E402
from x_server import start_server  # noqa: E402

import subprocess  # noqa: E402

SIZES = (5000, 50000)
QUIET = 10.0
SETTLE = 3.0
TIMEOUT = 120.0
# A structure beyond what a document can store is read with this notice, which the user acknowledges before
# the file's window takes its name.
TOO_LARGE_NOTICE = "Structure Too Large for a Document"


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def acknowledge_notice(env):
    """Presses Return on the too-large notice where it shows; true when it was there."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TOO_LARGE_NOTICE], env=env,
                           capture_output=True, text=True).stdout.split()
    for window in found:
        # The key goes through the server as a real press and release: a key sent to the window alone would
        # leave the server holding it down, repeating it into the program for the rest of the run.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, capture_output=True)
        subprocess.run(["xdotool", "key", "Return"], env=env, capture_output=True)
    return bool(found)


def one_run(program, env, molfile):
    """Seconds until the file's window shows, and the share of a core used in the quiet time after it."""
    start = time.monotonic()
    process = subprocess.Popen([str(program), "/NOBANNER", str(molfile)], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while not any(molfile.name in title for title in visible_titles(env)):
            acknowledge_notice(env)
            if process.poll() is not None:
                sys.exit(f"the program ended with {process.returncode}")
            if time.monotonic() - start > TIMEOUT:
                sys.exit(f"no window for {molfile.name} within {TIMEOUT} s")
            time.sleep(0.01)
        shown = time.monotonic() - start
        # The formula of a large page comes in the first idle time; the quiet time starts after it.
        time.sleep(SETTLE)
        before, clock = cpu_seconds(process.pid), time.monotonic()
        time.sleep(QUIET)
        share = (cpu_seconds(process.pid) - before) / (time.monotonic() - clock)
        return shown, share
    finally:
        process.kill()
        process.wait()


def main():
    programs = [("this build", pathlib.Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "ventrolo")]
    if os.environ.get("VENTROLO_BASELINE_BIN"):
        programs.insert(0, ("baseline", pathlib.Path(os.environ["VENTROLO_BASELINE_BIN"]) / "ventrolo"))
    server, display = start_server()
    try:
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=str(folder / "config"),
                       XDG_RUNTIME_DIR=str(folder / "runtime"))
            (folder / "runtime").mkdir(mode=0o700)
            for atoms in SIZES:
                molfile = folder / f"lattice{atoms}.mol"
                lattice_molfile(molfile, atoms)
                for label, program in programs:
                    shown, share = one_run(program, env, molfile)
                    print(f"{label}, {atoms}-atom fused drawing: window in {shown:.2f} s, "
                          f"idle {share * 100:.1f} % of a core over {QUIET:.0f} s")
    finally:
        server.kill()


if __name__ == "__main__":
    main()
