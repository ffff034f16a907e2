"""The open and save dialogs on a private X server, answered with real key events: a name typed and accepted, the
question before replacing a file answered No and then Yes, names in Cyrillic and Greek kept by the recent lists,
and the panels and options that follow the file type. The dialog tests themselves hold what each answer gives;
this check types the answers. VENTROLO_SCREEN_SHOTS names a folder for screenshots of each step."""

import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from x_server import report, start_server  # noqa: E402

BIN = pathlib.Path(os.environ.get("VENTROLO_BIN", "../build/release/bin"))
TITLE = "Save the report"
WINDOW_WAIT_SECONDS = 10
TYPING_DELAY_MS = "150"


def xdotool(env, *words):
    return subprocess.run(["xdotool", *words], env=env, capture_output=True, text=True)


def wait_for_window(env, title):
    until = time.monotonic() + WINDOW_WAIT_SECONDS
    while time.monotonic() < until:
        found = xdotool(env, "search", "--onlyvisible", "--name", title).stdout.split()
        if found:
            return found[0]
        time.sleep(0.2)
    raise TimeoutError(f"no window {title}")


def shot(env, name):
    folder = os.environ.get("VENTROLO_SCREEN_SHOTS")
    if folder:
        pathlib.Path(folder).mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-window", "root", str(pathlib.Path(folder) / f"{name}.png")], env=env)


def type_name(env, window, text):
    """Types an ASCII name key by key; any other name is pasted, since a letter outside the keyboard map is typed
    through a spare key that a slow reader may see already mapped to the next letter."""
    xdotool(env, "windowfocus", "--sync", window)
    time.sleep(0.5)
    xdotool(env, "key", "ctrl+a")
    if text.isascii():
        xdotool(env, "type", "--delay", TYPING_DELAY_MS, text)
    else:
        subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, env=env, check=True,
                       stderr=subprocess.DEVNULL)
        xdotool(env, "key", "ctrl+v")
    time.sleep(0.3)


def run_tests(env, pattern, answer):
    """Runs the dialog tests of the pattern while answer(env) types into their dialogs; a fault or nothing."""
    tests = subprocess.Popen([str(BIN / "test_controls_dialogs"), f"--gtest_filter=FileDialogOnScreen.{pattern}"],
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        answer(env)
        output, _ = tests.communicate(timeout=60)
    except (TimeoutError, subprocess.TimeoutExpired) as error:
        tests.kill()
        output, _ = tests.communicate()
        return f"{pattern}: {error}\n{output}"
    if tests.returncode != 0 or "[  PASSED  ] 1 test" not in output:
        return f"{pattern} failed:\n{output}"
    return None


def answer_saving(env):
    window = wait_for_window(env, TITLE)
    xdotool(env, "windowsize", window, "900", "640")
    time.sleep(0.5)
    type_name(env, window, "report")
    shot(env, "1_typed_report")
    xdotool(env, "key", "Return")
    window = wait_for_window(env, TITLE)
    time.sleep(0.5)
    shot(env, "2_reopened_with_size")
    type_name(env, window, "report")
    xdotool(env, "key", "Return")
    time.sleep(1)
    shot(env, "3_replace_question")
    xdotool(env, "key", "Escape")  # No: the dialog stays
    time.sleep(0.5)
    shot(env, "4_after_no")
    xdotool(env, "key", "Return")
    time.sleep(1)
    xdotool(env, "key", "alt+y")  # Yes


def answer_names(env):
    for index, name in enumerate(["Отчёт, копия 1", "Σ-Spektrum, Probe 2"]):
        window = wait_for_window(env, TITLE)
        type_name(env, window, name)
        shot(env, f"5_typed_name_{index}")
        xdotool(env, "key", "Return")
        time.sleep(1)


def answer_panels(env):
    window = wait_for_window(env, TITLE)
    time.sleep(1)
    shot(env, "6_panels")
    type_name(env, window, "panels")
    xdotool(env, "key", "Tab", "Down")  # the type list, one down: Molfiles
    time.sleep(0.5)
    shot(env, "7_molfile_options")
    xdotool(env, "key", "Return")


def main():
    server, display = start_server("1280x900x24")
    faults = []
    try:
        with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as work:
            env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
                       VENTROLO_SCREEN_FOLDER=work, QT_QPA_PLATFORM="xcb")
            env.pop("XDG_RUNTIME_DIR", None)
            for pattern, answer in [("Saving*", answer_saving), ("Names*", answer_names),
                                    ("Panels*", answer_panels)]:
                fault = run_tests(env, pattern, answer)
                if fault:
                    faults.append(fault)
    finally:
        server.terminate()
        server.wait()
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
