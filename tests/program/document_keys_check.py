"""The built program under a private X server (Xvfb), driven by real key events: Ctrl+Tab brings the next
document window to the front and Ctrl+Shift+Tab the one before, whichever of its windows has the keyboard."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from startup_check import START_SECONDS, close, start, wait_for_main  # noqa: E402
from x_server import program_display, report, title  # noqa: E402


def press(env, window, keys):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=False)
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], env=env, check=True)


def wait_for_title(env, window, wanted):
    deadline = time.monotonic() + START_SECONDS
    while time.monotonic() < deadline:
        shown = title(env, window)
        if shown.startswith(wanted):
            return shown
        time.sleep(0.05)
    return title(env, window)


def main():
    faults = []
    with program_display() as (env, _):
        program = start(env)
        window, _ = wait_for_main(env, program, "noname01.vt2")
        steps = [("ctrl+n", "noname02.vt2"), ("ctrl+n", "noname03.vt2"), ("ctrl+Tab", "noname01.vt2"),
                 ("ctrl+Tab", "noname02.vt2"), ("ctrl+shift+Tab", "noname01.vt2"), ("ctrl+shift+Tab", "noname03.vt2")]
        for keys, document in steps:
            press(env, window, keys)
            shown = wait_for_title(env, window, "Ventrolo: " + document)
            if not shown.startswith("Ventrolo: " + document):
                faults.append(f"after {keys} the title was {shown!r}, not {document}")
                break
        close(env, program, window)
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
