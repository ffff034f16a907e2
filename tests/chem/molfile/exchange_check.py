"""Files exchanged with RDKit: reaction files of both forms written by the program load in RDKit, the agents
of Open Babel's reaction files come back, both line ends read alike, data items travel along, atom lists stay
the queries they are, superatoms keep their compounds through a drawing, and a damaged record of an SD file
costs only itself."""

import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem
from rdkit.Chem import rdChemReactions, rdMolDescriptors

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


AGENT_REACTIONS = [
    "c1ccccc1Br.OB(O)c1ccccc1>[Pd].C(=O)([O-])[O-].[K+].[K+]>c1ccccc1-c1ccccc1",
    "CC(=O)O.OCC>[H+]>CC(=O)OCC.O",
]

QUERIES = ["[C,N,O]C", "CC(=O)[#7,#8]", "[N,O,S]c1ccccc1", "C~C", "C-,=C"]

SUPERATOMS = [  # SMILES, the atoms of the group, its label
    ("CCc1ccccc1", [2, 3, 4, 5, 6, 7], "Ph"),
    ("OCC(=O)OCC", [2, 3, 4, 5, 6], "CO2Et"),
    ("CN(C(=O)OC(C)(C)C)C", [2, 3, 4, 5, 6, 7, 8], "Boc"),
]


def check_agents(folder):
    """Open Babel writes the agents after the products and counts them on the counts line."""
    if shutil.which("obabel") is None:
        return True
    ok = True
    for number, smiles in enumerate(AGENT_REACTIONS, 1):
        source = folder / f"agents{number}.rxn"
        subprocess.run(["obabel", f"-:{smiles}", "-ismi", "-orxn", "--gen2d", "-O", str(source)], capture_output=True)
        expected = rdChemReactions.ReactionToSmiles(rdChemReactions.ReactionFromRxnFile(str(source)))
        for option in ([], ["--v3000"]):
            target = folder / f"agents{number}_{len(option)}.rxn"
            run = probe("rewrite", *option, source, target)
            got = (rdChemReactions.ReactionToSmiles(rdChemReactions.ReactionFromRxnFile(str(target)))
                   if run.returncode == 0 else run.stderr.strip())
            if got != expected:
                print(f"agents of reaction {number} {option}: {got} instead of {expected}")
                ok = False
    return ok


def check_query_lists(folder):
    """Queries as RDKit writes them, atom lists and query bonds, read and written back mean the same."""
    source = folder / "queries.sdf"
    writer = Chem.SDWriter(str(source))
    for smarts in QUERIES:
        mol = Chem.MolFromSmarts(smarts)
        AllChem.Compute2DCoords(mol)
        writer.write(mol)
    writer.close()
    ok = True
    for option in ([], ["--v3000"]):
        target = folder / f"queries_{len(option)}.sdf"
        probe("rewrite", *option, source, target)
        before = [Chem.MolToSmarts(m) for m in Chem.SDMolSupplier(str(source), sanitize=False)]
        after = [Chem.MolToSmarts(m) for m in Chem.SDMolSupplier(str(target), sanitize=False)] if target.exists() else []
        if before != after:
            print(f"queries {option}: {after} instead of {before}")
            ok = False
    return ok


def superatom_molecule(smiles, atoms, label):
    mol = Chem.MolFromSmiles(smiles)
    AllChem.Compute2DCoords(mol)
    group = Chem.CreateMolSubstanceGroup(mol, "SUP")
    for atom in atoms:
        group.AddAtomWithIdx(atom)
    for bond in mol.GetBonds():
        if (bond.GetBeginAtomIdx() in atoms) != (bond.GetEndAtomIdx() in atoms):
            group.AddBondWithIdx(bond.GetIdx())
    group.SetProp("LABEL", label)
    return mol


def check_superatoms(folder):
    """Superatoms drawn as their labels count as their atoms and are written out as the compound they were."""
    ok = True
    for v3000 in (False, True):
        source = folder / f"superatoms_{int(v3000)}.sdf"
        writer = Chem.SDWriter(str(source))
        writer.SetForceV3000(v3000)
        for smiles, atoms, label in SUPERATOMS:
            writer.write(superatom_molecule(smiles, atoms, label))
        writer.close()
        drawing, back = folder / f"superatoms_{int(v3000)}.vt2", folder / f"superatoms_{int(v3000)}_back.sdf"
        run = probe("convert", source, drawing, drawing, back)
        expected = [Chem.MolToSmiles(m) for m in Chem.SDMolSupplier(str(source))]
        got = [Chem.MolToSmiles(m) for m in Chem.SDMolSupplier(str(back))] if run.returncode == 0 else [run.stderr]
        formulas = [line.get("formula") for line in describe(drawing)] if run.returncode == 0 else []
        wanted = [rdMolDescriptors.CalcMolFormula(m) for m in Chem.SDMolSupplier(str(source))]
        if got != expected or formulas != wanted:
            print(f"superatoms (V3000 {v3000}): {got} {formulas} instead of {expected} {wanted}")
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
        checks = (check_reactions, check_agents, check_line_ends, check_bad_records, check_data_items, check_query_lists,
                  check_superatoms)
        results = [check(folder) for check in checks]
    sys.exit(0 if all(results) else 1)
