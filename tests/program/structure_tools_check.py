"""The structure tools of the Structure menu in the built program under a private X server (Xvfb), chosen
with menu keys and applied with real mouse events: every further kind of bond, the query bonds, a Markush
attachment point, delocalisation, monomer brackets, a structure taken as a template and a turn in space. What
each tool made is read from the copy of the page that the clipboard offers: its molfile and the program's own
picture bytes."""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from end_to_end_check import Fault, Session, check_on_private_server, document_of, start  # noqa: E402

PICTURE_TYPE = "application/x-ventrolo-picture"
MOLFILE_TYPE = "chemical/x-mdl-molfile"
WAIT_SECONDS = 15

# The kinds of bond under Structure > Bonds, by access letter, with the bond line and the program's own kind
# (its "M  ZZE" property) that the molfile gives each.
BOND_KINDS = [
    ("e", "dashed aromatic", (4, 0), 11),
    ("m", "semibold double", (2, 0), 12),
    ("r", "crossed double", (2, 3), None),
    ("q", "quadruple", (3, 0), 14),
    ("l", "hollow wedged", (1, 1), 16),
    ("c", "coordinating", (9, 0), None),
    ("o", "arrow", (0, 0), 18),
    ("b", "double arrow", (0, 0), 21),
    ("u", "dashed double arrow", (0, 0), 22),
    ("p", "plain line", (9, 0), 19),
    ("i", "dashed line", (9, 0), 20),
    ("f", "free single", (1, 0), None),
]
# Structure > Query Bonds, by access letter, with the type and topology of the bond line.
QUERY_BONDS = [
    ("a", "any", (8, 0)),
    # An aromatic query on a single bond matches single or aromatic bonds.
    ("r", "aromatic", (6, 0)),
    ("s", "single or double", (5, 0)),
    ("n", "ring", (8, 1)),
    ("c", "chain", (8, 2)),
]
# Where the drawing goes, from the window's top-left corner; one bond of a kind is this long across.
BOND_ROW = (200, 180)
BOND_STEP = (110, 80)
BOND_SPAN = (60, -30)
QUERY_CHAIN = (200, 380)
RING_CENTRE = (680, 420)
RING_RADIUS = 40
MONOMER_MARGIN = 10
EMPTY_PLACE = (700, 620)
TEMPLATE_PLACE = (300, 560)
# A drag of this many pixels across turns a selection by about a right angle in depth at 100 %.
TURN_DRAG = 50


class Molfile:
    """The atom symbols, coordinates, bond lines and own bond kinds of a V2000 molfile."""

    def __init__(self, text):
        lines = text.splitlines()
        counts = lines[3]
        atoms, bonds = int(counts[0:3]), int(counts[3:6])
        self.atoms = [(line[31:34].strip(), float(line[0:10]), float(line[10:20]), float(line[20:30]))
                      for line in lines[4:4 + atoms]]
        self.bonds = [(int(line[0:3]), int(line[3:6]), int(line[6:9]), int(line[9:12]), int(line[15:18] or 0))
                      for line in lines[4 + atoms:4 + atoms + bonds]]
        self.kinds = {}
        for line in lines[4 + atoms + bonds:]:
            if line.startswith("M  ZZE"):
                values = [int(word) for word in line[9:].split()]
                self.kinds.update(zip(values[0::2], values[1::2]))


class Drawing:
    def __init__(self, session, program, origin):
        self.session = session
        self.program = program
        self.origin = origin

    def at(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def tool(self, *keys):
        self.session.key("alt+s", *keys)

    def copy(self, mime_type):
        """What the clipboard offers of the whole page in the type, after a copy of everything."""
        self.session.key("ctrl+a", "ctrl+c")
        data = subprocess.run(["xclip", "-selection", "clipboard", "-t", mime_type, "-o"], env=self.session.env,
                              capture_output=True, timeout=WAIT_SECONDS).stdout
        # A click on empty page with the selection tool, which Select All took, clears the selection.
        self.session.click(self.at(EMPTY_PLACE))
        if not data:
            raise Fault(f"the copy of the page offers no {mime_type}")
        return data

    def molfile(self):
        return Molfile(self.copy(MOLFILE_TYPE).decode("latin-1"))


def midpoint(a, b):
    return (a[0] + b[0]) // 2, (a[1] + b[1]) // 2


def bond_faults(drawing):
    """One bond of each further kind, each drawn as a molecule of its own by a drag over empty page."""
    for index, (letter, _, _, _) in enumerate(BOND_KINDS):
        row, column = divmod(index, 6)
        start = drawing.at((BOND_ROW[0] + column * BOND_STEP[0], BOND_ROW[1] + row * BOND_STEP[1]))
        drawing.tool("b", letter)
        drawing.session.drag(start, (start[0] + BOND_SPAN[0], start[1] + BOND_SPAN[1]))
    mol = drawing.molfile()
    faults = []
    if len(mol.bonds) != len(BOND_KINDS):
        return [f"{len(BOND_KINDS)} bonds were drawn, the molfile holds {len(mol.bonds)}"]
    for number, ((_, name, line, kind), bond) in enumerate(zip(BOND_KINDS, mol.bonds), 1):
        if bond[2:4] != line or mol.kinds.get(number) != kind:
            faults.append(f"a {name} bond is written as {bond[2:4]} of own kind {mol.kinds.get(number)}, "
                          f"not {line} of kind {kind}")
    return faults


def query_faults(drawing, before):
    """A zigzag chain whose bonds each take one query shape."""
    x, y = QUERY_CHAIN
    points = [drawing.at((x + 40 * step, y - 20 * (step % 2))) for step in range(len(QUERY_BONDS) + 1)]
    drawing.tool("b", "s")
    for a, b in zip(points, points[1:]):
        drawing.session.drag(a, b)
    for (letter, _, _), a, b in zip(QUERY_BONDS, points, points[1:]):
        drawing.tool("q", letter)
        drawing.session.click(midpoint(a, b))
    # The chain's last atom becomes a Markush attachment point.
    drawing.tool("o", "m")
    drawing.session.click(points[-1])
    mol = drawing.molfile()
    bonds = mol.bonds[before:]
    if len(bonds) != len(QUERY_BONDS):
        return [f"the query chain should add {len(QUERY_BONDS)} bonds, the molfile has {len(bonds)} more"]
    faults = []
    for (_, name, shape), bond in zip(QUERY_BONDS, bonds):
        if (bond[2], bond[4]) != shape:
            faults.append(f"a {name} query bond is written with type and topology {(bond[2], bond[4])}, not {shape}")
    last = mol.atoms[bonds[-1][1] - 1][0]
    if last == "C":
        faults.append("the Markush attachment point is still written as a carbon")
    return faults


def ring_points(drawing):
    cx, cy = RING_CENTRE
    return [drawing.at((round(cx + RING_RADIUS * math.cos(math.radians(30 + 60 * k))),
                        round(cy + RING_RADIUS * math.sin(math.radians(30 + 60 * k))))) for k in range(6)]


def picture_change_faults(drawing):
    """Delocalisation and monomer brackets show in the program's own bytes of the page only; each changes them
    and Undo gives the earlier bytes back."""
    ring = ring_points(drawing)
    drawing.tool("b", "s")
    for k in range(6):
        drawing.session.drag(ring[k], ring[(k + 1) % 6])
    faults = []
    # The monomer's drag encloses two neighbouring atoms of the ring.
    enclosed = ring[3:5]
    corner = (min(x for x, _ in enclosed) - MONOMER_MARGIN, min(y for _, y in enclosed) - MONOMER_MARGIN)
    far = (max(x for x, _ in enclosed) + MONOMER_MARGIN, max(y for _, y in enclosed) + MONOMER_MARGIN)
    gestures = [("delocalisation", ("d",), lambda: drawing.session.click(midpoint(ring[0], ring[1]))),
                ("monomer brackets", ("n",), lambda: drawing.session.drag(corner, far))]
    for name, keys, gesture in gestures:
        before = drawing.copy(PICTURE_TYPE)
        drawing.tool(*keys)
        gesture()
        after = drawing.copy(PICTURE_TYPE)
        drawing.session.key("ctrl+z")
        undone = drawing.copy(PICTURE_TYPE)
        drawing.session.key("ctrl+y")
        if after == before:
            faults.append(f"the {name} tool changed nothing on the page")
        elif undone != before:
            faults.append(f"undoing the {name} does not give back the page as it was")
    return faults


def template_and_turn_faults(drawing):
    """The ring taken as a template and put down elsewhere, then turned in space by a sideways drag."""
    ring = ring_points(drawing)
    count = len(drawing.molfile().atoms)
    drawing.tool("r", "m")
    drawing.session.click(ring[0])
    place = drawing.at(TEMPLATE_PLACE)
    drawing.session.xdotool("mousemove", place[0] - 20, place[1])
    time.sleep(0.2)
    drawing.session.click(place)
    mol = drawing.molfile()
    faults = []
    if len(mol.atoms) != count + 6:
        return [f"placing the ring as a template should add six atoms to {count}, the page has {len(mol.atoms)}"]
    # The copy's atoms come last, its clicked atom under the pointer; a drag from it turns the whole copy
    # about its upright axis.
    copy = [atom[1:] for atom in mol.atoms[-6:]]
    width = max(x for x, _, _ in copy) - min(x for x, _, _ in copy)
    drawing.tool("3")
    drawing.session.drag(place, (place[0] + TURN_DRAG, place[1]))
    turned = [atom[1:] for atom in drawing.molfile().atoms[-6:]]
    depth = max(abs(z) for _, _, z in turned)
    narrower = max(x for x, _, _ in turned) - min(x for x, _, _ in turned)
    if depth < 0.1 or narrower > 0.9 * width:
        faults.append(f"the turn in space left the copy flat: depth {depth:.2f}, width {width:.2f} to {narrower:.2f}")
    return faults


def run(env):
    session = Session(env)
    program = start(env)
    window = session.wait_title(lambda name: document_of(name) == "noname01.vt2", "showing the new document", program)
    session.xdotool("windowactivate", "--sync", window)
    drawing = Drawing(session, program, session.origin(window))
    faults = bond_faults(drawing)
    faults += query_faults(drawing, len(BOND_KINDS))
    faults += picture_change_faults(drawing)
    faults += template_and_turn_faults(drawing)
    session.sheet("structure_tools")
    program.kill()
    program.wait(timeout=WAIT_SECONDS)
    return faults


def main():
    return check_on_private_server(lambda env, _home: run(env))


if __name__ == "__main__":
    sys.exit(main())
