// The critical-angle lesson, run headless as a person would: light leaving the block on both
// sides of the critical angle and at it, between equal media, at 0 and 90 degrees. Every
// result is checked against Snell's law computed here from the media's indices, and the
// picture is checked where each ray must be and must not be, and read back for its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lesson/language.h"
#include "pictures/program_run.h"
#include "support/screen_text.h"

namespace {

using testing_support::screen_text;
using testing_support::shown_as;
using testing_support::utf8;

// The lesson's degree: its pi is 3.14, for the angle typed and for the critical angle alike.
constexpr double LESSON_DEGREE = 3.14 / 180;
constexpr double CALCULATOR_DEGREE = 3.14159265358979323846 / 180;
// The picture: the centre of the flat face, and the scale where every ray ends.
constexpr double CENTRE_X = 300, CENTRE_Y = 192, RAY_LENGTH = 170;

constexpr int RED = 4, LIGHT_GREY = 7, DARK_GREY = 8;

enum class Light { Refracted, Grazing, TotallyReflected, StraightThrough };

struct Case {
  std::string what;
  int first, second;  // as typed
  double n1, n2;      // the block's index and that of the medium around it
  std::string angle;  // as typed
  double incidence;   // its value
  Light light;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

const std::vector<Case> CASES = {
    {"glass to air below the critical angle", 9, 10, 2.04, 1, "20", 20, Light::Refracted},
    {"glass to air at the critical angle", 9, 10, 2.04, 1, "29.37", 29.37, Light::Grazing},
    {"glass to air beyond the critical angle", 9, 10, 2.04, 1, "40", 40, Light::TotallyReflected},
    {"glass to air at normal incidence", 9, 10, 2.04, 1, "0", 0, Light::Refracted},
    {"glass to air at 90 degrees", 9, 10, 2.04, 1, "90", 90, Light::TotallyReflected},
    {"diamond to water (1.30) below", 8, 1, 2.42, 1.30, "30", 30, Light::Refracted},
    {"diamond to water (1.30) beyond", 8, 1, 2.42, 1.30, "33", 33, Light::TotallyReflected},
    {"water (1.33) to air at the critical angle", 1, 10, 1.33, 1, "48.78", 48.78, Light::Grazing},
    {"water (1.33) to air just below", 1, 10, 1.33, 1, "48.7", 48.7, Light::Refracted},
    {"water (1.33) to air just beyond", 1, 10, 1.33, 1, "48.8", 48.8, Light::TotallyReflected},
    {"water to water, 1.33 to 1.30", 1, 1, 1.33, 1.30, "70", 70, Light::Refracted},
    {"glass to glass", 9, 9, 2.04, 2.04, "30", 30, Light::StraightThrough},
    {"glass to glass at normal incidence", 9, 9, 2.04, 2.04, "0", 0, Light::StraightThrough},
    {"air to air at 90 degrees", 10, 10, 1, 1, "90", 90, Light::StraightThrough},
    {"quartz to rock salt, equal indices", 6, 5, 1.54, 1.54, "45", 45, Light::StraightThrough},
};

struct LessonRun {
  pictures::RunResult picture;
  nlohmann::json report;
};

LessonRun run_case(const Case& c, const std::string& language = "latin") {
  const std::string report_path = pictures::scratch_path("critical.json");
  const std::string keys =
      std::to_string(c.first) + "\n" + std::to_string(c.second) + "\n" + c.angle + "\n";
  LessonRun run{pictures::run_headless(keys, {"--lesson", "critical", "--language", language,
                                              "--report", report_path}),
                {}};
  run.report = nlohmann::json::parse(pictures::read_file(report_path), nullptr, false);
  std::remove(report_path.c_str());
  return run;
}

// The point at this distance from the centre along a direction given as the angle from the
// normal, right (+1) or left (-1) of it, up (-1) or down (+1).
struct Along {
  double angle_deg;
  int across, down;
  double exact_x(double distance) const {
    return CENTRE_X + across * distance * std::sin(angle_deg * LESSON_DEGREE);
  }
  double exact_y(double distance) const {
    return CENTRE_Y + down * distance * std::cos(angle_deg * LESSON_DEGREE);
  }
  int x(double distance) const { return static_cast<int>(std::lround(exact_x(distance))); }
  int y(double distance) const { return static_cast<int>(std::lround(exact_y(distance))); }
};

// Whether a pixel within one pixel of the point has the colour, so that a ray's rounding to
// the next pixel does not matter.
bool has_colour_near(const pictures::RunResult& run, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (run.pixel(x + dx, y + dy) == colour) return true;
    }
  }
  return false;
}

void expect_ray(const nlohmann::json& ray, double from_x, double from_y, double to_x, double to_y) {
  ASSERT_TRUE(ray.is_object()) << ray.dump();
  EXPECT_NEAR(ray["from"][0].get<double>(), from_x, 0.5);
  EXPECT_NEAR(ray["from"][1].get<double>(), from_y, 0.5);
  EXPECT_NEAR(ray["to"][0].get<double>(), to_x, 0.5);
  EXPECT_NEAR(ray["to"][1].get<double>(), to_y, 0.5);
}

class CriticalRays : public testing::TestWithParam<Case> {};

TEST_P(CriticalRays, FollowSnellsLawInTheReportAndThePicture) {
  const Case& c = GetParam();
  const LessonRun run = run_case(c);
  ASSERT_EQ(run.picture.exit_status, 0) << run.picture.standard_error;
  ASSERT_TRUE(run.picture.frame);
  ASSERT_TRUE(run.report.is_object());
  const nlohmann::json& media = run.report["media"][0];
  const nlohmann::json& angle = media["angles"][0];
  EXPECT_NEAR(media["first"]["index"].get<double>(), c.n1, 1e-6);
  EXPECT_NEAR(media["second"]["index"].get<double>(), c.n2, 1e-6);
  EXPECT_NEAR(angle["incidence_deg"].get<double>(), c.incidence, 1e-5);

  // The critical angle: sin c = n2 / n1, in the lesson's degrees within a hundredth of one.
  const auto text = screen_text(run.picture.frame->colours, lesson::LATIN.code_page);
  const std::string critical_row = utf8(text[23]);
  if (c.n2 < c.n1) {
    const double snell = std::asin(c.n2 / c.n1) / LESSON_DEGREE;
    const double calculator = std::asin(c.n2 / c.n1) / CALCULATOR_DEGREE;
    const double lesson = media["critical_deg"].get<double>();
    EXPECT_NEAR(lesson, snell, 0.01);
    EXPECT_NEAR(lesson, calculator, 0.05);
    std::cout << "figure: " << c.what << ": critical angle " << lesson << ", Snell's law in the "
              << "lesson's degrees " << snell << ", a calculator's " << calculator << " ("
              << lesson - calculator << " more)\n";
    char shown[32];
    std::snprintf(shown, sizeof shown, " %.2f", lesson);
    EXPECT_EQ(critical_row.rfind("Predelnyj ugol" + std::string(shown) + " ", 0), 0u)
        << critical_row;
  } else {
    EXPECT_TRUE(media["critical_deg"].is_null());
    EXPECT_EQ(critical_row.find_first_not_of(' '), critical_row.find("20"))
        << "no critical angle between equal media: " << critical_row;
  }

  const bool total = c.light == Light::TotallyReflected;
  EXPECT_EQ(angle["totally_reflected"].get<bool>(), total);
  EXPECT_EQ(utf8(text[24]).rfind("Polnoe vnutrennee otrazhenie", 0) == 0, total) << utf8(text[24]);

  // At 90 degrees the light runs along the face, in and out: every pixel of it is a ray's.
  if (c.incidence == 90) {
    for (int x = 131; x < 470; ++x) EXPECT_EQ(run.picture.pixel(x, 192), RED) << x;
  }

  const nlohmann::json& rays = angle["rays"];
  const Along incident{c.incidence, -1, +1};
  const Along reflected{c.incidence, +1, +1};
  expect_ray(rays["incident"], incident.exact_x(RAY_LENGTH), incident.exact_y(RAY_LENGTH), CENTRE_X,
             CENTRE_Y);
  EXPECT_TRUE(has_colour_near(run.picture, incident.x(100), incident.y(100), RED));

  if (c.light == Light::StraightThrough) {
    EXPECT_FALSE(rays.contains("reflected"));
    if (c.incidence > 0) {
      EXPECT_TRUE(has_colour_near(run.picture, reflected.x(100), reflected.y(100), LIGHT_GREY));
      EXPECT_FALSE(has_colour_near(run.picture, reflected.x(100), reflected.y(100), DARK_GREY));
    }
  } else {
    expect_ray(rays["reflected"], CENTRE_X, CENTRE_Y, reflected.exact_x(RAY_LENGTH),
               reflected.exact_y(RAY_LENGTH));
    if (c.incidence > 0) {
      EXPECT_TRUE(has_colour_near(run.picture, reflected.x(100), reflected.y(100),
                                  total ? RED : DARK_GREY));
    }
  }

  if (total) {
    EXPECT_FALSE(rays.contains("refracted"));
    EXPECT_TRUE(angle["refraction_deg"].is_null());
    EXPECT_TRUE(angle["sin_refraction"].is_null());
    // No light above the face: not a red pixel right of the normal there, inside the scale
    // (whose dots are red and green).
    for (int y = 24; y < 190; ++y) {
      for (int x = 302; x < 480; ++x) {
        if (std::hypot(x - CENTRE_X, y - CENTRE_Y) > RAY_LENGTH - 6) continue;
        ASSERT_NE(run.picture.pixel(x, y), RED) << x << "," << y;
      }
    }
    return;
  }
  // n1 sin i = n2 sin r, r computed here in the lesson's degrees; at the critical angle the
  // refracted ray runs along the face.
  const double sin_r = c.n1 / c.n2 * std::sin(c.incidence * LESSON_DEGREE);
  const double r = c.light == Light::Grazing ? 90 : std::asin(std::min(1.0, sin_r)) / LESSON_DEGREE;
  EXPECT_NEAR(angle["refraction_deg"].get<double>(), r, 0.01);
  if (c.light == Light::Grazing) {
    EXPECT_GE(sin_r, 0.9999);
  }
  if (c.light == Light::StraightThrough) {
    EXPECT_NEAR(r, c.incidence, 0.01);
  }
  if (c.incidence > 0 && c.light != Light::Grazing) {
    EXPECT_NEAR(c.n1 * angle["sin_incidence"].get<double>(),
                c.n2 * angle["sin_refraction"].get<double>(), 1e-5);
  }
  const Along refracted{r, +1, -1};
  expect_ray(rays["refracted"], CENTRE_X, CENTRE_Y, refracted.exact_x(RAY_LENGTH),
             refracted.exact_y(RAY_LENGTH));
  EXPECT_TRUE(has_colour_near(run.picture, refracted.x(100), refracted.y(100), RED));
}

INSTANTIATE_TEST_SUITE_P(LeavingTheBlock, CriticalRays, testing::ValuesIn(CASES));

// A second medium denser than the block starts the selection over, as a less dense block does
// in the refraction lesson; then the media chosen again are taken.
TEST(CriticalSelection, ADenserSecondMediumStartsTheSelectionOver) {
  const pictures::RunResult refused = pictures::run_headless("10\n9\n", {"--lesson", "critical"});
  ASSERT_TRUE(refused.frame);
  EXPECT_EQ(refused.pixel(5, 5), 6) << "the selection's brown frame";
  const pictures::ReportRun again =
      pictures::run_with_report("10\n9\n9\n10\n20\n", {"--lesson", "critical"});
  ASSERT_EQ(again.json["media"].size(), 1u);
  EXPECT_EQ(again.json["media"][0]["first"]["number"], 9);
  EXPECT_EQ(again.json["media"][0]["second"]["number"], 10);
}

// The typed angle in a language with a decimal comma, and the critical angle written with it.
TEST(CriticalSelection, TheDecimalCommaIsTypedAndShown) {
  const Case at_critical = {"", 9, 10, 2.04, 1, "29,37", 29.37, Light::Grazing};
  const LessonRun run = run_case(at_critical, "de");
  ASSERT_TRUE(run.picture.frame);
  const nlohmann::json& angle = run.report["media"][0]["angles"][0];
  EXPECT_NEAR(angle["incidence_deg"].get<double>(), 29.37, 1e-5);
  EXPECT_NEAR(angle["refraction_deg"].get<double>(), 90, 0.01);
  const auto text =
      screen_text(run.picture.frame->colours, lesson::language_named("de")->code_page);
  EXPECT_EQ(utf8(text[23]).rfind("Grenzwinkel 29,37 ", 0), 0u) << utf8(text[23]);
}

TEST(CriticalSelection, TheRefractionLessonIsTheDefault) {
  const std::string keys = "10\n2\n30\nd45\n";
  const pictures::RunResult named = pictures::run_headless(keys, {"--lesson", "refraction"});
  const pictures::RunResult unnamed = pictures::run_headless(keys);
  ASSERT_TRUE(named.frame && unnamed.frame);
  EXPECT_EQ(named.frame->colours, unnamed.frame->colours);
  const pictures::RunResult wrong =
      pictures::run_refraction("", {"--headless", "--keys", keys, "--lesson", "reflection"});
  EXPECT_EQ(wrong.exit_status, 2);
  EXPECT_NE(wrong.standard_error.find("--lesson is refraction or critical"), std::string::npos);
  const pictures::RunResult twice = pictures::run_refraction(
      "", {"--headless", "--keys", keys, "--lesson", "critical", "--lesson", "critical"});
  EXPECT_EQ(twice.exit_status, 2);
}

// The table: the refraction lesson's eleven columns, then the critical angle and whether the
// light was totally reflected; what does not apply is empty.
TEST(CriticalSelection, TheTableAddsTwoColumnsAndLeavesEmptyWhatDoesNotApply) {
  const pictures::RunResult run =
      pictures::run_refraction("", {"--headless", "--lesson", "critical", "--keys",
                                    "9\n10\n20\nd40\ns9\n9\n30\n", "--csv", "-"});
  ASSERT_EQ(run.exit_status, 0) << run.standard_error;
  const std::string header =
      "first_number,first_name,first_index,second_number,second_name,second_index,index_ratio,"
      "incidence_deg,refraction_deg,sin_incidence,sin_refraction,critical_deg,totally_reflected";
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = run.standard_output.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    lines.push_back(run.standard_output.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 4u) << run.standard_output;
  EXPECT_EQ(lines[0], header);
  EXPECT_EQ(lines[1].substr(0, lines[1].find(",20,")), "9,Steclo,2.04,10,Vosdux,1,0.49019608");
  EXPECT_TRUE(lines[1].ends_with(",29.37,false")) << lines[1];
  EXPECT_EQ(lines[2], "9,Steclo,2.04,10,Vosdux,1,0.49019608,40,,0.64278764,,29.37,true");
  EXPECT_TRUE(lines[3].ends_with(",,false")) << lines[3];
  EXPECT_EQ(std::count(lines[3].begin(), lines[3].end(), ','), 12);
  // The refraction lesson's table keeps its eleven columns.
  const pictures::RunResult first =
      pictures::run_refraction("", {"--headless", "--keys", "10\n9\n30\n", "--csv", "-"});
  EXPECT_EQ(first.standard_output.substr(0, first.standard_output.find("\r\n")),
            header.substr(0, header.find(",critical_deg")));
}

}  // namespace
