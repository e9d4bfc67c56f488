#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/font.h"
#include "machine/screen.h"

namespace testing_support {

// The glyph each cell of `text` (bytes of the code page) shows: a byte's own, or for a lead
// byte and its trail the two halves of their wide character's glyph.
inline std::vector<const machine::Glyph*> cell_glyphs(const machine::CodePage& code_page,
                                                      std::string_view text) {
  std::vector<const machine::Glyph*> glyphs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    if (code_page.leads(code) && i + 1 < text.size()) {
      const unsigned wide = code_page.wide_number(code, static_cast<std::uint8_t>(text[++i]));
      glyphs.push_back(&code_page.glyphs[code_page.first_wide_glyph + 2 * wide]);
      glyphs.push_back(&code_page.glyphs[code_page.first_wide_glyph + 2 * wide + 1]);
    } else {
      glyphs.push_back(&code_page.glyph(code));
    }
  }
  return glyphs;
}

// What is wrong with the text cells from (row, column) on, compared with `text` (bytes of the
// code page) drawn as glyphs in `colour` on colour 0; empty when they match. `pixels` is
// 640x480 colour numbers.
inline std::string text_mismatch(const std::vector<std::uint8_t>& pixels, int row, int column,
                                 std::string_view text, int colour,
                                 const machine::CodePage& code_page = machine::CODE_PAGE_437) {
  const auto glyphs = cell_glyphs(code_page, text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int left = (column - 1 + static_cast<int>(i)) * machine::GLYPH_WIDTH;
    const int top = (row - 1) * machine::GLYPH_HEIGHT;
    const auto& glyph = *glyphs[i];
    for (int y = 0; y < machine::GLYPH_HEIGHT; ++y) {
      for (int x = 0; x < machine::GLYPH_WIDTH; ++x) {
        const bool ink = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
        const int expected = ink ? colour : 0;
        const int actual = pixels[static_cast<std::size_t>(top + y) * machine::SCREEN_WIDTH +
                                  static_cast<std::size_t>(left + x)];
        if (actual != expected) {
          return "character " + std::to_string(i) + " ('" + text[i] + "') at row " +
                 std::to_string(row) + " column " + std::to_string(column + static_cast<int>(i)) +
                 ": pixel (" + std::to_string(left + x) + ", " + std::to_string(top + y) + ") is " +
                 std::to_string(actual) + ", expected " + std::to_string(expected);
        }
      }
    }
  }
  return {};
}

// What is wrong with the lesson's three-line command menu, red in the top left corner; empty
// when it stands there whole.
inline std::string command_menu_mismatch(const std::vector<std::uint8_t>& pixels) {
  constexpr int MENU_RED = 4;
  int row = 1;
  for (const std::string_view line : {" a  vixod", " s  smena sred", " d smena ugla"}) {
    if (auto mismatch = text_mismatch(pixels, row++, 1, line, MENU_RED); !mismatch.empty()) {
      return "command menu: " + mismatch;
    }
  }
  return {};
}

}  // namespace testing_support
