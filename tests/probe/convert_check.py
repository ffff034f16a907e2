#!/usr/bin/env python3
"""Holds `probe convert` and the document format of docs/formats.md against each other: a document written
here by hand from the description goes through the program unchanged, byte for byte, and a cut document is
refused with a message and leaves the output file as it was."""

import os
import struct
import subprocess
import sys
import tempfile
from pathlib import Path


def string(text=b""):
    return struct.pack("<H", len(text)) + text


def page_record(colour=None):
    page_format = struct.pack("<hhhhhhffhhhhh", -1, -1, 2480, 3508, 2480, 3508, 1.0, 1.0, 150, 150, 150, 150, 1)
    # Parts 0x3F, resolution 300, no styles or objects, and the empty optional parts.
    picture = struct.pack("<BhhhhHhhI", 0x3F, 300, 0, 0, 0, 0, 0, 0, 0)
    flags = 0x01 if colour is not None else 0
    record = struct.pack("<BB", flags, 0)
    record += struct.pack("<I", len(page_format)) + page_format
    record += struct.pack("<I", len(picture)) + picture
    if colour is not None:
        record += struct.pack("<I", colour)
    return record


def document(*pages):
    texts = b"".join(string(text) for text in (b"Title", b"", b"", b"", b"Notes"))
    data = struct.pack("<Bh", 0x03, len(pages))
    for page in pages:
        data += struct.pack("<I", len(page)) + page
    data += struct.pack("<H", 0)  # no bitmaps
    data += struct.pack("<IB", 4 + 1 + len(texts), 0) + texts
    return data


def read_only_output_stays(probe, folder):
    """A document and a molfile of mode 0444 are not replaced by a user who may not write them; as root the
    conversion runs as nobody, in a folder that nobody may write, so that only the file's rights refuse it."""
    molfile = ("x\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
               "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
               "    1.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
               "  1  2  1  0\nM  END\n")
    (folder / "in.mol").write_text(molfile)
    os.chmod(folder, 0o777)
    os.chmod(folder / "in.mol", 0o644)
    as_user = ["/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] if os.geteuid() == 0 else []
    faults = []
    for name in ("locked.mol", "locked.vt2"):
        target = folder / name
        target.write_bytes(b"old content")
        os.chmod(target, 0o444)
        result = subprocess.run([*as_user, str(probe), "convert", str(folder / "in.mol"), str(target)],
                                capture_output=True, text=True)
        if result.returncode == 0 or (name.endswith(".mol") and "may not write" not in result.stderr):
            faults.append(f"a read-only {name} gave exit {result.returncode} and {result.stderr.strip()!r}")
        if target.read_bytes() != b"old content":
            faults.append(f"a read-only {name} was replaced")
    return faults


def main():
    probe = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        original = document(page_record(), page_record(colour=0xF0E0D0))
        (folder / "a.vt2").write_bytes(original)
        result = subprocess.run([str(probe), "convert", str(folder / "a.vt2"), str(folder / "b.vt2")],
                                capture_output=True, text=True)
        if result.returncode != 0:
            faults.append(f"convert failed: {result.stderr.strip()}")
        elif (folder / "b.vt2").read_bytes() != original:
            faults.append("the converted document differs from the one written after docs/formats.md")

        (folder / "cut.vt2").write_bytes(original[: len(original) // 2])
        (folder / "kept.vt2").write_bytes(b"old content")
        result = subprocess.run([str(probe), "convert", str(folder / "cut.vt2"), str(folder / "kept.vt2")],
                                capture_output=True, text=True)
        if result.returncode != 1 or "cut.vt2" not in result.stderr:
            faults.append(f"a cut document gave exit {result.returncode} and {result.stderr.strip()!r}")
        if (folder / "kept.vt2").read_bytes() != b"old content":
            faults.append("a failed conversion changed its output file")
        faults += read_only_output_stays(probe, folder)
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
