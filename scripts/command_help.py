"""Compiles the readable command help under resources/help/ into the records that the command helpers read
(resource type 502; docs/formats.md, "Command help").

One line a record:

    command 11200 1000 "Contents of the help"    # command id, help context, text
    menu "&File" 1001 "Opening, saving, printing" # submenu caption, help context, text

Command records come first, in any order; menu records follow them.
"""

import shlex
import struct

END, MENU = 0xFFFF, 0xFFFE
MAX_CAPTION, MAX_TEXT = 127, 255


class HelpFault(Exception):
    pass


def number(text, high, where):
    try:
        value = int(text)
    except ValueError:
        raise HelpFault(f"{where}: {text!r} is not a number") from None
    if not 0 <= value <= high:
        raise HelpFault(f"{where}: {value} is not from 0 to {high}")
    return value


def text_bytes(text, limit, where):
    try:
        data = text.encode("cp1252")
    except UnicodeEncodeError:
        raise HelpFault(f"{where}: the text is not in code page 1252") from None
    if len(data) > limit or b"\0" in data:
        raise HelpFault(f"{where}: the text is longer than {limit} characters or holds a zero")
    return data + b"\0"


def compile_help(text, path):
    commands, menus = bytearray(), bytearray()
    for line_number, line in enumerate(text.splitlines(), 1):
        where = f"{path}:{line_number}"
        try:
            words = shlex.split(line, comments=True)
        except ValueError as error:
            raise HelpFault(f"{where}: {error}") from None
        if not words:
            continue
        if words[0] == "command" and len(words) == 4:
            if menus:
                raise HelpFault(f"{where}: command records come before the menu records")
            ident = number(words[1], MENU - 1, where)
            if ident == 0:
                raise HelpFault(f"{where}: command 0 has no help")
            commands += struct.pack("<HH", ident, number(words[2], 0xFFFF, where))
            commands += text_bytes(words[3], MAX_TEXT, where)
        elif words[0] == "menu" and len(words) == 4:
            if not words[1]:
                raise HelpFault(f"{where}: a menu caption cannot be empty")
            menus += text_bytes(words[1], MAX_CAPTION, where)
            menus += struct.pack("<H", number(words[2], 0xFFFF, where)) + text_bytes(words[3], MAX_TEXT, where)
        else:
            raise HelpFault(f'{where}: expected command ID CONTEXT "TEXT" or menu "CAPTION" CONTEXT "TEXT"')
    if menus:
        return bytes(commands) + struct.pack("<H", MENU) + bytes(menus) + b"\0"
    return bytes(commands) + struct.pack("<H", END)
