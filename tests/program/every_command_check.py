"""Every command of every menu and every toolbar button once, in the built program under a private X server
(Xvfb), on a document that holds a structure, a text and a shape: each command is chosen with the keys of its
menu (Alt, then the underlined letters), each button with a click, and after each the program must still run
and answer, something must have shown (a window, a change of the page, the bars or the status line, compared
pixel by pixel; for Copy, the clipboard), and every window that came up must close with Escape. A greyed menu
command may do nothing. The menus and bars come from the program's own resources; Exit and Close, which end
the run, are left out. With VENTROLO_SHEET_DIR set, the screen after each command that failed is written
there."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from end_to_end_check import Fault, Session, check_on_private_server, document_of, start  # noqa: E402

RESOURCES = pathlib.Path(__file__).resolve().parents[2] / "resources"
WAIT_SECONDS = 15
# Commands that end the document or the program.
LEFT_OUT = {105, 106}
# The Object menu's commands that arrange the selection come first, while the drawing is as set up: the
# rectangle alone for the order (drawn first, it lies under the end of the text, and its white fill covers the
# text when it comes to the front), then the text with it, so that each command moves something in view: the
# centring before the edges, which leave the text in a corner of the rectangle, away from the middle about
# which Group's flips and turn then mirror.
ORDER_COMMANDS = [781, 780]
ARRANGE_COMMANDS = [789, 790, 782, 784, 783, 785, 788, 787, 786, 791]
# Where the rectangle and the text go, from the window's top-left corner; a click inside the rectangle away
# from the text selects it, and a shift-click on the text's first letters, clear of it, adds the text.
RECTANGLE = ((520, 240), (640, 320))
TEXT_PLACE = (500, 250)
INSIDE_RECTANGLE = (600, 300)
TEXT_FREE_LETTERS = (505, 258)
# The document window's two bars: the main bar along the top, the drawing tools down the left side. The centre
# of the first button from the window's top-left corner and the way the bar runs; then the buttons follow a
# pitch apart, with the resource's spacers between them. The tail closes each bar: its customise button lies
# in the lower half of a horizontal tail and the right half of a vertical one, beside the chevron's place.
MAIN_BAR = ("program_main.tb", (13, 32), (1, 0), (0, 5))
TOOL_BAR = ("program_tools.tb", (13, 59), (0, 1), (6, 0))
BUTTON_PITCH = 22
TAIL_STEP = 18
# Buttons pressed in an order in which each can act: a Paste first, for the menus leave an empty page, then
# Copy and Cut with everything selected, Paste and Delete then, Undo and Redo after them, the grid on and off
# again; New last, for it brings another document.
COPY = 202
MAIN_BAR_ORDER = [102, 103, 104, 110, 203, COPY, 201, 203, 204, 205, 206, 301, 302, 303, 303]
BUTTONS_LAST = {101}
# What a copy offers on the clipboard.
COPIED_TYPE = "chemical/x-mdl-molfile"
# Commands that put another document or page in front: they come last, so that the others act on the drawing;
# the commands that the frame adds at run time follow them, to act with two documents open.
LAST = {101, 501, 120}
# Commands that the frame adds to the File menu at run time, with their letters.
RUNTIME_COMMANDS = [(["f", "d"], "Send...")]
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


def bar_buttons(name, first, direction, tail):
    """(its command, its centre from the window's top-left corner) for every button of the bar, and the tail's
    customise button as command 0."""
    buttons = []
    along = 0
    for line in (RESOURCES / "toolbars" / name).read_text().splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "spacer":
            along += int(words[1])
            continue
        # "button ICON COMMAND", "check ICON COMMAND", "group ICON COMMAND", "dropdown remembered ID".
        buttons.append((int(words[2]), along))
        along += BUTTON_PITCH
    points = [(command, (first[0] + direction[0] * at, first[1] + direction[1] * at)) for command, at in buttons]
    end = along - BUTTON_PITCH + TAIL_STEP
    points.append((0, (first[0] + direction[0] * end + tail[0], first[1] + direction[1] * end + tail[1])))
    return points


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

    def invoke(self, keys, caption):
        """Runs the menu command; answers the faults found."""
        first, *rest = keys
        return self.check(lambda: self.session.key(f"alt+{first}", *rest), caption)

    def press(self, point, caption, shown_otherwise=None):
        """Clicks the button at the point; answers the faults found."""
        return self.check(lambda: self.session.click(point), caption, shown_otherwise)

    def check(self, act, caption, shown_otherwise=None):
        """Acts; answers the faults found. shown_otherwise, when given, tells whether a change that need not
        show on the screen happened."""
        self.session.focus()
        before = self.screen()
        act()
        time.sleep(SETTLE_SECONDS)
        if self.program.poll() is not None:
            raise Fault(f"the program ended with {self.program.returncode} after {caption}")
        after = self.screen()
        windows = self.others()
        shown = bool(windows) or self.differs(before, after) or bool(shown_otherwise and shown_otherwise())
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
        if not shown:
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


def menu_captions():
    """Every command of the menus that the sweep runs: (the letters that reach it, its caption, its command)."""
    commands = menu_commands(RESOURCES / "menus" / "document.menu") + menu_commands(RESOURCES / "menus" / "frame.menu")
    return commands + [(keys, caption, 0) for keys, caption in RUNTIME_COMMANDS]


def main_titles(session):
    return sorted(document_of(name) for name in session.titles().values() if document_of(name))


def clipboard_types(env):
    return subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], env=env, capture_output=True,
                          text=True).stdout.split()


def press_buttons(sweep, session, window):
    """Every button of both bars once; answers the faults found."""
    x, y = session.origin(window)
    faults = []
    main = dict(bar_buttons(*MAIN_BAR))
    missing = set(main) - set(MAIN_BAR_ORDER) - BUTTONS_LAST - {0}
    if missing:
        faults.append(f"the sweep has no place for the main bar's buttons {sorted(missing)}")
    order = [(command, main[command]) for command in MAIN_BAR_ORDER] + [(0, main[0])]
    # The first tool must not be the current one already: a drawing tool of the menu goes before.
    session.key("alt+o", "p")
    order += bar_buttons(*TOOL_BAR)
    order += [(command, main[command]) for command in sorted(BUTTONS_LAST)]
    for command, point in order:
        at = (x + point[0], y + point[1])
        caption = f"the button of command {command}" if command else f"the tail of the bar at {point}"
        if command == COPY:
            # A copy shows nothing on the screen: the clipboard holds it.
            session.key("ctrl+a")
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"nothing", env=session.env)
            faults += sweep.press(at, caption, lambda: COPIED_TYPE in clipboard_types(session.env))
        else:
            faults += sweep.press(at, caption)
    return faults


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
    at = lambda point: (x + point[0], y + point[1])
    # A rectangle and a text over its corner; then the rectangle alone selected.
    session.key("alt+o", "r")
    session.drag(at(RECTANGLE[0]), at(RECTANGLE[1]))
    session.key("alt+o", "x")
    session.click(at(TEXT_PLACE))
    session.type("heat")
    session.key("Escape")
    session.key("alt+o", "s")
    session.click(at(INSIDE_RECTANGLE))
    sweep = Sweep(session, program, pathlib.Path(tempfile.mkdtemp(dir=folder)))
    faults = []
    commands = {number: (keys, caption) for keys, caption, number in menu_captions() if number}
    for number in ORDER_COMMANDS:
        faults += sweep.invoke(*commands[number])
    session.xdotool("keydown", "shift")
    session.click(at(TEXT_FREE_LETTERS))
    session.xdotool("keyup", "shift")
    for number in ARRANGE_COMMANDS:
        faults += sweep.invoke(*commands[number])
    first = set(ORDER_COMMANDS + ARRANGE_COMMANDS)
    rest = [command for command in menu_captions() if command[2] not in first]
    last = [command for command in rest if command[2] in LAST or command[2] == 0]
    for keys, caption, number in rest:
        if (keys, caption, number) not in last:
            faults += sweep.invoke(keys, caption)
    faults += press_buttons(sweep, session, window)
    for keys, caption, number in last:
        named = main_titles(session)
        faults += sweep.invoke(keys, caption)
        # A send that fails (the mail program takes nothing here), with two documents open, leaves the title on
        # the document that was in front.
        if number == 0 and main_titles(session) != named:
            faults.append(f"after {caption} the title names {main_titles(session)}, not {named}")
    program.kill()
    program.wait(timeout=WAIT_SECONDS)
    return faults


def main():
    return check_on_private_server(run)


if __name__ == "__main__":
    sys.exit(main())
