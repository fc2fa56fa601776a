"""The words in the sprites: each language's catalogue translates the art sheet's texts, a text the
catalogue lacks stops the generator, a long translation shrinks to its place, and the template fragment
carries every text a catalogue must translate.

Run with Debian's interpreter (PIL, numpy); msgfmt and msgen come from PATH.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GENERATOR_DIR = os.path.join(ROOT, "tools", "assets")
ART = os.path.join(ROOT, "assets", "art", "art.json")
sys.path.insert(0, GENERATOR_DIR)
sys.path.insert(0, os.path.join(ROOT, "tools", "po"))

import art_texts  # noqa: E402
import gen_sprites  # noqa: E402
import imaging as im  # noqa: E402
import translation  # noqa: E402

def sheet_texts():
    with open(ART, encoding="utf-8") as f:
        return json.load(f)["texts"]


def compile_catalogue(folder, name, messages):
    """A .mo made by msgfmt from {msgid: msgstr}; an empty msgstr is an untranslated entry."""
    po = os.path.join(folder, name + ".po")
    with open(po, "w", encoding="utf-8") as f:
        f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
        for msgid, msgstr in messages.items():
            f.write(f"msgid {art_texts.quote(msgid)}\nmsgstr {art_texts.quote(msgstr)}\n\n")
    mo = os.path.join(folder, name + ".mo")
    subprocess.run(["msgfmt", "-o", mo, po], check=True)
    return mo


def ink_width(layer):
    """Width of the part of a layer that is at least half opaque (a soft shadow's fringe left out)."""
    columns = np.flatnonzero((np.asarray(layer.getchannel("A")) >= 128).any(axis=0))
    return int(columns[-1] - columns[0] + 1) if columns.size else 0


class Catalogues(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.texts = sheet_texts()

    def test_every_text_takes_its_translation_and_the_marks_stay(self):
        # The fixture has no entries for the logo and the key caps: they must not be looked up.
        mo = compile_catalogue(self.folder.name, "xx", {t: f"<{w}>" for w, t in translation.translatable(self.texts)})
        translated = translation.translate(self.texts, mo)
        self.assertEqual(translated["guide"], "<guide>")
        self.assertEqual(translated["clear_buttons"], ["<clear_buttons[0]>", "<clear_buttons[1]>",
                                                       "<clear_buttons[2]>"])
        for key in translation.UNTRANSLATED:
            self.assertEqual(translated[key], self.texts[key])
        self.assertEqual(translated.keys(), self.texts.keys())
        for where, text in translation.translatable(translated):
            self.assertEqual(text, f"<{where}>")

    def test_the_japanese_catalogue_gives_back_the_originals(self):
        # Its translations equal the ids: that must not read as missing (and ja.po must hold every text).
        mo = os.path.join(self.folder.name, "ja.mo")
        subprocess.run(["msgfmt", "-o", mo, os.path.join(ROOT, "po", "ja.po")], check=True)
        self.assertEqual(translation.translate(self.texts, mo), self.texts)

    def test_a_missing_or_empty_translation_stops_the_generator_naming_each(self):
        messages = {t: "x" for _, t in translation.translatable(self.texts) if t != "ボールをゴールに導け"}
        messages["次のステージ"] = ""
        mo = compile_catalogue(self.folder.name, "partial", messages)
        out = os.path.join(self.folder.name, "sprites")
        run = subprocess.run([sys.executable, "-B", os.path.join(GENERATOR_DIR, "gen_sprites.py"), "--art", ART,
                              "--out", out, "--catalogue", mo, "--text-pictures-only"],
                             capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn('guide "ボールをゴールに導け"', run.stderr)
        self.assertIn('clear_buttons[1] "次のステージ"', run.stderr)
        self.assertNotIn("タイトルへ", run.stderr)
        self.assertFalse(os.path.exists(out), "no picture is drawn before every text is known")


class Fitting(unittest.TestCase):
    SIZE = (1400, 300)

    def layer(self, text, size, stroke, fit=None):
        return im.text_layer(self.SIZE, (700, 150), text, size, (255, 255, 255), [(stroke, (0, 0, 0))], fit=fit)

    def test_a_text_that_fits_is_drawn_as_without_a_limit(self):
        for text, size, stroke, fit in [("新記録！", 100, 14, 448), ("STAGE", 124, 22, 640), ("リトライ", 72, 12, 380),
                                        ("タイトルへ", 71.2, 12, 380)]:
            with self.subTest(text=text):
                self.assertEqual(im.fitted_size(text, size, fit, stroke), size)
                self.assertEqual(self.layer(text, size, stroke, fit).tobytes(), self.layer(text, size, stroke).tobytes())

    def test_a_long_text_shrinks_just_into_its_width(self):
        for text, size, stroke, fit in [("New Record!", 100, 14, 448), ("Roll the ball to the goal", 208, 30, 1200),
                                        ("Nächste Stufe bitte", 72, 12, 380), ("ステージクリアおめでとう", 128, 18, 600)]:
            with self.subTest(text=text):
                self.assertGreater(ink_width(self.layer(text, size, stroke)), fit)
                drawn = ink_width(self.layer(text, size, stroke, fit))
                self.assertLessEqual(drawn, fit)
                self.assertGreaterEqual(drawn, fit * 0.9, "shrunk no more than it needs")

    def test_every_translated_text_in_the_pictures_keeps_within_its_width(self):
        texts = sheet_texts()
        long = {t: f"a translation of {w} far longer than any place has room for" for w, t in
                translation.translatable(texts)}
        with tempfile.TemporaryDirectory() as folder:
            mo = compile_catalogue(folder, "long", long)
            gen_sprites.ART = im.load_art(ART)
            gen_sprites.ART["texts"] = translation.translate(texts, mo)
        gen_sprites.P = gen_sprites.ART["palette"]
        drawn = []
        real = im.text_layer

        def recording(size, center, text, font_size, fill, outlines=(), shadow=None, fit=None, **kw):
            layer = real(size, center, text, font_size, fill, outlines, shadow, fit=fit, **kw)
            drawn.append((text, fit, layer))
            return layer

        gen_sprites.im.text_layer = recording
        self.addCleanup(setattr, gen_sprites.im, "text_layer", real)
        for draw in gen_sprites.TEXT_PICTURES.values():
            draw()
        self.assertEqual({text for text, _, _ in drawn} & set(long.values()), set(long.values()),
                         "every translated text is drawn")
        for text, fit, layer in drawn:
            if text in long.values():
                with self.subTest(text=text):
                    self.assertIsNotNone(fit)
                    self.assertLessEqual(ink_width(layer), fit)


class TemplateFragment(unittest.TestCase):
    def test_each_translated_text_once_with_its_reference_escaped_as_po(self):
        texts = {"logo": "PIBO", "guide": 'say "hi" \\ back', "clear_buttons": ["A", "B", "A"], "key_t": "T",
                 "pad_y": "Y"}
        fragment = art_texts.fragment(texts)
        self.assertEqual(fragment.count("#: assets/art/art.json\nmsgid "), 3)
        self.assertIn("#. Drawn into a picture: clear_buttons[0], clear_buttons[2]\n", fragment)
        # Read back through the gettext tools: the ids copied as translations (msgen) and compiled must
        # be exactly the texts the generator looks up, or it would stop on one.
        with tempfile.TemporaryDirectory() as folder:
            pot = os.path.join(folder, "art.pot")
            with open(pot, "w", encoding="utf-8") as f:
                f.write(fragment)
            english = subprocess.run(["msgen", pot], check=True, capture_output=True).stdout
            mo = os.path.join(folder, "art.mo")
            subprocess.run(["msgfmt", "-o", mo, "-"], input=english, check=True)
            self.assertEqual(translation.translate(texts, mo), texts)

    def test_the_script_prints_the_sheet_for_utf8_tools(self):
        run = subprocess.run([sys.executable, "-B", os.path.join(ROOT, "tools", "po", "art_texts.py")], check=True,
                             capture_output=True)
        printed = run.stdout.decode("utf-8")
        self.assertIn('"Content-Type: text/plain; charset=UTF-8\\n"', printed)
        for _, text in translation.translatable(sheet_texts()):
            self.assertIn(f"msgid {art_texts.quote(text)}\n", printed)
        self.assertNotIn('msgid "PIBO"', printed)


if __name__ == "__main__":
    unittest.main()
