#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "machine/machine.h"
#include "support/cells.h"
#include "support/recording_host.h"

namespace {

using machine::Cell;
using machine::LineShape;
using machine::Machine;
using testing_support::fault_of;
using testing_support::HERE;
using testing_support::RecordingHost;
using testing_support::text_mismatch;

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE);
    // A brown background shows which pixels a character paints.
    m.draw_line({0, 0}, {700, 600}, 6, LineShape::FilledBox, HERE);
  }
  const std::vector<std::uint8_t>& pixels() const { return m.screen().pixels(); }

  RecordingHost host;
  Machine m{host};
};

TEST_F(Text, ACharacterPaintsItsWholeCell) {
  m.set_colors(4, machine::NO_COLOUR, HERE);
  m.set_text_position(2, 3, HERE);
  m.print_text("Ab ");
  EXPECT_EQ(text_mismatch(pixels(), 2, 3, "Ab ", 4), "");
  EXPECT_EQ(m.screen().pixel(15, 20), 6) << "column 2 untouched";
  EXPECT_EQ(m.screen().pixel(40, 20), 6) << "column 6 untouched";
  EXPECT_EQ(m.text_cursor(), (Cell{2, 6}));
}

TEST_F(Text, NumbersHaveASignPositionAndATrailingBlank) {
  m.set_text_position(15, 8, HERE);
  m.print_number(180, HERE);
  EXPECT_EQ(text_mismatch(pixels(), 15, 8, " 180 ", 15), "");
  EXPECT_EQ(m.text_cursor(), (Cell{15, 13}));
  m.end_line();
  m.print_number(-2, HERE);
  EXPECT_EQ(text_mismatch(pixels(), 16, 1, "-2 ", 15), "");
}

TEST_F(Text, AnItemThatWouldRunPastColumn80StartsANewLine) {
  m.set_text_position(5, 75, HERE);
  m.print_text("abcdef");
  EXPECT_EQ(text_mismatch(pixels(), 5, 75, "abcdef", 15), "");
  m.set_text_position(5, 76, HERE);
  m.print_text("ghijkl");
  EXPECT_EQ(text_mismatch(pixels(), 6, 1, "ghijkl", 15), "");
  // Longer than any line: printed where it stands and wrapped.
  m.set_text_position(8, 71, HERE);
  m.print_text(std::string(81, 'x'));
  EXPECT_EQ(text_mismatch(pixels(), 8, 71, std::string(10, 'x'), 15), "");
  EXPECT_EQ(text_mismatch(pixels(), 9, 1, std::string(71, 'x'), 15), "");
  EXPECT_EQ(m.text_cursor(), (Cell{9, 72}));
}

TEST_F(Text, LineEndsBelowRow24ScrollRows1To24) {
  m.draw_line({0, 16}, {639, 16}, 2, LineShape::Segment, HERE);    // top pixel row of text row 2
  m.draw_line({0, 400}, {639, 400}, 2, LineShape::Segment, HERE);  // below the text grid
  m.set_text_position(25, 1, HERE);
  m.print_text("row25");
  m.set_text_position(24, 1, HERE);
  m.print_text("last");
  m.end_line();
  EXPECT_EQ(m.text_cursor(), (Cell{24, 1}));
  EXPECT_EQ(m.screen().pixel(0, 0), 2) << "row 2 moved up to row 1";
  EXPECT_EQ(text_mismatch(pixels(), 23, 1, "last", 15), "");
  for (int x = 0; x < 640; ++x) ASSERT_EQ(m.screen().pixel(x, 370), 0) << "row 24 cleared";
  EXPECT_EQ(text_mismatch(pixels(), 25, 1, "row25", 15), "") << "row 25 never scrolls";
  EXPECT_EQ(m.screen().pixel(0, 400), 2);

  m.set_text_position(25, 1, HERE);
  m.end_line();
  EXPECT_EQ(m.text_cursor(), (Cell{24, 1}));
  EXPECT_EQ(text_mismatch(pixels(), 22, 1, "last", 15), "");
}

TEST_F(Text, PositionsOutsideTheGridAreFaultFive) {
  for (Cell cell : {Cell{0, 1}, Cell{26, 1}, Cell{1, 0}, Cell{1, 81}}) {
    EXPECT_EQ(fault_of([&] { m.set_text_position(cell.row, cell.column, HERE); }),
              machine::ErrorNumber::IllegalFunctionCall)
        << cell.row << "," << cell.column;
  }
  m.set_text_position(25, 80, HERE);
  EXPECT_EQ(m.text_cursor(), (Cell{25, 80}));
}

TEST_F(Text, PrintingANumberThatIsNotFiniteIsFaultSix) {
  EXPECT_EQ(fault_of([&] { m.print_number(INFINITY, HERE); }), machine::ErrorNumber::Overflow);
}

// The characters kept for reading aloud follow what the cells show: printed, scrolled up
// with the rows, and gone where a filled box covers a whole cell but not where a line
// crosses it.
TEST_F(Text, TheKeptCharactersFollowTheCells) {
  auto row = [&](int r) {
    const auto& cells = m.text_characters()[static_cast<std::size_t>(r - 1)];
    return std::string(cells.begin(), cells.end()).substr(0, 12);
  };
  m.set_text_position(24, 1, HERE);
  m.print_text("last row");
  m.set_text_position(3, 2, HERE);
  m.print_text("abcdef");
  EXPECT_EQ(row(3), " abcdef     ");
  m.draw_line({0, 32}, {100, 47}, 4, LineShape::Segment, HERE);
  EXPECT_EQ(row(3), " abcdef     ") << "a line leaves the characters";
  // Columns 2-3 lie wholly inside x 8-23; column 4 only in part.
  m.draw_line({8, 30}, {27, 50}, 1, LineShape::FilledBox, HERE);
  EXPECT_EQ(row(3), "   cdef     ");
  m.set_text_position(24, 1, HERE);
  m.end_line();
  EXPECT_EQ(row(23), "last row    ") << "rows 1-24 scroll up";
  EXPECT_EQ(row(24), std::string(12, ' '));
  EXPECT_EQ(row(2), "   cdef     ");
}

}  // namespace
