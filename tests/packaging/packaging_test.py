"""The desktop entry, the AppStream metadata and the manual pages as the build writes them.

The desktop entry and the metadata pass their validators and carry Japanese beside every English
text; the metadata names the languages po/LINGUAS has catalogues for. The manual pages are installed
(their own install component, so the game need not be built) where man finds them for a Japanese and
for any other locale, and render at several widths without a groff warning.
"""
import argparse
import gzip
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ARGS = None
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def run(command, env=None):
    return subprocess.run(command, capture_output=True, text=True, env=env, check=False)


def generated(name):
    return os.path.join(ARGS.generated, name)


class DesktopEntry(unittest.TestCase):
    path = None

    @classmethod
    def setUpClass(cls):
        cls.path = generated(ARGS.app_id + ".desktop")

    def test_validates_without_a_remark(self):
        result = run(["desktop-file-validate", self.path])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, "")

    def test_every_text_a_player_reads_has_japanese(self):
        with open(self.path, encoding="utf-8") as entry:
            keys = {line.split("=", 1)[0] for line in entry if "=" in line}
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            if key in keys:
                self.assertIn(key + "[ja]", keys)


class Metainfo(unittest.TestCase):
    path = None
    root = None

    @classmethod
    def setUpClass(cls):
        cls.path = generated(ARGS.app_id + ".metainfo.xml")
        cls.root = ET.parse(cls.path).getroot()

    def test_validates_without_a_remark(self):
        result = run(["appstreamcli", "validate", "--no-net", "--pedantic", self.path])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # Infos and pedantic notes leave the exit status 0; a misplaced tag is one of them.
        remarks = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")]
        self.assertEqual(remarks, [])

    def test_every_text_has_japanese_in_the_same_place(self):
        texts = ("name", "summary", "p", "li", "caption")
        checked = 0
        for parent in self.root.iter():
            english = [child.tag for child in parent if child.tag in texts and XML_LANG not in child.attrib]
            japanese = [child.tag for child in parent if child.tag in texts and child.get(XML_LANG) == "ja"]
            self.assertEqual(japanese, english, f"the texts of <{parent.tag}>")
            checked += len(english)
        self.assertGreater(checked, 0)

    def test_languages_are_those_with_a_catalogue(self):
        with open(ARGS.linguas, encoding="utf-8") as linguas:
            codes = [code for line in linguas if not line.startswith("#") for code in line.split()]
        listed = {lang.text: lang.get("percentage") for lang in self.root.findall("languages/lang")}
        self.assertEqual(sorted(listed), sorted(codes))
        self.assertEqual(set(listed.values()), {"100"})


class ManualPages(unittest.TestCase):
    folder = None
    manpath = None
    # The page each locale gets, under share/man, and a heading it shows in its own script.
    pages = {
        "C.UTF-8": ("man6/pibo.6.gz", "NAME"),
        "en_US.UTF-8": ("man6/pibo.6.gz", "NAME"),
        "ja_JP.UTF-8": ("ja/man6/pibo.6.gz", "名前"),
    }

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        prefix = cls.folder.name
        result = run([ARGS.cmake, "--install", ARGS.build, "--component", "manual", "--prefix", prefix])
        if result.returncode != 0:
            raise RuntimeError(result.stdout + result.stderr)
        cls.manpath = os.path.join(prefix, "share", "man")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def environment(self, **extra):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8", "MANPATH": self.manpath}
        env.update(extra)
        return env

    def test_man_finds_the_page_of_the_locale(self):
        for locale, (page, _) in self.pages.items():
            with self.subTest(locale=locale):
                result = run(["man", "-L", locale, "-w", "pibo"], self.environment())
                self.assertEqual(result.stdout.strip(), os.path.join(self.manpath, page), result.stderr)

    def test_pages_render_without_a_warning(self):
        for page, heading in set(self.pages.values()):
            path = os.path.join(self.manpath, page)
            for width in (60, 80, 120):
                with self.subTest(page=page, width=width):
                    result = run(["man", "--warnings=w", "-l", path], self.environment(MANWIDTH=str(width)))
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stderr, "")
                    self.assertIn(heading, result.stdout)
            # groff on the page alone, without what man adds for a page under ja/.
            with self.subTest(page=page, formatter="groff"), gzip.open(path, "rb") as packed:
                groff = ["groff", "-k", "-ww", "-man", "-Tutf8", "-P-cbou"]
                page_text = packed.read()
                result = subprocess.run(groff, input=page_text, capture_output=True, env=self.environment(),
                                        check=False)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr.decode(), "")
                self.assertIn(heading, result.stdout.decode())

    def test_pages_have_a_whatis_entry_and_a_reproducible_gzip(self):
        for page, _ in set(self.pages.values()):
            path = os.path.join(self.manpath, page)
            with self.subTest(page=page):
                result = run(["lexgrog", path])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn('"pibo - ', result.stdout)
                with open(path, "rb") as packed:
                    header = packed.read(10)
                # No file name and no time stamp: the same page packs to the same bytes.
                self.assertEqual(header[3] & 0x08, 0)
                self.assertEqual(header[4:8], b"\0\0\0\0")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build tree")
    parser.add_argument("--generated", required=True, help="where the build writes the packaging files")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--linguas", required=True, help="po/LINGUAS")
    parser.add_argument("--cmake", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
