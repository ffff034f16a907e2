"""Holds spectroscopy documents written by probe against the container reader written from docs/formats.md:
the header ends at byte 328, records and holes tile the file, and a copy dumps the same as its source."""

import json
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from container_reader_check import read_container  # noqa: E402
from filter_check import BIN, check_all, run  # noqa: E402


def dump(path, faults):
    done = run(BIN / "probe", "lmdoc", "dump", path)
    if done.returncode != 0:
        faults.append(f"dump {path.name}: {done.stderr.strip()}")
        return None
    return json.loads(done.stdout)


def check(folder, faults):
    for seed, matrix in ((1, "300x200"), (7, "1x1"), (11, "0x0")):
        made = folder / f"doc{seed}.lmd"
        copy = folder / f"copy{seed}.lmd"
        done = run(BIN / "probe", "lmdoc", "make", "--seed", str(seed), "--matrix", matrix, made)
        if done.returncode != 0:
            faults.append(f"make {seed}: {done.stderr.strip()}")
            continue
        data = made.read_bytes()
        if data[15:34] != b"\x12.ORBATIX.( V 3.0 )" or data[1:7] != b"HS 1.0":
            faults.append(f"doc{seed}: tag {data[:34]!r}")
        version, = struct.unpack_from("<f", data, 42)
        text_length, = struct.unpack_from("<H", data, 46)
        if version != 8.0 or text_length != 256 or data[304:320] != b"\x0e\x00QOR/LMDocument":
            faults.append(f"doc{seed}: version {version}, text length {text_length}")
        for path in (made,):
            try:
                records = read_container(path.read_bytes())
            except Exception as error:  # noqa: BLE001 - any refusal of the reader is a fault of the writer
                faults.append(f"{path.name}: the container reader refuses it: {error}")
                continue
            if any(record["flags"] & 2 for record in records):
                faults.append(f"{path.name}: a record of a document is compressed")
            if min(record["pos"] for record in records) < 328:
                faults.append(f"{path.name}: a record lies in the header")
        done = run(BIN / "probe", "lmdoc", "copy", made, copy)
        if done.returncode != 0:
            faults.append(f"copy {seed}: {done.stderr.strip()}")
            continue
        try:
            read_container(copy.read_bytes())
        except Exception as error:  # noqa: BLE001
            faults.append(f"{copy.name}: the container reader refuses it: {error}")
        source, target = dump(made, faults), dump(copy, faults)
        if source is None or target is None:
            continue
        if source != target:
            faults.append(f"seed {seed}: the copy dumps differently")
        lines = {line[0]["text"]: line[1] for line in source["root"]["lines"]}
        raw = lines.get("Raw Data", {}).get("object", {})
        width, height = (int(n) for n in matrix.split("x"))
        if raw.get("width") != width or raw.get("height") != height:
            faults.append(f"seed {seed}: matrix {raw.get('width')} x {raw.get('height')}")
        if lines.get("Atoms", {}).get("object", {}).get("numbers") != "1-3,7,9":
            faults.append(f"seed {seed}: atom numbers {lines.get('Atoms')}")
    damaged = folder / "damaged.lmd"
    data = bytearray((folder / "doc1.lmd").read_bytes())
    data[20] ^= 0xFF
    damaged.write_bytes(bytes(data))
    done = run(BIN / "probe", "lmdoc", "dump", damaged)
    if done.returncode != 1 or "damaged.lmd" not in done.stderr:
        faults.append(f"a damaged header: exit {done.returncode}, {done.stderr.strip()!r}")


if __name__ == "__main__":
    check_all(check)
    print("spectroscopy document check: all documents read")
