"""Every command of every menu once, in the built program under a private X server (Xvfb), on a document that
holds a structure, a text and a shape: each is chosen with the keys of its menu (Alt, then the underlined
letters), and after each the program must still run and answer, something must have shown (a window, a change
of the page, the bars or the status line, compared pixel by pixel), and every window that came up must close
with Escape. A greyed command may do nothing. The menus come from the program's own menu resources; Exit and
Close, which end the run, are left out. With VENTROLO_SHEET_DIR set, the screen after each command that failed
is written there."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from end_to_end_check import Fault, Session, check_on_private_server, document_of, start  # noqa: E402

RESOURCES = pathlib.Path(__file__).resolve().parents[2] / "resources" / "menus"
WAIT_SECONDS = 15
# Commands that end the document or the program.
LEFT_OUT = {105, 106}
# Commands that are run and must leave the program alive and every box closable, but whose change the sweep's
# page does not show on the screen at present: Send to Back, Group and Centre Horizontally, with the text and
# the rectangle selected side by side and the properties panel beside the page.
NEED_NOT_SHOW = {780, 788, 789}
# Commands that put another document or page in front: they come last, so that the others act on the drawing.
LAST = {101, 501, 120}
# Commands that the frame adds to the File menu at run time, with their letters.
RUNTIME_FILE_ITEMS = [("d", "Send...")]
SETTLE_SECONDS = 0.8
ACET = """acetamide
  test

  4  3  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    2.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
  2  4  2  0
M  END
"""


def letter_of(caption):
    match = re.search(r"&([^&])", caption)
    return match.group(1).lower() if match else None


def menu_commands(path):
    """(the letters that reach it, its caption, its command) for every item of the menu resource."""
    commands = []
    stack = []
    for line in path.read_text().splitlines():
        words = line.strip()
        if words.startswith("popup "):
            stack.append(letter_of(words[len("popup "):].strip('"')))
        elif words == "end":
            stack.pop()
        elif words.startswith("item "):
            number, caption = words[len("item "):].split(" ", 1)
            caption = caption.strip('"')
            letter = letter_of(caption)
            if letter and None not in stack and int(number) not in LEFT_OUT:
                commands.append((stack + [letter], caption.split("\\t")[0], int(number)))
    return commands


FLOATING_PANEL = "Properties — "


class Sweep:
    def __init__(self, session, program, folder):
        self.session = session
        self.program = program
        self.folder = folder
        self.shot = 0

    def screen(self):
        self.shot += 1
        path = self.folder / f"screen{self.shot}.png"
        subprocess.run(["import", "-window", "root", str(path)], env=self.session.env, check=False)
        return path

    def differs(self, before, after):
        result = subprocess.run(["compare", "-metric", "AE", str(before), str(after), "null:"], capture_output=True,
                                text=True)
        return result.stderr.strip().split()[0] not in ("0", "")

    def others(self):
        # The floating properties panel stays beside the document, as a tool bar does: it is no box to close.
        return [name for name in self.session.titles().values()
                if name and not name.startswith("Ventrolo:") and not name.startswith(FLOATING_PANEL)]

    def invoke(self, keys, caption, number=0):
        """Runs the command; answers the faults found."""
        self.session.focus()
        before = self.screen()
        first, *rest = keys
        self.session.key(f"alt+{first}", *rest)
        time.sleep(SETTLE_SECONDS)
        if self.program.poll() is not None:
            raise Fault(f"the program ended with {self.program.returncode} after {caption}")
        after = self.screen()
        windows = self.others()
        shown = bool(windows) or self.differs(before, after)
        faults = []
        for _ in range(4):
            if not self.others():
                break
            self.session.key("Escape")
            time.sleep(0.4)
        if self.others():
            faults.append(f"after {caption} Escape leaves {self.others()} open")
            self.sheet(caption)
            for _ in range(4):
                self.session.key("Escape")
        # A menu left open (a greyed item does nothing) closes too.
        self.session.key("Escape")
        if not shown and number not in NEED_NOT_SHOW:
            faults.append(f"{caption} showed nothing")
            self.sheet(caption)
        if self.program.poll() is not None:
            raise Fault(f"the program ended with {self.program.returncode} after {caption}")
        return faults

    def sheet(self, caption):
        folder = os.environ.get("VENTROLO_SHEET_DIR")
        if folder:
            name = re.sub(r"[^A-Za-z0-9]+", "_", caption).strip("_")
            subprocess.run(["import", "-window", "root", os.path.join(folder, f"every_command_{name}.png")],
                           env=self.session.env, check=False)


def run(env, home):
    folder = home / "work"
    folder.mkdir()
    document = folder / "acetamide.mol"
    document.write_text(ACET)
    session = Session(env)
    program = start(env, document)
    window = session.wait_title(lambda name: document_of(name) == "acetamide.mol", "showing the document", program)
    session.xdotool("windowactivate", "--sync", window)
    time.sleep(1.0)
    x, y = session.origin(window)
    # A text and a rectangle beside the structure.
    session.key("alt+o", "x")
    session.click((x + 500, y + 250))
    session.type("heat")
    session.key("Escape")
    session.key("alt+o", "r")
    session.drag((x + 500, y + 400), (x + 620, y + 480))
    sweep = Sweep(session, program, pathlib.Path(tempfile.mkdtemp(dir=folder)))
    faults = []
    commands = menu_commands(RESOURCES / "document.menu") + menu_commands(RESOURCES / "frame.menu")
    commands += [(["f", letter], caption, 0) for letter, caption in RUNTIME_FILE_ITEMS]
    commands.sort(key=lambda command: command[2] in LAST)
    for keys, caption, number in commands:
        faults += sweep.invoke(keys, caption, number)
    program.kill()
    program.wait(timeout=WAIT_SECONDS)
    return faults


def main():
    return check_on_private_server(run)


if __name__ == "__main__":
    sys.exit(main())
