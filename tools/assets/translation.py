"""The art sheet's texts in another language, through that language's compiled catalogue.

The sheet holds the Japanese originals, which are the catalogues' message ids. Standard library only:
the template's extraction (tools/po/art_texts.py) reads the same list.
"""
import gettext

# Letters that are drawn shapes rather than words (the logo, a key cap, a pad button): the same everywhere.
UNTRANSLATED = ("logo", "key_t", "pad_y")


def translatable(texts):
    """(where, text) for every text a catalogue must translate, in the sheet's order: where is the text's
    key, with the index for an item of a list ("clear_buttons[1]")."""
    for key, value in texts.items():
        if key in UNTRANSLATED:
            continue
        if isinstance(value, list):
            yield from ((f"{key}[{i}]", text) for i, text in enumerate(value))
        else:
            yield key, value


class MissingTranslations(Exception):
    def __init__(self, catalogue, missing):
        self.catalogue = catalogue
        self.missing = missing  # [(where, text), ...]
        names = ", ".join(f'{where} "{text}"' for where, text in missing)
        super().__init__(f"{catalogue} has no translation of {names}")


class _Recorder(gettext.NullTranslations):
    """The catalogue's fallback: notes each message the catalogue lacks."""

    def __init__(self):
        super().__init__()
        self.missing = set()

    def gettext(self, message):
        self.missing.add(message)
        return message


def translate(texts, catalogue):
    """The texts with each translatable one replaced by the catalogue's (a .mo file) translation.

    A catalogue that lacks any of them raises MissingTranslations naming them all: a picture must not
    quietly keep the original. A translation equal to the original (as in the Japanese catalogue) counts.
    """
    with open(catalogue, "rb") as f:
        messages = gettext.GNUTranslations(f)
    recorder = _Recorder()
    messages.add_fallback(recorder)
    words = {text: messages.gettext(text) for _, text in translatable(texts)}
    missing = [(where, text) for where, text in translatable(texts) if text in recorder.missing]
    if missing:
        raise MissingTranslations(catalogue, missing)

    def one(key, value):
        if key in UNTRANSLATED:
            return value
        return [words[v] for v in value] if isinstance(value, list) else words[value]

    return {key: one(key, value) for key, value in texts.items()}
