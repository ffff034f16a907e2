#!/usr/bin/env python3
"""Reads container files with a reader of its own, written from the layout in docs/formats.md: the header,
every record and every hole of the hole list, which together must tile the file exactly; checked records'
CRCs; compressed records inflated with plain zlib. It accepts every file that `probe store fill` writes
(plain, compressed, with checks) and that `probe sdoc make` writes, and lists the same records as
`probe store list`. Damaged files (a flipped byte in a checked record, a cut file, a hole list that points
outside the file, a forged signature) are refused by probe with a message naming the file."""

import json
import struct
import zlib

from filter_check import BIN, check_all, run


def crc_tables():
    table32 = []
    for i in range(256):
        c = i
        for _ in range(8):
            c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
        table32.append(c)
    table16 = []
    for i in range(256):
        c = i << 8
        for _ in range(8):
            c = ((c << 1) ^ 0x1021) if c & 0x8000 else c << 1
        table16.append(c & 0xFFFF)
    return table32, table16


TABLE32, TABLE16 = crc_tables()


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc = TABLE16[crc >> 8] ^ ((crc << 8) & 0xFFFF) ^ byte
    return crc


def crc32_plain(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc = TABLE32[(byte ^ crc) & 255] ^ (crc >> 8)
    return crc


class Damaged(Exception):
    pass


def read_record(data, pos):
    if pos + 9 > len(data):
        raise Damaged(f"record header at {pos} beyond the end")
    size, check, owner, flags = struct.unpack_from("<iHHB", data, pos)
    if size <= 0 or pos + 9 + size > len(data):
        raise Damaged(f"record at {pos} with size {size}")
    body = data[pos + 9:pos + 9 + size]
    if flags & 4 and crc16(body) != check:
        raise Damaged(f"16-bit CRC of the record at {pos}")
    if flags & 1 and crc32_plain(body) != check | (owner << 16):
        raise Damaged(f"CRC-32 of the record at {pos}")
    if flags & 2:
        if body[:7] != b"\x06CRH7.0" or struct.unpack_from("<IB", body, 7) != (25, 0):
            raise Damaged(f"compressed header of the record at {pos}")
        orig, comp = struct.unpack_from("<qq", body, 12)
        inflated = zlib.decompress(body[32:32 + comp])
        if len(inflated) != orig:
            raise Damaged(f"inflated size of the record at {pos}")
        body = inflated
    return size, check, owner, flags, body


def record_line(data, pos):
    size, _check, owner, flags, body = read_record(data, pos)
    return {"pos": pos, "size": size, "flags": flags, "owner": owner, "crc32": zlib.crc32(body)}


def read_collection(data, at):
    length, tag, count, _limit, _delta = struct.unpack_from("<IBiii", data, at)
    if tag != 1 or count < 0:
        raise Damaged("collection block")
    return at + 17, count, at + length


def lm_header_end(data):
    """The end of a spectroscopy document's header: tag, two reserved words, the version, two texts, the ID table."""
    at = 34 + 12
    (text_length,) = struct.unpack_from("<H", data, at)
    at += 2 + text_length
    (kind_length,) = struct.unpack_from("<H", data, at)
    if data[at + 2:at + 2 + kind_length] != b"QOR/LMDocument":
        raise Damaged("document kind")
    return at + 2 + kind_length + 8


def read_container(data):
    """The records of a container as (pos, size, flags, owner, crc32 of the data), checked against the tiling."""
    if data[:1] != b"\x06" or data[1:7] not in (b"HS 1.0", b"HS 7.0"):
        raise Damaged("tag")
    list_pos, list_size = struct.unpack_from("<ii", data, 7)
    first = 15
    if data[15:30] == b"\x0eSDocCont v.2.0":
        first = 43
    elif data[15:34] == b"\x12.ORBATIX.( V 3.0 )":
        first = lm_header_end(data)
    holes = {}
    if list_pos != -1:
        if list_pos < first or list_pos + list_size > len(data):
            raise Damaged("hole list outside the file")
        _, _, owner, flags, body = read_record(data, list_pos)
        if not flags & 8 or owner != crc16(b"THolesCollection"):
            raise Damaged("owner of the hole list")
        at, count, end = read_collection(body, 0)
        for i in range(count):
            hole_pos, hole_size = struct.unpack_from("<ii", body, at + 8 * i)
            holes[hole_pos] = hole_size
    records = []
    pos = first
    while pos < len(data):
        if pos == list_pos:
            # The list's region may be larger than its record: the rest belongs to the list.
            records.append(record_line(data, pos))
            pos += list_size
            continue
        if pos in holes:
            pos += holes.pop(pos)
            continue
        records.append(record_line(data, pos))
        pos += records[-1]["size"] + 9
    if pos != len(data) or holes:
        raise Damaged(f"records and holes do not tile the file (end {pos}, {len(holes)} holes left)")
    return records


def probe_list(path):
    done = run(BIN / "probe", "store", "list", path)
    if done.returncode != 0:
        return None, done.stderr.strip()
    return [json.loads(line) for line in done.stdout.splitlines()], ""


def check_written_files(folder, faults):
    made = {}
    for name, options in (("plain", []), ("compressed", ["--compress"]), ("checked", ["--checks"]),
                          ("both", ["--compress", "--checks", "--seed", "9"])):
        path = folder / f"{name}.hs"
        done = run(BIN / "probe", "store", "fill", "--ops", "3000", *options, path)
        if done.returncode != 0:
            faults.append(f"fill {name}: {done.stderr.strip()}")
            continue
        made[name] = path
    path = folder / "store.sdoc"
    done = run(BIN / "probe", "sdoc", "make", "--objects", "300", path)
    if done.returncode != 0:
        faults.append(f"sdoc make: {done.stderr.strip()}")
    else:
        made["sdoc"] = path
    for name, path in made.items():
        data = path.read_bytes()
        try:
            ours = read_container(data)
        except (Damaged, zlib.error, struct.error) as error:
            faults.append(f"{name}: the independent reader refuses it: {error}")
            continue
        theirs, error = probe_list(path)
        if theirs != ours:
            faults.append(f"{name}: probe lists other records ({error or len(theirs or [])} vs {len(ours)})")
        if name in ("compressed", "both") and data[1:7] != b"HS 7.0":
            faults.append(f"{name}: tag {data[1:7]!r}")
        if name in ("checked", "both") and not any(r["flags"] & 4 for r in ours):
            faults.append(f"{name}: no checked record")
    return made


def check_damage_refused(folder, faults, made):
    if "checked" not in made or "sdoc" not in made:
        return
    data = made["checked"].read_bytes()
    records = read_container(data)
    checked = next(r for r in records if r["flags"] & 4 and not r["flags"] & 2)
    flipped = bytearray(data)
    flipped[checked["pos"] + 9] ^= 0x40
    list_pos, list_size = struct.unpack_from("<ii", data, 7)
    outside = bytearray(data)
    struct.pack_into("<i", outside, 7, len(data) + 100)
    cases = {"flipped": bytes(flipped), "cut": data[:len(data) - 7], "outside": bytes(outside)}
    for name, damaged in cases.items():
        path = folder / f"damaged-{name}.hs"
        path.write_bytes(damaged)
        done = run(BIN / "probe", "store", "list", path)
        if done.returncode != 1 or str(path) not in done.stderr or "Sanitizer" in done.stderr:
            faults.append(f"{name}: exit {done.returncode}, {done.stderr.strip()[:200]!r}")
    signed = folder / "signed.sdoc"
    signed.write_bytes(made["sdoc"].read_bytes())
    if run(BIN / "probe", "store", "sign", "--signer", "Ann", signed).returncode != 0:
        faults.append("sign failed")
        return
    done = run(BIN / "probe", "store", "verify", signed)
    if done.returncode != 0 or '"signer":"Ann"' not in done.stdout:
        faults.append(f"verify of a good signature: {done.stdout} {done.stderr}")
    forged = bytearray(signed.read_bytes())
    forged[20] ^= 1
    signed.write_bytes(bytes(forged))
    done = run(BIN / "probe", "store", "verify", signed)
    if done.returncode != 1 or str(signed) not in done.stderr:
        faults.append(f"a forged signature: exit {done.returncode}, {done.stderr.strip()!r}")
    done = run(BIN / "probe", "sdoc", "dump", made["sdoc"])
    if done.returncode != 0 or len(done.stdout.splitlines()) != 301:
        faults.append(f"sdoc dump: {done.returncode}, {len(done.stdout.splitlines())} lines")


def check(folder, faults):
    made = check_written_files(folder, faults)
    check_damage_refused(folder, faults, made)


if __name__ == "__main__":
    check_all(check)
    print("container reader check: all files read")
