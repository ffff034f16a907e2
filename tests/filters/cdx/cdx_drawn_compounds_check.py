#!/usr/bin/env python3
"""Holds the CDX reader to the compound a chemist reads from a drawing, on drawings built here byte by byte in
the ways another drawing program stores them: aromatic bonds of order one and a half, residue nicknames with a
side-chain bond beyond their two backbone points, copies of a nickname stored without its expansion, residues at
the end of a chain, labels that are text and not chemistry, multiple-group brackets. Each drawing goes through
`probe convert` to a molfile, and RDKit must read from it the compound of the drawing; no bond of the export may
be one that RDKit refuses."""

import math
import struct

from rdkit import Chem, RDLogger
from rdkit.Chem import rdCIPLabeler

from filter_check import BIN, check_all, run

RDLogger.DisableLog("rdApp.*")

HEADER = b"VjCD0100\x04\x03\x02\x01" + b"\0" * 11 + b"\x80" + b"\0" * 4
PAGE, FRAGMENT, NODE, BOND, TEXT = 0x8001, 0x8003, 0x8004, 0x8005, 0x8006
BRACKETED_GROUP, BRACKET_ATTACHMENT, CROSSING_BOND = 0x8017, 0x8018, 0x8019
REPEAT_UNIT, MULTIPLE_GROUP = 3, 16
NODE_TYPE, ELEMENT, CHARGE, HYDROGENS, BOND_ORDERING = 0x0400, 0x0402, 0x0421, 0x042B, 0x0431
ORDER, DISPLAY, DISPLAY2, BEGIN, END = 0x0600, 0x0601, 0x0602, 0x0604, 0x0605
NICKNAME, POINT = 4, 12
AROMATIC, DATIVE = 0x80, 0x1000
DASHED = 1


class Cdx:
    """CDX bytes item by item; positions in points."""

    def __init__(self):
        self.data = bytearray(HEADER)
        self.next_id = 5000

    def open(self, tag, oid=None):
        if oid is None:
            self.next_id += 1
            oid = self.next_id
        self.data += struct.pack("<Hi", tag, oid)
        return self

    def close(self):
        self.data += b"\0\0"
        return self

    def prop(self, tag, value):
        self.data += struct.pack("<HH", tag, len(value)) + value
        return self

    def word(self, tag, value):
        return self.prop(tag, struct.pack("<h", value))

    def fonts(self):
        """A font table: Arial as font 3, Symbol as font 4."""
        names = [(3, b"Arial"), (4, b"Symbol")]
        table = struct.pack("<HH", 1, len(names))
        for fid, name in names:
            table += struct.pack("<HHH", fid, 0, len(name)) + name
        return self.prop(0x0100, table)

    def text(self, chars, runs=((0, 3),)):
        """A label; runs are (first character, font id) or (first character, font id, face)."""
        value = struct.pack("<H", len(runs))
        for first, font, *face in runs:
            value += struct.pack("<5H", first, font, face[0] if face else 0x60, 200, 3)
        return self.open(TEXT).prop(0x0700, value + chars).close()

    def node(self, nid, x, y, element=None, label=None, node_type=None, hydrogens=None, ordering=None, charge=None):
        self.open(NODE, nid).prop(0x0200, struct.pack("<ii", round(y * 65536), round(x * 65536)))
        if node_type is not None:
            self.word(NODE_TYPE, node_type)
        if element is not None:
            self.word(ELEMENT, element)
        if hydrogens is not None:
            self.word(HYDROGENS, hydrogens)
        if charge is not None:
            self.prop(CHARGE, struct.pack("<b", charge))
        if ordering:
            self.prop(BOND_ORDERING, struct.pack(f"<{len(ordering)}i", *ordering))
        if label is not None:
            self.text(label.encode("cp1252"))
        return self

    def bond(self, bid, a, b, order=1, display=None, display2=None):
        self.open(BOND, bid).prop(BEGIN, struct.pack("<i", a)).prop(END, struct.pack("<i", b))
        self.prop(ORDER, struct.pack("<H", order))
        if display is not None:
            self.prop(DISPLAY, struct.pack("<H", display))
        if display2 is not None:
            self.prop(DISPLAY2, struct.pack("<H", display2))
        return self.close()

    def bytes(self):
        return bytes(self.data)


# Residues as a drawing program stores a nickname's expansion: atoms (element or None for carbon, stored
# hydrogens, place in bond lengths from the alpha nitrogen), bonds (with the display of the wedge from the
# alpha carbon to the side chain, an L residue drawn so), and the two backbone points on the nitrogen and the
# carbonyl carbon. The side chain's end carries no point.
BACKBONE = [(7, 1, 0, 0), (None, 1, 0.87, -0.5), (None, 0, 1.73, 0), (8, 0, 1.73, 1)]
BACKBONE_BONDS = [(0, 1, 1), (1, 2, 1), (2, 3, 2)]
WEDGE_BEGIN, HASHED_WEDGE_BEGIN = 6, 3
L_WEDGE = (1, 4, 1, WEDGE_BEGIN)
RESIDUES = {
    "Lys": (BACKBONE + [(None, 2, 0.87, -1.5), (None, 2, 1.73, -2), (None, 2, 1.73, -3), (None, 2, 2.6, -3.5),
                        (7, 2, 2.6, -4.5)],
            BACKBONE_BONDS + [L_WEDGE, (4, 5, 1), (5, 6, 1), (6, 7, 1), (7, 8, 1)]),
    "Glu": (BACKBONE + [(None, 2, 0.87, -1.5), (None, 2, 1.73, -2), (None, 0, 1.73, -3), (8, 0, 0.87, -3.5),
                        (8, 1, 2.6, -3.5)],
            BACKBONE_BONDS + [L_WEDGE, (4, 5, 1), (5, 6, 1), (6, 7, 2), (6, 8, 1)]),
    "Cys": (BACKBONE + [(None, 2, 0.87, -1.5), (16, 1, 1.73, -2)], BACKBONE_BONDS + [L_WEDGE, (4, 5, 1)]),
    "Ser": (BACKBONE + [(None, 2, 0.87, -1.5), (8, 1, 1.73, -2)], BACKBONE_BONDS + [L_WEDGE, (4, 5, 1)]),
    "Met": (BACKBONE + [(None, 2, 0.87, -1.5), (None, 2, 1.73, -2), (16, 0, 1.73, -3), (None, 3, 2.6, -3.5)],
            BACKBONE_BONDS + [L_WEDGE, (4, 5, 1), (5, 6, 1), (6, 7, 1)]),
    "Gly": (BACKBONE[:1] + [(None, 2, 0.87, -0.5)] + BACKBONE[2:], BACKBONE_BONDS),
    "Ala": (BACKBONE + [(None, 3, 0.87, -1.5)], BACKBONE_BONDS + [L_WEDGE]),
    "D-Ala": (BACKBONE + [(None, 3, 0.87, -1.5)], BACKBONE_BONDS + [(1, 4, 1, HASHED_WEDGE_BEGIN)]),
}
STEP = 14.4


def residue_expansion(cdx, name, base, x, y):
    """The expansion of a residue with its alpha nitrogen at (x, y); ids from base."""
    atoms, bonds = RESIDUES[name]
    cdx.open(FRAGMENT, base)
    for i, (element, hydrogens, dx, dy) in enumerate(atoms):
        cdx.node(base + 1 + i, x + dx * STEP, y + dy * STEP, element=element, hydrogens=hydrogens).close()
    n_point, c_point = base + 1 + len(atoms), base + 2 + len(atoms)
    cdx.node(n_point, x - STEP, y, node_type=POINT).close()
    cdx.node(c_point, x + 2.6 * STEP, y - 0.5 * STEP, node_type=POINT).close()
    bid = base + 50
    for a, b, order, *display in bonds + [(len(atoms), 0, 1), (len(atoms) + 1, 2, 1)]:
        cdx.bond(bid, base + 1 + a, base + 1 + b, order, display=display[0] if display else None)
        bid += 1
    return cdx.close()


def residue(cdx, nid, name, x, y, ordering=None, expanded=True):
    cdx.node(nid, x, y, node_type=NICKNAME, ordering=ordering)
    if expanded:
        residue_expansion(cdx, name, nid * 100, x, y)
    return cdx.text(name.encode()).close()


def drawing(body, page=None):
    """A page with one fragment that body fills; page adds what the page holds beside it."""
    cdx = Cdx()
    cdx.fonts().open(PAGE, 1).open(FRAGMENT, 2)
    body(cdx)
    cdx.close()
    if page:
        page(cdx)
    return cdx.close().close().bytes()


def bracket(usage, objects, crossings, count=None, label=None):
    """A bracketed group of the page: its use, the atoms it holds, the bonds that cross it with their inner
    atoms, and its repeat count or label."""
    def page(cdx):
        cdx.open(BRACKETED_GROUP).word(0x0A24, usage)
        cdx.prop(0x0A27, struct.pack(f"<{len(objects)}i", *objects))
        if count is not None:
            cdx.prop(0x0A28, struct.pack("<d", count))
        if label is not None:
            cdx.prop(0x0A2A, struct.pack("<H", 0) + label)
        cdx.open(BRACKET_ATTACHMENT)
        for bond, inner in crossings:
            cdx.open(CROSSING_BOND).prop(0x0A2C, struct.pack("<i", bond)).prop(0x0A2D, struct.pack("<i", inner))
            cdx.close()
        cdx.close().close()
    return page


def ring(cdx, first, size, x, y, hetero=None, order=AROMATIC, display2=None):
    """A ring of aromatic bonds; hetero is (element, label, hydrogens) of its first atom."""
    for i in range(size):
        angle = 2 * math.pi * i / size
        px, py = x + STEP * math.cos(angle), y + STEP * math.sin(angle)
        if i == 0 and hetero:
            cdx.node(first, px, py, element=hetero[0], label=hetero[1], hydrogens=hetero[2]).close()
        else:
            cdx.node(first + i, px, py).close()
    for i in range(size):
        cdx.bond(first + 100 + i, first + i, first + (i + 1) % size, order, display2=display2)


def acetyl(cdx, nid, x, y, toward, bond_id):
    """A carbonyl carbon at (x, y) with its oxygen and methyl, bonded to the node toward by the bond given."""
    cdx.node(nid, x, y).close()
    cdx.node(nid + 1, x, y + STEP, element=8, label="O").close()
    cdx.node(nid + 2, x - STEP * 0.87, y - STEP * 0.5).close()
    cdx.bond(nid + 500, nid, nid + 1, 2).bond(nid + 501, nid, nid + 2).bond(bond_id, nid, toward)


def cross_linked(name, bare_copy=False):
    """Ac-X(Ac)-NHMe: the residue's third bond, to an acetyl drawn below its label, is its side chain's."""
    def body(cdx):
        residue(cdx, 10, name, 100, 100, ordering=[30, 31, 32])
        acetyl(cdx, 40, 100 - STEP, 100, 10, 30)
        cdx.node(50, 100 + STEP, 100, element=7, label="NH").close()
        cdx.node(51, 100 + 2 * STEP, 100).close()
        cdx.bond(31, 10, 50).bond(60, 50, 51)
        acetyl(cdx, 70, 100, 100 + STEP, 10, 32)
        if bare_copy:
            # A second copy of the label, stored bare, bound the same way in a molecule of its own.
            residue(cdx, 110, name, 300, 100, expanded=False)
            acetyl(cdx, 140, 300 - STEP, 100, 110, 130)
            cdx.node(150, 300 + STEP, 100, element=7, label="NH").close()
            cdx.node(151, 300 + 2 * STEP, 100).close()
            cdx.bond(131, 110, 150).bond(160, 150, 151)
            acetyl(cdx, 170, 300, 100 + STEP, 110, 132)
    return drawing(body)


def peptide(residues, links, bare=()):
    """Ac-(residues)-NHMe along a line, each residue a nickname bound to its neighbours; links are pairs of
    residues whose side chains the drawing bonds to each other, below the chain. The residues named in bare
    are stored without their expansion, as copies of the same label stored with one."""
    def body(cdx):
        x0 = 100
        acetyl(cdx, 40, x0 - 3 * STEP, 100, 10, 30)
        side = {i: [] for i in range(len(residues))}
        for k, (a, b) in enumerate(links):
            side[a].append(70 + k)
            side[b].append(70 + k)
        for i, name in enumerate(residues):
            ordering = [30 + i, 31 + i] + side[i]
            residue(cdx, 10 + i, name, x0 + 3 * STEP * i, 100, ordering=ordering, expanded=i not in bare)
        last = 10 + len(residues) - 1
        cdx.node(50, x0 + 3 * STEP * len(residues), 100, element=7, label="NH").close()
        cdx.node(51, x0 + 3 * STEP * len(residues) + STEP, 100).close()
        for i in range(1, len(residues)):
            cdx.bond(30 + i, 9 + i, 10 + i)
        cdx.bond(30 + len(residues), last, 50).bond(60, 50, 51)
        for k, (a, b) in enumerate(links):
            cdx.bond(70 + k, 10 + a, 10 + b)
    return drawing(body)


# Peptides whose residues are cross-linked through their side chains, with the compound each drawing shows.
PEPTIDES = {
    "lactam bridge Lys-Gly-Glu": (peptide(["Lys", "Gly", "Glu"], [(0, 2)]),
                                  "CC(=O)NC1CCCCNC(=O)CCC(C(=O)NC)NC(=O)CNC1=O"),
    "disulfide Cys-Gly-Cys": (peptide(["Cys", "Gly", "Cys"], [(0, 2)]), "CC(=O)NC1CSSCC(C(=O)NC)NC(=O)CNC1=O"),
    "disulfide Cys-Ala-Cys, second stored bare": (peptide(["Cys", "Ala", "Cys"], [(0, 2)], bare=(2,)),
                                                  "CC(=O)NC1CSSCC(C(=O)NC)NC(=O)C(C)NC1=O"),
    "ester bridge Ser-Gly-Glu": (peptide(["Ser", "Gly", "Glu"], [(0, 2)]),
                                 "CC(=O)NC1COC(=O)CCC(C(=O)NC)NC(=O)CNC1=O"),
    "isopeptide Lys-Lys-Glu": (peptide(["Lys", "Lys", "Glu"], [(0, 2)]),
                               "CC(=O)NC1CCCCNC(=O)CCC(C(=O)NC)NC(=O)C(CCCCN)NC1=O"),
}

SIDE_CHAIN = {
    "Lys": "CC(=O)NCCCCC(NC(C)=O)C(=O)NC",
    "Glu": "CC(=O)C(=O)CCC(NC(C)=O)C(=O)NC",
    "Cys": "CC(=O)SCC(NC(C)=O)C(=O)NC",
    "Ser": "CC(=O)OCC(NC(C)=O)C(=O)NC",
}


def mirrored(name):
    """Ac-X-NHMe with the amide nitrogen below where the residue's own drawing has its carbonyl point, and a
    chloride where its side chain would lie turned: the residue is placed as the mirror image of its drawing."""
    def body(cdx):
        residue(cdx, 10, name, 100, 100, ordering=[30, 31])
        cdx.node(20, 100 + 1.2 * STEP, 100 - 0.95 * STEP, element=17, label="Cl-", charge=-1).close()
        acetyl(cdx, 40, 100 - STEP, 100, 10, 30)
        cdx.node(50, 100 + 2.6 * STEP, 100 + 0.5 * STEP, element=7, label="NH").close()
        cdx.node(51, 100 + 3.6 * STEP, 100 + 0.5 * STEP).close()
        cdx.bond(31, 10, 50).bond(60, 50, 51)
    return drawing(body)


def crowded(name):
    """Ac-X-NHMe with chloride ions about a bond and a half above and below the residue's label, where its side
    chain stands placed as drawn or mirrored."""
    def body(cdx):
        residue(cdx, 10, name, 100, 100, ordering=[30, 31])
        acetyl(cdx, 40, 100 - STEP, 100, 10, 30)
        cdx.node(50, 100 + 2.6 * STEP, 100 - 0.5 * STEP, element=7, label="NH").close()
        cdx.node(51, 100 + 3.6 * STEP, 100 - 0.5 * STEP).close()
        cdx.bond(31, 10, 50).bond(60, 50, 51)
        for k, (dx, dy) in enumerate([(0.5, -1.6), (0.87, 1.5)]):
            cdx.node(20 + k, 100 + dx * STEP, 100 + dy * STEP, element=17, label="Cl-", charge=-1).close()
    return drawing(body)


def terminal_lysine(cdx):
    # Ac-Lys at the end of the chain: the carbonyl's unused point is the C-terminal carboxyl.
    residue(cdx, 10, "Lys", 100, 100)
    acetyl(cdx, 40, 100 - STEP, 100, 10, 30)


def platinum(order, display=None, hydrogens=2):
    """Cl-Pt-NH2 (or NH3) with the nitrogen's bond as given."""
    def body(cdx):
        cdx.node(10, 100, 100, element=78, label="Pt").close()
        cdx.node(11, 100 - STEP, 100, element=17, label="Cl").close()
        cdx.node(12, 100 + STEP, 100, element=7, label=f"NH{hydrogens}", hydrogens=hydrogens).close()
        cdx.bond(20, 10, 11).bond(21, 12, 10, order, display=display)
    return drawing(body)


def ether_on_zinc(cdx):
    # Tetrahydrofuran drawn atom by atom, its oxygen joined to the zinc by a plain line.
    cdx.node(20, 100 + 2 * STEP, 100, element=30, label="Zn").close()
    cdx.node(21, 100 + 3 * STEP, 100, element=17, label="Cl").close()
    ring(cdx, 10, 5, 100, 100, (8, "O", None), order=1)
    cdx.bond(30, 20, 21).bond(31, 20, 10)


def amine_on_titanium_label(cdx):
    # A tertiary amine joined by a plain line to a metal that its label names first, the label kept as drawn.
    cdx.node(10, 100, 100, element=7, label="N").close()
    for k, (dx, dy) in enumerate([(0, -1), (-0.87, 0.5), (0.87, 0.5)]):
        cdx.node(11 + k, 100 + dx * STEP, 100 + dy * STEP).close()
        cdx.bond(20 + k, 10, 11 + k)
    cdx.node(15, 100 + STEP, 100 - STEP, node_type=5).text(b"TiCl3").close()
    cdx.bond(25, 10, 15)


def primed_variable(cdx):
    # R'' as a drawing program sets it: the primes are Symbol characters, which code page 1252 reads as cents.
    cdx.node(10, 100, 100).close()
    cdx.node(11, 100 + STEP, 100, node_type=7).text(b"R\xa2\xa2", runs=((0, 3), (1, 4))).close()
    cdx.bond(20, 10, 11)


def stored_fragment(label, atoms, bonds, point_atoms):
    """C-X-C where the label X stores an expansion (atoms of element, hydrogens and place; bonds; the atoms
    that its connection points bind, in order) drawn elsewhere on the page."""
    def body(cdx):
        cdx.node(10, 100 - STEP, 100).close()
        cdx.node(11, 100, 100, node_type=5)
        cdx.open(FRAGMENT, 1100)
        for i, (element, hydrogens, dx, dy) in enumerate(atoms):
            cdx.node(1101 + i, 300 + dx * STEP, 300 + dy * STEP, element=element, hydrogens=hydrogens).close()
        for k, atom in enumerate(point_atoms):
            cdx.node(1150 + k, 300 + (2 * k - 1) * STEP, 300 + STEP, node_type=POINT).close()
            cdx.bond(1170 + k, 1150 + k, 1101 + atom)
        for k, (a, b, order) in enumerate(bonds):
            cdx.bond(1160 + k, 1101 + a, 1101 + b, order)
        cdx.close().text(label.encode()).close()
        cdx.node(12, 100 + STEP, 100).close()
        cdx.bond(20, 10, 11).bond(21, 11, 12)
    return drawing(body)


def linker(label, vertical=False):
    """A label with no stored expansion between a methyl and an NH, the bond to the NH stored first; with
    vertical, the methyl above the label and the NH below it."""
    def body(cdx):
        cdx.node(11, 100, 100, node_type=0).text(label.encode()).close()
        if vertical:
            cdx.node(10, 100, 100 - STEP).close()
            cdx.node(12, 100, 100 + STEP, element=7, label="NH").close()
        else:
            cdx.node(10, 100 - STEP, 100).close()
            cdx.node(12, 100 + STEP, 100, element=7, label="NH").close()
        cdx.node(13, 100 + 2 * STEP, 100 + (STEP if vertical else 0)).close()
        cdx.bond(21, 11, 12).bond(20, 10, 11).bond(22, 12, 13)
    return drawing(body)


def tetrahydrofuran_on_zinc(cdx):
    # The solvent's nickname stores the expansion of the 2-yl substituent, its point on C2.
    cdx.node(10, 100, 100, element=30, label="Zn").close()
    cdx.node(12, 100 - STEP, 100, element=17, label="Cl").close()
    cdx.node(11, 100 + STEP, 100, node_type=NICKNAME).open(FRAGMENT, 1100)
    for i in range(5):
        angle = 2 * math.pi * i / 5
        hydrogens = 0 if i == 0 else 1 if i == 1 else 2
        cdx.node(1101 + i, 300 + STEP * math.cos(angle), 300 + STEP * math.sin(angle), element=8 if i == 0 else None,
                 hydrogens=hydrogens).close()
        cdx.bond(1160 + i, 1101 + i, 1101 + (i + 1) % 5)
    cdx.node(1150, 300, 300 - 2 * STEP, node_type=POINT).close()
    cdx.bond(1170, 1150, 1102)
    cdx.close().text(b"THF").close()
    cdx.bond(20, 10, 11).bond(21, 10, 12)


def variable_chain(cdx):
    cdx.node(10, 100, 100).close()
    cdx.node(11, 100 + STEP, 100, node_type=5).open(FRAGMENT, 1100)
    for i in range(4):
        cdx.node(1101 + i, 300 + i * STEP, 300, node_type=7).text(b"RQQQ"[i:i + 1]).close()
    for i in range(3):
        cdx.bond(1160 + i, 1101 + i, 1102 + i)
    cdx.node(1150, 300 - STEP, 300, node_type=POINT).close()
    cdx.bond(1170, 1150, 1101)
    cdx.close().text(b"RQ3").close()
    cdx.bond(20, 10, 11)


def with_label(label, atoms, bonded_to=None, runs=((0, 3),), node_type=5):
    """Ethane, and a label that stores an expansion of the atoms given (element, isotope), a chain in order;
    bonded to the ethane's second carbon where asked, else standing apart from it."""
    def body(cdx):
        cdx.node(10, 100, 100).close()
        cdx.node(11, 100 + STEP, 100, element=7 if bonded_to == "N" else None).close()
        cdx.bond(20, 10, 11)
        x = 100 + 2 * STEP if bonded_to else 200
        cdx.node(12, x, 100, node_type=node_type).open(FRAGMENT, 1100)
        for i, (element, isotope) in enumerate(atoms):
            cdx.node(1101 + i, 300 + i * STEP, 300, element=element)
            if isotope:
                cdx.word(0x0420, isotope)
            cdx.close()
        for i in range(len(atoms) - 1):
            cdx.bond(1160 + i, 1101 + i, 1102 + i)
        if bonded_to:
            cdx.node(1150, 300 - STEP, 300, node_type=POINT).close()
            cdx.bond(1170, 1150, 1101)
        cdx.close().text(label, runs=runs).close()
        if bonded_to:
            cdx.bond(21, 11, 12)
    return drawing(body)


def silane(cdx):
    # Cl-Si-CH3 with the methyl in a bracket that counts it three times.
    cdx.node(10, 100, 100, element=14, label="Si").close()
    cdx.node(11, 100 - STEP, 100, element=17, label="Cl").close()
    cdx.node(12, 100 + STEP, 100).close()
    cdx.bond(20, 10, 11).bond(21, 10, 12)


def butanol(cdx):
    # CH3-(CH2)3-OH with the methylene drawn once in a bracket numbered 3.
    cdx.node(10, 100, 100).close()
    cdx.node(11, 100 + STEP, 100).close()
    cdx.node(12, 100 + 2 * STEP, 100, element=8, label="OH").close()
    cdx.bond(20, 10, 11).bond(21, 11, 12)


def metal_centre(cdx):
    # "Met" for the metal of a complex with four chlorides; the writing program stored methionine.
    residue(cdx, 10, "Met", 100, 100, ordering=[20, 21, 22, 23])
    for k, (dx, dy) in enumerate([(-1, 0), (1, 0), (0, -1), (0, 1)]):
        cdx.node(11 + k, 100 + dx * STEP, 100 + dy * STEP, element=17, label="Cl").close()
        cdx.bond(20 + k, 10, 11 + k)


CASES = {
    "furan of order-1.5 bonds, no display": (drawing(lambda c: ring(c, 10, 5, 100, 100, (8, "O", None))),
                                             ["c1ccoc1"]),
    "pyrrole of order-1.5 bonds, dashed": (drawing(lambda c: ring(c, 10, 5, 100, 100, (7, "NH", 1), display2=1)),
                                           ["c1cc[nH]c1"]),
    "benzene of order-1.5 bonds": (drawing(lambda c: ring(c, 10, 6, 100, 100)), ["c1ccccc1"]),
    "C-terminal lysine": (drawing(terminal_lysine), ["CC(=O)NC(CCCCN)C(=O)O"]),
    "alanine placed mirrored": (mirrored("Ala"), ["CC(=O)NC(C)C(=O)NC", "[Cl-]"]),
    "lysine crowded by ions beside its label": (crowded("Lys"), ["CC(=O)NC(CCCCN)C(=O)NC", "[Cl-]", "[Cl-]"]),
    "D-alanine placed mirrored": (mirrored("D-Ala"), ["CC(=O)NC(C)C(=O)NC", "[Cl-]"]),
    **{f"peptide with {name}": (data, [smiles]) for name, (data, smiles) in PEPTIDES.items()},
    **{f"{name} with a side-chain bond": (cross_linked(name), [smiles]) for name, smiles in SIDE_CHAIN.items()},
    "bare copy of a stored lysine": (cross_linked("Lys", bare_copy=True), [SIDE_CHAIN["Lys"]] * 2),
    "dashed coordination bond": (platinum(1, DASHED), ["N[Pt]Cl"]),
    "dative bond": (platinum(DATIVE, hydrogens=3), ["N~[Pt]Cl"]),
    # Plain and dashed lines to a metal that would overfill their donor are its coordination bonds.
    "ammine drawn with a plain line": (platinum(1, hydrogens=3), ["N~[Pt]Cl"]),
    "ammine drawn with a dashed line": (platinum(1, DASHED, hydrogens=3), ["N~[Pt]Cl"]),
    "ether oxygen drawn with a plain line": (drawing(ether_on_zinc), ["Cl[Zn]~O1CCCC1"]),
    "amine drawn with a plain line to a metal label": (drawing(amine_on_titanium_label), ["CN(C)(C)~*"]),
    "primes of the Symbol font": (drawing(primed_variable), ["*C"]),
    # Expansions that their own bonds overfill: the label reads as its text, or stays the text it shows.
    "CH2O bound twice through its oxygen": (
        stored_fragment("CH2O", [(None, 2, 0, 0), (8, 0, 1, 0)], [(0, 1, 1)], [1, 1]), ["CCOC"]),
    # Linkers read left to right along their bonds, where the text decides.
    "linker CH2O read left to right": (linker("CH2O"), ["CCONC"]),
    "linker OCH2 read left to right": (linker("OCH2"), ["COCNC"]),
    "linker OCH2O read left to right": (linker("OCH2O"), ["COCONC"]),
    "linker CH2O between bonds above and below": (linker("CH2O", vertical=True), ["C*NC"]),
    "linker OCO whose carbon the text leaves open": (linker("OCO"), ["C*NC"]),
    "linker (CH2)3 repeated as its number says": (linker("(CH2)3"), ["CCCCNC"]),
    "linker O(CH2)2O with a repeat inside": (linker("O(CH2)2O"), ["COCCONC"]),
    "linker (CH2)n without a number": (linker("(CH2)n"), ["C*NC"]),
    "linker (CH2)12 stretched out along its text": (linker("(CH2)12"), ["C" * 13 + "NC"]),
    "ester link OCO bound twice through one oxygen": (
        stored_fragment("OCO", [(8, 0, 0, 0), (None, 0, 1, 0), (8, 0, 2, 0)], [(0, 1, 1), (1, 2, 2)], [0, 0]),
        ["C*C"]),
    "tetrahydrofuran on a metal": (drawing(tetrahydrofuran_on_zinc), ["Cl[Zn]~O1CCCC1"]),
    "variables RQ3 spelled out as a chain": (drawing(variable_chain), ["C*"]),
    # Text that is not chemistry, as the writing program's own reading stored it.
    "residue number (B27) beside a drawing": (with_label(b"(B27)", [(5, 0)]), ["CC"]),
    "comma after a drawing, stored as an alternative group": (with_label(b",", [], node_type=8), ["CC"]),
    "plus sign between structures": (with_label(b"+", [], node_type=0), ["CC"]),
    "SPPS over an arrow spelled out": (with_label(b"SPPS", [(16, 0), (15, 0), (15, 0), (16, 0)]), ["CC"]),
    "Ni2+ read as two nickel atoms": (with_label(b"Ni2+", [(28, 0), (28, 0)]), ["CC", "[Ni+2]"]),
    "TV spelled out as tritium and vanadium": (with_label(b"TV", [(1, 3), (23, 0)], bonded_to="C"), ["CC*"]),
    "Z with a subscript r read as zirconium": (
        with_label(b"Zr", [(40, 0)], bonded_to="C", runs=((0, 3), (1, 3, 0x20))), ["CC*"]),
    "multiple group counted 3": (drawing(silane, bracket(MULTIPLE_GROUP, [12], [(21, 12)], count=3.0)),
                                 ["C[Si](C)(C)Cl"]),
    "repeating unit numbered 3": (drawing(butanol, bracket(REPEAT_UNIT, [11], [(20, 11), (21, 11)], label=b"3")),
                                  ["CCCCO"]),
    "repeating unit n": (drawing(butanol, bracket(REPEAT_UNIT, [11], [(20, 11), (21, 11)], label=b"n")), ["CCO"]),
    "Met at the centre of a complex": (drawing(metal_centre), ["Cl*(Cl)(Cl)Cl"]),
    "BOC in capitals spelled out": (
        with_label(b"BOC", [(5, 0), (8, 0), (6, 0)], bonded_to="N"), ["CNC(=O)OC(C)(C)C"]),
}
# The configurations of the alpha carbons, in atom order, where they are not all L.
ALPHA_CARBONS = {"D-alanine placed mirrored": "D"}
# The texts of the labels that stay labels, where a case shows them.
ALIASES = {
    "primes of the Symbol font": ["R''"],
    "CH2O bound twice through its oxygen": [],
    "linker CH2O read left to right": [],
    "linker CH2O between bonds above and below": ["CH2O"],
    "linker OCO whose carbon the text leaves open": ["OCO"],
    "linker (CH2)3 repeated as its number says": [],
    "linker (CH2)n without a number": ["(CH2)n"],
    "ester link OCO bound twice through one oxygen": ["OCO"],
    "variables RQ3 spelled out as a chain": ["RQ3"],
    "TV spelled out as tritium and vanadium": ["TV"],
    "Z with a subscript r read as zirconium": ["Zr"],
    "Met at the centre of a complex": ["Met"],
    "comma after a drawing, stored as an alternative group": [],
    "plus sign between structures": [],
}


def refused_bonds(molfile, mol):
    """The V2000 bond lines that other readers refuse or misread: order 0, and a stereo flag on a bond that is
    drawn as no wedge (every wedge of these drawings starts at the alpha carbon of a residue)."""
    lines = molfile.splitlines()
    atoms, bonds = int(lines[3][:3]), int(lines[3][3:6])
    alpha = {match[1] + 1 for match in mol.GetSubstructMatches(ALPHA_CARBON)}
    refused = []
    for line in lines[4 + atoms:4 + atoms + bonds]:
        if int(line[6:9]) == 0 or (int(line[9:12]) != 0 and int(line[:3]) not in alpha):
            refused.append(line)
    return refused


def layout_faults(mol, clearance=0.5):
    """Where an expanded drawing is cramped: atoms closer than the clearance, in bonds, to an atom they are not
    bonded to, and bonds squeezed short. Long bonds are the spans the drawing leaves between its labels'
    neighbours."""
    conformer = mol.GetConformer()
    at = [conformer.GetAtomPosition(i) for i in range(mol.GetNumAtoms())]
    distance = lambda i, j: math.hypot(at[i].x - at[j].x, at[i].y - at[j].y)
    lengths = sorted((distance(b.GetBeginAtomIdx(), b.GetEndAtomIdx()), b.GetIdx()) for b in mol.GetBonds())
    typical = lengths[len(lengths) // 2][0]
    faults = [f"bond {index + 1} is {length / typical:.2f} bonds long" for length, index in lengths
              if length < 0.75 * typical]
    for i in range(mol.GetNumAtoms()):
        for j in range(i):
            if mol.GetBondBetweenAtoms(i, j) is None and distance(i, j) < typical * clearance:
                faults.append(f"atoms {j + 1} and {i + 1} lie {distance(i, j) / typical:.2f} bonds apart")
    return faults


def off_the_line(mol):
    """Where a drawing drawn along one line (a long chain written as a label on it) leaves the line by more
    than a bond."""
    conformer = mol.GetConformer()
    ys = [conformer.GetAtomPosition(i).y for i in range(mol.GetNumAtoms())]
    first = mol.GetBondWithIdx(0)
    typical = math.dist(list(conformer.GetAtomPosition(first.GetBeginAtomIdx()))[:2],
                        list(conformer.GetAtomPosition(first.GetEndAtomIdx()))[:2])
    spread = max(ys) - min(ys)
    return [f"the atoms spread {spread / typical:.2f} bonds across the line"] if spread > typical else []


ALPHA_CARBON = Chem.MolFromSmarts("[NX3;!$(N=*)][CX4;H1]([#6;!$(C=O)])C=O")


def alpha_carbons(mol):
    """L or D for each alpha carbon of a residue, by its CIP label: an L residue is S, or R where the side
    chain's first carbon carries an atom heavier than oxygen (cysteine)."""
    mol = Chem.Mol(mol)
    rdCIPLabeler.AssignCIPLabels(mol)
    found = ""
    for _, alpha, beta, _, _ in mol.GetSubstructMatches(ALPHA_CARBON):
        atom = mol.GetAtomWithIdx(alpha)
        if not atom.HasProp("_CIPCode"):
            found += "?"
            continue
        heavy = any(n.GetAtomicNum() > 8 for n in mol.GetAtomWithIdx(beta).GetNeighbors() if n.GetIdx() != alpha)
        found += "L" if (atom.GetProp("_CIPCode") == "S") != heavy else "D"
    return found


def without_stereo(mol):
    mol = Chem.Mol(mol)
    Chem.RemoveStereochemistry(mol)
    return Chem.MolToSmiles(mol)


def canonical(smiles):
    return Chem.MolToSmiles(Chem.MolFromSmiles(smiles))


def check_drawings(folder, faults):
    for name, (data, expected) in CASES.items():
        source = folder / "drawing.cdx"
        target = folder / "drawing.mol"
        source.write_bytes(data)
        target.unlink(missing_ok=True)
        done = run(BIN / "probe", "convert", source, target)
        if done.returncode != 0:
            faults.append(f"{name}: not read: {done.stderr.strip()[:200]}")
            continue
        # Our molfiles are code page 1252, as the format's texts are.
        molfile = target.read_text(encoding="cp1252")
        mol = Chem.MolFromMolBlock(molfile)
        if mol is None:
            faults.append(f"{name}: RDKit refuses our molfile:\n{molfile}")
            continue
        got = sorted(without_stereo(part) for part in Chem.GetMolFrags(mol, asMols=True))
        want = sorted(canonical(s) for s in expected)
        if got != want:
            faults.append(f"{name}: we read {got}, the drawing shows {want}")
        aliases = [a.GetProp("molFileAlias") for a in mol.GetAtoms() if a.HasProp("molFileAlias")]
        if name in ALIASES and aliases != ALIASES[name]:
            faults.append(f"{name}: the labels are {aliases}, the drawing shows {ALIASES[name]}")
        alpha = alpha_carbons(mol)
        if alpha != ALPHA_CARBONS.get(name, "L" * len(alpha)):
            faults.append(f"{name}: the alpha carbons are {alpha}, the labels say {ALPHA_CARBONS.get(name, 'L')}")
        if name.startswith("peptide with ") and (cramped := layout_faults(mol)):
            faults.append(f"{name}: the expanded residues are cramped: {cramped}")
        if "stretched" in name and (cramped := layout_faults(mol) + off_the_line(mol)):
            faults.append(f"{name}: the chain is not laid along its text: {cramped}")
        if "crowded" in name and (cramped := layout_faults(mol, clearance=0.75)):
            faults.append(f"{name}: the residue is cramped: {cramped}")
        if refused := refused_bonds(molfile, mol):
            faults.append(f"{name}: bond lines that other readers refuse: {refused}")
    return len(CASES)


def main():
    (count,) = check_all(check_drawings)
    print(f"cdx drawings: {count} drawings read as the compounds they show")


if __name__ == "__main__":
    main()
