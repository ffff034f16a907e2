"""The built program under a private X server, driven by real key events: File > Open (Ctrl+O) takes a store
document by its name in the file dialog and shows it: the window's title names the file, and the page holds
the document's molecules and the table of its parameters. A screenshot is kept when VENTROLO_SCREENSHOTS
names a folder."""

import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_server import program_display, report, visible_windows  # noqa: E402

BIN = pathlib.Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))
WAIT_SECONDS = 15
# The page's ink: the table's lines and the molecules' bonds and labels.
LEAST_DARK_PIXELS = 3000


def wait_for_title(env, program, prefix):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if program.poll() is not None:
            sys.exit(f"the program ended with {program.returncode}")
        for window, name in visible_windows(env).items():
            if name.startswith(prefix):
                return window
        time.sleep(0.1)
    return None


def dark_pixels(env, window, picture):
    subprocess.run(["import", "-window", window, str(picture)], env=env, check=True)
    histogram = subprocess.run(["convert", str(picture), "-colorspace", "Gray", "-threshold", "50%", "-format",
                                "%[fx:w*h*(1-mean)]", "info:"], capture_output=True, text=True, check=True)
    return float(histogram.stdout)


def main():
    faults = []
    with program_display() as (env, home):
        document = home / "run 7.lmd"
        made = subprocess.run([str(BIN / "probe"), "lmdoc", "make", "--seed", "2", str(document)], capture_output=True,
                              text=True)
        if made.returncode != 0:
            return report([f"probe lmdoc make: {made.stderr.strip()}"])
        program = subprocess.Popen([str(BIN / "ventrolo"), "/NOBANNER"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            main_window = wait_for_title(env, program, "Ventrolo: noname01")
            if not main_window:
                return report(["the main window did not show"])
            subprocess.run(["xdotool", "windowfocus", "--sync", main_window], env=env, check=False)
            subprocess.run(["xdotool", "key", "ctrl+o"], env=env, check=True)
            time.sleep(1.5)
            subprocess.run(["xdotool", "type", "--delay", "20", str(document)], env=env, check=True)
            subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
            opened = wait_for_title(env, program, "Ventrolo: run 7.lmd")
            if not opened:
                faults.append(f"no window shows the document; titles {sorted(visible_windows(env).values())}")
            else:
                time.sleep(1)
                picture = home / "store_document.png"
                dark = dark_pixels(env, opened, picture)
                if dark < LEAST_DARK_PIXELS:
                    faults.append(f"the page shows {dark:.0f} dark pixels, fewer than a table and molecules make")
                keep = os.environ.get("VENTROLO_SCREENSHOTS")
                if keep:
                    shutil.copy(picture, pathlib.Path(keep) / picture.name)
        finally:
            program.kill()
            program.wait()
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
