#!/usr/bin/env python3
"""Makes the catalogues' template from the English source texts.

Usage: tools/make_pot.py [OUT.pot]     (default po/refraction.pot; '-' for standard output)

Every entry's msgctxt is the message's key and its msgid the English text of
src/lesson/messages.tsv, with the note for translators (and the limit on the lesson's
screen) as an extracted comment. A test makes it again and fails when the committed
template differs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from messages import SOURCE, po_quoted, read_messages  # noqa: E402

HEADER = """# Template of the catalogues of refraction, a lesson on the refraction of light.
# Made by tools/make_pot.py from src/lesson/messages.tsv: do not edit; copy it to po/CODE.po
# to begin a language.
msgid ""
msgstr ""
"Project-Id-Version: refraction\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""


def template(root):
    out = [HEADER + "\n"]
    for m in read_messages(os.path.join(root, SOURCE)):
        out.append(f"#. {m.note}\n")
        out.append(f"msgctxt {po_quoted(m.key)}\nmsgid {po_quoted(m.text)}\nmsgstr \"\"\n\n")
    return "".join(out).rstrip("\n") + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "po", "refraction.pot")
    text = template(root)
    if target == "-":
        sys.stdout.write(text)
    else:
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
