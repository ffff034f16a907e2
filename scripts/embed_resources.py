#!/usr/bin/env python3
"""Turns the readable resources under resources/ into a C++ source that the system layer embeds.

    embed_resources.py MANIFEST OUTPUT.cpp [DEPFILE]

The manifest and the forms are described in resources/manifest.txt and docs/formats.md. Any fault stops
the build with a message that names the file and line."""

import re
import sys
from pathlib import Path

import command_help
import toolbar_descriptions

NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")
MAX_NUMBER = 0xFFFF
CHUNK = 96


class Fault(Exception):
    pass


def key_of(text, where):
    """A resource type or id: (number, "") or (0, NAME) with the name in upper case."""
    if text.isdigit():
        number = int(text)
        if not 0 <= number <= MAX_NUMBER:
            raise Fault(f"{where}: {text} is not a number from 0 to {MAX_NUMBER}")
        return number, ""
    if not NAME.match(text):
        raise Fault(f"{where}: {text!r} is neither a number nor a name")
    return 0, text.upper()


def to_cp1252(text, where):
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as error:
        raise Fault(f"{where}: {text[error.start]!r} is not in code page 1252") from None


def unquote(text, where):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise Fault(f"{where}: the text must stand in double quotes")
    out, i, body = [], 0, text[1:-1]
    escapes = {'"': '"', "\\": "\\", "n": "\n", "t": "\t"}
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise Fault(f"{where}: an unknown escape")
            out.append(escapes[body[i + 1]])
            i += 2
        elif c == '"':
            raise Fault(f'{where}: a " inside the text must be written \\"')
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_strings(path, strings, sources):
    sources.append(path)
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path}:{number}"
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        match = re.match(r"(\d+)\s+(.*)$", line)
        if not match:
            raise Fault(f"{where}: expected an id and a quoted text")
        ident = int(match[1])
        if ident > MAX_NUMBER:
            raise Fault(f"{where}: the id {ident} is above {MAX_NUMBER}")
        if ident in strings:
            raise Fault(f"{where}: the id {ident} is already used at {strings[ident][1]}")
        strings[ident] = (to_cp1252(unquote(match[2], where), where), where)


STYLE_COLOURS = ("bkgr lght shdw dksh text mmtx mmat smtx hlfr tabs atbk itbk ttxt inttxt hlbk hlinbk hltxt "
                 "hlwfbfr hlwfbtwinfr captwfbfr hlwfb2fr hlwfb2twinfr captwfb2fr wbftxt1 wbftxt2 wbf1txt1 "
                 "wbf1txt2 wfbicn1 wfbicn2").split()
STYLE_ELEMENTS = ("tlbr popuptlbr tbbn tbbnhl tbbnhlpr tbbncp menu submenu amenuitem asmenuitem bkgr dlbg stln "
                  "tabback tabact tabunact tabpoint tabunactgroup tabpointgroup wfbr wfbn wfbquadpr wfbnhl "
                  "wfbnhlpr wfbncp wfbhlgroup wfbhlgrouppr wfbr2 wfb2n wfb2nhl wfb2nhlpr wfb2ncp wfb2hlgroup "
                  "wfb2hlgrouppr hints").split()


def value_block(content):
    """A value block with an empty header: its 32-bit length (itself included), a header size of 0."""
    return (len(content) + 5).to_bytes(4, "little") + b"\0" + content


def stored_text(text):
    data = text.encode("cp1252")
    return len(data).to_bytes(2, "little") + data


def colour_of(words, where):
    try:
        red, green, blue = (int(word) for word in words)
    except ValueError:
        raise Fault(f"{where}: a colour is three numbers") from None
    if not all(0 <= c <= 255 for c in (red, green, blue)):
        raise Fault(f"{where}: a colour channel lies outside 0..255")
    return (red | green << 8 | blue << 16).to_bytes(4, "little")


def style_form(text, path):
    """A look in text: "colour KEY R G B" and "element KEY STEPS PARTS" with two halves of "DIRECTION KIND R G B
    R G B", into the stored form of a style parameter set. Every key must be given once."""
    colours, elements = {}, {}
    for number, line in enumerate(text.splitlines(), 1):
        where = f"{path}:{number}"
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "colour" and len(words) == 5:
            key, table, keys = words[1], colours, STYLE_COLOURS
            value = colour_of(words[2:5], where)
        elif words[0] == "element" and len(words) == 20:
            key, table, keys = words[1], elements, STYLE_ELEMENTS
            steps, parts = int(words[2]), int(words[3])
            if not 0 <= steps <= 0xFFFF or parts not in (1, 2):
                raise Fault(f"{where}: steps lie in 0..65535 and parts are 1 or 2")
            halves = b""
            for at in (4, 12):
                direction, kind = words[at], words[at + 1]
                if direction not in ("horz", "vert") or kind not in ("lin", "exp"):
                    raise Fault(f"{where}: a half is horz or vert, then lin or exp")
                halves += value_block(stored_text(direction) + stored_text(kind) + (2).to_bytes(4, "little") +
                                      colour_of(words[at + 2:at + 5], where) + colour_of(words[at + 5:at + 8], where))
            value = value_block(steps.to_bytes(2, "little") + parts.to_bytes(4, "little") +
                                (2).to_bytes(4, "little") + halves)
        else:
            raise Fault(f"{where}: expected colour KEY R G B or element KEY STEPS PARTS and two halves")
        if key not in keys:
            raise Fault(f"{where}: {key!r} is no key of the look")
        if key in table:
            raise Fault(f"{where}: {key!r} is given twice")
        table[key] = value
    missing = [key for key in STYLE_COLOURS + STYLE_ELEMENTS if key not in colours and key not in elements]
    if missing:
        raise Fault(f"{path}: the look lacks {', '.join(missing)}")
    colour_block = len(STYLE_COLOURS).to_bytes(4, "little") + b"".join(
        stored_text(key) + colours[key] for key in STYLE_COLOURS)
    element_block = len(STYLE_ELEMENTS).to_bytes(4, "little") + b"".join(
        stored_text(key) + elements[key] for key in STYLE_ELEMENTS)
    return value_block(value_block(colour_block) + value_block(element_block))


def palette_form(text, path):
    """A colour palette in text: lines of "R G B Name", into the stored palette record: a 16-bit count, then per
    colour its 32-bit value (red in the low byte) and its name as a 16-bit length and code page 1252 text."""
    entries = []
    for number, line in enumerate(text.splitlines(), 1):
        where = f"{path}:{number}"
        words = line.split("#", 1)[0].split(None, 3)
        if not words:
            continue
        if len(words) != 4:
            raise Fault(f"{where}: expected R G B Name")
        entries.append(colour_of(words[:3], where) + stored_text(words[3].strip()))
    if not entries or len(entries) > 0x7FFF:
        raise Fault(f"{path}: a palette holds 1 to 32767 colours")
    return len(entries).to_bytes(2, "little") + b"".join(entries)


def read_manifest(manifest):
    resources, strings, sources = {}, {}, [manifest]
    for number, line in enumerate(manifest.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{manifest}:{number}"
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "strings":
            if len(words) != 2:
                raise Fault(f"{where}: expected strings FILE")
            read_strings(manifest.parent / words[1], strings, sources)
            continue
        if len(words) not in (3, 4):
            raise Fault(f"{where}: expected TYPE ID FILE [FORM]")
        kind, ident, file = key_of(words[0], where), key_of(words[1], where), manifest.parent / words[2]
        form = words[3] if len(words) == 4 else "raw"
        if not file.is_file():
            raise Fault(f"{where}: {file} does not exist")
        sources.append(file)
        data = file.read_bytes()
        if form == "text1252":
            data = to_cp1252(data.decode("utf-8"), f"{file}")
        elif form == "toolbar":
            try:
                data = toolbar_descriptions.compile_toolbar(data.decode("utf-8"), file)
            except toolbar_descriptions.DescriptionFault as error:
                raise Fault(str(error)) from None
        elif form == "cmdhelp":
            try:
                data = command_help.compile_help(data.decode("utf-8"), file)
            except command_help.HelpFault as error:
                raise Fault(str(error)) from None
        elif form == "style":
            data = style_form(data.decode("utf-8"), file)
        elif form == "palette":
            data = palette_form(data.decode("utf-8"), file)
        elif form != "raw":
            raise Fault(f"{where}: unknown form {form!r}")
        key = (kind[1], kind[0], ident[1], ident[0])
        if key in resources:
            raise Fault(f"{where}: this type and id are already used at {resources[key][1]}")
        resources[key] = (data, where)
    return resources, strings, sources


def literal(data):
    """A C++ string literal of the bytes, in pieces; octal escapes never swallow a following digit."""
    pieces = []
    for start in range(0, len(data), CHUNK):
        chunk = data[start:start + CHUNK]
        text = "".join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\' else f"\\{b:03o}" for b in chunk)
        pieces.append(f'"{text}"')
    return "\n    ".join(pieces) or '""'


def generate(resources, strings):
    out = ["// Generated by scripts/embed_resources.py from resources/; do not edit.",
           '#include "system/embedded_resources.h"', "",
           "namespace ventrolo::sys::embedded {", "", "namespace {", ""]
    for index, (key, (data, _)) in enumerate(sorted(resources.items())):
        out.append(f"constexpr char kResource{index}[] =\n    {literal(data)};")
    for ident, (data, _) in sorted(strings.items()):
        out.append(f"constexpr char kString{ident}[] = {literal(data)};")
    out += ["", "// Sorted by type name, type number, id name, id number.",
            "constexpr ResourceRecord kResources[] = {"]
    for index, (key, (data, _)) in enumerate(sorted(resources.items())):
        type_name, type_number, id_name, id_number = key
        out.append(f'    {{"{type_name}", {type_number}, "{id_name}", {id_number}, '
                   f"{{kResource{index}, {len(data)}}}}},")
    out += ["    {}," if not resources else "", "};", "", "// Sorted by id.", "constexpr StringRecord kStrings[] = {"]
    for ident, (data, _) in sorted(strings.items()):
        out.append(f"    {{{ident}, {{kString{ident}, {len(data)}}}}},")
    out += ["};", "", "}  // namespace", "",
            "std::span<const ResourceRecord> Resources() {",
            f"  return std::span(kResources).first({len(resources)});",
            "}", "",
            "std::span<const StringRecord> Strings() { return kStrings; }", "",
            "}  // namespace ventrolo::sys::embedded", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    manifest, output = Path(sys.argv[1]), Path(sys.argv[2])
    try:
        resources, strings, sources = read_manifest(manifest)
    except (Fault, OSError, UnicodeDecodeError) as error:
        sys.exit(f"resources: {error}")
    text = generate(resources, strings)
    if not output.exists() or output.read_text() != text:
        output.write_text(text)
    if len(sys.argv) == 4:
        deps = " ".join(str(source.resolve()).replace(" ", "\\ ") for source in sources)
        Path(sys.argv[3]).write_text(f"{output}: {deps}\n")


if __name__ == "__main__":
    main()
