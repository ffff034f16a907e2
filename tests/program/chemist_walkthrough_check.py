"""What a chemist does in the first minutes, in the built program under a private X server (Xvfb), with real
mouse and key events: aspirin drawn from a benzene ring with the bond, element and double-bond tools, a
zigzag chain of six dragged with the chain tool, both taken away again with the Delete key, a molfile pasted
as text and the page copied and pasted, a table typed into with Tab between its cells, and the page exported
as PNG and PDF. Where things lie on the screen is read from the molfile that a copy of the page offers,
against a reference bond of a known length in pixels. RDKit, ImageMagick, qpdf and poppler judge the results.
With VENTROLO_SHEET_DIR set, a screenshot of each step is written there."""

import math
import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from end_to_end_check import Fault, Session, check_on_private_server, document_of, start  # noqa: E402

MOLFILE_TYPE = "chemical/x-mdl-molfile"
WAIT_SECONDS = 15
ASPIRIN = "CC(=O)Oc1ccccc1C(=O)O"
HEXANE = "CCCCCC"
# Places on the page, from the window's top-left corner, in pixels.
REFERENCE = ((150, 560), (230, 560))
RING_PLACE = (420, 330)
CHAIN_START = (200, 640)
EMPTY_PLACE = (760, 700)
TABLE_CORNERS = ((420, 520), (720, 680))
# PNG exports keep a margin of a tenth of an inch around the drawing: at most this much more is allowed.
PICTURE_SLACK = 1.2
# The distance, in file units, within which two atoms of two copies are the same atom.
SAME_ATOM = 0.05


def canonical(smiles_or_block, block=False):
    """RDKit's canonical SMILES of the largest fragments, sorted: the judge of what was drawn."""
    from rdkit import Chem, RDLogger
    RDLogger.DisableLog("rdApp.*")
    mol = Chem.MolFromMolBlock(smiles_or_block) if block else Chem.MolFromSmiles(smiles_or_block)
    if mol is None:
        return []
    return sorted(Chem.MolToSmiles(part) for part in Chem.GetMolFrags(mol, asMols=True))


class Page:
    """The atoms and bonds of a copy of the page, and where each atom lies on the screen."""

    def __init__(self, text, reference_pixels):
        lines = text.splitlines()
        self.text = text
        if "V3000" in lines[3]:
            raise Fault("the copy of the page offers a V3000 molfile, which this check does not read")
        atoms, bonds = int(lines[3][0:3]), int(lines[3][3:6])
        self.atoms = [(line[31:34].strip(), float(line[0:10]), float(line[10:20])) for line in lines[4:4 + atoms]]
        self.bonds = [(int(line[0:3]) - 1, int(line[3:6]) - 1, int(line[6:9]))
                      for line in lines[4 + atoms:4 + atoms + bonds]]
        # The reference bond is the first molecule of the page: its two atoms give scale and origin.
        (a, b), ((_, ax, ay), (_, bx, by)) = reference_pixels, self.atoms[:2]
        self.scale = math.hypot(b[0] - a[0], b[1] - a[1]) / math.hypot(bx - ax, by - ay)
        self.origin = (a[0] - ax * self.scale, a[1] + ay * self.scale)

    def pixel(self, index):
        _, x, y = self.atoms[index]
        return round(self.origin[0] + x * self.scale), round(self.origin[1] - y * self.scale)

    def neighbours(self, index):
        return [b if a == index else a for a, b, _ in self.bonds if index in (a, b)]

    def new_atoms(self, before):
        return [index for index, (_, x, y) in enumerate(self.atoms)
                if not any(math.hypot(x - bx, y - by) < SAME_ATOM for _, bx, by in before.atoms)]


class Walkthrough:
    def __init__(self, session, program, origin, folder):
        self.session = session
        self.program = program
        self.origin = origin
        self.folder = folder
        self.reference = tuple(self.at(point) for point in REFERENCE)
        self.step = 0

    def at(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def sheet(self, name):
        self.step += 1
        self.session.sheet(f"walkthrough_{self.step:02d}_{name}")

    def menu(self, *keys):
        self.session.menu(*keys)

    def bond_tool(self, letter="s"):
        # Chosen twice, the single-bond tool also returns new atoms to carbon.
        self.menu("alt+s", "b", letter)
        if letter == "s":
            self.menu("alt+s", "b", letter)

    def clipboard(self, mime_type):
        return subprocess.run(["xclip", "-selection", "clipboard", "-t", mime_type, "-o"], env=self.session.env,
                              capture_output=True, timeout=WAIT_SECONDS).stdout

    def page(self):
        """A copy of everything, read back as a molfile; the selection is cleared again afterwards."""
        self.session.key("ctrl+a", "ctrl+c")
        data = self.clipboard(MOLFILE_TYPE)
        self.session.click(self.at(EMPTY_PLACE))
        if not data:
            raise Fault("the copy of the page offers no molfile")
        return Page(data.decode("latin-1"), self.reference)

    def grow(self, atom):
        """A click with the single-bond tool on the atom grows a bond from it; answers the new atom."""
        before = self.page()
        self.bond_tool()
        self.session.click(before.pixel(atom))
        after = self.page()
        grown = after.new_atoms(before)
        if len(grown) != 1:
            raise Fault(f"a click on an atom with the bond tool should add one atom, it added {len(grown)}")
        return grown[0]

    def draw_aspirin(self):
        self.bond_tool()
        self.session.drag(*self.reference)
        self.menu("alt+s", "r", "z")
        self.session.click(self.at(RING_PLACE))
        ring = self.page()
        members = [index for index, (symbol, _, _) in enumerate(ring.atoms) if index >= 2]
        if len(members) != 6:
            raise Fault(f"the benzene template should add six atoms, the page holds {len(ring.atoms) - 2} more")
        self.sheet("benzene")
        first = max(members, key=lambda index: ring.atoms[index][1])
        second = min(ring.neighbours(first), key=lambda index: -ring.atoms[index][2])
        # The carboxylic acid on one ring atom, the acetyl ester on its neighbour: carbons first.
        acid = self.grow(first)
        acid_o1 = self.grow(acid)
        acid_o2 = self.grow(acid)
        ester_o = self.grow(second)
        ester_c = self.grow(ester_o)
        ester_o2 = self.grow(ester_c)
        self.grow(ester_c)
        page = self.page()
        self.menu("alt+s", "o", "o")
        for atom in (acid_o1, acid_o2, ester_o, ester_o2):
            self.session.click(page.pixel(atom))
        self.bond_tool("d")
        for a, b in ((acid, acid_o1), (ester_c, ester_o2)):
            x = (page.pixel(a)[0] + page.pixel(b)[0]) // 2
            y = (page.pixel(a)[1] + page.pixel(b)[1]) // 2
            self.session.click((x, y))
        # As a chemist tidies a drawing grown atom by atom: the clean-up tool on the ring.
        self.menu("alt+s", "u")
        self.session.click(page.pixel(first))
        self.bond_tool()
        self.sheet("aspirin")
        return self.page()

    def delete_reference(self):
        """The reference bond selected with a frame and taken away with the Delete key."""
        self.menu("alt+s", "s")
        (ax, ay), (bx, by) = self.reference
        self.session.drag((ax - 20, ay - 20), (bx + 20, by + 20))
        self.session.key("Delete")
        self.sheet("reference_deleted")

    def draw_chain(self, page):
        """A zigzag chain of six atoms with the chain tool; answers the page with it."""
        bond = page.scale * math.dist(page.atoms[2][1:], page.atoms[3][1:])
        self.menu("alt+s", "c")
        x, y = self.at(CHAIN_START)
        reach = round(5 * math.cos(math.pi / 6) * bond)
        self.session.drag((x, y), (x + reach, y))
        self.sheet("chain")
        return self.page(), (x, y, x + reach)

    def delete_chain(self, extent):
        x0, y, x1 = extent
        self.menu("alt+s", "s")
        self.session.drag((x0 - 30, y - 60), (x1 + 30, y + 60))
        self.session.key("Delete")
        self.sheet("chain_deleted")

    def paste_text_and_copy(self, molfile):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=molfile.encode("latin-1"),
                       env=self.session.env, timeout=WAIT_SECONDS, check=False)
        time.sleep(0.3)
        self.session.focus()
        self.session.key("ctrl+v")
        self.session.click(self.at(EMPTY_PLACE))
        self.sheet("pasted_text")
        self.session.key("ctrl+a", "ctrl+c", "ctrl+v")
        self.session.click(self.at(EMPTY_PLACE))
        self.sheet("pasted_copy")

    def type_table(self):
        (left, top), (right, bottom) = (self.at(point) for point in TABLE_CORNERS)
        # Each step waits for the table to show the last one: typed before its cell is open, a word is lost.
        table = (left - 5, top - 5, right - left + 10, bottom - top + 10)
        shown = self.session.grab(table)
        self.menu("alt+o", "t")
        self.session.drag((left, top), (right, bottom))
        shown = self.session.changed(shown, table, "where the table was dragged")
        self.session.click((left + 15, top + 12))
        self.session.type("Yield")
        shown = self.session.changed(shown, table, "as 'Yield' was typed into the first cell")
        self.session.key("Tab")
        self.session.type("95%")
        self.session.changed(shown, table, "as '95%' was typed into the next cell")
        self.session.key("Escape")
        self.sheet("table")

    def export(self, keys, path):
        self.menu(*keys)
        self.session.dialog(lambda name: not name.startswith("Ventrolo:") and name != "", "for a file dialog",
                            self.program)
        self.session.type(str(path))
        self.session.key("Return")
        # A format's options or questions are taken as offered.
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline and not path.exists():
            if any(not name.startswith("Ventrolo:") for name in self.session.titles().values() if name):
                self.session.key("Return")
            time.sleep(0.3)
        if not path.exists():
            raise Fault(f"{path.name} was not written")
        self.session.wait_until(lambda: all(name.startswith("Ventrolo:") for name in self.session.titles().values()
                                            if name), "for the export's dialogs to close", self.program)
        self.session.focus()


def picture_faults(png, drawing_pixels, resolution):
    """The PNG holds the drawing with a margin of a tenth of an inch and not much more."""
    size = subprocess.run(["identify", "-format", "%m %w %h", str(png)], capture_output=True, text=True).stdout
    fields = size.split()
    if len(fields) != 3 or fields[0] != "PNG":
        return [f"the PNG export is no PNG picture: identify says {size!r}"]
    width, height = int(fields[1]), int(fields[2])
    trim = subprocess.run(["convert", str(png), "-trim", "-format", "%w %h", "info:"], capture_output=True,
                          text=True).stdout.split()
    if len(trim) != 2:
        return ["ImageMagick cannot measure the drawing of the PNG export"]
    drawn_width, drawn_height = int(trim[0]), int(trim[1])
    margin = 2 * resolution / 10
    faults = []
    for axis, whole, drawn in (("wide", width, drawn_width), ("high", height, drawn_height)):
        if whole > PICTURE_SLACK * (drawn + margin):
            faults.append(f"the PNG is {whole} px {axis} for {drawn} px of drawing and its margin")
    if drawn_width < drawing_pixels:
        faults.append(f"the PNG's drawing is only {drawn_width} px wide")
    return faults


def pdf_faults(pdf):
    faults = []
    check = subprocess.run(["qpdf", "--check", str(pdf)], capture_output=True, text=True)
    if check.returncode != 0:
        faults.append(f"qpdf finds the PDF damaged: {check.stdout[-300:]}")
    text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True).stdout
    for word in ("Yield", "95%"):
        if word not in text:
            faults.append(f"the table's {word!r} is not in the PDF: {text!r}")
    return faults


def run(env, folder):
    session = Session(env)
    program = start(env)
    window = session.wait_title(lambda name: document_of(name) == "noname01.vt2", "showing the new document", program)
    session.xdotool("windowactivate", "--sync", window)
    walk = Walkthrough(session, program, session.origin(window), folder)
    faults = []

    drawing = walk.draw_aspirin()
    drawn = canonical(drawing.text, block=True)
    if drawn != sorted(canonical("CC") + canonical(ASPIRIN)):
        faults.append(f"the drawing should be aspirin beside the reference bond, RDKit reads {drawn}")
    walk.delete_reference()
    molfile = walk.page().text
    if canonical(molfile, block=True) != canonical(ASPIRIN):
        faults.append(f"the Delete key should leave aspirin alone, RDKit reads {canonical(molfile, block=True)}")

    with_chain, extent = walk.draw_chain(drawing)
    parts = canonical(with_chain.text, block=True)
    if sorted(parts) != sorted(canonical(ASPIRIN) + canonical(HEXANE)):
        faults.append(f"a drag with the chain tool should add hexane, RDKit reads {parts}")
    walk.delete_chain(extent)

    walk.paste_text_and_copy(molfile)
    session.key("ctrl+a", "ctrl+c")
    pasted = canonical(walk.clipboard(MOLFILE_TYPE).decode("latin-1"), block=True)
    session.click(walk.at(EMPTY_PLACE))
    if pasted != canonical(ASPIRIN) * 4:
        faults.append(f"the pasted text and the pasted copy should give four aspirins, RDKit reads {pasted}")

    walk.type_table()
    png = folder / "walkthrough.png"
    pdf = folder / "walkthrough.pdf"
    exported = folder / "walkthrough.mol"
    walk.export(("alt+f", "e"), png)
    walk.export(("alt+f", "f"), pdf)
    walk.export(("alt+f", "m"), exported)
    walk.sheet("exported")
    if os.environ.get("VENTROLO_SHEET_DIR"):
        for path in (png, pdf):
            (pathlib.Path(os.environ["VENTROLO_SHEET_DIR"]) / path.name).write_bytes(path.read_bytes())
    program.kill()
    program.wait(timeout=WAIT_SECONDS)

    if canonical(exported.read_text(encoding="latin-1"), block=True) != canonical(ASPIRIN) * 4:
        faults.append("the exported molfile does not hold the four aspirins")
    faults += picture_faults(png, 100, 300)
    faults += pdf_faults(pdf)
    return faults


def main():
    return check_on_private_server(lambda env, home: run(env, pathlib.Path(tempfile.mkdtemp(dir=home))))


if __name__ == "__main__":
    sys.exit(main())
