"""Prints the art sheet's texts that the pictures translate as a template fragment: one msgid entry for
each, with a "#: assets/art/art.json" reference, to join with the code's template. Either

    xgettext <options> -o po/pibo.pot <sources> art.pot
    msgcat --use-first code.pot art.pot -o po/pibo.pot

xgettext reads the fragment as one more source and merges the references of a text the code also has.
msgcat --use-first keeps the code template's header but, for such a text, the code's reference only;
without --use-first msgcat marks the two headers (and the comments of shared texts) as conflicts. The
fragment's header only names its charset, which both need to read it.
"""
import argparse
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from translation import translatable  # noqa: E402  (the generator's own list of what it translates)

SHEET = "assets/art/art.json"


def quote(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return f'"{escaped}"'


def fragment(texts):
    """The template entries, one per distinct text, each naming the sheet's keys that use it."""
    places = {}
    for where, text in translatable(texts):
        places.setdefault(text, []).append(where)
    lines = ['msgid ""', 'msgstr ""', quote("Content-Type: text/plain; charset=UTF-8\n"), ""]
    for text, wheres in places.items():
        lines += [f"#. Drawn into a picture: {', '.join(wheres)}", f"#: {SHEET}", f"msgid {quote(text)}",
                  'msgstr ""', ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description="Prints the art sheet's translated texts as a template fragment.")
    parser.add_argument("--art", default=os.path.join(ROOT, SHEET), help="the art sheet (default: the repository's)")
    args = parser.parse_args()
    with open(args.art, encoding="utf-8") as f:
        texts = json.load(f)["texts"]
    # UTF-8 whatever the console's encoding.
    sys.stdout.buffer.write(fragment(texts).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
