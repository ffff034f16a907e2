"""A private X server for the checks that drive the built program with real mouse and key events."""

import contextlib
import os
import pathlib
import subprocess
import sys
import tempfile


def start_server(screen="1280x800x24"):
    """Starts Xvfb on a free display; answers the server's process and the display name."""
    read, write = os.pipe()
    # Without -noreset the server resets when its last client leaves and refuses the next one for a moment.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp",
                               "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


@contextlib.contextmanager
def program_display():
    """A private X server and an empty home folder with no settings: yields the environment in which to start
    the program there, and the home folder. The server goes when the block ends."""
    server, display = start_server()
    try:
        with tempfile.TemporaryDirectory() as home:
            env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
                       QT_QPA_PLATFORM="xcb")
            env.pop("XDG_RUNTIME_DIR", None)
            yield env, pathlib.Path(home)
    finally:
        server.terminate()
        server.wait()


def visible_windows(env):
    """The visible windows of the display, each with its title."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=env, capture_output=True,
                           text=True).stdout.split()
    return {window: title(env, window) for window in found}


def title(env, window):
    return subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True, text=True).stdout.strip()


def report(faults):
    """Prints each fault on standard error; answers the check's exit status."""
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0
