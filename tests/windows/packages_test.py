"""The Windows packages played under Wine on this test's X display, as a player would.

The zip is unpacked and its pibo.exe started with no DLL folder but its own: the title takes keys,
F12 writes a screenshot into the Pictures folder, the keys alone clear stage 1, and quitting from the
title exits 0 with the save written beside the game. The installer installs silently; the installed
game saves in %APPDATA%\\PIBO, and the uninstaller removes the game but not the save.

Every wait is on what the game shows or writes, with deadlines a busy machine does not reach.
Run by CTest under a private Xvfb screen (tests/run-xvfb.sh).
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import numpy as np
from PIL import Image

ARGS = None


def region(x, y, w, h):
    return (x - w, y - h, x + w, y + h)


# Design pixels of the 1920 x 1080 screen: the title's first and last entries, the clear panel's
# time and the countdown.
NEW_GAME = region(365, 691, 100, 18)
QUIT = region(365, 950, 100, 18)
CLEAR_TIME = region(960, 551, 200, 26)
CLEAR_BAND = (700, 515, 1220, 590)  # the clear panel's dark band behind the time
COUNTDOWN = region(979, 86, 50, 36)


def grey_pixels(shot, box, low, high):
    """Pixels of a grey between low and high: texts are white tinted by their state."""
    left, top, right, bottom = box
    rgb = shot[top:bottom, left:right, :3].astype(int)
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    return int(np.count_nonzero((abs(r - g) <= 3) & (abs(g - b) <= 3) & (r >= low) & (r <= high)))


def idle(shot, box):
    return grey_pixels(shot, box, 172, 184)


def hovered(shot, box):
    return grey_pixels(shot, box, 250, 255)


def clear_shown(shot):
    # The panel's dark band behind the time too: a fresh save's sky follows the clock, and at some
    # hours a white cloud stands where the time is written.
    left, top, right, bottom = CLEAR_BAND
    band = shot[top:bottom, left:right, :3].astype(int).sum(axis=2) < 200
    return hovered(shot, CLEAR_TIME) > 150 and hovered(shot, COUNTDOWN) < 20 and band.mean() > 0.5


def screenshot(name):
    path = os.path.join(ARGS.shots, name + ".png")
    if subprocess.run(["import", "-window", "root", path], capture_output=True).returncode != 0:
        return None
    shot = np.asarray(Image.open(path).convert("RGB"))
    return shot if shot.shape[:2] == (1080, 1920) else None


def shot_when(name, condition, timeout=180):
    deadline = time.monotonic() + timeout
    while True:
        shot = screenshot(name)
        if shot is not None and condition(shot):
            return shot
        if time.monotonic() >= deadline:
            return shot
        time.sleep(0.25)


def xdotool(*words):
    subprocess.run(["xdotool", *words], check=True, capture_output=True)


def tap(key):
    # Held long enough for a slow frame's poll to see it.
    xdotool("keydown", key)
    time.sleep(0.7)
    xdotool("keyup", key)
    time.sleep(0.3)


def tap_until(name, keys, condition, wait=20):
    shot = None
    for _ in range(12):
        for key in keys:
            tap(key)
        shot = shot_when(name, condition, wait)
        if shot is not None and condition(shot):
            return shot
    return shot


class Wine:
    """One Wine prefix of the test's own, programs started through the build's Wine runner."""

    def __init__(self, root):
        self.prefix = os.path.join(root, "wine-prefix")
        self.no_dlls = os.path.join(root, "no-dlls")
        os.makedirs(self.no_dlls, exist_ok=True)

    def start(self, program, *arguments, **environment):
        self.errors = tempfile.TemporaryFile()
        env = dict(os.environ, **environment)
        return subprocess.Popen([ARGS.wine_run, self.prefix, self.no_dlls, program, *arguments],
                                stdout=subprocess.DEVNULL, stderr=self.errors, env=env)

    def error_output(self):
        self.errors.seek(0)
        return self.errors.read().decode("utf-8", "replace")

    def user_folder(self, *names):
        """A folder of the prefix's one user, links followed (Wine links some to the Linux home)."""
        found = glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", *names))
        found = [f for f in found if os.sep + "Public" + os.sep not in f]
        return os.path.realpath(found[0]) if found else None

    def windows_path(self, path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=self.prefix), capture_output=True)


class GameRun:
    """The game under Wine, its window focused and its title taking input."""

    def __init__(self, test, wine, program, name):
        self.test, self.wine, self.name = test, wine, name
        self.process = wine.start(program, PIBO_FRAME_STATS="1")
        window = self.find_window(180)
        test.assertTrue(window, "no game window: " + wine.error_output())
        self.window = window
        xdotool("windowfocus", "--sync", window)
        xdotool("mousemove", "1700", "300")
        test.assertTrue(self.wait_for_output("[ Start ] input allowed", 300), wine.error_output())

    def find_window(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.process.poll() is None:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^PIBO$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.25)
        return None

    def wait_for_output(self, text, timeout):
        deadline = time.monotonic() + timeout
        while text not in self.wine.error_output():
            if time.monotonic() >= deadline or self.process.poll() is not None:
                return False
            time.sleep(0.1)
        return True

    def quit_from_title(self):
        shot = tap_until(self.name + "-quit", ["Down"], lambda s: hovered(s, QUIT) > 150)
        self.test.assertGreater(hovered(shot, QUIT), 150, "終了する picked")
        xdotool("keydown", "Return")
        try:
            code = self.process.wait(timeout=180)
        finally:
            xdotool("keyup", "Return")
        self.test.assertEqual(code, 0, self.wine.error_output())

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def package(suffix):
    found = glob.glob(os.path.join(ARGS.packages, "pibo-*-windows-x86_64" + suffix))
    if len(found) != 1:
        raise AssertionError(f"expected one *{suffix} in {ARGS.packages}, found {found}")
    return found[0]


class WindowsPackages(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="pibo-windows-")
        self.wine = Wine(self.root)
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.kill()
        self.wine.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def unzip(self):
        archive = package(".zip")
        with zipfile.ZipFile(archive) as z:
            tops = {name.split("/")[0] for name in z.namelist()}
            self.assertEqual(tops, {os.path.basename(archive)[:-4]}, "one top folder")
            z.extractall(os.path.join(self.root, "unzipped"))
        return os.path.join(self.root, "unzipped", tops.pop())

    def test_command_line_answers_as_on_linux(self):
        program = os.path.join(self.unzip(), "pibo.exe")
        usage = r"Usage: pibo\.exe \[OPTION\]\.\.\.\r?\n(.|\r|\n)*--windowed(.|\r|\n)*"
        cases = [
            (["--help"], 0, usage, ""),
            (["--version"], 0, r"pibo [0-9]+\.[0-9]+\.[0-9]+\r?\n", ""),
            (["--bogus"], 2, "", "pibo.exe: unknown option '--bogus'"),
            (["--windowed=10x10"], 2, "",
             "pibo.exe: bad window size '10x10': give WIDTHxHEIGHT, each side 320 to 16384 pixels"),
            (["--data", "Z:\\nonexistent\\pibo-data"], 2, "", "pibo.exe: no game data in Z:\\nonexistent\\pibo-data"),
        ]
        for arguments, code, output, first_error in cases:
            with self.subTest(arguments=arguments):
                run = subprocess.run([ARGS.wine_run, self.wine.prefix, self.wine.no_dlls, program, *arguments],
                                     capture_output=True, timeout=300)
                out, err = run.stdout.decode(), run.stderr.decode().replace("\r", "")
                self.assertEqual(run.returncode, code, err)
                self.assertRegex(out, "^" + output + "$") if output else self.assertEqual(out, "")
                self.assertEqual(err.split("\n")[0], first_error)

    def test_zip_plays_from_its_own_folder(self):
        top = self.unzip()
        for name in ["pibo.exe", "SDL2.dll", "resources", "data/contents.PIBO", "data/LevelDatas/LevelData0.PIBO",
                     "licenses/pibo/copyright"]:
            self.assertTrue(os.path.exists(os.path.join(top, name)), name)
        save = os.path.join(top, "data", "save.PIBO")
        self.assertFalse(os.path.exists(save), "the zip holds no save")

        self.game = GameRun(self, self.wine, os.path.join(top, "pibo.exe"), "windows-zip")
        # Wine hands the window's icon, the executable's own, to the X window.
        icon = subprocess.run(["xprop", "-id", self.game.window, "_NET_WM_ICON"], capture_output=True, text=True)
        self.assertIn("Icon (", icon.stdout, "the window shows the icon")
        shot_when("windows-zip-title", lambda s: idle(s, QUIT) > 150)
        shot = tap_until("windows-zip-new-game", ["Down"], lambda s: hovered(s, NEW_GAME) > 150)
        self.assertGreater(hovered(shot, NEW_GAME), 150, "the title takes the keys")

        pictures = self.wine.user_folder("Pictures")
        self.assertIsNotNone(pictures, "the prefix has a Pictures folder")
        before = set(glob.glob(os.path.join(pictures, "pibo", "*.png")))
        tap("F12")
        deadline = time.monotonic() + 120
        while set(glob.glob(os.path.join(pictures, "pibo", "*.png"))) == before and time.monotonic() < deadline:
            time.sleep(0.25)
        new = set(glob.glob(os.path.join(pictures, "pibo", "*.png"))) - before
        self.assertEqual(len(new), 1, "F12 writes one screenshot into Pictures\\pibo")
        with Image.open(new.pop()) as picture:
            self.assertEqual(picture.size, (1920, 1080))

        shot = tap_until("windows-zip-started", ["Return"],
                         lambda s: idle(s, QUIT) < 20 and hovered(s, NEW_GAME) < 20)
        self.assertLess(idle(shot, QUIT), 20, "the stage begins")
        # Leaning forward all the way, held from the intro on, rolls the ball straight to the goal.
        xdotool("keydown", "Up")
        try:
            shot = shot_when("windows-zip-cleared", clear_shown, 400)
        finally:
            xdotool("keyup", "Up")
        self.assertTrue(clear_shown(shot), "stage 1 cleared with the keys")
        shot = tap_until("windows-zip-title-again", ["Down", "Return"], lambda s: idle(s, QUIT) > 150)
        self.assertGreater(idle(shot, QUIT), 150, "back on the title")
        self.game.quit_from_title()
        with open(save, "rb") as f:
            data = f.read()
        self.assertEqual(len(data), 6, "the save is written beside the game")
        self.assertEqual(data[0], 1, "stage 2 is the one to play next")

    def test_installer_installs_saves_per_user_and_uninstalls(self):
        installer = package(".exe")
        setup = self.wine.start(installer, "/S")
        self.assertEqual(setup.wait(timeout=600), 0, self.wine.error_output())
        program_files = os.path.join(self.wine.prefix, "drive_c", "Program Files", "PIBO")
        program = os.path.join(program_files, "bin", "pibo.exe")
        self.assertTrue(os.path.isfile(program), "installed under Program Files")
        self.assertTrue(glob.glob(os.path.join(self.wine.prefix, "drive_c", "ProgramData", "Microsoft", "Windows",
                                               "Start Menu", "Programs", "PIBO", "*.lnk")), "a Start-menu entry")
        listed = subprocess.run([ARGS.wine_run, self.wine.prefix, self.wine.no_dlls, "reg", "query",
                                 "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PIBO"],
                                capture_output=True, text=True, timeout=300)
        self.assertIn("DisplayName", listed.stdout, "listed with the installed programs")

        self.game = GameRun(self, self.wine, program, "windows-installed")
        self.game.quit_from_title()
        roaming = self.wine.user_folder("AppData", "Roaming")
        save = os.path.join(roaming, "PIBO", "save.PIBO")
        self.assertTrue(os.path.isfile(save), "the save lands in %APPDATA%\\PIBO")
        self.assertFalse(os.path.exists(os.path.join(program_files, "share", "pibo", "data", "save.PIBO")))
        with open(save, "rb") as f:
            saved = f.read()
        self.assertEqual(len(saved), 6)

        uninstaller = self.wine.start(os.path.join(program_files, "Uninstall.exe"), "/S")
        self.assertEqual(uninstaller.wait(timeout=300), 0, self.wine.error_output())
        # The uninstaller works from a copy of itself, after the one started has ended.
        deadline = time.monotonic() + 300
        while os.path.exists(program) and time.monotonic() < deadline:
            time.sleep(0.25)
        self.assertFalse(os.path.exists(program), "the program is removed")
        with open(save, "rb") as f:
            self.assertEqual(f.read(), saved, "the player's save stays")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--packages", required=True, help="folder holding the zip and the installer")
    parser.add_argument("--wine-run", required=True, help="the build's Wine runner")
    parser.add_argument("--shots", required=True, help="where the screenshots are kept")
    ARGS, rest = parser.parse_known_args()
    os.makedirs(ARGS.shots, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
