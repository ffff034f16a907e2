"""The built program under a private X server (Xvfb), driven by real key events: open a.mol from the command line,
save it as b.vt2, export c.mol, save the recorded macro, then run that macro on a.mol through Tools > Run Macro.
The files that the macro writes must be the same bytes as those that the program wrote."""

import os
import pathlib
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from end_to_end_check import Fault, Session, check_on_private_server, document_of, start, WAIT_SECONDS  # noqa: E402

ETHANOL = """ethanol
  made by hand

  3  2  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
M  END
"""
# A molfile names the minute it was written: the whole run must fall within one minute.
LATEST_START_SECOND = 25


def wait_for_files(paths, program):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline and not all(path.exists() for path in paths):
        if program.poll() is not None:
            raise Fault(f"the program ended with {program.returncode} while the macro ran")
        time.sleep(0.1)
    missing = [path.name for path in paths if not path.exists()]
    if missing:
        raise Fault(f"the macro did not write {missing}")


def run(env, home):
    folder = home / "work"
    folder.mkdir()
    source = folder / "a.mol"
    source.write_text(ETHANOL)
    saved, exported, macro = folder / "b.vt2", folder / "c.mol", folder / "replay.lua"
    written = folder / "by_program"
    written.mkdir()

    while time.localtime().tm_sec > LATEST_START_SECOND:
        time.sleep(1)
    session = Session(env)
    program = start(env, source)
    window = session.wait_title(lambda name: document_of(name) == "a.mol", "showing a.mol", program)
    time.sleep(1.0)
    session.xdotool("windowactivate", "--sync", window)
    session.focus()
    session.key("ctrl+shift+s")
    session.save_dialog(saved, program)
    session.key("alt+f", "m")
    session.save_dialog(exported, program)
    session.key("alt+t", "s")
    session.save_dialog(macro, program)
    for path in (saved, exported):
        shutil.move(path, written / path.name)

    session.key("alt+t", "r")
    session.wait_title(lambda name: name.startswith("Run Macro"), "for the Run Macro dialog", program)
    time.sleep(0.5)
    session.sheet("run_macro")
    # The macro saved last is proposed; the parameter names the file to open.
    session.key("Tab", "Tab")
    session.type(str(source))
    session.key("Return")
    wait_for_files((saved, exported), program)
    session.wait_title(lambda name: name.startswith("Run Macro"), "telling the macro's outcome", program)
    time.sleep(0.5)
    session.sheet("macro_outcome")
    session.key("Return")
    session.focus()
    session.key("alt+F4")
    try:
        program.wait(timeout=WAIT_SECONDS)
    except Exception:
        program.kill()

    faults = []
    text = macro.read_text()
    for call in ("ventrolo.open(arg[1] or", "doc:save_as(", "doc:export_molfile("):
        if call not in text:
            faults.append(f"the recorded macro lacks {call!r}: {text!r}")
    for path in (saved, exported):
        if path.read_bytes() != (written / path.name).read_bytes():
            faults.append(f"{path.name} written by the macro differs from the one the program wrote")
            keep = os.environ.get("VENTROLO_SHEET_DIR")
            if keep:
                shutil.copy(path, pathlib.Path(keep) / f"macro_{path.name}")
                shutil.copy(written / path.name, pathlib.Path(keep) / f"program_{path.name}")
    return faults


def main():
    return check_on_private_server(run)


if __name__ == "__main__":
    sys.exit(main())
