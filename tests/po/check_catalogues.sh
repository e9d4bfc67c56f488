#!/usr/bin/env bash
# The catalogues as CI checks them: msgfmt finds each one well formed, complete and with nothing
# fuzzy; the template is the one tools/make_pot.py makes from the source texts; the tool that
# turns catalogues into tables refuses a character without a glyph, naming it, a text past its
# limit (in cells, two for a wide character), a generic name that repeats the name, keywords
# that are no list and a number row of other than ten keys; every CMake variable it sets is
# read; a catalogue added is one more language; and a drafted one, not built, lacks no entry.
# Usage: check_catalogues.sh SOURCE_FOLDER PYTHON
set -euo pipefail
root=$1
python=$2
status=0
for catalogue in "$root"/po/*.po; do
  if ! report=$(msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1); then
    echo "$report"
    status=1
  elif grep -qE "fuzzy|untranslated" <<<"$report"; then
    echo "$(basename "$catalogue"): $report"
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "every catalogue is complete: $(ls "$root"/po/*.po | wc -l) of them"
# A drafted catalogue, not yet built, stays complete as entries are added.
for draft in "$root"/po/drafts/*.po; do
  [[ -e $draft ]] || continue
  if ! report=$(msgcmp "$draft" "$root/po/refraction.pot" 2>&1); then
    echo "po/drafts/$(basename "$draft") lacks entries of the template: $report"
    status=1
  fi
done

if ! "$python" "$root/tools/make_pot.py" - | diff -u "$root/po/refraction.pot" - >/dev/null; then
  echo "po/refraction.pot is stale: run tools/make_pot.py"
  status=1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
refused() {  # refused NAME EXPECTED_WORDS: the tool fails on $scratch/po and says EXPECTED_WORDS
  if output=$("$python" "$root/tools/make_languages.py" --po "$scratch/po" --out "$scratch/out" 2>&1); then
    echo "make_languages.py accepted $1"
    status=1
  elif ! grep -qF -- "$2" <<<"$output"; then
    echo "make_languages.py refused $1 without saying '$2': $output"
    status=1
  fi
}
mkdir "$scratch/po"
cp "$root"/po/latin.po "$root"/po/en.po "$root"/po/ru.po "$scratch/po/"
sed -i 's/^msgstr "Water"$/msgstr "Water ☃"/' "$scratch/po/en.po"
refused "a character without a glyph" "'☃' (U+2603) in lesson.medium_1 has no glyph"
cp "$root"/po/en.po "$scratch/po/"
sed -i 's/^msgstr "incidence angle  "$/msgstr "angle of incidence  "/' "$scratch/po/en.po"
refused "a text past its limit" "lesson.angle_prompt 'angle of incidence  ' has 20 characters"
# A limit counts cells: a character of a 16x16 glyph takes two (full-width capitals, which the
# wide pseudo-language has from Unifont). Ten fit in a medium's 20 cells, eleven do not.
cp "$root"/po/en.po "$scratch/po/"
sed -i 's/^msgstr "Water"$/msgstr "ＷＡＴＥＲＷＡＴＥＲＷ"/' "$scratch/po/en.po"
refused "a text of wide characters past its limit" "lesson.medium_1 'ＷＡＴＥＲＷＡＴＥＲＷ' has 11 characters in 22 cells, at most 20 cells fit"
sed -i 's/^msgstr "ＷＡＴＥＲＷＡＴＥＲＷ"$/msgstr "ＷＡＴＥＲＷＡＴＥＲ"/' "$scratch/po/en.po"
if ! output=$("$python" "$root/tools/make_languages.py" --po "$scratch/po" --out "$scratch/out" 2>&1); then
  echo "make_languages.py refused ten wide characters in 20 cells: $output"
  status=1
fi
cp "$root"/po/en.po "$scratch/po/"
sed -i 's/^msgstr "Physics lesson"$/msgstr "Refraction"/' "$scratch/po/en.po"
refused "a generic name that repeats the name" "app.generic_name repeats app.name"
cp "$root"/po/en.po "$scratch/po/"
sed -i 's/^msgstr "physics;optics;.*"$/msgstr "physics, optics"/' "$scratch/po/en.po"
refused "keywords that are no list" "app.keywords 'physics, optics' must be words"
cp "$root"/po/en.po "$scratch/po/"
sed -i 's/^msgstr "1234567890"$/msgstr "123456789"/' "$scratch/po/en.po"
refused "a number row of nine keys" "keyboard.number_row must have one character for each of the 10 keys"

# Every variable the tool gives CMake is one that the build or a template reads.
"$python" "$root/tools/make_languages.py" --out "$scratch/made"
while read -r variable; do
  if ! grep -rqw --exclude-dir=node_modules "$variable" "$root/CMakeLists.txt" "$root/cmake" \
    "$root/data" "$root/tests" "$root/web"; then
    echo "make_languages.py sets $variable, which nothing reads"
    status=1
  fi
done < <(sed -n 's/^set(\([A-Z0-9_]*\) .*/\1/p' "$scratch/made/languages.cmake")

# A catalogue added is a language: one more file, and the list holds it.
cp "$root"/po/en.po "$root"/po/ru.po "$scratch/po/"
sed 's/^msgstr "English"$/msgstr "Ænglisc"/' "$root/po/en.po" >"$scratch/po/ang.po"
if ! "$python" "$root/tools/make_languages.py" --po "$scratch/po" --out "$scratch/out" ||
  ! grep -qx $'ang\tÆnglisc' "$scratch/out/languages.txt"; then
  echo "a catalogue added did not become a language"
  status=1
fi
exit $status
