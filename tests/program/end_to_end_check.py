"""The built program under a private X server (Xvfb), driven by real mouse and key events as a chemist uses it:
draw a chain and a benzene ring, undo and redo the ring, save, quit, open the saved file from the command
line, copy it, export a molfile and a PDF, and print into a PDF file through the print dialog. Open Babel, qpdf,
pdfinfo, pdftotext, xclip and ImageMagick confirm what was written and what the clipboard offers."""

import os
import pathlib
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_server import program_display, report, visible_windows  # noqa: E402

BIN = pathlib.Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))
PROGRAM = BIN / "ventrolo"
WAIT_SECONDS = 15
# Where the first drawing goes, from the window's top-left corner.
CHAIN_START = (420, 330)
BOND_STEP = 60
RING_PLACE = (720, 330)
ARROW_FROM = (560, 330)
ARROW_TO = (650, 330)
TEXT_PLACE = (570, 300)
ARROW_TEXT = "heat"
# A drawing of a chain and a ring covers at least this many dark pixels at 50 dots an inch.
MIN_DRAWN_PIXELS = 20


class Fault(Exception):
    pass


class Session:
    def __init__(self, env):
        self.env = env

    def xdotool(self, *words):
        return subprocess.run(["xdotool", *map(str, words)], env=self.env, capture_output=True, text=True,
                              check=False).stdout

    def titles(self):
        return visible_windows(self.env)

    def wait_title(self, test, what, program=None):
        deadline = time.monotonic() + WAIT_SECONDS
        seen = {}
        while time.monotonic() < deadline:
            if program is not None and program.poll() is not None:
                raise Fault(f"the program ended with {program.returncode} while waiting for {what}")
            seen = self.titles()
            for window, name in seen.items():
                if test(name):
                    return window
            time.sleep(0.1)
        raise Fault(f"no window {what}; saw {sorted(seen.values())}")

    def wait_until(self, ready, what, program=None):
        """Polls until ready() answers something true and gives that; Fault naming what was awaited otherwise."""
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if program is not None and program.poll() is not None:
                raise Fault(f"the program ended with {program.returncode} while waiting {what}")
            answer = ready()
            if answer:
                return answer
            time.sleep(0.05)
        raise Fault(f"the program never showed the state it should have {what}")

    def focused(self):
        return self.xdotool("getwindowfocus").strip()

    def popups(self):
        """The program's visible windows, menus among them, which have no title."""
        return set(self.xdotool("search", "--onlyvisible", "--class", "ventrolo").split())

    def menu(self, *keys):
        """Opens a menu with its Alt key and chooses with the others, each once the menu it goes to shows, and
        waits until every menu has closed again."""
        before = self.popups()
        opened = set()
        for index, key in enumerate(keys):
            shown = self.popups()
            self.xdotool("key", "--clearmodifiers", key)
            if index + 1 < len(keys):
                # The next letter goes to the menu that this key opens, once it is there.
                opened |= self.wait_until(lambda: self.popups() - shown - before, f"after {key} for its menu")
        self.wait_until(lambda: not (opened & self.popups()), f"for the menus to close after {keys[-1]}")

    def grab(self, region):
        """The pixels of a region (x, y, width, height) of the screen, to compare."""
        x, y, width, height = region
        return subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
                               "gray:-"], env=self.env, capture_output=True, check=False).stdout

    def changed(self, before, region, what):
        """Waits until the region differs from what it showed before and then holds still, as it does once the
        program has drawn its answer; gives the region as it then stands."""
        now = self.wait_until(lambda: (lambda seen: seen if seen != before else None)(self.grab(region)), what)
        while True:
            time.sleep(0.05)
            later = self.grab(region)
            if later == now:
                return later
            now = later

    def origin(self, window):
        out = self.xdotool("getwindowgeometry", window)
        position = out.splitlines()[1].split(":", 1)[1].split("(")[0].strip()
        x, y = position.split(",")
        return int(x), int(y)

    def sheet(self, name):
        """A picture of the screen for eyes, when the sheets are asked for."""
        folder = os.environ.get("VENTROLO_SHEET_DIR")
        if folder:
            subprocess.run(["import", "-window", "root", os.path.join(folder, f"end_to_end_{name}.png")], env=self.env,
                           check=False)

    def key(self, *keys):
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(0.25)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)
        time.sleep(0.2)

    def drag(self, start, end):
        self.xdotool("mousemove", *start)
        time.sleep(0.15)
        self.xdotool("mousedown", 1)
        time.sleep(0.15)
        steps = 6
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.xdotool("mousemove", x, y)
            time.sleep(0.04)
        self.xdotool("mouseup", 1)
        time.sleep(0.3)

    def click(self, point):
        self.xdotool("mousemove", *point)
        time.sleep(0.15)
        self.xdotool("click", 1)
        time.sleep(0.3)

    def dialog(self, test, what, program):
        """Waits for the dialog whose title passes the test to show and take the keyboard; gives its window."""
        window = self.wait_title(test, what, program)
        self.wait_until(lambda: self.focused() == window, f"for the keyboard in the dialog {what}", program)
        return window

    def closed(self, window, program):
        """Waits until the dialog's window has gone, so that the keys go to the main window again."""
        self.wait_until(lambda: window not in self.titles(), "for the dialog to close", program)
        self.focus()

    def save_dialog(self, path, program):
        """Answers the file dialog that the last key opened with the path."""
        window = self.dialog(lambda name: not name.startswith("Ventrolo") and name != "", "for a file dialog", program)
        self.type(str(path))
        self.key("Return")
        self.wait_until(path.exists, f"for {path.name} to be written", program)
        self.closed(window, program)

    def focus(self):
        """Gives the keyboard back to the main window, as a click on its title would."""
        for window, name in self.titles().items():
            if name.startswith("Ventrolo: "):
                self.xdotool("windowactivate", "--sync", window)
                self.xdotool("windowfocus", "--sync", window)
                self.wait_until(lambda: self.focused() == window, "for the keyboard in the main window")


def document_of(title):
    """The document part of the main window's title, "" for another window."""
    if not title.startswith("Ventrolo: "):
        return ""
    return title[len("Ventrolo: "):].split(" \u2014 ")[0].strip()


def smiles_of(path):
    out = subprocess.run(["obabel", "-imol", str(path), "-osmi"], capture_output=True, text=True)
    return out.stdout.split()[0] if out.stdout.split() else ""


def dark_pixels(pdf):
    """How many pixels poppler draws dark on the PDF's first page."""
    pgm = subprocess.run(["pdftoppm", "-r", "50", "-gray", "-f", "1", "-l", "1", str(pdf)], capture_output=True).stdout
    # A binary PGM: "P5", width, height, maximum, then one byte a pixel.
    fields = pgm.split(maxsplit=4)
    if len(fields) < 5 or fields[0] != b"P5":
        return 0
    return sum(1 for value in fields[4] if value < 128)


def start(env, *arguments):
    return subprocess.Popen([str(PROGRAM), "/NOBANNER", *map(str, arguments)], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run(env, folder):
    session = Session(env)
    program = start(env)
    window = session.wait_title(lambda name: document_of(name) == "noname01.vt2", "showing the new document", program)
    session.xdotool("windowactivate", "--sync", window)
    x, y = session.origin(window)
    at = lambda point: (x + point[0], y + point[1])

    # A chain of three carbons with the single-bond tool, which is current at the start.
    a = at(CHAIN_START)
    b = (a[0] + BOND_STEP, a[1] - BOND_STEP // 2)
    c = (b[0] + BOND_STEP, a[1])
    session.drag(a, b)
    session.drag(b, c)
    # An arrow to the right of the chain, with a text over it.
    session.menu("alt+o", "w")
    session.drag(at(ARROW_FROM), at(ARROW_TO))
    session.menu("alt+o", "x")
    session.click(at(TEXT_PLACE))
    session.type(ARROW_TEXT)
    session.key("Escape")
    # A benzene ring from the Structure menu.
    session.menu("alt+s", "r", "z")
    session.click(at(RING_PLACE))
    session.wait_title(lambda name: document_of(name).endswith("*"), "marked as changed", program)
    session.sheet("drawn")

    # Undo takes the ring back, redo brings it again.
    first = folder / "undone.mol"
    session.key("ctrl+z")
    session.sheet("undone")
    session.menu("alt+f", "m")
    session.save_dialog(first, program)
    session.key("ctrl+y")

    saved = folder / "drawing.vt2"
    session.key("ctrl+s")
    session.save_dialog(saved, program)
    session.wait_title(lambda name: document_of(name) == "drawing.vt2", "showing the saved name", program)
    session.key("alt+F4")
    try:
        if program.wait(timeout=WAIT_SECONDS) != 0:
            raise Fault(f"the program ended with {program.returncode}")
    except subprocess.TimeoutExpired:
        program.kill()
        raise Fault("the program did not end after Alt+F4 with a saved document")

    program = start(env, saved)
    window = session.wait_title(lambda name: document_of(name) == "drawing.vt2", "showing the opened file", program)
    # The command line's files open at the first idle moment, after the window showed.
    time.sleep(1.0)
    session.focus()
    session.sheet("reopened")
    # Another program reads the copy of everything as a PNG picture.
    session.key("ctrl+a", "ctrl+c")
    copied_png = folder / "copied.png"
    # The copy is taken once the program has handled both keys: ask the clipboard until it offers a picture.
    copied_png.write_bytes(session.wait_until(lambda: clipboard_png(env), "for the copy on the clipboard", program))
    session.key("Escape")
    molfile = folder / "drawing.mol"
    session.menu("alt+f", "m")
    session.save_dialog(molfile, program)
    pdf = folder / "exported.pdf"
    session.menu("alt+f", "f")
    session.save_dialog(pdf, program)
    # Without a printer the print dialog prints into the PDF file beside the document that it proposes.
    printed = folder / "drawing.pdf"
    session.key("ctrl+p")
    dialog = session.dialog(lambda name: not name.startswith("Ventrolo") and name != "", "for the print dialog",
                            program)
    session.key("Return")
    session.wait_until(printed.exists, f"for {printed.name} to be printed", program)
    session.closed(dialog, program)
    session.key("alt+F4")
    program.wait(timeout=WAIT_SECONDS)

    faults = []
    undone = smiles_of(first)
    if undone != "CCC":
        faults.append(f"after undo the page should hold the chain alone, Open Babel read {undone!r}")
    final = sorted(smiles_of(molfile).split("."))
    if len(final) != 2 or "CCC" not in final or not any(part.lower().count("c") == 6 for part in final):
        faults.append(f"the reopened drawing should hold the chain and the ring, Open Babel read {final}")
    faults += pdf_faults(pdf, "the exported PDF")
    faults += pdf_faults(printed, "the printed PDF", a4=True)
    size = subprocess.run(["identify", "-format", "%m %w %h", str(copied_png)], capture_output=True, text=True).stdout
    fields = size.split()
    if len(fields) != 3 or fields[0] != "PNG" or int(fields[1]) < 100 or int(fields[2]) < 20:
        faults.append(f"the clipboard offers no PNG of the drawing to other programs: identify says {size!r}")
    return faults


def clipboard_png(env):
    """The PNG that the clipboard offers now; empty while it offers none."""
    try:
        data = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], env=env,
                              capture_output=True, timeout=5).stdout
    except subprocess.TimeoutExpired:
        return b""
    return data if data.startswith(b"\x89PNG") else b""


def pdf_faults(pdf, name, a4=False):
    """What is wrong with a PDF file that the program wrote: one page (A4 when asked) with the drawing and
    its text."""
    if not pdf.exists():
        return [f"{name} was not written"]
    faults = []
    check = subprocess.run(["qpdf", "--check", str(pdf)], capture_output=True, text=True)
    if check.returncode != 0:
        faults.append(f"qpdf finds {name} damaged: {check.stdout[-300:]}")
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
    one_page = re.search(r"^Pages:\s+1$", info, re.M)
    if not one_page or (a4 and not re.search(r"^Page size:\s+595(\.\d+)? x 842", info, re.M)):
        faults.append(f"pdfinfo does not see one {'A4 ' if a4 else ''}page in {name}: {info}")
    elif dark_pixels(pdf) < MIN_DRAWN_PIXELS:
        faults.append(f"the page of {name} is blank")
    text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True).stdout
    if ARROW_TEXT not in text:
        faults.append(f"the text over the arrow is not in {name}: {text!r}")
    return faults


def check_on_private_server(check):
    """Runs check(env, home) on a private X server, with a fresh home and settings for the program; prints the
    faults that it answers and gives the exit status."""
    with program_display() as (env, home):
        try:
            faults = check(env, home)
        except Fault as fault:
            faults = [str(fault)]
    return report(faults)


def run_in_work_folder(env, home):
    folder = home / "work"
    folder.mkdir()
    return run(env, folder)


def main():
    return check_on_private_server(run_in_work_folder)


if __name__ == "__main__":
    sys.exit(main())
