#!/usr/bin/env python3
"""Writes resources/chem/elements.txt and isotopes.txt from the Blue Obelisk Data Repository (BODR).

Weights, exact masses, abundances, half-lives and nuclear spins come from BODR's elements.xml and
isotopes.xml (Debian package bodr). Valences, the formula order and the table order are the program's own.

    scripts/make_element_tables.py [BODR_FOLDER]      default /usr/share/bodr
"""

import math
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

NS = {"c": "http://www.xml-cml.org/schema"}
ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "resources" / "chem"

# Symbols and names that IUPAC settled after the BODR release.
RENAMED = {113: ("Nh", "Nihonium"), 115: ("Mc", "Moscovium"), 117: ("Ts", "Tennessine"), 118: ("Og", "Oganesson"),
           112: ("Cn", "Copernicium"), 114: ("Fl", "Flerovium"), 116: ("Lv", "Livermorium")}

# Valences a chemist expects, the usual one first. Main-group elements list their covalent valences; metals
# their common oxidation states (which also serve as their free valences); noble gases 0.
VALENCES = {
    "H": "1", "He": "0", "Li": "1", "Be": "2", "B": "3", "C": "4", "N": "3,5", "O": "2", "F": "1", "Ne": "0",
    "Na": "1", "Mg": "2", "Al": "3", "Si": "4", "P": "3,5", "S": "2,4,6", "Cl": "1,3,5,7", "Ar": "0",
    "K": "1", "Ca": "2", "Sc": "3", "Ti": "4,3,2", "V": "5,4,3,2", "Cr": "3,2,6", "Mn": "2,4,7,3,6",
    "Fe": "2,3", "Co": "2,3", "Ni": "2,3", "Cu": "2,1", "Zn": "2", "Ga": "3", "Ge": "4,2", "As": "3,5",
    "Se": "2,4,6", "Br": "1,3,5,7", "Kr": "0,2", "Rb": "1", "Sr": "2", "Y": "3", "Zr": "4", "Nb": "5,3",
    "Mo": "6,4,3,2", "Tc": "7,4", "Ru": "3,4,2,8", "Rh": "3,1", "Pd": "2,4", "Ag": "1", "Cd": "2", "In": "3",
    "Sn": "4,2", "Sb": "3,5", "Te": "2,4,6", "I": "1,3,5,7", "Xe": "0,2,4,6", "Cs": "1", "Ba": "2", "La": "3",
    "Ce": "3,4", "Pr": "3", "Nd": "3", "Pm": "3", "Sm": "3,2", "Eu": "3,2", "Gd": "3", "Tb": "3,4", "Dy": "3",
    "Ho": "3", "Er": "3", "Tm": "3", "Yb": "3,2", "Lu": "3", "Hf": "4", "Ta": "5", "W": "6,4", "Re": "7,4",
    "Os": "4,8", "Ir": "3,4", "Pt": "2,4", "Au": "3,1", "Hg": "2,1", "Tl": "1,3", "Pb": "4,2", "Bi": "3,5",
    "Po": "2,4", "At": "1,3,5,7", "Rn": "0", "Fr": "1", "Ra": "2", "Ac": "3", "Th": "4", "Pa": "5",
    "U": "6,4,3,5", "Np": "5", "Pu": "4", "Am": "3", "Cm": "3", "Bk": "3", "Cf": "3", "Es": "3", "Fm": "3",
    "Md": "3", "No": "2", "Lr": "3", "Rf": "4", "Db": "5", "Sg": "6", "Bh": "7", "Hs": "8", "Cn": "2",
    "D": "1", "T": "1",
}

# Table order: element Z at position Z - 1, then the hydrogen isotopes. Every position has its isotope entry.
HYDROGEN_ISOTOPES = [("D", 2, "Deuterium"), ("T", 3, "Tritium")]

TIME_UNITS = [("y", 31536000.0), ("d", 86400.0), ("h", 3600.0), ("min", 60.0), ("s", 1.0), ("ms", 0.001)]


def scalar(node, ref):
    found = node.find(f"c:scalar[@dictRef='{ref}']", NS)
    return None if found is None else found.text.strip()


def read_elements(folder):
    elements = {}
    for atom in ET.parse(folder / "elements.xml").getroot().findall("c:atom", NS):
        z = int(scalar(atom, "bo:atomicNumber"))
        if z < 1:
            continue
        symbol = atom.find("c:label[@dictRef='bo:symbol']", NS).get("value")
        name = atom.find("c:label[@dictRef='bo:name']", NS).get("value")
        symbol, name = RENAMED.get(z, (symbol, name))
        elements[z] = {"symbol": symbol, "name": name, "weight": scalar(atom, "bo:mass"),
                       "period": scalar(atom, "bo:period") or "0", "group": str(iupac_group(z))}
    return elements


def iupac_group(z):
    """The group 1..18 of element Z; 0 for the lanthanides and actinides after La and Ac."""
    starts = [1, 3, 11, 19, 37, 55, 87, 119]
    period = next(p for p in range(7) if z < starts[p + 1])
    offset = z - starts[period]
    if period == 0:
        return 1 if z == 1 else 18
    if period in (1, 2):
        return offset + 1 if offset < 2 else offset + 11
    if period >= 5:
        if 2 < offset < 17:
            return 0
        if offset >= 17:
            offset -= 14
    return offset + 1


def half_life_text(seconds):
    """A half-life as a number, a blank and the largest unit in which it is at least 1."""
    for unit, factor in TIME_UNITS:
        value = seconds / factor
        if value >= 1 or unit == "ms":
            return f"{float(f'{value:.6g}'):g} {unit}"
    return ""


def read_isotopes(folder):
    by_number = {}
    for iso in ET.parse(folder / "isotopes.xml").getroot().iter(f"{{{NS['c']}}}isotope"):
        z = int(scalar(iso, "bo:atomicNumber"))
        half = iso.find("c:scalar[@dictRef='bo:halfLife']", NS)
        half_text = ""
        if half is not None:
            seconds = float(half.text) * (31536000.0 if half.get("units") == "units:y" else 1.0)
            if math.isfinite(seconds) and seconds > 0:
                half_text = half_life_text(seconds)
        spin = scalar(iso, "bo:spin") or ""
        by_number.setdefault(z, []).append({
            "number": int(iso.get("number")), "abundance": scalar(iso, "bo:relativeAbundance") or "",
            "mass": scalar(iso, "bo:exactMass") or "", "half_life": half_text,
            "nmr": "1" if spin and not spin.startswith("0") else "0"})
    for items in by_number.values():
        items.sort(key=lambda item: item["number"])
    return by_number


def table_order(elements):
    """(symbol, atomic number, name, weight, period, group) in stored order."""
    rows = [("el", z) for z in sorted(elements)]
    rows.extend(("iso", symbol, mass, name) for symbol, mass, name in HYDROGEN_ISOTOPES)
    return rows


# Ranks the editor's two pseudo-elements carry ("r" and "s"); no element takes them.
PSEUDO_ELEMENT_RANKS = (ord("r"), ord("s"))


def hill_ranks(symbols):
    ordered = ["C", "H", "D", "T"] + sorted(s for s in symbols if s not in ("C", "H", "D", "T"))
    free = (rank for rank in range(1, 256) if rank not in PSEUDO_ELEMENT_RANKS)
    return {symbol: next(free) for symbol in ordered}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("/usr/share/bodr")
    elements = read_elements(folder)
    isotopes = read_isotopes(folder)
    rows = table_order(elements)
    symbols = [row[1] if row[0] == "iso" else elements[row[1]]["symbol"] for row in rows]
    ranks = hill_ranks(symbols)

    element_lines = [
        "# The element table. One element a line, in stored order: the line's position (from 0) is the",
        "# element's table position. Element Z stands at position Z - 1; deuterium and tritium follow the last",
        "# element.",
        "# Weights from the Blue Obelisk Data Repository (BODR); written by scripts/make_element_tables.py.",
        "# Columns: symbol, atomic number, valences, free valences, formula rank (Hill order), weight,",
        "# initial valence, period, group, name. \"-\" stands for an empty text.",
    ]
    isotope_lines = [
        "# Isotopes of the elements in table order, from the Blue Obelisk Data Repository (BODR);",
        "# written by scripts/make_element_tables.py. Columns: element symbol, mass number, natural abundance",
        "# in percent, exact mass, half-life (a number, a blank and one of y, d, h, min, s, ms), nuclear spin",
        "# not zero (1 or 0). \"-\" stands for an empty text.",
    ]
    for row in rows:
        if row[0] == "iso":
            _, symbol, mass_number, name = row
            hydrogen = next(i for i in isotopes[1] if i["number"] == mass_number)
            z, weight, period, group = 1, hydrogen["mass"], "1", "1"
            items = [dict(hydrogen, abundance="")]
        else:
            z = row[1]
            e = elements[z]
            symbol, name, weight, period, group = e["symbol"], e["name"], e["weight"], e["period"], e["group"]
            items = isotopes.get(z, [])
        valences = VALENCES.get(symbol, "") or "-"
        element_lines.append("\t".join([symbol, str(z), valences, valences, str(ranks[symbol]), weight, "0",
                                        period, group, name]))
        for item in items:
            isotope_lines.append("\t".join([symbol, str(item["number"]), item["abundance"] or "-",
                                            item["mass"] or "-", item["half_life"] or "-", item["nmr"]]))
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "elements.txt").write_text("\n".join(element_lines) + "\n", encoding="ascii")
    (OUT / "isotopes.txt").write_text("\n".join(isotope_lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
