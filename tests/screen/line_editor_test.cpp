#include <gtest/gtest.h>

#include "screen/machine.h"
#include "support/cells.h"
#include "support/fake_host.h"

namespace {

using screen::Cell;
using screen::character_key;
using screen::KeyText;
using screen::Machine;
using screen::scan_code_key;
using testing_support::FakeHost;
using testing_support::keys_for;
using testing_support::text_mismatch;

const KeyText kEnter = character_key(screen::key_code::kEnter);
const KeyText kBackspace = character_key(screen::key_code::kBackspace);
const KeyText kEscape = character_key(screen::key_code::kEscape);
const KeyText kLeft = scan_code_key(screen::scan_code::kLeft);

class LineEditor : public ::testing::Test {
 protected:
  void SetUp() override { m.set_graphics_mode(Machine::kGraphicsMode); }

  void type(std::string_view text) {
    for (const KeyText& key : keys_for(text)) host.type(key);
  }
  const std::vector<std::uint8_t>& pixels() const { return m.screen().pixels(); }

  FakeHost host;
  Machine m{host};
};

TEST_F(LineEditor, EchoesAfterThePromptAndEndsTheLine) {
  type("12");
  host.type(kEnter);
  m.set_text_position(16, 5);
  EXPECT_EQ(m.read_number("Prompt  "), 12);
  EXPECT_EQ(text_mismatch(pixels(), 16, 5, "Prompt  12", 15), "");
  EXPECT_EQ(m.text_cursor(), (Cell{17, 1}));
}

TEST_F(LineEditor, ShowsTheCursorCellWhileItWaits) {
  m.set_text_position(16, 5);
  type("7");
  EXPECT_THROW(m.read_number("ab"), screen::InputClosed);
  ASSERT_TRUE(host.last_cursor_mark);
  EXPECT_EQ(*host.last_cursor_mark, (Cell{16, 8}));
  // Colour c shows as 15 - c over the whole cell: a blank cell shows white.
  EXPECT_EQ(host.last_frame->colours[static_cast<std::size_t>(15 * 16) * 640 + 7 * 8], 15);
  EXPECT_EQ(m.screen().pixel(7 * 8, 15 * 16), 0) << "the screen itself is not changed";
}

TEST_F(LineEditor, BackspaceLeftAndEscRubOut) {
  type("123");
  host.type(kBackspace);
  host.type(kLeft);
  type("9");
  host.type(kEnter);
  m.set_text_position(3, 1);
  EXPECT_EQ(m.read_number(""), 19);
  EXPECT_EQ(text_mismatch(pixels(), 3, 1, "19 ", 15), "");

  type("456");
  host.type(kEscape);
  host.type(kBackspace);  // nothing left to rub out
  type("8");
  host.type(kEnter);
  EXPECT_EQ(m.read_number(""), 8);
  EXPECT_EQ(text_mismatch(pixels(), 4, 1, "8  ", 15), "");
}

TEST_F(LineEditor, RubbingOutStepsBackOverAWrap) {
  m.set_text_position(5, 78);
  type("1234");
  host.type(kBackspace);
  host.type(kBackspace);
  host.type(kBackspace);
  type("5");
  host.type(kEnter);
  EXPECT_EQ(m.read_number(""), 15);
  EXPECT_EQ(text_mismatch(pixels(), 5, 78, "15 ", 15), "");
  EXPECT_EQ(text_mismatch(pixels(), 6, 1, "  ", 15), "");
}

TEST_F(LineEditor, RubbingOutFollowsTextThatScrolledUp) {
  m.set_text_position(24, 79);
  type("123");  // the third character wraps below row 24 and scrolls
  host.type(kBackspace);
  host.type(kBackspace);
  type("7");
  host.type(kEnter);
  EXPECT_EQ(m.read_number(""), 17);
  EXPECT_EQ(text_mismatch(pixels(), 22, 79, "17", 15), "");
  EXPECT_EQ(m.text_cursor(), (Cell{24, 1}));
}

TEST_F(LineEditor, KeysWithoutACharacterAreTypedAsCodeZero) {
  type("4");
  host.type(scan_code_key(screen::scan_code::kF1));
  type("5");
  host.type(kEnter);
  m.set_text_position(1, 1);
  EXPECT_EQ(m.read_number(""), 4);
}

TEST_F(LineEditor, TakesAt255CharactersAndStillRubsOut) {
  type(std::string(255, '1'));
  type("999");
  host.type(kBackspace);
  type("2");
  host.type(kEnter);
  m.set_text_position(1, 1);
  m.read_number("");
  // 254 ones and a two, over four rows: the ignored nines never showed.
  EXPECT_EQ(text_mismatch(pixels(), 4, 15, "2 ", 15), "");
  EXPECT_EQ(text_mismatch(pixels(), 4, 14, "1", 15), "");
}

TEST(KeyBuffer, KeepsKeysInOrderAndDropsAFlood) {
  screen::KeyBuffer buffer;
  for (std::size_t i = 0; i < screen::KeyBuffer::kCapacity + 100; ++i) {
    buffer.push(character_key(static_cast<std::uint8_t>('0' + i % 10)));
  }
  EXPECT_TRUE(buffer.full());
  std::size_t taken = 0;
  for (KeyText key = buffer.take(); !key.empty(); key = buffer.take()) {
    ASSERT_EQ(key, character_key(static_cast<std::uint8_t>('0' + taken % 10)));
    ++taken;
  }
  EXPECT_EQ(taken, screen::KeyBuffer::kCapacity);
  EXPECT_EQ(buffer.take(), "") << "an empty buffer gives the empty text at once";
}

}  // namespace
