"""Compiles the readable dialog templates under resources/dialogs/ into the binary layout that the window
layer's template reader parses (docs/formats.md, "Dialog templates").

A template file holds one dialog:

    dialog                                    # opens the template
      title "Remembered answers"
      rect 0 0 220 130                        # x y cx cy in dialog units
      style POPUP CAPTION SYSMENU MODALFRAME
      font 8 "MS Sans Serif"                  # optional
      control 200 button "&Use them" 14 18 180 10 AUTORADIOBUTTON TABSTOP
      ...

A control line is the control ID, the class (button, edit, static, listbox, scrollbar, combobox, or a name in
double quotes), the title in double quotes, x y cx cy, then style words; WS_CHILD and WS_VISIBLE are implied.
"""

import re
import shlex
import struct

GENERAL = {
    "POPUP": 0x80000000, "CHILD": 0x40000000, "VISIBLE": 0x10000000, "DISABLED": 0x08000000,
    "CAPTION": 0x00C00000, "BORDER": 0x00800000, "DLGFRAME": 0x00400000, "VSCROLL": 0x00200000,
    "HSCROLL": 0x00100000, "SYSMENU": 0x00080000, "THICKFRAME": 0x00040000, "GROUP": 0x00020000,
    "TABSTOP": 0x00010000, "MODALFRAME": 0x80,
}
CLASSES = {
    "button": (0x80, {"PUSHBUTTON": 0, "DEFPUSHBUTTON": 1, "CHECKBOX": 2, "AUTOCHECKBOX": 3, "RADIOBUTTON": 4,
                      "3STATE": 5, "AUTO3STATE": 6, "GROUPBOX": 7, "AUTORADIOBUTTON": 9}),
    "edit": (0x81, {"MULTILINE": 4, "UPPERCASE": 8, "LOWERCASE": 0x10, "PASSWORD": 0x20, "AUTOVSCROLL": 0x40,
                    "AUTOHSCROLL": 0x80, "READONLY": 0x800, "WANTRETURN": 0x1000}),
    "static": (0x82, {"LEFT": 0, "CENTER": 1, "RIGHT": 2, "ICON": 3, "BITMAP": 14, "NOPREFIX": 0x80}),
    "listbox": (0x83, {"SORT": 2, "MULTIPLESEL": 8, "NOINTEGRALHEIGHT": 0x100, "EXTENDEDSEL": 0x800}),
    "scrollbar": (0x84, {"HORZ": 0, "VERT": 1}),
    "combobox": (0x85, {"SIMPLE": 1, "DROPDOWN": 2, "DROPDOWNLIST": 3, "AUTOHSCROLL": 0x40, "SORT": 0x100}),
}
DS_SETFONT = 0x40
CHILD_VISIBLE = 0x50000000
MAX_WORD = 0xFFFF


class TemplateFault(Exception):
    pass


def wide(text, where):
    try:
        encoded = text.encode("utf-16-le")
    except UnicodeEncodeError as error:
        raise TemplateFault(f"{where}: {error}") from None
    return encoded + b"\0\0"


def ordinal(value):
    return struct.pack("<HH", 0xFFFF, value)


def number(text, where, low=-32768, high=32767):
    if not re.fullmatch(r"-?\d+", text):
        raise TemplateFault(f"{where}: {text!r} is not a number")
    value = int(text)
    if not low <= value <= high:
        raise TemplateFault(f"{where}: {value} lies outside {low}..{high}")
    return value


def styles(words, table, where):
    style = 0
    for word in words:
        key = word.upper()
        if key in table:
            style |= table[key]
        elif key in GENERAL:
            style |= GENERAL[key]
        else:
            raise TemplateFault(f"{where}: unknown style {word!r}")
    return style


def align(block):
    return block + b"\0" * (-len(block) % 4)


def compile_dialog(text, source):
    """The binary template of one dialog file; TemplateFault names the file and line of any fault."""
    header = {"title": "", "rect": None, "style": 0, "font": None}
    controls = []
    opened = False
    for number_, line in enumerate(text.splitlines(), 1):
        where = f"{source}:{number_}"
        try:
            words = shlex.split(line, comments=True)
        except ValueError as error:
            raise TemplateFault(f"{where}: {error}") from None
        if not words:
            continue
        keyword, rest = words[0], words[1:]
        if keyword == "dialog":
            opened = True
        elif not opened:
            raise TemplateFault(f"{where}: a template begins with the line dialog")
        elif keyword == "title" and len(rest) == 1:
            header["title"] = rest[0]
        elif keyword == "rect" and len(rest) == 4:
            header["rect"] = [number(value, where) for value in rest]
        elif keyword == "style":
            header["style"] = styles(rest, {}, where)
        elif keyword == "font" and len(rest) == 2:
            header["font"] = (number(rest[0], where), rest[1])
        elif keyword == "control" and len(rest) >= 7:
            ident = number(rest[0], where, 0, MAX_WORD)
            kind = rest[1].lower()
            table = CLASSES[kind][1] if kind in CLASSES else {}
            rect = [number(value, where) for value in rest[3:7]]
            controls.append((ident, kind, rest[1], rest[2], rect, CHILD_VISIBLE | styles(rest[7:], table, where),
                             where))
        else:
            raise TemplateFault(f"{where}: cannot read {line!r}")
    if header["rect"] is None:
        raise TemplateFault(f"{source}: the template has no rect line")
    style = header["style"] | (DS_SETFONT if header["font"] else 0)
    block = struct.pack("<IIHhhhh", style, 0, len(controls), *header["rect"])
    block += ordinal(0) + b"\0\0" + wide(header["title"], source)
    if header["font"]:
        block += struct.pack("<h", header["font"][0]) + wide(header["font"][1], source)
    for ident, kind, name, title, rect, control_style, where in controls:
        block = align(block)
        block += struct.pack("<IIhhhhH", control_style, 0, *rect, ident)
        block += ordinal(CLASSES[kind][0]) if kind in CLASSES else wide(name, where)
        block += wide(title, where) + b"\0\0"
    return block
