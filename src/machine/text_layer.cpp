#include "machine/text_layer.h"

#include <algorithm>

#include "machine/font.h"

namespace machine {

void TextLayer::put_char(std::uint8_t code, std::uint8_t colour) {
  paint_cell(cursor_, code, colour);
  if (++cursor_.column > TEXT_COLUMNS) end_line();
}

void TextLayer::blank_cell_at_cursor() {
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

void TextLayer::paint_cell(Cell cell, std::uint8_t code, std::uint8_t colour) {
  characters_[static_cast<std::size_t>(cell.row - 1)][static_cast<std::size_t>(cell.column - 1)] =
      code;
  const Glyph& glyph = code_page_.glyph(code);
  const int left = (cell.column - 1) * GLYPH_WIDTH;
  const int top = (cell.row - 1) * GLYPH_HEIGHT;
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      const bool ink = (glyph[static_cast<std::size_t>(y)] >> (GLYPH_WIDTH - 1 - x)) & 1;
      screen_.set_pixel(left + x, top + y, ink ? colour : 0);
    }
  }
}

}  // namespace machine
