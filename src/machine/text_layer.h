#pragma once

#include <cstdint>

#include "machine/host.h"
#include "machine/screen.h"

namespace machine {

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;
constexpr int SCROLL_ROWS = 24;  // rows 1-24 scroll; row 25 is written but never moves

// The 80x25 character grid drawn into the screen: a character replaces its whole cell, the
// glyph in the text colour and every other pixel colour 0.
class TextLayer {
 public:
  explicit TextLayer(Screen& screen) : screen_(screen) {}

  Cell cursor() const { return cursor_; }
  void move_to(Cell cell) { cursor_ = cell; }

  // Writes one character at the cursor and moves on, to the next row after column 80.
  void put_char(std::uint8_t code, std::uint8_t colour);

  // Paints the cell at the cursor in colour 0 without moving.
  void blank_cell_at_cursor();

  // Column 1 of the next row; below row 24 the rows 1-24 scroll up by one.
  void end_line();

  // How many times the rows have scrolled: lets a caller follow text that moved up.
  unsigned long scroll_count() const { return scroll_count_; }

 private:
  void paint_cell(Cell cell, std::uint8_t code, std::uint8_t colour);

  Screen& screen_;
  Cell cursor_;
  unsigned long scroll_count_ = 0;
};

}  // namespace machine
