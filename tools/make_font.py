#!/usr/bin/env python3
"""Convert an 8x16 DOS code-page PCF bitmap font into the C++ glyph table.

Usage: tools/make_font.py [--code-page 437|866] [FONT.pcf.gz] > FILE
  tools/make_font.py > src/machine/font_8x16.cpp
  tools/make_font.py --code-page 866 > src/machine/font_8x16_866.cpp
(then clang-format -i the file).

The default fonts are Terminus (normal weight, 16 pixels, IBM 437 or IBM 866
encoding) from Debian's xfonts-terminus-dos package, licensed under the SIL Open
Font License 1.1; see src/machine/FONT-LICENSE. The table also carries the
Unicode code point of every code, so that typed characters can be turned back
into the code page's bytes.
"""
import gzip
import struct
import sys

FONT_FOLDER = "/usr/share/fonts/X11/misc"
# For each code page: the font file, and the names of its glyph and Unicode tables.
CODE_PAGES = {
    "437": ("ter-u16n_ibm437", "FONT_8X16", "CODE_PAGE_437_UNICODE"),
    "866": ("ter-u16n_ibm866", "FONT_8X16_866", "CODE_PAGE_866_UNICODE"),
}

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_COMPRESSED_METRICS = 0x100

CELL_WIDTH = 8
CELL_HEIGHT = 16

# Code page 437's pictures for the control codes 0x00-0x1F and 0x7F, which
# Python's cp437 codec maps to the ASCII controls instead.
CONTROL_PICTURES = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]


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
        sys.exit("not a PCF font")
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


def glyph_rows(code, tables, data):
    ascent, _descent = tables["accel"]
    metrics = tables["metrics"]
    offsets, bits, pad, msb_bits = tables["bitmaps"]
    glyph = tables["encodings"].get(code)
    rows = [0] * CELL_HEIGHT
    if glyph is None:
        return rows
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
    return rows


def unicode_of(code, code_page):
    if code < 0x20:
        return CONTROL_PICTURES[code]
    if code == 0x7F:
        return 0x2302
    return ord(bytes([code]).decode("cp" + code_page))


def main():
    arguments = sys.argv[1:]
    code_page = "437"
    if arguments[:1] == ["--code-page"]:
        code_page = arguments[1]
        arguments = arguments[2:]
    if code_page not in CODE_PAGES:
        sys.exit(f"no code page {code_page}; known: {', '.join(CODE_PAGES)}")
    font_name, glyph_table, unicode_table = CODE_PAGES[code_page]
    path = arguments[0] if arguments else f"{FONT_FOLDER}/{font_name}.pcf.gz"
    with gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb") as f:
        data = f.read()
    offsets = read_tables(data)
    accel = offsets.get(PCF_BDF_ACCELERATORS, offsets.get(PCF_ACCELERATORS))
    tables = {
        "accel": read_accelerators(data, accel),
        "metrics": read_metrics(data, offsets[PCF_METRICS]),
        "bitmaps": read_bitmaps(data, offsets[PCF_BITMAPS]),
        "encodings": read_encodings(data, offsets[PCF_BDF_ENCODINGS]),
    }
    out = sys.stdout
    out.write(f"// Generated by tools/make_font.py from Terminus 8x16 ({font_name}),\n")
    out.write("// SIL Open Font License 1.1: see FONT-LICENSE beside this file. Do not edit.\n")
    out.write('#include "machine/font.h"\n\nnamespace machine {\n\n')
    out.write(f"const std::array<Glyph, 256> {glyph_table} = {{{{\n")
    for code in range(256):
        rows = ", ".join(f"0x{r:02X}" for r in glyph_rows(code, tables, data))
        out.write(f"    {{{{{rows}}}}},  // 0x{code:02X}\n")
    out.write("}};\n\n")
    out.write(f"const std::array<char32_t, 256> {unicode_table} = {{{{\n")
    for code in range(0, 256, 8):
        points = ", ".join(f"0x{unicode_of(c, code_page):04X}" for c in range(code, code + 8))
        out.write(f"    {points},\n")
    out.write("}};\n\n}  // namespace machine\n")


if __name__ == "__main__":
    main()
