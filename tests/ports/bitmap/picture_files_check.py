#!/usr/bin/env python3
"""Holds the BMP, PCX, TIFF and GIF writers against ImageMagick: every file must read back pixel for pixel
as the PNG of the bitmap it was written from."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path


def differing_pixels(reference, picture):
    # compare prints the count of differing pixels on standard error and exits 1 when there are some.
    result = subprocess.run(["compare", "-metric", "AE", str(reference), str(picture), "null:"],
                            capture_output=True, text=True)
    if result.returncode > 1:
        raise RuntimeError(f"{picture.name}: ImageMagick cannot read it: {result.stderr.strip()}")
    return float(result.stderr.split()[0])


def main():
    program = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "test_ports_bitmap"
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([str(program), "--gtest_filter=PictureFiles.*", "--gtest_brief=1"], check=True,
                       env={**os.environ, "VENTROLO_PICTURE_DIR": folder})
        faults, checked = [], 0
        for picture in sorted(Path(folder).iterdir()):
            if picture.suffix == ".png":
                continue
            reference = picture.with_suffix(".png")
            size = subprocess.run(["identify", "-format", "%w %h", str(picture)], capture_output=True, text=True)
            expected = subprocess.run(["identify", "-format", "%w %h", str(reference)], capture_output=True, text=True)
            if size.returncode != 0 or size.stdout != expected.stdout:
                faults.append(f"{picture.name}: size {size.stdout!r}, expected {expected.stdout!r} {size.stderr}")
                continue
            count = differing_pixels(reference, picture)
            if count:
                faults.append(f"{picture.name}: {count:g} pixels differ")
            checked += 1
        if checked < 20:
            faults.append(f"only {checked} pictures were checked")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
