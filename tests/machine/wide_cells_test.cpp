// Double-byte code pages: a wide character takes two bytes and two cells, its glyph's halves
// side by side; and the full-width digits an input method types are digits.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/font.h"
#include "machine/machine.h"
#include "machine/utf8.h"
#include "support/cells.h"
#include "support/recording_host.h"

namespace {

using machine::Cell;
using machine::CodePage;
using machine::Machine;
using testing_support::HERE;
using testing_support::RecordingHost;
using testing_support::text_mismatch;

// A double-byte page of the build: the wide pseudo-language's, of full-width capitals.
const CodePage& double_byte_page() {
  for (const CodePage& page : machine::CODE_PAGES) {
    if (page.name == "made for pseudo-wide") return page;
  }
  throw std::logic_error("the build has no code page for the wide pseudo-language");
}

constexpr int WHITE = 15;

TEST(WideCells, ATextsBytesAreItsCells) {
  const CodePage& page = double_byte_page();
  const std::string bytes = page.bytes_of("Ａx Ｂ");
  ASSERT_EQ(bytes.size(), 6U);
  EXPECT_TRUE(page.leads(static_cast<std::uint8_t>(bytes[0])));
  EXPECT_EQ(bytes.substr(2, 2), "x ");
  EXPECT_TRUE(page.leads(static_cast<std::uint8_t>(bytes[4])));
  EXPECT_EQ(page.utf8_of(bytes), "Ａx Ｂ");
  // A character it has no glyph for, wide or narrow, is one '?'.
  EXPECT_EQ(page.bytes_of("中"), "?");
  // A lead byte is never a typed character, nor its stand-in.
  for (unsigned code = page.first_lead; code < 256; ++code) {
    EXPECT_EQ(page.byte_of(page.unicode[code]), std::nullopt) << code;
  }
}

class WideText : public ::testing::Test {
 protected:
  void SetUp() override { m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE); }
  const std::vector<std::uint8_t>& pixels() const { return m.screen().pixels(); }

  RecordingHost host;
  Machine m{host, double_byte_page()};
};

TEST_F(WideText, AWideCharacterIsDrawnOverTwoCells) {
  const std::string bytes = double_byte_page().bytes_of("ＡＢx");
  m.set_text_position(3, 10, HERE);
  m.print_text(bytes);
  EXPECT_EQ(m.text_cursor(), (Cell{3, 15}));
  EXPECT_EQ(text_mismatch(pixels(), 3, 10, bytes, WHITE, double_byte_page()), "");
  // The halves differ, and neither is the blank: each cell has its own half.
  const auto glyphs = testing_support::cell_glyphs(double_byte_page(), bytes);
  EXPECT_NE(*glyphs[0], *glyphs[1]);
  EXPECT_NE(*glyphs[0], machine::CODE_PAGE_437.glyph(' '));
  // The cells keep the lead and the trail byte, which read back as the character.
  const auto& row = m.text_characters()[2];
  EXPECT_EQ(double_byte_page().utf8_of({reinterpret_cast<const char*>(&row[9]), 5}), "ＡＢx");
}

// The digits U+FF10-U+FF19, as an input method types them, are the keys 0-9 in every code page,
// and the line editor reads them as the number.
TEST(FullWidthDigits, AreTheDigitsInEveryCodePage) {
  for (const CodePage& page : machine::CODE_PAGES) {
    for (char32_t digit = 0; digit < 10; ++digit) {
      EXPECT_EQ(page.byte_of(U'\uFF10' + digit), static_cast<std::uint8_t>('0' + digit))
          << page.name;
    }
    EXPECT_EQ(page.byte_of(U'\uFF0F'), std::nullopt) << page.name;  // the one before them
    EXPECT_EQ(page.byte_of(U'\uFF1A'), std::nullopt) << page.name;  // and after
  }
}

TEST(FullWidthDigits, TypedIntoTheLineEditorMakeTheNumber) {
  for (const CodePage* page : {&machine::CODE_PAGE_437, &double_byte_page()}) {
    RecordingHost host;
    Machine m{host, *page};
    m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE);
    // As a host passes typed text on: each character as its byte of the code page.
    std::string_view typed = "２２.５";
    while (!typed.empty()) {
      const auto code = page->byte_of(*machine::take_utf8(typed));
      ASSERT_TRUE(code);
      host.type(machine::character_key(*code));
    }
    host.type(machine::enter_key());
    m.set_text_position(10, 19, HERE);
    EXPECT_EQ(m.read_number("i  "), 22.5) << page->name;
    EXPECT_EQ(text_mismatch(m.screen().pixels(), 10, 19, "i  22.5", WHITE, *page), "")
        << page->name;
  }
}

}  // namespace
