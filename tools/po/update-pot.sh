#!/usr/bin/env bash
# Writes po/pibo.pot (references name files, not lines, so moving code leaves it as it is): the texts the code marks (N_, Tr, TrContext, TrFormat, Translated) and the texts
# the sprite generator draws from assets/art/art.json. With --check it writes nothing and fails when
# the template lags behind the sources or a catalogue lacks a translation of one of its texts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 -B tools/po/art_texts.py --art assets/art/art.json > "$work/art.pot"
# The art texts go in as one more source, so a text both have gets both references.
{ git ls-files '*.cpp' '*.h' | grep -E '^(ui|game)/' | LC_ALL=C sort; echo "$work/art.pot"; } > "$work/sources"
xgettext --from-code=UTF-8 --no-wrap --sort-by-file --add-location=file --add-comments=Translators: \
  --package-name=pibo --msgid-bugs-address=https://pibo.example.org \
  --keyword= --keyword=N_ --keyword=Tr --keyword=Translated --keyword=TrFormat --keyword=NC_:1c,2 \
  --files-from="$work/sources" -o "$work/raw.pot"
# xgettext's C++ reader takes no brace-format flag: every text with a "{}" gets it here, so that
# msgmerge carries it into the catalogues and msgfmt --check holds each translation to its placeholders.
/usr/bin/python3 - "$work/raw.pot" > "$work/pibo.pot" <<'FLAG'
import re, sys
blocks = open(sys.argv[1], encoding="utf-8").read().split("\n\n")
out = []
for block in blocks:
    lines = [l for l in block.split("\n") if not l.startswith('"POT-Creation-Date:')]
    if any(l.startswith("msgid ") and "{}" in l for l in lines):
        at = next(i for i, l in enumerate(lines) if l.startswith(("msgctxt ", "msgid ")))
        lines.insert(at, "#, python-brace-format")
    out.append("\n".join(lines))
sys.stdout.write("\n\n".join(out))
FLAG

if [ "${1:-}" != --check ]; then
  cp "$work/pibo.pot" po/pibo.pot
  exit 0
fi
status=0
if ! diff -u po/pibo.pot "$work/pibo.pot"; then
  echo "po/pibo.pot lags behind the sources: run tools/po/update-pot.sh" >&2
  status=1
fi
while read -r language; do
  [ -z "$language" ] && continue
  # Every text of the template has a translation, and no translation lost its original.
  if ! msgcmp "po/$language.po" "$work/pibo.pot" 2>/dev/null; then
    msgcmp "po/$language.po" "$work/pibo.pot" || true
    echo "po/$language.po lacks a translation" >&2
    status=1
  fi
done < <(grep -v '^#' po/LINGUAS | tr -s ' \t' '\n')
exit $status
