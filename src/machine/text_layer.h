#pragma once

#include <array>
#include <cstdint>

#include "machine/cell.h"
#include "machine/font.h"
#include "machine/screen.h"

namespace machine {

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;
constexpr int SCROLL_ROWS = 24;  // rows 1-24 scroll; row 25 is written but never moves

// The characters the grid shows, in the language's code page, row by row; a blank cell holds a
// space, and a wide character's two cells its lead byte and its trail byte.
using TextRow = std::array<std::uint8_t, TEXT_COLUMNS>;
using TextGrid = std::array<TextRow, TEXT_ROWS>;

// The 80x25 character grid drawn into the screen: a character replaces its whole cell, the
// glyph in the text colour and every other pixel colour 0. It also keeps which character each
// cell shows, for a host that reads the screen's text aloud.
class TextLayer {
 public:
  TextLayer(Screen& screen, const CodePage& code_page) : screen_(screen), code_page_(code_page) {
    forget_all();
  }

  const CodePage& code_page() const { return code_page_; }

  Cell cursor() const { return cursor_; }
  void move_to(Cell cell) { cursor_ = cell; }

  // Writes one character at the cursor and moves on, to the next row after column 80. A lead
  // byte of a double-byte code page takes its cell and waits for its trail byte: the two then
  // draw their wide character over both cells.
  void put_char(std::uint8_t code, std::uint8_t colour);

  // Paints the cell at the cursor in colour 0 without moving.
  void blank_cell_at_cursor();

  // Column 1 of the next row; below row 24 the rows 1-24 scroll up by one.
  void end_line();

  // How many times the rows have scrolled: lets a caller follow text that moved up.
  unsigned long scroll_count() const { return scroll_count_; }

  // The characters shown. Drawing over a cell leaves its character, unless a filled box
  // covers the whole cell.
  const TextGrid& characters() const { return characters_; }
  void forget_all();
  void forget_cells_within(const PixelBox& box);

 private:
  // Shows the code's glyph, or the glyph of this number (a half of a wide character's).
  void paint_cell(Cell cell, std::uint8_t code, std::uint8_t colour, int glyph_number = -1);

  Screen& screen_;
  const CodePage& code_page_;
  Cell cursor_;
  Cell lead_cell_;
  std::uint8_t lead_ = 0;  // the lead byte waiting for its trail, or 0
  TextGrid characters_;
  unsigned long scroll_count_ = 0;
};

}  // namespace machine
