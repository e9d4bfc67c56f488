#include <gtest/gtest.h>

#include "machine/machine.h"
#include "support/cells.h"
#include "support/recording_host.h"

namespace {

using machine::Cell;
using machine::character_key;
using machine::KeyText;
using machine::Machine;
using machine::scan_code_key;
using testing_support::HERE;
using testing_support::keys_for;
using testing_support::RecordingHost;
using testing_support::text_mismatch;

const KeyText ENTER = machine::enter_key();
const KeyText BACKSPACE = machine::backspace_key();
const KeyText ESCAPE = machine::escape_key();
const KeyText LEFT = machine::left_key();

class LineEditor : public ::testing::Test {
 protected:
  void SetUp() override { m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE); }

  void type(std::string_view text) {
    for (const KeyText& key : keys_for(text)) host.type(key);
  }
  const std::vector<std::uint8_t>& pixels() const { return m.screen().pixels(); }

  RecordingHost host;
  Machine m{host};
};

TEST_F(LineEditor, EchoesAfterThePromptAndEndsTheLine) {
  type("12");
  host.type(ENTER);
  m.set_text_position(16, 5, HERE);
  EXPECT_EQ(m.read_number("Prompt  "), 12);
  EXPECT_EQ(text_mismatch(pixels(), 16, 5, "Prompt  12", 15), "");
  EXPECT_EQ(m.text_cursor(), (Cell{17, 1}));
}

TEST_F(LineEditor, ShowsTheCursorCellWhileItWaits) {
  m.set_text_position(16, 5, HERE);
  type("7");
  EXPECT_THROW(m.read_number("ab"), machine::InputClosed);
  ASSERT_TRUE(host.last_cursor_mark());
  EXPECT_EQ(*host.last_cursor_mark(), (Cell{16, 8}));
  // Colour c shows as 15 - c over the whole cell: a blank cell shows white.
  EXPECT_EQ(host.last_frame()->colours[static_cast<std::size_t>(15 * 16) * 640 + 7 * 8], 15);
  EXPECT_EQ(m.screen().pixel(7 * 8, 15 * 16), 0) << "the screen itself is not changed";
}

TEST_F(LineEditor, BackspaceLeftAndEscRubOut) {
  type("123");
  host.type(BACKSPACE);
  host.type(LEFT);
  type("9");
  host.type(ENTER);
  m.set_text_position(3, 1, HERE);
  EXPECT_EQ(m.read_number(""), 19);
  EXPECT_EQ(text_mismatch(pixels(), 3, 1, "19 ", 15), "");

  type("456");
  host.type(ESCAPE);
  host.type(BACKSPACE);  // nothing left to rub out
  type("8");
  host.type(ENTER);
  EXPECT_EQ(m.read_number(""), 8);
  EXPECT_EQ(text_mismatch(pixels(), 4, 1, "8  ", 15), "");
}

TEST_F(LineEditor, RubbingOutStepsBackOverAWrap) {
  m.set_text_position(5, 78, HERE);
  type("1234");
  host.type(BACKSPACE);
  host.type(BACKSPACE);
  host.type(BACKSPACE);
  type("5");
  host.type(ENTER);
  EXPECT_EQ(m.read_number(""), 15);
  EXPECT_EQ(text_mismatch(pixels(), 5, 78, "15 ", 15), "");
  EXPECT_EQ(text_mismatch(pixels(), 6, 1, "  ", 15), "");
}

TEST_F(LineEditor, RubbingOutFollowsTextThatScrolledUp) {
  m.set_text_position(24, 79, HERE);
  type("123");  // the third character wraps below row 24 and scrolls
  host.type(BACKSPACE);
  host.type(BACKSPACE);
  type("7");
  host.type(ENTER);
  EXPECT_EQ(m.read_number(""), 17);
  EXPECT_EQ(text_mismatch(pixels(), 22, 79, "17", 15), "");
  EXPECT_EQ(m.text_cursor(), (Cell{24, 1}));
}

TEST_F(LineEditor, KeysWithoutACharacterAreTypedAsCodeZero) {
  type("4");
  host.type(*machine::key_named("F1"));
  type("5");
  host.type(ENTER);
  m.set_text_position(1, 1, HERE);
  EXPECT_EQ(m.read_number(""), 4);
}

TEST_F(LineEditor, TakesAt255CharactersAndStillRubsOut) {
  type(std::string(255, '1'));
  type("999");
  host.type(BACKSPACE);
  type("2");
  host.type(ENTER);
  m.set_text_position(1, 1, HERE);
  m.read_number("");
  // 254 ones and a two, over four rows: the ignored nines never showed.
  EXPECT_EQ(text_mismatch(pixels(), 4, 15, "2 ", 15), "");
  EXPECT_EQ(text_mismatch(pixels(), 4, 14, "1", 15), "");
}

TEST(KeyBuffer, KeepsKeysInOrderAndDropsAFlood) {
  machine::KeyBuffer buffer;
  for (std::size_t i = 0; i < machine::KeyBuffer::CAPACITY + 100; ++i) {
    buffer.push(character_key(static_cast<std::uint8_t>('0' + i % 10)));
  }
  EXPECT_TRUE(buffer.full());
  std::size_t taken = 0;
  for (KeyText key = buffer.take(); !key.empty(); key = buffer.take()) {
    ASSERT_EQ(key, character_key(static_cast<std::uint8_t>('0' + taken % 10)));
    ++taken;
  }
  EXPECT_EQ(taken, machine::KeyBuffer::CAPACITY);
  EXPECT_EQ(buffer.take(), "") << "an empty buffer gives the empty text at once";
}

}  // namespace
