"""Holds the package installation of scripts/common.sh against a machine that lacks some packages.

dpkg-query, apt-get and sudo are replaced by stand-ins on the PATH that record how they were called."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
INSTALLED = {"g++", "cmake"}

STAND_IN = """#!/bin/sh
echo "$(basename "$0") $*" >> "{log}"
case "$(basename "$0")" in
  dpkg-query) for p in {installed}; do [ "$p" = "$3" ] && {{ printf installed; exit 0; }}; done; exit 1 ;;
  sudo) exec "$@" ;;
esac
"""


def run(packages, purpose, as_root, with_sudo=True):
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        (folder / "scripts").mkdir()
        (folder / "scripts" / "common.sh").write_text((ROOT / "scripts" / "common.sh").read_text())
        (folder / "scripts" / "packages.txt").write_text(packages)
        bin_folder = folder / "bin"
        bin_folder.mkdir()
        log = folder / "calls.log"
        log.touch()
        for tool in ("dpkg-query", "apt-get") + (("sudo",) if with_sudo else ()):
            path = bin_folder / tool
            path.write_text(STAND_IN.format(log=log, installed=" ".join(sorted(INSTALLED))))
            path.chmod(0o755)
        # Only the stand-ins and what they need are on the PATH, so that a real sudo or apt-get is never met.
        for tool in ("sh", "basename", "dirname", "env"):
            (bin_folder / tool).symlink_to(subprocess.run(["which", tool], capture_output=True, text=True,
                                                          check=True).stdout.strip())
        # EUID is read-only in bash; the script under test reads it from the environment of a fresh shell.
        script = f"source '{folder}/scripts/common.sh'; install_packages {purpose}"
        env = {"PATH": str(bin_folder), "HOME": str(folder)}
        command = ["/bin/bash", "-c", script] if as_root else ["/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                                               "--clear-groups", "/bin/bash", "-c", script]
        if not as_root:
            folder.chmod(0o777)
            log.chmod(0o666)
        done = subprocess.run(command, env=env, capture_output=True, text=True)
        return done.returncode, log.read_text().splitlines(), done.stderr


def main():
    packages = "# a comment\ng++\ncmake\nmold\n\n[test]\nqpdf\n"
    code, calls, _ = run(packages, "run", as_root=True)
    installs = [c for c in calls if c.startswith("apt-get install")]
    assert code == 0, calls
    assert installs == ["apt-get install -y --no-install-recommends mold"], calls
    assert "apt-get update" in calls and not any(c.startswith("sudo") for c in calls), calls

    code, calls, _ = run(packages, "test", as_root=True)
    assert [c for c in calls if c.startswith("apt-get install")] == [
        "apt-get install -y --no-install-recommends mold qpdf"], calls

    code, calls, _ = run("g++\ncmake\n", "test", as_root=True)
    assert code == 0 and not any(c.startswith("apt-get") for c in calls), calls

    if os.geteuid() == 0:
        code, calls, _ = run(packages, "run", as_root=False)
        assert code == 0, calls
        assert "sudo apt-get update" in calls, calls
        assert any(c.startswith("sudo env DEBIAN_FRONTEND=noninteractive apt-get install") for c in calls), calls
        code, calls, errors = run(packages, "run", as_root=False, with_sudo=False)
        assert code != 0 and "Install them as root" in errors, (calls, errors)


if __name__ == "__main__":
    try:
        main()
    except AssertionError as fault:
        sys.exit(f"install_packages: {fault}")
