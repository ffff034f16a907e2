#!/usr/bin/env python3
"""Holds the test driver to its promise on failure: a command that cannot do what it was asked exits 1 with a
one-line message on standard error, and counts beyond what a test needs are refused before any work."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path


def main():
    probe = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"
    faults = []
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        (folder / "empty.lmd").write_bytes(b"")
        (folder / "no folder").mkdir()
        made = subprocess.run([str(probe), "lmdoc", "make", "--matrix", "4x3", str(folder / "good.lmd")],
                              capture_output=True, text=True)
        if made.returncode != 0:
            return sys.exit(f"probe lmdoc make: {made.stderr.strip()}")
        cases = [
            (["docman", "open", str(folder / "missing.lmd")], "missing.lmd"),
            (["docman", "open", str(folder / "good.lmd"), "--save", str(folder / "no such" / "out.lmd")], "out.lmd"),
            (["store", "verify", str(folder / "empty.lmd")], "empty"),
            (["lmdoc", "make", "--matrix", "100000x100000", str(folder / "huge.lmd")], "at most"),
            (["lmdoc", "make", "--seed", "4294967296x", str(folder / "seed.lmd")], "seed"),
            (["store", "fill", "--seed", "4294967296", str(folder / "seed.store")], "seed"),
            (["store", "fill", "--seed", "-1", str(folder / "seed.store")], "seed"),
            (["spectrum", "matrix", "--random", "3x3", "--seed", "4294967296"], "seed"),
            (["spectrum", "matrix", "--random", "3x3", "--seed", "-1"], "seed"),
        ]
        for args, said in cases:
            result = subprocess.run([str(probe), *args], capture_output=True, text=True, timeout=60)
            message = result.stderr.strip()
            if result.returncode != 1 or said not in message or "\n" in message:
                faults.append(f"probe {' '.join(args)} gave exit {result.returncode} and {message!r}")
        # The largest seed is one of 32 bits, and taken.
        for args in (["spectrum", "matrix", "--random", "3x3", "--seed", "4294967295"],
                     ["store", "fill", "--seed", "4294967295", "--ops", "5", str(folder / "last.store")]):
            result = subprocess.run([str(probe), *args], capture_output=True, text=True, timeout=60)
            if result.returncode != 0:
                faults.append(f"probe {' '.join(args)} gave exit {result.returncode} and {result.stderr.strip()!r}")
        for left in ("huge.lmd", "seed.lmd", "seed.store"):
            if (folder / left).exists():
                faults.append(f"a refused command left {left}")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
