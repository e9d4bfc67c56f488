#include "machine/text_layer.h"

#include <algorithm>

#include "machine/font.h"

namespace machine {

namespace {

using EightPixels = std::array<std::uint8_t, 8>;

// For each glyph row byte, its eight pixels as 0xFF where the glyph has ink and 0 elsewhere,
// leftmost pixel first: a row of a cell is then the mask and the colour, with no test per pixel.
// (__builtin_bit_cast, as the web build's standard library has no std::bit_cast.)
constexpr std::array<std::uint64_t, 256> make_ink_masks() {
  std::array<std::uint64_t, 256> masks{};
  for (std::size_t row = 0; row < masks.size(); ++row) {
    EightPixels pixels{};
    for (std::size_t x = 0; x < pixels.size(); ++x) {
      pixels[x] = ((row >> (GLYPH_WIDTH - 1 - x)) & 1) ? 0xFF : 0;
    }
    masks[row] = __builtin_bit_cast(std::uint64_t, pixels);
  }
  return masks;
}
constexpr std::array<std::uint64_t, 256> INK_MASKS = make_ink_masks();

}  // namespace

void TextLayer::put_char(std::uint8_t code, std::uint8_t colour) {
  if (WIDE_CELLS && lead_ != 0) {
    // A pair the page has no character for shows two blanks.
    const unsigned number = code_page_.wide_number(lead_, code);
    const bool found = number < code_page_.wide_size();
    const unsigned left =
        found ? code_page_.first_wide_glyph + 2 * number : code_page_.glyph_numbers[' '];
    paint_cell(lead_cell_, lead_, colour, static_cast<int>(left));
    paint_cell(cursor_, code, colour, static_cast<int>(left + found));
    lead_ = 0;
  } else if (code_page_.leads(code)) {
    lead_ = code;
    lead_cell_ = cursor_;
  } else {
    paint_cell(cursor_, code, colour);
  }
  if (++cursor_.column > TEXT_COLUMNS) end_line();
}

void TextLayer::blank_cell_at_cursor() {
  lead_ = 0;
  paint_cell(cursor_, ' ', 0);
}

void TextLayer::forget_all() {
  for (TextRow& row : characters_) row.fill(' ');
}

void TextLayer::forget_cells_within(const PixelBox& box) {
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    const int top = (row - 1) * GLYPH_HEIGHT;
    if (top < box.top || top + GLYPH_HEIGHT - 1 > box.bottom) continue;
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
      const int left = (column - 1) * GLYPH_WIDTH;
      if (left < box.left || left + GLYPH_WIDTH - 1 > box.right) continue;
      characters_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = ' ';
    }
  }
}

void TextLayer::end_line() {
  cursor_.column = 1;
  if (cursor_.row + 1 >= TEXT_ROWS) {
    screen_.scroll_up(0, SCROLL_ROWS * GLYPH_HEIGHT - 1, GLYPH_HEIGHT);
    std::move(characters_.begin() + 1, characters_.begin() + SCROLL_ROWS, characters_.begin());
    characters_[SCROLL_ROWS - 1].fill(' ');
    ++scroll_count_;
    cursor_.row = SCROLL_ROWS;
  } else {
    ++cursor_.row;
  }
}

void TextLayer::paint_cell(Cell cell, std::uint8_t code, std::uint8_t colour, int glyph_number) {
  characters_[static_cast<std::size_t>(cell.row - 1)][static_cast<std::size_t>(cell.column - 1)] =
      code;
  const Glyph& glyph = glyph_number < 0 ? code_page_.glyph(code) : code_page_.glyphs[glyph_number];
  const int left = (cell.column - 1) * GLYPH_WIDTH;
  const int top = (cell.row - 1) * GLYPH_HEIGHT;
  const std::uint64_t every_pixel_in_colour = 0x0101010101010101ull * colour;
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    const std::uint64_t ink = INK_MASKS[glyph[static_cast<std::size_t>(y)]];
    screen_.set_eight_pixels(left, top + y,
                             __builtin_bit_cast(EightPixels, ink & every_pixel_in_colour));
  }
}

}  // namespace machine
