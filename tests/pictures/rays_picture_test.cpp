#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "machine/raster.h"
#include "pictures/program_run.h"
#include "support/cells.h"

namespace {

using pictures::run_headless;
using pictures::RunResult;
using testing_support::command_menu_mismatch;
using testing_support::text_mismatch;

struct Line {
  int x1, y1, x2, y2;
  friend bool operator==(const Line&, const Line&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
  }
};

struct RayCase {
  std::string keys, what;
  Line incident, refracted, emergent, continuation;
};

void PrintTo(const RayCase& c, std::ostream* out) {
  *out << c.what;
}

constexpr std::uint8_t NOT_A_RAY = 9;

bool under_command_menu(int x, int y) {
  const std::array<int, 3> lengths = {9, 14, 13};
  const int row = y / 16;
  return row < 3 && x < lengths[static_cast<std::size_t>(row)] * 8;
}

// Every pixel the four rays set, as the last of them leaves it, must be in the picture.
std::string ray_mismatch(const RunResult& run, const RayCase& c) {
  machine::Screen expected;
  expected.fill_box({0, 0, 639, 479}, NOT_A_RAY);
  machine::raster::segment(expected, c.incident.x1, c.incident.y1, c.incident.x2, c.incident.y2, 4);
  machine::raster::segment(expected, c.refracted.x1, c.refracted.y1, c.refracted.x2, c.refracted.y2,
                           4);
  machine::raster::segment(expected, c.emergent.x1, c.emergent.y1, c.emergent.x2, c.emergent.y2, 4);
  machine::raster::segment(expected, c.continuation.x1, c.continuation.y1, c.continuation.x2,
                           c.continuation.y2, 15);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int want = expected.pixel(x, y);
      if (want == NOT_A_RAY || under_command_menu(x, y)) continue;
      if (run.pixel(x, y) != want) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
               std::to_string(run.pixel(x, y)) + ", expected " + std::to_string(want);
      }
    }
  }
  return "";
}

class Rays : public ::testing::TestWithParam<RayCase> {};

TEST_P(Rays, EndPointsAsComputedBySnellsLaw) {
  const RunResult run = run_headless(GetParam().keys);
  ASSERT_TRUE(run.frame);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(command_menu_mismatch(run.frame->colours), "");
  EXPECT_EQ(ray_mismatch(run, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Table, Rays,
                         ::testing::Values(RayCase{"10\n2\n0\n",
                                                   "any media at 0",
                                                   {300, 240, 300, -60},
                                                   {300, 240, 300, 350},
                                                   {300, 350, 299, 650},
                                                   {300, 350, 300, 540}},
                                           RayCase{"10\n2\n\n",
                                                   "an empty answer is 0",
                                                   {300, 240, 300, -60},
                                                   {300, 240, 300, 350},
                                                   {300, 350, 299, 650},
                                                   {300, 350, 300, 540}},
                                           RayCase{"10\n2\n30\n",
                                                   "air to cedar oil at 30",
                                                   {300, 240, 150, -20},
                                                   {300, 240, 338, 350},
                                                   {338, 350, 488, 610},
                                                   {338, 350, 398, 523}},
                                           RayCase{"10\n2\n90\n",
                                                   "air to cedar oil at 90",
                                                   {300, 240, 0, 240},
                                                   {300, 240, 396, 350},
                                                   {396, 350, 696, 351},
                                                   {396, 350, 497, 466}},
                                           RayCase{"10\n8\n90\n",
                                                   "air to diamond at 90",
                                                   {300, 240, 0, 240},
                                                   {300, 240, 350, 350},
                                                   {350, 350, 650, 351},
                                                   {350, 350, 424, 513}},
                                           RayCase{"5\n6\n45\n",
                                                   "equal indices at 45",
                                                   {300, 240, 88, 28},
                                                   {300, 240, 410, 350},
                                                   {410, 350, 621, 563},
                                                   {410, 350, 512, 452}},
                                           RayCase{"6\n5\n80\n",
                                                   "equal indices at 80",
                                                   {300, 240, 5, 187},
                                                   {300, 240, 921, 350},
                                                   {921, 350, 1217, 403},
                                                   {921, 350, 595, 293}},
                                           RayCase{"1\n4\n90\n",
                                                   "water to ice at 90",
                                                   {300, 240, 0, 240},
                                                   {300, 240, 1185, 350},
                                                   {1185, 350, 1485, 351},
                                                   {1185, 350, 598, 277}}));

// The report of the same run gives the rays' ends as the lesson stored them: each rounds to
// the pixel the ray is drawn to.
TEST_P(Rays, TheReportHoldsTheEndsAsDrawn) {
  const auto report = pictures::run_with_report(GetParam().keys);
  ASSERT_EQ(report.exit_status, 0);
  ASSERT_EQ(report.json["media"].size(), 1u);
  const auto& angles = report.json["media"][0]["angles"];
  ASSERT_EQ(angles.size(), 1u);
  const auto& rays = angles[0]["rays"];
  const std::pair<const char*, Line> expected[] = {{"incident", GetParam().incident},
                                                   {"refracted", GetParam().refracted},
                                                   {"emergent", GetParam().emergent},
                                                   {"continued", GetParam().continuation}};
  for (const auto& [name, line] : expected) {
    auto pixel = [&](const char* end, int axis) {
      return static_cast<int>(std::nearbyint(rays[name][end][axis].get<double>()));
    };
    EXPECT_EQ((Line{pixel("from", 0), pixel("from", 1), pixel("to", 0), pixel("to", 1)}), line)
        << name;
  }
}

TEST(AngleAnswers, OutsideZeroToNinetyIsAskedAgainOneRowLower) {
  const RunResult run = run_headless("10\n2\n90.5\n-0.5\n1e39\n");
  ASSERT_TRUE(run.frame);
  EXPECT_EQ(text_mismatch(run.frame->colours, 10, 19, "vvedite   ugol  90.5", 15), "");
  EXPECT_EQ(text_mismatch(run.frame->colours, 11, 1, "vvedite   ugol  -0.5", 15), "");
  EXPECT_EQ(text_mismatch(run.frame->colours, 12, 1, "vvedite   ugol  1e39", 15), "");
  EXPECT_EQ(text_mismatch(run.frame->colours, 13, 1, "vvedite   ugol  ", 15), "");
  EXPECT_EQ(run.exit_status, 0);

  const RunResult fraction = run_headless("10\n2\n45.5\n");
  EXPECT_EQ(command_menu_mismatch(fraction.frame->colours), "");
}

TEST(GrazingRays, EqualIndicesNearNinetyDrawAllFourRays) {
  for (const std::string angle : {"89.849", "89.85", "89.852", "90"}) {
    const RunResult run = run_headless("5\n6\n" + angle + "\n");
    ASSERT_TRUE(run.frame) << angle;
    EXPECT_EQ(run.exit_status, 0) << angle;
    EXPECT_EQ(run.standard_error, "") << angle;
    EXPECT_EQ(command_menu_mismatch(run.frame->colours), "") << angle;
    // The incident ray reaches the left edge; the refracted ray grazes the interface out to
    // the right edge, with its continuation over it.
    auto edge_colours = [&](int x) {
      std::set<int> colours;
      for (int y = 238; y <= 242; ++y) colours.insert(run.pixel(x, y));
      return colours;
    };
    EXPECT_TRUE(edge_colours(0).contains(4)) << angle;
    EXPECT_TRUE(edge_colours(639).contains(15)) << angle;
  }
}

TEST(Redraw, DGivesTheSamePictureAgain) {
  const RunResult first = run_headless("10\n2\n30\n");
  const RunResult again = run_headless("10\n2\n30\nd30\n");
  ASSERT_TRUE(first.frame && again.frame);
  EXPECT_EQ(again.frame->colours, first.frame->colours);
}

}  // namespace
