// The headless program's screenshot in a language of wide characters: each stands over two
// cells, the halves of its glyph side by side, and reads back from the picture as itself; and
// full-width digits in a key script are the digits.
#include <gtest/gtest.h>

#include <string>

#include "lesson/catalogue.h"
#include "lesson/language.h"
#include "pictures/program_run.h"
#include "support/cells.h"
#include "support/screen_text.h"

namespace {

using testing_support::RIGHT_HALF;
using testing_support::screen_text;
using testing_support::text_mismatch;

constexpr int WHITE = 15;

TEST(WideCellsPicture, TheSelectionMenusWideCharactersStandOverTwoCellsEach) {
  const lesson::Language& wide = *lesson::language_named("pseudo-wide");
  const pictures::RunResult run =
      pictures::run_headless("", {"--language", std::string(wide.name)});
  ASSERT_TRUE(run.frame) << run.standard_error;
  const auto rows = screen_text(run.frame->colours, wide.code_page);
  for (const lesson::Medium& m : lesson::media_catalogue) {
    const std::string_view line = wide.menu_lines[static_cast<std::size_t>(m.number - 1)];
    const std::string bytes = wide.shown(line);
    EXPECT_EQ(text_mismatch(run.frame->colours, m.menu_row, 40, bytes, WHITE, wide.code_page), "")
        << line;
    // "1-ＡＡＢＣ …": the first wide character's halves in columns 42 and 43 (43 and 44 after
    // "10-"), read back as it.
    const std::size_t first = m.number < 10 ? 41 : 42;
    const std::u32string& row = rows[static_cast<std::size_t>(m.menu_row - 1)];
    EXPECT_EQ(row[first], U'\uFF21' + static_cast<char32_t>(m.number - 1)) << line;
    EXPECT_EQ(row[first + 1], RIGHT_HALF) << line;
  }
}

// An input method types full-width digits: a key script of them runs as one of the digits.
TEST(WideCellsPicture, FullWidthDigitsInAKeyScriptAreTheDigits) {
  for (const char* language : {"latin", "pseudo-wide"}) {
    const pictures::RunResult digits =
        pictures::run_headless("10\n2\n30\n", {"--language", language});
    const pictures::RunResult full_width =
        pictures::run_headless("１０\n２\n３０\n", {"--language", language});
    ASSERT_TRUE(digits.frame && full_width.frame) << full_width.standard_error;
    EXPECT_EQ(full_width.exit_status, digits.exit_status) << language;
    EXPECT_EQ(full_width.frame->colours, digits.frame->colours) << language;
  }
}

}  // namespace
