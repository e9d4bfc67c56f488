#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "pictures/program_run.h"
#include "support/cells.h"
#include "support/ring_pixels.h"

namespace {

using pictures::run_headless;
using pictures::RunResult;
using testing_support::text_mismatch;

using Centre = std::pair<int, int>;

const std::array<Centre, 19> UPPER_RINGS = {{{100, 240},
                                             {103, 205},
                                             {112, 172},
                                             {127, 140},
                                             {147, 111},
                                             {171, 87},
                                             {200, 67},
                                             {231, 52},
                                             {265, 43},
                                             {300, 40},
                                             {335, 43},
                                             {368, 52},
                                             {400, 67},
                                             {428, 87},
                                             {453, 111},
                                             {473, 140},
                                             {488, 171},
                                             {497, 205},
                                             {500, 240}}};
const std::array<Centre, 19> LOWER_RINGS = {{{500, 240},
                                             {497, 275},
                                             {488, 308},
                                             {473, 340},
                                             {453, 369},
                                             {429, 393},
                                             {400, 413},
                                             {369, 428},
                                             {335, 437},
                                             {300, 440},
                                             {265, 437},
                                             {232, 428},
                                             {200, 413},
                                             {172, 393},
                                             {147, 369},
                                             {127, 340},
                                             {112, 309},
                                             {103, 275},
                                             {100, 240}}};

struct Label {
  int row, column;
  std::string text;
};
const std::vector<Label> LABELS = {
    {15, 8, " 180 "}, {13, 8, " 170 "}, {11, 9, " 160 "}, {9, 11, " 150 "}, {7, 14, " 140 "},
    {5, 18, " 130 "}, {4, 21, " 120 "}, {3, 26, " 110 "}, {2, 31, " 100 "}, {2, 36, " 90 "},
    {2, 41, " 80 "},  {3, 46, " 70 "},  {4, 51, " 60 "},  {5, 55, " 50 "},  {7, 58, " 40 "},
    {9, 61, " 30 "},  {11, 63, " 20 "}, {13, 64, " 10 "}, {15, 64, " 0 "}};

// The scene for air and cedar oil, waiting for the angle.
class Scene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run = new RunResult(run_headless("10\n2\n")); }
  static void TearDownTestSuite() { delete run; }

  static bool under_later_drawing(int x, int y) {
    if (x == 300) return true;  // the normal
    for (const Label& label : LABELS) {
      const int left = (label.column - 1) * 8;
      const int right = left + static_cast<int>(label.text.size()) * 8 - 1;
      const int top = (label.row - 1) * 16;
      if (x >= left && x <= right && y >= top && y < top + 16) return true;
    }
    return false;
  }

  static RunResult* run;
};
RunResult* Scene::run = nullptr;

TEST_F(Scene, RingsAreWhiteTwelvePixelCirclesAtTheListedCentres) {
  ASSERT_TRUE(run->frame);
  for (const auto& rings : {UPPER_RINGS, LOWER_RINGS}) {
    for (auto [cx, cy] : rings) {
      for (auto [dx, dy] : testing_support::RADIUS_TWO_OFFSETS) {
        if (under_later_drawing(cx + dx, cy + dy)) continue;
        EXPECT_EQ(run->pixel(cx + dx, cy + dy), 15) << "ring at " << cx << "," << cy;
      }
    }
  }
}

TEST_F(Scene, DotsAlternateRedAndGreenStartingAndEndingRed) {
  ASSERT_TRUE(run->frame);
  auto dot_colour = [&](int x, int y) {
    return std::array<int, 2>{run->pixel(x - 1, y), run->pixel(x + 1, y)};
  };
  // Upper dots 1 and 181, lower dots 1 and 181 lie on the ends of the horizontal diameter.
  EXPECT_EQ(dot_colour(100, 240), (std::array<int, 2>{4, 4}));
  EXPECT_EQ(dot_colour(500, 240), (std::array<int, 2>{4, 4}));
  EXPECT_EQ(run->pixel(100, 239), 4);
  EXPECT_EQ(run->pixel(500, 241), 4);
  EXPECT_EQ(dot_colour(300, 40), (std::array<int, 2>{4, 4})) << "upper dot 91";
  EXPECT_EQ(dot_colour(300, 440), (std::array<int, 2>{4, 4})) << "lower dot 91";
  // Upper dot 2 (one degree, centre (100.03, 236.51)) is green.
  EXPECT_EQ(run->pixel(99, 237), 2);
  EXPECT_EQ(run->pixel(101, 237), 2);
  EXPECT_EQ(run->pixel(100, 236), 2);
}

TEST_F(Scene, BlockIsGreyWithTheScaleCircleHiddenAndTheLowerMarksShowing) {
  ASSERT_TRUE(run->frame);
  EXPECT_EQ(run->pixel(400, 320), 7);
  EXPECT_EQ(run->pixel(300, 239), 1);
  EXPECT_EQ(run->pixel(150, 240), 2);
  EXPECT_EQ(run->pixel(550, 350), 2);
  EXPECT_EQ(run->pixel(50, 351), 0);
  int marks_on_grey = 0;
  for (int y = 241; y < 350; ++y) {
    const int left = 150 - (y - 240) * 100 / 110 + 2;
    const int right = 450 + (y - 240) * 100 / 110 - 2;
    for (int x = left; x <= right; ++x) {
      if (x == 300) continue;
      ASSERT_NE(run->pixel(x, y), 1)
          << "scale circle visible inside the block at " << x << "," << y;
      const int colour = run->pixel(x, y);
      if (colour == 2 || colour == 4 || colour == 15) ++marks_on_grey;
    }
  }
  EXPECT_GT(marks_on_grey, 60) << "lower dots and rings drawn after the fill";
  int blue_above = 0;
  for (int y = 40; y < 240; ++y) {
    for (int x = 100; x < 300; ++x) blue_above += run->pixel(x, y) == 1;
  }
  EXPECT_GT(blue_above, 100) << "outside the block the circle stays";
}

TEST_F(Scene, LabelsAndNames) {
  ASSERT_TRUE(run->frame);
  for (const Label& label : LABELS) {
    std::string covered =
        text_mismatch(run->frame->colours, label.row, label.column, label.text, 15);
    if (label.text == " 90 ") {
      // The normal runs through the second digit; check the cells beside it.
      covered = text_mismatch(run->frame->colours, label.row, label.column, " 9", 15);
    }
    EXPECT_EQ(covered, "") << label.text;
  }
  EXPECT_EQ(text_mismatch(run->frame->colours, 14, 45, "Vosdux", 15), "");
  EXPECT_EQ(text_mismatch(run->frame->colours, 17, 45, "Kedrovoe maslo", 15), "");
  EXPECT_EQ(text_mismatch(run->frame->colours, 10, 19, "vvedite   ugol  ", 15), "");
}

TEST_F(Scene, NormalRunsTheWholeHeightAndTheCentreMarkIsDarkGrey) {
  ASSERT_TRUE(run->frame);
  for (int y = 0; y < 480; ++y) {
    const int expected = (y == 238 || y == 242) ? 8 : 1;
    EXPECT_EQ(run->pixel(300, y), expected) << "y " << y;
  }
  for (auto [x, y] : {std::pair{298, 240}, {302, 240}, {298, 239}, {302, 241}, {301, 238}}) {
    EXPECT_EQ(run->pixel(x, y), 8) << x << "," << y;
  }
  EXPECT_EQ(run->pixel(299, 240), 2) << "the interface beside the mark";
}

TEST_F(Scene, EveryAdmissiblePairDrawsTheSameScene) {
  const RunResult equal = run_headless("5\n6\n");
  ASSERT_TRUE(equal.frame);
  std::size_t differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool in_names = y >= 13 * 16 && y < 17 * 16 && x >= 44 * 8;
      if (!in_names && equal.pixel(x, y) != run->pixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace
