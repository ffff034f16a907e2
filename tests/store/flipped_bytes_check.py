#!/usr/bin/env python3
"""Holds the stores to their per-record checks: each kind of store, written by the test driver, gets one byte
changed at each of 60 places, and every copy either dumps as the whole store did or is refused with a
message. A copy that dumps other data with success is the fault."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

PLACES = 60


def probe(*args):
    binary = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"
    return subprocess.run([str(binary), *map(str, args)], capture_output=True, timeout=120)


def damaged_copies_hold(name, original, dump, folder):
    faults = []
    whole = dump(original)
    if whole.returncode != 0 or not whole.stdout:
        return [f"{name}: the undamaged store does not dump: {whole.stderr.decode(errors='replace').strip()}"]
    data = original.read_bytes()
    refused = 0
    for k in range(PLACES):
        at = (k * len(data)) // PLACES + k % 7
        copy = folder / f"flipped{original.suffix}"
        changed = bytearray(data)
        changed[at] ^= 0x55
        copy.write_bytes(bytes(changed))
        result = dump(copy)
        refused += result.returncode != 0
        if result.returncode == 0 and result.stdout != whole.stdout:
            faults.append(f"{name}: a byte changed at {at} of {len(data)} dumps other data with success")
        elif result.returncode != 0 and not result.stderr.strip():
            faults.append(f"{name}: a byte changed at {at} is refused without a message")
    print(f"{name}: {PLACES} bytes changed: {refused} refused, {PLACES - refused} read with success, {len(faults)} faults")
    return faults


def main():
    faults = []
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        sdoc, lmdoc, moldb = folder / "s.sdoc", folder / "l.lmd", folder / "m.mdb"
        sdf = Path(__file__).resolve().parents[1] / "chem" / "molfile" / "data"
        for made in (probe("sdoc", "make", "--objects", 40, sdoc), probe("lmdoc", "make", "--matrix", "20x10", lmdoc)):
            if made.returncode != 0:
                sys.exit(made.stderr.decode(errors="replace"))
        records = folder / "in.sdf"
        records.write_text("".join(f"m{i}\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                   f"    0.0000    0.0000    0.0000 {'CNOS'[i % 4]}   0  0\nM  END\n"
                                   f"> <ID>\n{i}\n\n$$$$\n" for i in range(30)))
        made = probe("db", "build", records, moldb)
        if made.returncode != 0:
            sys.exit(made.stderr.decode(errors="replace"))
        faults += damaged_copies_hold("structured store", sdoc, lambda f: probe("sdoc", "dump", f), folder)
        faults += damaged_copies_hold("spectroscopy document", lmdoc, lambda f: probe("lmdoc", "dump", f), folder)
        faults += damaged_copies_hold("molecule database", moldb, lambda f: probe("db", "list", f), folder)
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
