"""Compiles the readable toolbar descriptions under resources/toolbars/ into the record list that toolbars
read (docs/formats.md, "Toolbar descriptions").

A description holds one line a tool, in display order:

    button 12 101 "New document"      # push button: picture 12, command 101, hint
    check 300 310 "Show the grid"     # check button: picture 300 (checked look 500), command 310
    group 901 401 "Select"            # group button: kinds 901-1000 are group 1, 1001-2000 group 2, ...
    spacer 6                          # a gap of 6 pixels with a separator line
    dropdown 2301                     # a drop-down button choosing among the tools of toolbar 2301
    dropdown remembered 2301          # the same; the last choice is kept

The kind of a button line is also the id of its picture (resource type 2).
"""

import shlex
import struct

END = 0xFFFF
RANGES = {"button": (1, 199), "check": (200, 900), "group": (901, 0xFFFE)}
DROP_DOWN, REMEMBERED_DROP_DOWN = 5, 6


class DescriptionFault(Exception):
    pass


def number(text, low, high, where):
    try:
        value = int(text)
    except ValueError:
        raise DescriptionFault(f"{where}: {text!r} is not a number") from None
    if not low <= value <= high:
        raise DescriptionFault(f"{where}: {value} is not from {low} to {high}")
    return value


def compile_toolbar(text, path):
    out = bytearray()
    for line_number, line in enumerate(text.splitlines(), 1):
        where = f"{path}:{line_number}"
        try:
            words = shlex.split(line, comments=True)
        except ValueError as error:
            raise DescriptionFault(f"{where}: {error}") from None
        if not words:
            continue
        word = words[0]
        if word == "spacer" and len(words) == 2:
            size = number(words[1], -32768, 32767, where)
            out += struct.pack("<Hh", 0, size)
        elif word == "dropdown" and len(words) in (2, 3):
            remembered = len(words) == 3
            if remembered and words[1] != "remembered":
                raise DescriptionFault(f"{where}: expected dropdown [remembered] ID")
            out += struct.pack("<HH", REMEMBERED_DROP_DOWN if remembered else DROP_DOWN,
                               number(words[-1], 0, 0xFFFF, where))
        elif word in RANGES and len(words) == 4:
            low, high = RANGES[word]
            kind = number(words[1], low, high, where)
            if kind in (DROP_DOWN, REMEMBERED_DROP_DOWN):
                raise DescriptionFault(f"{where}: kinds 5 and 6 are drop-down buttons")
            try:
                hint = words[3].encode("cp1252")
            except UnicodeEncodeError:
                raise DescriptionFault(f"{where}: the hint has a character outside code page 1252") from None
            if b"\0" in hint:
                raise DescriptionFault(f"{where}: the hint holds a zero byte")
            out += struct.pack("<HH", kind, number(words[2], 0, 0xFFFF, where)) + hint + b"\0"
        else:
            raise DescriptionFault(f"{where}: expected button, check or group KIND COMMAND \"HINT\", "
                                   "spacer SIZE or dropdown [remembered] ID")
    out += struct.pack("<H", END)
    return bytes(out)
