#!/usr/bin/env python3
"""Glyphs and code pages for the text layer, from Terminus 8x16 in Unicode form.

The text layer holds one byte per cell. Each language maps its 256 cell codes to
Unicode characters, and every character to one 8x16 glyph of a single glyph set:

- a DOS code page where one holds every character the language's lesson shows and
  every letter of its catalogue (what its users may type):
  437 (the PC's own), 850, 852, 857, 775, 737, 866, 1125 or 855, tried in that
  order, so that 437 serves the lesson's own texts and English and 866 Russian;
- otherwise a map made for the language: the code page that holds most of those
  characters, with the ones it lacks (letters in both cases) in place of box-drawing
  characters and symbols the language does not show.

Codes 0x00-0x1F and 0x7F are the PC's control pictures in every map.

The glyphs come from Debian's xfonts-terminus (ter-u16n_unicode.pcf.gz, SIL Open
Font License 1.1, see src/machine/FONT-LICENSE). tools/make_languages.py uses this
module while the program builds; run alone it prints a code page:

  tools/make_font.py [--font FONT.pcf.gz] CODE_PAGE     e.g. 437, 866
"""
import argparse
import gzip
import struct
import sys

UNICODE_FONT = "/usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz"

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_COMPRESSED_METRICS = 0x100

CELL_WIDTH = 8
CELL_HEIGHT = 16

# Code page 437's pictures for the control codes 0x00-0x1F; 0x7F shows a house.
CONTROL_PICTURES = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
HOUSE = 0x2302

# The DOS code pages a language may use as they stand, in the order they are tried.
STANDARD_CODE_PAGES = ["437", "850", "852", "857", "775", "737", "866", "1125", "855"]


class Table:
    def __init__(self, data, offset):
        self.data = data
        (self.format,) = struct.unpack_from("<i", data, offset)
        self.pos = offset + 4
        self.order = ">" if self.format & 4 else "<"

    def read(self, code):
        (value,) = struct.unpack_from(self.order + code, self.data, self.pos)
        self.pos += struct.calcsize(code)
        return value


def read_tables(data):
    if data[:4] != b"\x01fcp":
        raise ValueError("not a PCF font")
    (count,) = struct.unpack_from("<i", data, 4)
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        tables[kind] = offset
    return tables


def read_accelerators(data, offset):
    t = Table(data, offset)
    t.pos += 8  # seven flag bytes and one pad byte
    return t.read("i"), t.read("i")  # font ascent, descent


def read_metrics(data, offset):
    t = Table(data, offset)
    metrics = []
    if t.format & PCF_COMPRESSED_METRICS:
        for _ in range(t.read("h")):
            left, right, width, ascent, descent = (t.read("B") - 0x80 for _ in range(5))
            metrics.append((left, right, width, ascent, descent))
    else:
        for _ in range(t.read("i")):
            left, right, width, ascent, descent, _attrs = (t.read("h") for _ in range(6))
            metrics.append((left, right, width, ascent, descent))
    return metrics


def read_bitmaps(data, offset):
    t = Table(data, offset)
    count = t.read("i")
    offsets = [t.read("i") for _ in range(count)]
    sizes = [t.read("i") for _ in range(4)]
    pad = 1 << (t.format & 3)
    msb_bits = bool(t.format & 8)
    start = t.pos
    return offsets, data[start:start + sizes[t.format & 3]], pad, msb_bits


def read_encodings(data, offset):
    t = Table(data, offset)
    min2, max2, min1, max1, _default = (t.read("h") for _ in range(5))
    indices = {}
    for b1 in range(min1, max1 + 1):
        for b2 in range(min2, max2 + 1):
            glyph = t.read("H")
            if glyph != 0xFFFF:
                indices[(b1 << 8) | b2] = glyph
    return indices


def glyph_rows(glyph, ascent, metrics, bitmaps):
    offsets, bits, pad, msb_bits = bitmaps
    rows = [0] * CELL_HEIGHT
    left, right, _width, g_ascent, g_descent = metrics[glyph]
    ink_width = right - left
    stride = ((ink_width + 7) // 8 + pad - 1) // pad * pad
    base = offsets[glyph]
    for y in range(g_ascent + g_descent):
        cell_y = ascent - g_ascent + y
        if not 0 <= cell_y < CELL_HEIGHT:
            continue
        for x in range(ink_width):
            byte = bits[base + y * stride + x // 8]
            bit = (byte >> (7 - x % 8)) & 1 if msb_bits else (byte >> (x % 8)) & 1
            cell_x = left + x
            if bit and 0 <= cell_x < CELL_WIDTH:
                rows[cell_y] |= 0x80 >> cell_x
    return tuple(rows)


def read_font(path=UNICODE_FONT):
    """Every character the font draws, as 16 rows of 8 pixels (leftmost in the high bit)."""
    with gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb") as f:
        data = f.read()
    offsets = read_tables(data)
    accel = offsets.get(PCF_BDF_ACCELERATORS, offsets.get(PCF_ACCELERATORS))
    ascent, _descent = read_accelerators(data, accel)
    metrics = read_metrics(data, offsets[PCF_METRICS])
    bitmaps = read_bitmaps(data, offsets[PCF_BITMAPS])
    encodings = read_encodings(data, offsets[PCF_BDF_ENCODINGS])
    return {code: glyph_rows(g, ascent, metrics, bitmaps) for code, g in encodings.items()}


def standard_code_page(name):
    """The 256 characters of a DOS code page, the control pictures in the low codes."""
    characters = list(CONTROL_PICTURES)
    for code in range(0x20, 0x100):
        try:
            characters.append(ord(bytes([code]).decode("cp" + name)))
        except UnicodeDecodeError:  # a code the page leaves unassigned shows what 437 shows
            characters.append(ord(bytes([code]).decode("cp437")))
    characters[0x7F] = HOUSE
    return characters


def made_code_page(needed, base):
    """The code page `base` with the characters of `needed` it lacks in the places of box
    drawings and symbols that `needed` does not hold."""
    characters = standard_code_page(base)
    missing = sorted(c for c in needed if c not in characters)
    if not missing:
        return characters
    # Box drawings and block elements first, then any other non-letter, from the top down.
    def spare_order(code):
        c = characters[code]
        return (0 if 0x2500 <= c <= 0x259F else 1, -code)
    spare = [code for code in range(0x80, 0x100)
             if characters[code] not in needed and not chr(characters[code]).isalpha()]
    spare.sort(key=spare_order)
    if len(spare) < len(missing):
        raise ValueError("too many characters for one code page")
    for code, character in zip(sorted(spare[:len(missing)]), missing):
        characters[code] = character
    return characters


def choose_code_page(needed):
    """The name of a standard code page that holds every character of `needed` (a set of
    code points), or None; and the one that holds most of them."""
    best, best_count = None, -1
    for name in STANDARD_CODE_PAGES:
        held = set(standard_code_page(name))
        if needed <= held:
            return name, name
        count = len(needed & held)
        if count > best_count:
            best, best_count = name, count
    return None, best


def with_both_cases(characters):
    """The letters beyond ASCII of `characters` with their other case, where it is one
    character, so that a language's map holds whole pairs."""
    out = set(characters)
    for c in characters:
        if c >= 0x80 and chr(c).isalpha():
            for other in (chr(c).upper(), chr(c).lower()):
                if len(other) == 1:
                    out.add(ord(other))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", default=UNICODE_FONT)
    parser.add_argument("code_page", choices=STANDARD_CODE_PAGES)
    arguments = parser.parse_args()
    font = read_font(arguments.font)
    for code, character in enumerate(standard_code_page(arguments.code_page)):
        glyph = "missing" if character not in font else "".join(f"{r:02X}" for r in font[character])
        print(f"0x{code:02X}\tU+{character:04X}\t{glyph}")


if __name__ == "__main__":
    sys.exit(main())
