#include "screen/text_layer.h"

#include "screen/font.h"

namespace screen {

void TextLayer::put_char(std::uint8_t code, std::uint8_t colour) {
  paint_cell(cursor_, code, colour);
  if (++cursor_.column > kTextColumns) end_line();
}

void TextLayer::blank_cell_at_cursor() {
  paint_cell(cursor_, ' ', 0);
}

void TextLayer::end_line() {
  cursor_.column = 1;
  if (cursor_.row + 1 >= kTextRows) {
    screen_.scroll_up(0, kScrollRows * kGlyphHeight - 1, kGlyphHeight);
    ++scroll_count_;
    cursor_.row = kScrollRows;
  } else {
    ++cursor_.row;
  }
}

void TextLayer::paint_cell(Cell cell, std::uint8_t code, std::uint8_t colour) {
  const Glyph& glyph = kFont8x16[code];
  const int left = (cell.column - 1) * kGlyphWidth;
  const int top = (cell.row - 1) * kGlyphHeight;
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      const bool ink = (glyph[static_cast<std::size_t>(y)] >> (kGlyphWidth - 1 - x)) & 1;
      screen_.set_pixel(left + x, top + y, ink ? colour : 0);
    }
  }
}

}  // namespace screen
