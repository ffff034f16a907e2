#!/usr/bin/env python3
"""Holds the SKC filter against RDKit through `probe convert`: structures taken from molfiles to SKC and back
are the same compounds for RDKit, charges, isotopes and stereo included; a drawing of shapes, an arrow and a
text goes through the filter with its objects in kind and place; it renders to PNG; and truncated, damaged
and deeply nested files are refused with the read error and no crash."""

import struct

from rdkit import Chem, RDLogger

from filter_check import BIN, FILTER_MOLECULES, check_all, check_refused, run

RDLogger.DisableLog("rdApp.*")

MOLECULES = {
    **FILTER_MOLECULES,
    "deuteromethanol": "[2H]C([2H])([2H])O",
    "butene": "C/C=C/C",
    "sulfate": "[O-]S(=O)(=O)[O-].[Na+].[Na+]",
    "ethyl radical": "[CH2]C",
    "menthol": "CC(C)[C@@H]1CC[C@@H](C)C[C@H]1O",
}


def smiles(path):
    mol = Chem.MolFromMolFile(str(path), removeHs=False)
    return Chem.MolToSmiles(mol) if mol else None


def check_structures(folder, faults):
    for name, smi in MOLECULES.items():
        stem = name.replace(" ", "-")
        source = folder / f"{stem}.mol"
        run("obabel", f"-:{smi}", "-O", source, "--gen2d")
        drawing = folder / f"{stem}.skc"
        back = folder / f"{stem}.back.mol"
        for a, b in ((source, drawing), (drawing, back)):
            done = run(BIN / "probe", "convert", a, b)
            if done.returncode != 0:
                faults.append(f"{name}: {a.name} to {b.name} failed: {done.stderr.strip()}")
                break
        else:
            expected, got = smiles(source), smiles(back)
            if expected != got:
                faults.append(f"{name}: RDKit reads {got} after SKC, {expected} before")


def record(code, data=b""):
    return struct.pack("<BH", code, len(data) + 2) + data


def rect(code, left, top, right, bottom):
    return record(code, struct.pack("<4h", left, top, right, bottom))


def drawing_bytes():
    """A rectangle, an ellipse, an arrow and a text, in 1/720 inch."""
    text = "Reflux"
    face = b"Arial".ljust(32, b"\0")
    block = (struct.pack("<H", 0) + bytes(12) + struct.pack("<HHHHIH", len(text), 0, 1, 0, 0xC000, 0x11) + face +
             struct.pack("<BH", 0, 120) + b"".join(bytes([ord(c), 0]) for c in text))
    return b"".join([
        record(1, b"\x04"), record(2, b"\0\0"),
        record(3, b"\x02"), rect(13, 240, 240, 960, 600), record(9, b"\x00"),
        record(3, b"\x06"), rect(13, 1200, 240, 1680, 600), record(88, b"\xC0\x00\x00"),
        record(3, b"\x04"), rect(13, 240, 960, 1680, 960), record(56, b"\x01"), record(57, b"\x01"),
        record(3, b"\x09"), record(21, block), rect(13, 240, 1200, 1200, 1440),
        record(20),
    ])


def top_objects(data):
    """The object types of the file's top-level list, each with its bounds record when it has one."""
    objects, depth, pos = [], 0, 0
    while pos + 3 <= len(data):
        code, length = struct.unpack_from("<BH", data, pos)
        body = data[pos + 3:pos + 1 + length]
        if code == 19:
            depth += 1
        elif code == 20:
            depth -= 1
        elif depth == 0 and code == 3:
            objects.append([body[0], None])
        elif depth == 0 and code == 13 and objects:
            objects[-1][1] = struct.unpack("<4h", body)
        pos += 1 + length
    return objects


def check_drawing(folder, faults):
    source = folder / "drawing.skc"
    source.write_bytes(drawing_bytes())
    copy = folder / "drawing-copy.skc"
    picture = folder / "drawing.png"
    done = run(BIN / "probe", "convert", source, copy, copy, picture)
    if done.returncode != 0:
        faults.append(f"drawing: convert failed: {done.stderr.strip()}")
        return
    before, after = top_objects(source.read_bytes()), top_objects(copy.read_bytes())
    if [kind for kind, _ in before] != [kind for kind, _ in after]:
        faults.append(f"drawing: object kinds {before} became {after}")
        return
    for (kind, a), (_, b) in zip(before, after):
        # The text's box is laid out anew; the shapes keep their place within the units' rounding.
        if kind != 9 and any(abs(x - y) > 6 for x, y in zip(a, b)):
            faults.append(f"drawing: object {kind} moved from {a} to {b}")
    if not picture.read_bytes().startswith(b"\x89PNG"):
        faults.append("drawing: no PNG rendered")


def check_damage(folder, faults):
    good = (folder / "alanine.skc").read_bytes() if (folder / "alanine.skc").exists() else drawing_bytes()
    cases = {
        "truncated": good[: len(good) // 2],
        "no version": good[4:],
        "long length": good[:4] + struct.pack("<BH", 2, 0xFFF0) + b"xx",
        "nested lists": good[:4] + record(2, b"\0\0") + record(19) * 200000,
        "nested atoms": good[:4] + (record(2, b"\0\0") + record(3, b"\x21") + record(19)) * 100000,
    }
    check_refused(folder, cases, ".skc", faults)


def main():
    check_all(check_structures, check_drawing, check_damage)
    print(f"skc filter: {len(MOLECULES)} structures and a drawing read back alike, damage refused")


if __name__ == "__main__":
    main()
