#!/usr/bin/env python3
"""Holds the exchange filters against RDKit, Open Babel and ImageMagick through `probe convert`: every raster
format reads back at the chosen resolution, the PNG carries the InChI of the structure drawn (as Open Babel
computes it), a reaction goes
out in both versions with the right reactants and products and comes back as a tidy row, the CML has the
molfile's formula, and damaged input and unwritable targets are refused and leave the old files whole."""

import os
import struct

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem, rdMolDescriptors

from filter_check import BIN, ENV, check_all, run

RDLogger.DisableLog("rdApp.*")
MOLECULES = {
    "caffeine": "Cn1cnc2c1c(=O)n(C)c(=O)n2C",
    "ibuprofen": "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O",
    "chlorobenzoate": "[O-]C(=O)c1ccc(Cl)cc1",
}
REACTION = "CC(=O)O.OCC>>CC(=O)OCC.O"
RASTER_FORMATS = {"png": "PNG", "bmp": "BMP", "pcx": "PCX", "tif": "TIFF", "gif": "GIF"}


def write_molfile(path, smiles):
    mol = Chem.MolFromSmiles(smiles)
    AllChem.Compute2DCoords(mol)
    path.write_text(Chem.MolToMolBlock(mol))
    return mol


def png_texts(path):
    data = path.read_bytes()
    texts, at = {}, 8
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        if kind == b"tEXt":
            key, _, value = data[at + 8 : at + 8 + length].partition(b"\0")
            texts[key.decode("latin-1")] = value.decode("latin-1")
        at += 12 + length
    return texts


def check_pictures(folder, faults):
    pairs = []
    for name, smiles in MOLECULES.items():
        write_molfile(folder / f"{name}.mol", smiles)
        for extension in RASTER_FORMATS:
            pairs += [folder / f"{name}.mol", folder / f"{name}_{extension}.{extension}"]
    for dpi in (96, 300):
        done = run(BIN / "probe", "convert", "--dpi", dpi, *pairs)
        if done.returncode != 0:
            faults.append(f"convert at {dpi} dpi: {done.stderr.strip()}")
            continue
        for name, smiles in MOLECULES.items():
            sizes = set()
            for extension, form in RASTER_FORMATS.items():
                picture = folder / f"{name}_{extension}.{extension}"
                seen = run("identify", "-units", "PixelsPerInch", "-format", "%m %w %h %x", picture)
                if seen.returncode != 0:
                    faults.append(f"{picture.name}: ImageMagick cannot read it: {seen.stderr.strip()}")
                    continue
                kind, width, height, density = seen.stdout.split()[:4]
                if not kind.startswith(form):
                    faults.append(f"{picture.name}: read as {kind}")
                sizes.add((int(width), int(height)))
                if extension in ("png", "tif") and abs(float(density) - dpi) > 0.5:
                    faults.append(f"{picture.name}: {density} dots per inch, not {dpi}")
            if len(sizes) != 1:
                faults.append(f"{name} at {dpi} dpi: the formats differ in size: {sorted(sizes)}")
            elif dpi == 300 and min(next(iter(sizes))) < 100:
                faults.append(f"{name} at 300 dpi is only {next(iter(sizes))} pixels")
            expected = run("obabel", folder / f"{name}.mol", "-oinchi").stdout.split()[0]
            carried = png_texts(folder / f"{name}_png.png").get("InChI")
            if carried != expected:
                faults.append(f"{name}: the PNG says {carried}, RDKit {expected}")


def check_reactions(folder, faults):
    reaction = AllChem.ReactionFromSmarts(REACTION, useSmiles=True)
    for mol in list(reaction.GetReactants()) + list(reaction.GetProducts()):
        AllChem.Compute2DCoords(mol)
    source = folder / "ester.rxn"
    source.write_text(AllChem.ReactionToRxnBlock(reaction))
    expected = ([Chem.CanonSmiles(s) for s in REACTION.split(">>")[0].split(".")],
                [Chem.CanonSmiles(s) for s in REACTION.split(">>")[1].split(".")])
    for flags, name in (([], "v2000.rxn"), (["--v3000"], "v3000.rxn")):
        done = run(BIN / "probe", "convert", *flags, source, folder / "row.vt2", folder / "row.vt2", folder / name)
        if done.returncode != 0:
            faults.append(f"reaction {name}: {done.stderr.strip()}")
            continue
        text = (folder / name).read_text()
        if ("V3000" in text.splitlines()[0]) != bool(flags):
            faults.append(f"{name} starts {text.splitlines()[0]!r}")
        back = AllChem.ReactionFromRxnFile(str(folder / name))
        found = ([Chem.MolToSmiles(m) for m in back.GetReactants()], [Chem.MolToSmiles(m) for m in back.GetProducts()])
        if found != expected:
            faults.append(f"{name}: RDKit reads {found}, expected {expected}")
    done = run(BIN / "probe", "convert", "--dpi", 100, source, folder / "row.png")
    if done.returncode != 0:
        faults.append(f"reaction picture: {done.stderr.strip()}")
    else:
        width, height = map(int, run("identify", "-format", "%w %h", folder / "row.png").stdout.split())
        if width < 3 * height:
            faults.append(f"the reaction is not laid out as a row: {width} x {height} pixels")


def check_cml(folder, faults):
    for name, smiles in MOLECULES.items():
        mol = Chem.MolFromSmiles(smiles)
        done = run(BIN / "probe", "convert", folder / f"{name}.mol", folder / f"{name}.cml")
        if done.returncode != 0:
            faults.append(f"{name}.cml: {done.stderr.strip()}")
            continue
        # A wedge or hash goes out as a single bond with its stereo element, which Open Babel turns into the
        # centre's configuration; an order of the program's own would read as a bond of that order.
        if "@" in smiles and "<bondStereo>" not in (folder / f"{name}.cml").read_text():
            faults.append(f"{name}.cml: the stereo bond carries no stereo mark")
        read = run("obabel", "-icml", folder / f"{name}.cml", "-otxt", "--append", "formula")
        formula = read.stdout.strip()
        if formula != rdMolDescriptors.CalcMolFormula(mol):
            faults.append(f"{name}.cml: Open Babel reads {formula!r}: {read.stderr.strip()}")
        # The configuration too: the CML reads to the InChIKey of the molfile it was made from.
        expected = run("obabel", folder / f"{name}.mol", "-oinchikey").stdout.strip()
        key = run("obabel", "-icml", folder / f"{name}.cml", "-oinchikey").stdout.strip()
        if key != expected:
            faults.append(f"{name}.cml: Open Babel reads the InChIKey {key!r}, not {expected!r}")


def check_failures(folder, faults):
    source = folder / "caffeine.mol"
    damaged = folder / "damaged.vt2"
    run(BIN / "probe", "convert", source, folder / "whole.vt2")
    damaged.write_bytes((folder / "whole.vt2").read_bytes()[:30])
    kept = folder / "kept.png"
    kept.write_bytes(b"old picture")
    for bad in (damaged, folder / "damaged.rxn"):
        if bad.suffix == ".rxn":
            bad.write_text("$RXN\n\n\n\n  3  1\n$MOL\nbroken\n")
        done = run(BIN / "probe", "convert", bad, kept)
        if done.returncode == 0 or "cannot be read" not in done.stderr or kept.read_bytes() != b"old picture":
            faults.append(f"damaged {bad.name}: {done.returncode} {done.stderr.strip()!r}")
    locked = folder / "locked"
    locked.mkdir()
    (locked / "old.png").write_bytes(b"old picture")
    locked.chmod(0o500)
    try:
        if not os.access(locked, os.W_OK):
            for extension in list(RASTER_FORMATS) + ["cml", "rxn", "vt2"]:
                target = locked / f"old.{extension}"
                done = run(BIN / "probe", "convert", source, target)
                if done.returncode == 0 or "was not written" not in done.stderr:
                    faults.append(f"read-only folder, {extension}: {done.returncode} {done.stderr.strip()!r}")
            if (locked / "old.png").read_bytes() != b"old picture":
                faults.append("the old picture in the read-only folder changed")
    finally:
        locked.chmod(0o700)


def as_user_who_may_not_write(*args):
    """Runs the program as the user itself when that is not root, else as nobody (root may write anything)."""
    if os.geteuid() != 0:
        return run(*args)
    env = dict(ENV, HOME="/tmp", XDG_CONFIG_HOME="/tmp", XDG_RUNTIME_DIR="/tmp")
    return run("setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", *args, env=env)


def check_read_only_document(folder, faults):
    """A save over a document of mode 0444 fails with the reason and leaves the file as it was, whatever the
    format, while the folder itself may be written."""
    shared = folder / "shared"
    shared.mkdir()
    source = shared / "ethanol.mol"
    write_molfile(source, "CCO")
    folder.chmod(0o755)
    shared.chmod(0o777)
    source.chmod(0o644)
    for extension in ("vt2", "mol", "cdx", "png"):
        target = shared / f"locked.{extension}"
        target.write_bytes(b"old content")
        target.chmod(0o444)
        done = as_user_who_may_not_write(BIN / "probe", "convert", source, target)
        reason = "may not write this file" if extension == "vt2" else "stays as it was"
        if done.returncode != 1 or reason not in done.stderr or target.read_bytes() != b"old content":
            faults.append(f"read-only locked.{extension}: {done.returncode} {done.stderr.strip()!r}")


def main():
    check_all(check_pictures, check_reactions, check_cml, check_failures, check_read_only_document)
    print("exchange filters: pictures, InChI chunks, reactions, CML and failures hold")


if __name__ == "__main__":
    main()
