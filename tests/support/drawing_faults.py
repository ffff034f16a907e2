"""What a chemist would call a bad drawing of a molecule read by RDKit: uneven bonds, atoms on top of each
other."""

# Bonds within this share of the median bond length count as even.
BOND_TOLERANCE = 0.35
# Atoms not bonded to each other and closer than this share of the median bond overlap.
OVERLAP_SHARE = 0.3


def layout_faults(mol):
    """Uneven bonds and overlapping atoms of the drawing, as texts."""
    conf = mol.GetConformer()
    points = [conf.GetAtomPosition(i) for i in range(mol.GetNumAtoms())]
    lengths = [(points[b.GetBeginAtomIdx()] - points[b.GetEndAtomIdx()]).Length() for b in mol.GetBonds()]
    if not lengths:
        return []
    median = sorted(lengths)[len(lengths) // 2]
    faults = []
    if any(abs(length - median) > BOND_TOLERANCE * median for length in lengths):
        faults.append("uneven bonds")
    bonded = {(b.GetBeginAtomIdx(), b.GetEndAtomIdx()) for b in mol.GetBonds()}
    for i in range(len(points)):
        for j in range(i + 1, len(points)):
            if (i, j) in bonded or (j, i) in bonded:
                continue
            if (points[i] - points[j]).Length() < OVERLAP_SHARE * median:
                faults.append("overlapping atoms")
                return faults
    return faults
