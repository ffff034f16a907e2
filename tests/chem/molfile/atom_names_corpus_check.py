"""Files that other programs write, made here into a folder of this check's own.

Ligands as the structure databases hand them out: every atom, hydrogens included, carries its atom name
("CA", "HD15", "OG1", "C5'") as an alias, some with 2D coordinates and wedges, some with 3D coordinates.
`probe describe`, `probe stereo` and `probe inchi` must give the formula, weight, ring count, R/S and
InChIKey that RDKit gives for the same files, and a molfile export, through the drawing and through the
molecule object, must write every atom name back on its atom. (The InChIKeys are Open Babel's: Debian's
RDKit is built without InChI.)

Beside them, 1,000 NCI structures and a few of sulfur, phosphorus and their neighbours at each of their
standard valences, written by Open Babel and by RDKit: `probe describe` must give every formula that both
programs give."""

import collections
import json
import pathlib
import random
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem, Descriptors, rdCIPLabeler, rdMolDescriptors

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from nci_corpus import openbabel_reference, probe_path, strip_charge  # noqa: E402

RDLogger.DisableLog("rdApp.*")

SMILES = pathlib.Path("/usr/share/RDKit/Data/NCI/first_5K.smi")
LIGANDS = 1000
EMBEDDED = 150  # of them with 3D coordinates
SD_RECORDS = 1000
WEIGHT_TOLERANCE = 0.05
REQUIRED_SHARE = 0.995
# The position letters of the atom names of amino acids and ligands, nearest first.
REMOTENESS = "ABGDEZH"
# Sulfur and its neighbours at each standard valence, charged and not, written without their hydrogens.
VALENCES = ["CS(C)C", "CS(=O)=O", "C[S+](C)C", "C[S-]", "C[S+](=O)C", "C[Se](C)C", "CP(C)(C)C", "C[P+](C)(C)C",
            "O=P(C)C", "C[As](C)(C)C", "C[Te](C)C", "CS(=O)(=O)O"]


def smiles_lines(start, count):
    found = []
    for line in SMILES.read_text().splitlines()[start:]:
        words = line.split()
        if words and Chem.MolFromSmiles(words[0]) is not None:
            found.append(words[0])
            if len(found) == count:
                break
    return found


def name_atoms(mol, rng):
    """Atom names in the styles of the databases: the element, a position letter by the distance from the
    first heavy atom and a branch digit; or the element and a running number, primed on sugars; hydrogens
    named after their heavy atom with a digit more."""
    heavy = [atom for atom in mol.GetAtoms() if atom.GetAtomicNum() > 1]
    distances = Chem.GetDistanceMatrix(mol)
    style = rng.choice(("position", "number", "primed"))
    names = {}
    counts = collections.Counter()
    for atom in heavy:
        symbol = atom.GetSymbol().upper()
        if style == "position":
            depth = int(distances[heavy[0].GetIdx()][atom.GetIdx()])
            stem = symbol + REMOTENESS[min(depth, len(REMOTENESS) - 1)]
            counts[stem] += 1
            names[atom.GetIdx()] = stem + (str(counts[stem]) if counts[stem] > 1 else "")
        else:
            counts[symbol] += 1
            names[atom.GetIdx()] = symbol + str(counts[symbol]) + ("'" if style == "primed" and atom.IsInRing() else "")
    for atom in mol.GetAtoms():
        if atom.GetAtomicNum() != 1:
            continue
        parents = atom.GetNeighbors()
        stem = "H" + (names[parents[0].GetIdx()][1:] if parents else "")
        counts[stem] += 1
        names[atom.GetIdx()] = stem + str(counts[stem])
    for index, name in names.items():
        mol.GetAtomWithIdx(index).SetProp("molFileAlias", name[:4] if style == "position" else name)
    return names


def ligands(folder):
    """The SD file of the named ligands, and the names of each record in atom order."""
    rng = random.Random(25)
    path = folder / "ligands.sdf"
    names = []
    with open(path, "w") as out:
        for number, smiles in enumerate(smiles_lines(0, LIGANDS)):
            mol = Chem.AddHs(Chem.MolFromSmiles(smiles))
            embedded = number < EMBEDDED and AllChem.EmbedMolecule(mol, randomSeed=number) == 0
            if not embedded:
                AllChem.Compute2DCoords(mol)
                Chem.WedgeMolBonds(mol, mol.GetConformer())
            given = name_atoms(mol, rng)
            mol.SetProp("_Name", f"ligand {number + 1}")
            out.write(Chem.MolToMolBlock(mol) + "$$$$\n")
            names.append([mol.GetAtomWithIdx(k).GetProp("molFileAlias") for k in range(mol.GetNumAtoms())])
            assert len(given) == mol.GetNumAtoms()
    return path, names


def rdkit_facts(path):
    """Per record: formula, weight, rings, CIP labels by atom number, InChIKey."""
    facts = []
    for mol in Chem.SDMolSupplier(str(path), removeHs=False):
        if mol is None:
            facts.append(None)
            continue
        rdCIPLabeler.AssignCIPLabels(mol)
        labels = {str(a.GetIdx() + 1): a.GetProp("_CIPCode") for a in mol.GetAtoms() if a.HasProp("_CIPCode")}
        facts.append({"formula": strip_charge(rdMolDescriptors.CalcMolFormula(mol)), "weight": Descriptors.MolWt(mol),
                      "rings": rdMolDescriptors.CalcNumRings(mol), "stereo": labels})
    # Debian's RDKit is built without InChI: the keys are Open Babel's.
    keys = subprocess.run(["obabel", str(path), "-oinchikey"], capture_output=True, text=True).stdout.split()
    assert len(keys) == len(facts), f"{len(keys)} InChIKeys for {len(facts)} records"
    for fact, key in zip(facts, keys):
        if fact is not None:
            fact["key"] = key
    return facts


def probe(*args):
    result = subprocess.run([str(probe_path()), *map(str, args)], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"probe {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return [json.loads(line) for line in result.stdout.splitlines()]


def our_facts(path):
    described, stereo, inchi = probe("describe", path), probe("stereo", path), probe("inchi", path)
    facts = []
    for d, s, i in zip(described, stereo, inchi):
        if "error" in d:
            facts.append({"error": d["error"]})
            continue
        facts.append({"formula": d["formula"], "weight": d["weight"], "rings": d["rings"],
                      "stereo": {k: v for k, v in s.get("stereo", {}).items() if v in ("R", "S")},
                      "key": i.get("key")})
    return facts


def share(title, pairs, same):
    misses = collections.Counter()
    examples = {}
    for number, (mine, theirs) in enumerate(pairs, 1):
        if theirs is None:
            continue
        why = same(mine, theirs)
        if why:
            misses[why] += 1
            examples.setdefault(why, (number, mine, theirs))
    compared = sum(1 for _, theirs in pairs if theirs is not None)
    result = 1 - sum(misses.values()) / compared
    print(f"{title}: {result:.2%} of {compared}")
    for why, count in misses.most_common():
        print(f"  {count:5d}  {why}  e.g. record {examples[why][0]}: {examples[why][1]} against {examples[why][2]}")
    return result


def fact_differs(field):
    def differs(mine, theirs):
        if "error" in mine:
            return "not read: " + mine["error"][:60]
        if field == "weight":
            return None if abs(mine["weight"] - theirs["weight"]) < WEIGHT_TOLERANCE else "weight differs"
        if field == "stereo":
            rs = {k: v for k, v in theirs["stereo"].items() if v in ("R", "S")}
            return None if mine["stereo"] == rs else "R/S differ"
        return None if mine[field] == theirs[field] else f"{field} differs"
    return differs


def written_names(path):
    names = []
    for mol in Chem.SDMolSupplier(str(path), removeHs=False, sanitize=False):
        names.append(None if mol is None else
                     [a.GetProp("molFileAlias") if a.HasProp("molFileAlias") else "" for a in mol.GetAtoms()])
    return names


def names_kept(mine, theirs):
    if mine is None:
        return "not read back"
    return None if mine == theirs else "names differ"


def check_ligands(folder):
    path, names = ligands(folder)
    theirs, mine = rdkit_facts(path), our_facts(path)
    assert len(mine) == len(theirs), f"{len(mine)} records described, {len(theirs)} in the file"
    pairs = list(zip(mine, theirs))
    results = [share(f"named ligands, {field}", pairs, fact_differs(field)) >= REQUIRED_SHARE
               for field in ("formula", "weight", "rings", "key")]
    # R/S comes from the wedges of a drawing in 2D and from the coordinates in space in 3D.
    results.append(share("named ligands in 2D, R/S", pairs[EMBEDDED:], fact_differs("stereo")) >= REQUIRED_SHARE)
    results.append(share("named ligands in 3D, R/S", pairs[:EMBEDDED], fact_differs("stereo")) >= REQUIRED_SHARE)
    for way, args in (("drawing", ["convert", path]), ("molecule object", ["rewrite", path])):
        for v3000 in (False, True):
            target = folder / f"written_{way.split()[0]}_{int(v3000)}.sdf"
            subprocess.run([str(probe_path()), args[0], *(["--v3000"] if v3000 else []), args[1], target], check=True,
                           capture_output=True)
            # Other programs do not read the names of a V3000 table: they are read back by the program itself.
            if v3000:
                back = folder / f"back_{way.split()[0]}.sdf"
                subprocess.run([str(probe_path()), "convert", target, back], check=True, capture_output=True)
                target = back
            form = "V3000" if v3000 else "V2000"
            kept = share(f"atom names written back through the {way}, {form}", list(zip(written_names(target), names)),
                         names_kept)
            results.append(kept >= REQUIRED_SHARE)
    return all(results)


# Pseudo atoms, charges, isotopes and stereo as RDKit writes them.
KEPT = ["*c1ccccc1", "[1*]CC(=O)O", "CC(*)C", "C[N+](C)(C)C.[Cl-]", "[13CH3]C(=O)O", "[2H]C([2H])([2H])O",
        "[35Cl]c1ccccc1", "N[C@@H](C)C(=O)O", "C/C=C/C(=O)[O-].[Na+]", "[O-][N+](=O)c1ccccc1",
        "C[S@@](=O)c1ccccc1", "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O", "[NH3+]CC([O-])=O", "F[B-](F)(F)F",
        "C[Si](C)(C)Cl", "CS(C)C"]


def compound(mol):
    """Canonical SMILES; the mass that RDKit gives a pseudo atom to number an R group is no chemistry."""
    if mol is None:
        return None
    for atom in mol.GetAtoms():
        if atom.GetAtomicNum() == 0:
            atom.SetIsotope(0)
    return Chem.MolToSmiles(mol)


def check_exports(folder):
    """A molfile written from what was read holds the same compound, through the drawing and the molecule."""
    source = folder / "kept.sdf"
    writer = Chem.SDWriter(str(source))
    for smiles in KEPT:
        mol = Chem.MolFromSmiles(smiles)
        AllChem.Compute2DCoords(mol)
        Chem.WedgeMolBonds(mol, mol.GetConformer())
        writer.write(mol)
    writer.close()
    originals = [compound(m) for m in Chem.SDMolSupplier(str(source))]
    results = []
    for title, args in (("drawing, V2000", ["convert"]), ("drawing, V3000", ["convert", "--v3000"]),
                        ("molecule object, V2000", ["rewrite"]), ("molecule object, V3000", ["rewrite", "--v3000"])):
        target = folder / "kept_out.sdf"
        subprocess.run([str(probe_path()), *args, source, target], check=True, capture_output=True)
        written = [compound(m) for m in Chem.SDMolSupplier(str(target))]
        kept = share(f"pseudo atoms, charges, isotopes and stereo written back through the {title}",
                     list(zip(written, [{"smiles": o} for o in originals])),
                     lambda mine, theirs: None if mine == theirs["smiles"] else "another compound")
        results.append(kept == 1)
    return all(results)


def check_sd_writers(folder):
    smiles = smiles_lines(LIGANDS, SD_RECORDS) + VALENCES
    source = folder / "nci.smi"
    source.write_text("".join(f"{s} nci{k + 1}\n" for k, s in enumerate(smiles)))
    by_babel = folder / "openbabel.sdf"
    subprocess.run(["obabel", str(source), "-O", str(by_babel), "--gen2d"], check=True, capture_output=True)
    by_rdkit = folder / "rdkit.sdf"
    writer = Chem.SDWriter(str(by_rdkit))
    for s in smiles:
        mol = Chem.MolFromSmiles(s)
        AllChem.Compute2DCoords(mol)
        writer.write(mol)
    writer.close()
    results = []
    for title, path in (("SD file written by Open Babel", by_babel), ("SD file written by RDKit", by_rdkit)):
        mine = probe("describe", path)
        rdkit = [None if m is None else strip_charge(rdMolDescriptors.CalcMolFormula(m))
                 for m in Chem.SDMolSupplier(str(path), removeHs=False)]
        babel = [None if b is None else b[0] for b in openbabel_reference(path)]
        assert len(mine) == len(rdkit) == len(babel), f"{len(mine)}, {len(rdkit)} and {len(babel)} records"
        both = [r if r == b else None for r, b in zip(rdkit, babel)]
        print(f"{title}: RDKit and Open Babel give the same formula for {sum(f is not None for f in both)} "
              f"of {len(both)} records")
        agreed = share(f"{title}, formula", [(m, f and {"formula": f}) for m, f in zip(mine, both)],
                       fact_differs("formula"))
        results.append(agreed == 1)
        for judge, formulas in (("RDKit", rdkit), ("Open Babel", babel)):
            share(f"{title}, formula as {judge} gives it (not required)",
                  [(m, f and {"formula": f}) for m, f in zip(mine, formulas)], fact_differs("formula"))
    return all(results)


if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="atom_names_") as temporary:
        work = pathlib.Path(temporary)
        outcome = [check_ligands(work), check_exports(work), check_sd_writers(work)]
    sys.exit(0 if all(outcome) else 1)
