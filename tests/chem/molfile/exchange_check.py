"""Files exchanged with RDKit: reaction files of both forms written by the program load in RDKit, both line
ends read alike, data items travel along, and a damaged record of an SD file costs only itself."""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem
from rdkit.Chem import rdChemReactions

import nci_corpus

RDLogger.DisableLog("rdApp.*")

REACTIONS = [
    "CC(=O)O.OCC>>CC(=O)OCC.O",
    "[13CH3]Br.[O-]c1ccccc1>>[13CH3]Oc1ccccc1.[Br-]",
    "C/C=C/C.BrBr>>C[C@@H](Br)[C@H](Br)C",
]


def probe(*args):
    return subprocess.run([str(nci_corpus.probe_path()), *map(str, args)], capture_output=True, text=True)


def describe(path):
    run = probe("describe", path)
    assert run.returncode == 0, run.stderr
    return [json.loads(line) for line in run.stdout.splitlines()]


def check_reactions(folder):
    ok = True
    for number, smarts in enumerate(REACTIONS, 1):
        reaction = rdChemReactions.ReactionFromSmarts(smarts, useSmiles=True)
        for template in list(reaction.GetReactants()) + list(reaction.GetProducts()):
            template.UpdatePropertyCache(strict=False)
            AllChem.Compute2DCoords(template)
        for source_form, block in (("V2000", rdChemReactions.ReactionToRxnBlock(reaction)),
                                   ("V3000", rdChemReactions.ReactionToV3KRxnBlock(reaction))):
            source = folder / f"reaction{number}_{source_form}.rxn"
            source.write_text(block)
            # Held against RDKit's reading of its own file: templates in reaction files are not sanitised.
            expected = rdChemReactions.ReactionToSmiles(rdChemReactions.ReactionFromRxnBlock(block))
            # Without --v3000 a reaction keeps the form it was read in.
            for target_form, option in ((source_form, []), ("V3000", ["--v3000"])):
                target = folder / f"reaction{number}_{source_form}_{target_form}.rxn"
                run = probe("rewrite", *option, source, target)
                loaded = rdChemReactions.ReactionFromRxnFile(str(target)) if run.returncode == 0 else None
                got = rdChemReactions.ReactionToSmiles(loaded) if loaded else run.stderr.strip()
                first = target.read_text().splitlines()[0] if target.exists() else ""
                if got != expected or first != ("$RXN V3000" if target_form == "V3000" else "$RXN"):
                    print(f"reaction {number}, {source_form} to {target_form}: {got} instead of {expected}")
                    ok = False
    return ok


def check_line_ends(folder):
    crlf = folder / "props_crlf.sdf"
    crlf.write_bytes(nci_corpus.PROPS.read_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"))
    same = describe(nci_corpus.PROPS) == describe(crlf)
    if not same:
        print("CR LF line ends read differently from LF")
    return same


def damaged_records(folder):
    """Record 7 names an atom outside its table and record 20 loses the end of its atom block."""
    records = nci_corpus.PROPS.read_text().split("$$$$\n")
    lines = records[6].split("\n")
    bond = next(k for k, line in enumerate(lines) if k > 4 and len(line.split()) == 4 and len(line) < 24)
    lines[bond] = " 99" + lines[bond][3:]
    records[6] = "\n".join(lines)
    lines = records[19].split("\n")
    records[19] = "\n".join(lines[:6] + ["    1.0000    2.0"] + lines[-3:])
    path = folder / "damaged.sdf"
    path.write_text("$$$$\n".join(records))
    return path


def check_bad_records(folder):
    good = describe(nci_corpus.PROPS)
    damaged = describe(damaged_records(folder))
    bad = [line["record"] for line in damaged if "error" in line]
    rest_same = all(a == b for a, b in zip(good, damaged) if a["record"] not in (7, 20))
    ok = len(damaged) == len(good) and bad == [7, 20] and rest_same
    if not ok:
        print(f"damaged file: {len(damaged)} records for {len(good)}, bad ones {bad}, the rest unchanged: {rest_same}")
    return ok


def check_data_items(folder):
    target = folder / "props_rewritten.sdf"
    run = probe("rewrite", nci_corpus.PROPS, target)
    if run.returncode != 0:
        print(run.stderr)
        return False
    before = [m.GetPropsAsDict() for m in Chem.SDMolSupplier(str(nci_corpus.PROPS))]
    after = [m.GetPropsAsDict() for m in Chem.SDMolSupplier(str(target))]
    if before != after:
        print("data items changed on the way through the molecule")
    return before == after


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        results = [check(folder) for check in (check_reactions, check_line_ends, check_bad_records, check_data_items)]
    sys.exit(0 if all(results) else 1)
