#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "machine/font.h"
#include "machine/screen.h"
#include "machine/text_layer.h"
#include "machine/utf8.h"

namespace testing_support {

// The text a picture shows, read back cell by cell as a person reads the screen: a cell whose
// pixels are one glyph of the code page in one colour on colour 0 shows that glyph's
// character; a blank cell shows a blank; any other cell (a line, a ray, the block) shows
// UNREADABLE. Where glyphs look alike (a Latin and a Cyrillic "A") the lowest code's character
// is read, so compare with shown_as(). Two cells whose pixels are the halves of a wide
// character's glyph, in one colour, show it and RIGHT_HALF, so that a row keeps a character
// per column.
inline constexpr char32_t UNREADABLE = U'\uFFFD';
inline constexpr char32_t RIGHT_HALF = U'\u200B';

using GlyphKey = std::array<std::uint8_t, machine::GLYPH_HEIGHT>;

inline std::map<GlyphKey, char32_t> glyph_readings(const machine::CodePage& code_page) {
  std::map<GlyphKey, char32_t> readings;
  for (int code = 0x20; code < 0x100; ++code) {
    if (code == 0x7F) continue;
    readings.emplace(code_page.glyph(static_cast<std::uint8_t>(code)),
                     code_page.unicode[static_cast<std::size_t>(code)]);
  }
  return readings;
}

inline std::map<std::pair<GlyphKey, GlyphKey>, char32_t> wide_readings(
    const machine::CodePage& code_page) {
  std::map<std::pair<GlyphKey, GlyphKey>, char32_t> readings;
  for (unsigned w = 0; w < code_page.wide_count; ++w) {
    const unsigned left = code_page.first_wide_glyph + 2 * w;
    readings.emplace(std::pair{code_page.glyphs[left], code_page.glyphs[left + 1]},
                     code_page.wide[w]);
  }
  return readings;
}

// One cell as it looks: its ink, and its one colour (0 for none, -1 for more than one).
struct CellInk {
  GlyphKey ink{};
  int colour = 0;
};

inline CellInk cell_ink(const std::vector<std::uint8_t>& pixels, int row, int column) {
  CellInk cell;
  for (int y = 0; y < machine::GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < machine::GLYPH_WIDTH; ++x) {
      const int pixel =
          pixels[static_cast<std::size_t>(row * machine::GLYPH_HEIGHT + y) * machine::SCREEN_WIDTH +
                 static_cast<std::size_t>(column * machine::GLYPH_WIDTH + x)];
      if (pixel == 0) continue;
      if (cell.colour != 0 && pixel != cell.colour) cell.colour = -1;
      if (cell.colour != -1) cell.colour = pixel;
      cell.ink[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return cell;
}

// The 25 rows of 80 characters the picture (640x480 colour numbers) shows.
inline std::vector<std::u32string> screen_text(const std::vector<std::uint8_t>& pixels,
                                               const machine::CodePage& code_page) {
  const auto readings = glyph_readings(code_page);
  const auto wide = wide_readings(code_page);
  std::vector<std::u32string> rows;
  for (int row = 0; row < machine::TEXT_ROWS; ++row) {
    std::u32string text;
    for (int column = 0; column < machine::TEXT_COLUMNS; ++column) {
      if (!wide.empty() && column + 1 < machine::TEXT_COLUMNS) {
        const CellInk left = cell_ink(pixels, row, column);
        const CellInk right = cell_ink(pixels, row, column + 1);
        const auto found = wide.find({left.ink, right.ink});
        if (found != wide.end() && left.colour != -1 && right.colour != -1 &&
            (left.colour == 0 || right.colour == 0 || left.colour == right.colour)) {
          text += found->second;
          text += RIGHT_HALF;
          ++column;
          continue;
        }
      }
      GlyphKey ink{};
      int colour = 0;
      bool readable = true;
      for (int y = 0; y < machine::GLYPH_HEIGHT; ++y) {
        for (int x = 0; x < machine::GLYPH_WIDTH; ++x) {
          const int pixel = pixels[static_cast<std::size_t>(row * machine::GLYPH_HEIGHT + y) *
                                       machine::SCREEN_WIDTH +
                                   static_cast<std::size_t>(column * machine::GLYPH_WIDTH + x)];
          if (pixel == 0) continue;
          if (colour != 0 && pixel != colour) readable = false;
          colour = pixel;
          ink[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        }
      }
      const auto found = readings.find(ink);
      text += readable && found != readings.end() ? found->second : UNREADABLE;
    }
    rows.push_back(text);
  }
  return rows;
}

// The characters a text of the language is read back as from the screen.
inline std::u32string shown_as(const machine::CodePage& code_page, std::string_view utf8) {
  const auto readings = glyph_readings(code_page);
  std::u32string text;
  const std::string bytes = code_page.bytes_of(utf8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(bytes[i]);
    if (code_page.leads(code) && i + 1 < bytes.size()) {
      text += code_page.wide[code_page.wide_number(code, static_cast<std::uint8_t>(bytes[++i]))];
      text += RIGHT_HALF;
    } else {
      text += readings.at(code_page.glyph(code));
    }
  }
  return text;
}

inline std::string utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) machine::append_utf8(out, c);
  return out;
}

}  // namespace testing_support
