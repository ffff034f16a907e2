"""The built program under a private X server, driven by real key events: with empty settings it starts to
its main window without a question and without a second process, "/NOBANNER" shows no splash, File > Exit
(Alt+F4) ends it, and the window's place survives a restart. While another program holds the clipboard, the
idle program sleeps."""

import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_server import program_display, report, title, visible_windows  # noqa: E402

BIN = pathlib.Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))
PROGRAM = BIN / "ventrolo"
START_SECONDS = 10
SPLASH_TITLE = "Ventrolo"
# An idle program uses at most this share of one processor while another program holds the clipboard.
IDLE_SHARE = 0.1
IDLE_SECONDS = 2.0


def start(env):
    return subprocess.Popen([str(PROGRAM), "/NOBANNER"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def wait_for_main(env, program, suffix):
    """Polls until the main window shows the document; answers its id and every title seen on the way."""
    seen = set()
    deadline = time.monotonic() + START_SECONDS
    while time.monotonic() < deadline:
        if program.poll() is not None:
            errors = program.stderr.read().decode(errors="replace") if program.stderr else ""
            sys.exit(f"the program ended with {program.returncode} before its window showed\n{errors}")
        for window, name in visible_windows(env).items():
            seen.add(name)
            if name.startswith("Ventrolo: " + suffix):
                return window, seen
        time.sleep(0.05)
    sys.exit(f"no main window showing {suffix}; saw {sorted(seen)}")


def close(env, program, window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=False)
    subprocess.run(["xdotool", "key", "alt+F4"], env=env, check=True)
    try:
        return program.wait(timeout=START_SECONDS)
    except subprocess.TimeoutExpired:
        program.kill()
        sys.exit("the program did not end after File > Exit")


def geometry(env, window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window], env=env, capture_output=True, text=True).stdout
    return [line.split(":", 1)[1].split("(")[0].strip() for line in out.splitlines()[1:3]]


def processor_seconds(pid):
    """User and system time of the process so far, from /proc."""
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_share(program):
    time.sleep(0.5)
    before = processor_seconds(program.pid)
    time.sleep(IDLE_SECONDS)
    return (processor_seconds(program.pid) - before) / IDLE_SECONDS


def main():
    faults = []
    with program_display() as (env, _):
        # Another program's copy on the clipboard, as a chemist's desktop usually has one.
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner.stdin.write(b"CCO")
        owner.stdin.close()
        program = start(env)
        window, seen = wait_for_main(env, program, "noname01.vt2")
        share = idle_share(program)
        if share > IDLE_SHARE:
            faults.append(f"the idle program used {share:.0%} of a processor while another program held the "
                          "clipboard")
        owner.kill()
        owner.wait()
        if SPLASH_TITLE in seen:
            faults.append("a splash showed with /NOBANNER")
        if len(seen - {""}) != 1:
            faults.append(f"more than the main window showed: {sorted(seen)}")
        children = subprocess.run(["pgrep", "-P", str(program.pid)], capture_output=True, text=True).stdout.split()
        if children:
            faults.append(f"the program started other processes: {children}")
        subprocess.run(["xdotool", "windowmove", window, "150", "100"], env=env, check=True)
        subprocess.run(["xdotool", "windowsize", window, "900", "600"], env=env, check=True)
        time.sleep(0.5)
        if close(env, program, window) != 0:
            faults.append(f"the program ended with {program.returncode}")

        program = start(env)
        window, _ = wait_for_main(env, program, "noname01.vt2")
        place = geometry(env, window)
        if place != ["150,100", "900x600"]:
            faults.append(f"the window's place was not kept: {place}")
        close(env, program, window)
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
