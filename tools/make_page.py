#!/usr/bin/env python3
"""Writes the page's index.html from its template web/index.html.in while the page builds.

Usage: tools/make_page.py --template web/index.html.in --out dist/index.html
                          [--style FILE.css ...] [--module NAME.js ...]
                          [--start web/start.js.in --languages dist/languages.js]

In the template {{KEY}} becomes the page's English word of that key (page.KEY of
src/lesson/messages.tsv, as languages.js names it), escaped for HTML ({{hint}} with its
{d} {s} {a} as the bold letters), {{js:KEY}} the same word as a JavaScript string,
{{styles}} the style sheets inlined (without their comments and blanks), {{modules}} a modulepreload link for each module,
so that the browser asks for every one at once instead of one import after another,
and {{start}} the page's start script inlined, itself a template of the same words and of
{{languages}} (each language's code, tag and whether it has words of its own, read from
languages.js, as "code" or "code=tag", "!" after one without words) and {{files}} (the modules, lesson.js and the refraction lesson's program and its module, which the start
names another lesson's where the address asks for it); the template's comments
are left out. The
page's first paint thus has its English words in place, before any script runs; a
language's own words replace them once they have come.
"""
import argparse
import html
import json
import os
import re
import sys
import types

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)
from make_languages import page_words  # noqa: E402
from messages import SOURCE, read_messages  # noqa: E402


def english_words():
    messages = read_messages(os.path.join(ROOT, SOURCE))
    english = types.SimpleNamespace(texts={m.key: m.text for m in messages})
    return page_words(english, messages)


def uncommented(style):
    """A style sheet without its comments, its indentation and the blanks around its marks
    (braces, semicolons, commas, a declaration's colon), which the page carries in every
    language (no string of the page's style sheets holds a comment's marks, and none of its
    selectors a blank after a colon)."""
    text = re.sub(r"/\*.*?\*/", "", style, flags=re.DOTALL)
    text = "\n".join(line.strip() for line in text.splitlines() if line.strip())
    text = re.sub(r"\s*([{};])\s*", r"\1", text)
    return re.sub(r"([:,])\s+", r"\1", text).replace(";}", "}")


def languages_of(script):
    """Each language of languages.js as [code, tag, whether it has words of its own]."""
    entries = re.findall(r"\{ code: '([^']*)', name: .*?, tag: '([^']*)', .*?, words: (null|'[^']*')",
                         script)
    if not entries:
        raise ValueError("languages.js lists no language")
    return [[code, tag, words != "null"] for code, tag, words in entries]


def unindented(script):
    """A script without its comment lines and its indentation (no string of the start script
    spans lines or begins with //)."""
    lines = (line.strip() for line in script.splitlines())
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def filled(template, words, styles, modules, start=None, languages=None):
    def word(match):
        kind, key = match.group(1), match.group(2)
        if key == "start":
            script = filled(start, words, styles, modules, start, languages)
            return f"<script>\n{unindented(script)}\n</script>"
        if key == "languages":
            return " ".join(code + ("" if tag == code else "=" + tag) + ("" if own else "!")
                            for code, tag, own in languages)
        if key == "files":
            return json.dumps(["lesson.js"] + modules + ["refraction.js", "refraction.wasm"])
        if key == "styles":
            return "\n".join(f"<style>\n{uncommented(style)}\n</style>" for style in styles)
        if key == "modules":
            return "\n".join(f'<link rel="modulepreload" href="{name}">' for name in modules)
        if key not in words:
            raise KeyError(f"the template names {key}, which is no word of the page")
        if kind == "js:":
            return json.dumps(words[key], ensure_ascii=False).replace("</", "<\\/")
        text = html.escape(words[key], quote=False).replace('"', "&quot;")
        if key == "hint":
            for letter in "dsa":
                text = text.replace("{" + letter + "}", f"<b>{letter}</b>")
        return text
    page = re.sub(r"\{\{(js:)?([\w.]+)\}\}", word, template)
    return re.sub(r"<!--.*?-->\n?", "", page, flags=re.DOTALL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--style", action="append", default=[])
    parser.add_argument("--module", action="append", default=[])
    parser.add_argument("--start")
    parser.add_argument("--languages")
    arguments = parser.parse_args()
    with open(arguments.template, encoding="utf-8") as f:
        template = f.read()
    styles = []
    for path in arguments.style:
        with open(path, encoding="utf-8") as f:
            styles.append(f.read())
    start = languages = None
    if arguments.start:
        with open(arguments.start, encoding="utf-8") as f:
            start = f.read()
        with open(arguments.languages, encoding="utf-8") as f:
            languages = languages_of(f.read())
    page = filled(template, english_words(), styles, arguments.module, start, languages)
    with open(arguments.out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
