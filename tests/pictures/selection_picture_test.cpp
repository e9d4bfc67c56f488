#include <gtest/gtest.h>

#include "lesson/catalogue.h"
#include "lesson/language.h"
#include "pictures/program_run.h"
#include "support/cells.h"

namespace {

using pictures::run_headless;
using pictures::RunResult;
using testing_support::text_mismatch;

const std::string FIRST_PROMPT = "Vvedide nomer pervogo veschestva  ";
const std::string SECOND_PROMPT = "Vvedite nomer vtorogo veschestva  ";
const std::string ANGLE_PROMPT = "vvedite   ugol  ";

// The cursor cell of a waiting prompt is shown inverted: a blank cell is all white.
bool cursor_mark_at(const RunResult& run, int row, int column) {
  for (int y = (row - 1) * 16; y < row * 16; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) {
      if (run.pixel(x, y) != 15) return false;
    }
  }
  return true;
}

TEST(Selection, FramedMenuAndFirstPrompt) {
  const RunResult run = run_headless("");
  ASSERT_TRUE(run.frame);
  for (auto [x, y] : {std::pair{0, 0}, {19, 19}, {639, 479}, {621, 100}, {100, 456}, {19, 300}}) {
    EXPECT_EQ(run.pixel(x, y), 6) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{20, 20}, {620, 455}, {620, 20}, {20, 455}}) {
    EXPECT_EQ(run.pixel(x, y), 0) << x << "," << y;
  }
  for (const lesson::Medium& m : lesson::media_catalogue) {
    const auto line = lesson::LATIN.menu_lines[static_cast<std::size_t>(m.number - 1)];
    EXPECT_EQ(text_mismatch(run.frame->colours, m.menu_row, 40, std::string(line), 15), "");
  }
  EXPECT_EQ(text_mismatch(run.frame->colours, 16, 5, FIRST_PROMPT, 15), "");
  EXPECT_TRUE(cursor_mark_at(run, 16, 39));
  EXPECT_EQ(run.frame->palette[0], (machine::Rgb{0, 0, 0}));
  EXPECT_EQ(run.frame->palette[6], (machine::Rgb{0xAA, 0x55, 0}));
}

TEST(Selection, UnacceptableAnswersAreAskedAgainOneRowLower) {
  const std::vector<std::string> answers = {"11", "0", "-3", "2.5", "", "1e39", "&H0B"};
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\n";
  const RunResult run = run_headless(keys);
  ASSERT_TRUE(run.frame);
  EXPECT_EQ(text_mismatch(run.frame->colours, 16, 39, answers[0], 15), "");
  for (std::size_t i = 1; i < answers.size(); ++i) {
    const int row = 16 + static_cast<int>(i);
    EXPECT_EQ(text_mismatch(run.frame->colours, row, 1, FIRST_PROMPT + answers[i], 15), "")
        << answers[i];
  }
  EXPECT_EQ(text_mismatch(run.frame->colours, 23, 1, FIRST_PROMPT, 15), "");
  EXPECT_TRUE(cursor_mark_at(run, 23, 35));
}

TEST(Selection, WholeNumbersInAnyNotationAreAccepted) {
  struct Case {
    std::string answer, first_name;
  };
  for (const auto& [answer, first_name] : std::vector<Case>{{"10.0", "Vosdux"},
                                                            {"7abc", "Rubin"},
                                                            {"1E1", "Vosdux"},
                                                            {"  3", "Serouglerod"},
                                                            {"10.0000001", "Vosdux"},
                                                            {"0.99999999", "Voda"}}) {
    const RunResult run = run_headless(answer + "\n8\n");
    ASSERT_TRUE(run.frame);
    EXPECT_EQ(text_mismatch(run.frame->colours, 10, 19, ANGLE_PROMPT, 15), "") << answer;
    EXPECT_EQ(text_mismatch(run.frame->colours, 14, 45, first_name, 15), "") << answer;
    EXPECT_EQ(text_mismatch(run.frame->colours, 17, 45, "Almas", 15), "") << answer;
  }
}

TEST(Selection, ALessDenseSecondMediumStartsTheScreenOver) {
  const RunResult fresh = run_headless("");
  for (const std::string keys : {"9\n1\n", "1\n10\n", "8\n9\n", "9\n1\n9\n1\n"}) {
    const RunResult run = run_headless(keys);
    ASSERT_TRUE(run.frame);
    EXPECT_EQ(run.frame->colours, fresh.frame->colours) << keys;
  }
}

TEST(Selection, DensityRuleAcceptsThesePairs) {
  struct Case {
    std::string keys, first_name, second_name;
  };
  for (const auto& [keys, first_name, second_name] :
       std::vector<Case>{{"1\n1\n", "Voda", "Voda"},
                         {"10\n1\n", "Vosdux", "Voda"},
                         {"1\n4\n", "Voda", "Led"},
                         {"4\n1\n", "Led", "Voda"},
                         {"10\n10\n", "Vosdux", "Vosdux"},
                         {"5\n6\n", "Kamennaja sol", "Kvarc"},
                         {"6\n5\n", "Kvarc", "Kamennaja sol"}}) {
    const RunResult run = run_headless(keys);
    ASSERT_TRUE(run.frame);
    EXPECT_EQ(text_mismatch(run.frame->colours, 14, 45, first_name, 15), "") << keys;
    EXPECT_EQ(text_mismatch(run.frame->colours, 17, 45, second_name, 15), "") << keys;
  }
}

TEST(Selection, RetriesReachRow24AndThenScrollEverything) {
  std::string eight_wrong;
  for (int i = 0; i < 8; ++i) eight_wrong += "0\n";
  const RunResult ninth = run_headless(eight_wrong);
  ASSERT_TRUE(ninth.frame);
  EXPECT_EQ(text_mismatch(ninth.frame->colours, 24, 1, FIRST_PROMPT, 15), "");
  EXPECT_TRUE(cursor_mark_at(ninth, 24, 35));

  const RunResult scrolled = run_headless(eight_wrong + "0\n");
  ASSERT_TRUE(scrolled.frame);
  EXPECT_EQ(text_mismatch(scrolled.frame->colours, 2, 40, "1-Voda", 15), "");
  EXPECT_EQ(text_mismatch(scrolled.frame->colours, 23, 1, FIRST_PROMPT + "0", 15), "");
  EXPECT_EQ(text_mismatch(scrolled.frame->colours, 24, 1, FIRST_PROMPT, 15), "");
  EXPECT_EQ(scrolled.pixel(100, 3), 6) << "the frame moved up with the text";
  EXPECT_EQ(scrolled.pixel(100, 4), 0);
  EXPECT_EQ(scrolled.pixel(630, 375), 0) << "row 24 was cleared across the frame";
  EXPECT_EQ(scrolled.pixel(5, 400), 6) << "below row 24 nothing moves";

  const RunResult further = run_headless(eight_wrong + "0\n0\n");
  EXPECT_EQ(text_mismatch(further.frame->colours, 24, 1, FIRST_PROMPT, 15), "");
  EXPECT_EQ(text_mismatch(further.frame->colours, 1, 40, "1-Voda", 15), "");

  std::string six_wrong;
  for (int i = 0; i < 6; ++i) six_wrong += "0\n";
  const RunResult second = run_headless("1\n" + six_wrong);
  EXPECT_EQ(text_mismatch(second.frame->colours, 24, 1, SECOND_PROMPT, 15), "");
}

}  // namespace
