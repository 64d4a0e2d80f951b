#!/usr/bin/env python3
"""A new user's first start of the window from the menu, and the starts after it.

Installs the build into a staging folder, runs the command of the installed desktop entry as a
user with an empty home would, and looks at the window process it becomes: it must run in the
user's phrase folder ($(xdg-user-dir DOCUMENTS)/ウタハコ, else ~/ウタハコ), which got a copy of
the bundled phrase_m at the first start and is never written over after it.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

FOLDER = "ウタハコ"


def install(build: Path, staging: Path) -> None:
    shutil.rmtree(staging, ignore_errors=True)
    subprocess.run(["cmake", "--install", str(build)], check=True, stdout=subprocess.DEVNULL,
                   env={**os.environ, "DESTDIR": str(staging)})


def menu_command(staging: Path, datadir: str, app_id: str) -> list[str]:
    entry = staging / datadir.lstrip("/") / "applications" / f"{app_id}.desktop"
    lines = entry.read_text(encoding="utf-8").splitlines()
    exec_line = next(line for line in lines if line.startswith("Exec="))
    assert not any(line.startswith("Path=") for line in lines), "the entry names a folder"
    program = exec_line[len("Exec="):].split()
    # The staged copy of the installed program the entry names.
    return [str(staging / program[0].lstrip("/"))] + program[1:]


def start(command: list[str], home: Path, window: Path) -> tuple[Path, int]:
    """Starts the menu's command; returns the window's folder once it runs, and ends it."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home),
           "QT_QPA_PLATFORM": "offscreen", "LANG": "C.UTF-8"}
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    try:
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if process.poll() is not None:
                raise AssertionError(f"ended with {process.returncode}: "
                                     f"{process.stdout.read().decode(errors='replace')}")
            try:
                if Path(f"/proc/{process.pid}/exe").resolve() == window.resolve():
                    return Path(os.readlink(f"/proc/{process.pid}/cwd")), process.pid
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise AssertionError("the window did not start")
    finally:
        process.kill()
        process.wait()


def main() -> int:
    parser = argparse.ArgumentParser()
    for name in ("--build", "--staging", "--app-id", "--prefix", "--datadir"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    staging = Path(args.staging)
    install(Path(args.build), staging)
    command = menu_command(staging, args.datadir, args.app_id)
    window = staging / args.prefix.lstrip("/") / "bin" / "utahako"
    bundled = staging / args.datadir.lstrip("/") / "utahako" / "phrase_m"
    failures = []

    # (home's user-dirs.dirs or None, where the folder must be, relative to the home)
    cases = [
        (None, FOLDER),
        ('XDG_DOCUMENTS_DIR="$HOME/ドキュメント"\n', f"ドキュメント/{FOLDER}"),
        ('# xdg-user-dirs\nXDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_DOCUMENTS_DIR="$HOME/Documents"\n',
         f"Documents/{FOLDER}"),
        # Set to the home itself: xdg-user-dir then answers the home folder.
        ('XDG_DOCUMENTS_DIR="$HOME/"\n', FOLDER),
    ]
    for user_dirs, expected in cases:
        home = staging / "home"
        shutil.rmtree(home, ignore_errors=True)
        home.mkdir()
        if user_dirs is not None:
            (home / ".config").mkdir()
            (home / ".config" / "user-dirs.dirs").write_text(user_dirs, encoding="utf-8")
        folder = home / expected
        where, _ = start(command, home, window)
        if where != folder:
            failures.append(f"{user_dirs!r}: the window started in {where}, not {folder}")
            continue
        if (folder / "phrase_m").read_bytes() != bundled.read_bytes():
            failures.append(f"{folder}/phrase_m is not a copy of the bundled one")
        # The user's own file stays as it is at every start after the first.
        (folder / "phrase_m").write_bytes(b"EOS own\r\nown EOS")
        where, _ = start(command, home, window)
        if where != folder or (folder / "phrase_m").read_bytes() != b"EOS own\r\nown EOS":
            failures.append(f"{user_dirs!r}: the second start changed {folder}/phrase_m")
        # Taken away, it comes back; a folder of the user's own by that name is left alone.
        (folder / "phrase_m").unlink()
        start(command, home, window)
        if not (folder / "phrase_m").is_file():
            failures.append(f"{folder}/phrase_m did not come back")
        (folder / "phrase_m").unlink()
        (folder / "phrase_m").mkdir()
        where, _ = start(command, home, window)
        if where != folder or not (folder / "phrase_m").is_dir():
            failures.append(f"{folder}/phrase_m, a folder, was not left alone")

    # A home that cannot hold the folder: the window still starts, beside the bundled file.
    home = staging / "home"
    shutil.rmtree(home, ignore_errors=True)
    home.mkdir()
    home.chmod(0o500)
    try:
        if os.access(home, os.W_OK):
            print("running as root: the read-only home is not tried")
        else:
            where, _ = start(command, home, window)
            if where != bundled.parent:
                failures.append(f"with a read-only home the window started in {where}")
    finally:
        home.chmod(0o700)

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
