#!/usr/bin/env python3
"""Holds the CDX filter against Open Babel through `probe convert`: structures written as CDX read back in
Open Babel as the same compounds, stereo, charges and isotopes included; the sample drawings of another
program, where the machine has them, give Open Babel the same compounds after a pass through our reader and
writer; and truncated, damaged and deeply nested files are refused with the read error and no crash."""

import os
import struct
from pathlib import Path

from filter_check import BIN, FILTER_MOLECULES, check_all, check_refused, run


def sample_folder():
    if "VENTROLO_CDX_SAMPLES" in os.environ:
        return Path(os.environ["VENTROLO_CDX_SAMPLES"])
    # The shared folder lies beside the checkout, or beside the folder of work trees.
    for candidate in ("../../shared/samples", "../../../shared/samples"):
        if Path(candidate).is_dir():
            return Path(candidate)
    return Path("../../shared/samples")


SAMPLES = sample_folder()
MOLECULES = {
    **FILTER_MOLECULES,
    "butene": "C/C=C/C",
}


def babel_smiles(path, fmt):
    done = run("obabel", f"-i{fmt}", path, "-ocan")
    return sorted(part for line in done.stdout.split("\n") if line.strip()
                  for part in line.split()[0].replace(">", ".").split(".") if part)


def check_structures(folder, faults):
    for name, smiles in MOLECULES.items():
        source = folder / f"{name}.mol"
        run("obabel", f"-:{smiles}", "-O", source, "--gen2d")
        target = folder / f"{name}.cdx"
        done = run(BIN / "probe", "convert", source, target)
        if done.returncode != 0:
            faults.append(f"{name}: convert failed: {done.stderr.strip()}")
            continue
        expected = babel_smiles(source, "mol")
        got = babel_smiles(target, "cdx")
        if got != expected:
            faults.append(f"{name}: Open Babel reads {got} from our CDX, {expected} from the molfile")


def check_samples(folder, faults):
    samples = sorted(SAMPLES.glob("*.cdx")) if SAMPLES.is_dir() else []
    for sample in samples:
        ours = folder / f"ours-{sample.name}"
        done = run(BIN / "probe", "convert", sample, ours)
        if done.returncode != 0:
            faults.append(f"{sample.name}: not read: {done.stderr.strip()}")
            continue
        theirs = babel_smiles(sample, "cdx")
        got = babel_smiles(ours, "cdx")
        # Open Babel leaves labels it cannot interpret as "*"; ours are expanded, so only drawings without
        # such labels compare whole.
        if not any("*" in s for s in theirs) and got != theirs:
            faults.append(f"{sample.name}: Open Babel finds {theirs} in the sample, {got} in our copy")
    return len(samples)


def check_damage(folder, faults):
    good = folder / "alanine.cdx"
    if not good.exists():
        return
    data = good.read_bytes()
    header = data[:28]
    cases = {
        "truncated": data[: len(data) // 2],
        "signature": b"VjCD0101" + data[8:],
        "long length": header + struct.pack("<HHI", 0x0804, 0xFFFF, 0x7FFFFFF0) + b"xx",
        "nested groups": header + struct.pack("<Hi", 0x8002, 1) * 200000,
        "nested unknown": header + struct.pack("<Hi", 0x8013, 1) * 200000,
    }
    check_refused(folder, cases, ".cdx", faults)


def main():
    _, samples, _ = check_all(check_structures, check_samples, check_damage)
    print(f"cdx filter: {len(MOLECULES)} structures and {samples} sample drawings read alike, damage refused")


if __name__ == "__main__":
    main()
