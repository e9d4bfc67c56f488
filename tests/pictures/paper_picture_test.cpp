// The worksheet's picture drawn for paper, read back from the PDF as a printer in grey would
// see it (pdftoppm -gray), and the words that tell a student what to do (pdftotext).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "host/worksheet/paper_picture.h"
#include "host/worksheet/teacher_words.h"
#include "host/worksheet/worksheet_pdf.h"
#include "lesson/language.h"
#include "pictures/pdf_pages.h"
#include "pictures/program_run.h"
#include "pictures/sheet_words.h"

namespace {

using pictures::output_of;

struct Sheet {
  pictures::RunResult run;
  std::string path;
  ~Sheet() { std::remove(path.c_str()); }
};

Sheet make_sheet(const std::string& trial, const std::vector<std::string>& more = {}) {
  Sheet sheet{{}, pictures::scratch_path("paper.pdf")};
  std::vector<std::string> arguments = {"--worksheet", sheet.path, "--trial", trial};
  arguments.insert(arguments.end(), more.begin(), more.end());
  sheet.run = pictures::run_refraction("", arguments);
  return sheet;
}

// The first page in grey at this many dots per inch, as pdftoppm -gray makes it.
struct Grey {
  int width = 0, height = 0;
  double dpi = 0;
  std::string pixels;
  int at(double x_points, double y_points) const {
    const int x = static_cast<int>(std::lround(x_points * dpi / 72));
    const int y = static_cast<int>(std::lround(y_points * dpi / 72));
    if (x < 0 || y < 0 || x >= width || y >= height) return 255;
    return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]);
  }
  // The darkest pixel within this many points of a place: a line's ink wherever its
  // edges fall between device pixels.
  int darkest_near(double x, double y, double reach) const {
    int darkest = 255;
    const double step = 72 / dpi;
    for (double dy = -reach; dy <= reach; dy += step) {
      for (double dx = -reach; dx <= reach; dx += step)
        darkest = std::min(darkest, at(x + dx, y + dy));
    }
    return darkest;
  }
};

Grey grey_page(const std::string& pdf, int dpi) {
  const std::string pgm = output_of(std::string(PDFTOPPM) + " -gray -r " + std::to_string(dpi) +
                                    " -f 1 -l 1 '" + pdf + "'");
  std::istringstream in(pgm);
  std::string magic;
  int most = 0;
  Grey grey;
  grey.dpi = dpi;
  in >> magic >> grey.width >> grey.height >> most;
  in.get();
  grey.pixels.assign(std::istreambuf_iterator<char>(in), {});
  if (magic != "P5" || grey.pixels.size() != static_cast<std::size_t>(grey.width) * grey.height)
    return {};
  return grey;
}

// The contrast of a grey against white paper, as the web's guidelines count it.
double contrast_on_white(int grey) {
  const double c = grey / 255.0;
  const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  return 1.05 / (linear + 0.05);
}

host::PaperFrame frame_of(host::Paper paper) {
  const host::PictureArea area = host::picture_area(paper);
  return host::paper_frame(area.left, 640 * host::PIXEL_SIZE, area.top);
}

// A line of the lesson's picture, in lesson pixels, as the report gives the rays.
struct Segment {
  std::string name;
  double from_x, from_y, to_x, to_y;
};

std::vector<Segment> rays_of(const std::string& trial) {
  std::string keys = trial;
  for (char& c : keys) c = c == ':' ? '\n' : c;
  const auto report = pictures::run_with_report(keys + "\n");
  std::vector<Segment> rays;
  for (const auto& [name, ray] : report.json["media"][0]["angles"][0]["rays"].items()) {
    rays.push_back({name, ray["from"][0].get<double>(), ray["from"][1].get<double>(),
                    ray["to"][0].get<double>(), ray["to"][1].get<double>()});
  }
  return rays;
}

// Whether there is ink at each step of half a device pixel along a stretch of a line, from
// `start` to `end` lesson pixels along it, the ink looked for within a device pixel across.
std::vector<bool> ink_along(const Grey& grey, const host::PaperFrame& frame, const Segment& line,
                            double start, double end) {
  const double length = std::hypot(line.to_x - line.from_x, line.to_y - line.from_y);
  const double ux = (line.to_x - line.from_x) / length, uy = (line.to_y - line.from_y) / length;
  const double step = 36 / grey.dpi / host::PaperFrame::SCALE;  // half a device pixel
  std::vector<bool> ink;
  for (double t = start; t <= end; t += step) {
    const double x = frame.x(line.from_x + ux * t), y = frame.y(line.from_y + uy * t);
    ink.push_back(grey.darkest_near(x, y, 72 / grey.dpi) < 160);
  }
  return ink;
}

// The stretches of ink along a line, in points: a solid line is one, a dashed one a few long
// ones, a dotted one many short ones.
std::vector<double> dashes_of(const std::vector<bool>& ink, double dpi) {
  std::vector<double> dashes;
  int run = 0;
  for (std::size_t k = 0; k <= ink.size(); ++k) {
    if (k < ink.size() && ink[k]) {
      ++run;
    } else if (run > 0) {
      dashes.push_back(run * 36 / dpi);
      run = 0;
    }
  }
  return dashes;
}

// How far across a line its ink reaches unbroken at a place, in points, looking out to
// `reach` on either side; and how many separate strokes are crossed there.
struct Across {
  double width;
  int strokes;
};
Across across_at(const Grey& grey, const host::PaperFrame& frame, const Segment& line, double t,
                 double reach) {
  const double length = std::hypot(line.to_x - line.from_x, line.to_y - line.from_y);
  const double ux = (line.to_x - line.from_x) / length, uy = (line.to_y - line.from_y) / length;
  const double x = frame.x(line.from_x + ux * t), y = frame.y(line.from_y + uy * t);
  const double step = 18 / grey.dpi;
  auto ink = [&](double s) { return grey.at(x - uy * s, y + ux * s) < 160; };
  double width = 0;
  for (const double side : {-1.0, 1.0}) {
    for (double s = 0; s <= reach && ink(side * s); s += step) width += step;
  }
  int strokes = 0;
  bool in_ink = false;
  for (double s = -reach; s <= reach; s += step) {
    strokes += ink(s) && !in_ink;
    in_ink = ink(s);
  }
  return {width, strokes};
}

// How far along a line it stays inside the scale's marks (185 lesson pixels from the
// incidence point), where no tick or number crosses it.
double inside_scale(const Segment& line) {
  const double length = std::hypot(line.to_x - line.from_x, line.to_y - line.from_y);
  double t = 0;
  while (t < length && std::hypot(line.from_x + (line.to_x - line.from_x) * t / length - 300,
                                  line.from_y + (line.to_y - line.from_y) * t / length - 240) < 185)
    t += 0.5;
  return t;
}

const Segment& named(const std::vector<Segment>& rays, const std::string& name) {
  return *std::find_if(rays.begin(), rays.end(), [&](const Segment& s) { return s.name == name; });
}

const struct {
  const char* trial;
  const char* paper;
  host::Paper size;
} TRIALS[] = {{"10:9:45", "a4", host::Paper::A4}, {"1:8:60", "letter", host::Paper::Letter}};

// Every line of the picture stands at least 4.5:1 against the white paper beside it, and no
// area of it is solid ink: the lesson's screen, black but for its block, took a page's worth
// of toner.
TEST(PaperPicture, DarkLinesOnWhitePaperWithNoSolidArea) {
  for (const auto& c : TRIALS) {
    SCOPED_TRACE(c.trial);
    const auto sheet = make_sheet(c.trial, {"--paper", c.paper});
    ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
    const Grey grey = grey_page(sheet.path, 100);
    ASSERT_GT(grey.width, 0);
    const host::PaperFrame frame = frame_of(c.size);
    const double step = 72 / grey.dpi;
    int dark = 0, all = 0, darkest = 255;
    for (double y = frame.top; y < frame.top + host::PaperFrame::HEIGHT; y += step) {
      for (double x = frame.left; x < frame.left + host::PaperFrame::WIDTH; x += step) {
        const int g = grey.at(x, y);
        dark += g < 128;
        darkest = std::min(darkest, g);
        ++all;
      }
    }
    EXPECT_GE(contrast_on_white(darkest), 4.5) << "darkest grey " << darkest;
    EXPECT_LT(dark, all / 25) << dark << " of " << all << " device pixels dark";
    // No square of 2.5 mm all ink: the arrowheads are the largest filled shapes.
    constexpr double SQUARE = 7;
    int solid_squares = 0;
    for (double y = frame.top; y < frame.top + host::PaperFrame::HEIGHT; y += SQUARE / 2) {
      for (double x = frame.left; x < frame.left + host::PaperFrame::WIDTH; x += SQUARE / 2) {
        bool solid = true;
        for (double dy = 0; solid && dy < SQUARE; dy += step) {
          for (double dx = 0; solid && dx < SQUARE; dx += step)
            solid = grey.at(x + dx, y + dy) < 128;
        }
        solid_squares += solid;
      }
    }
    EXPECT_EQ(solid_squares, 0);

    // Each ray, and the normal above the surface, is ink on paper: its own darkest grey at
    // least 4.5:1 on white, and the paper two points to either side of it white.
    std::vector<Segment> lines = rays_of(c.trial);
    lines.push_back({"normal", 300, 240, 300, 40});
    for (const Segment& line : lines) {
      SCOPED_TRACE(line.name);
      const double length = std::hypot(line.to_x - line.from_x, line.to_y - line.from_y);
      const double ux = (line.to_x - line.from_x) / length;
      const double uy = (line.to_y - line.from_y) / length;
      int ink = 255, paper = 0, places = 0;
      for (double t = 20; t < std::min(length, 150.0) - 10; t += 10) {
        const double x = frame.x(line.from_x + ux * t), y = frame.y(line.from_y + uy * t);
        ink = std::min(ink, grey.darkest_near(x, y, 1.5));
        for (const double side : {-1.0, 1.0}) {
          paper += grey.at(x - uy * side * 2.5, y + ux * side * 2.5) >= 250;
          ++places;
        }
      }
      EXPECT_GE(contrast_on_white(ink), 4.5) << "its darkest grey " << ink;
      EXPECT_GE(paper, places * 8 / 10) << paper << " of " << places << " white beside it";
    }
  }
}

// The rays are told apart without colour: incident and refracted solid with a filled
// arrowhead, the emergent ray solid with an open one, the continuation dotted, the normal
// dashed.
TEST(PaperPicture, TheRaysAreToldApartByTheirLinesAndArrowheads) {
  for (const auto& c : TRIALS) {
    SCOPED_TRACE(c.trial);
    const auto sheet = make_sheet(c.trial, {"--paper", c.paper});
    ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
    const Grey grey = grey_page(sheet.path, 300);
    ASSERT_GT(grey.width, 0);
    const host::PaperFrame frame = frame_of(c.size);
    const std::vector<Segment> rays = rays_of(c.trial);
    // Each line inside the scale, clear of where the rays meet and of the names.
    auto stretch = [&](const Segment& line, double start, double end) {
      return dashes_of(ink_along(grey, frame, line, start, end), grey.dpi);
    };
    const Segment normal = {"normal", 300, 240, 300, 40};
    const Segment& incident = named(rays, "incident");
    const Segment& refracted = named(rays, "refracted");
    const Segment& emergent = named(rays, "emergent");
    const Segment& continued = named(rays, "continued");
    const double refracted_length =
        std::hypot(refracted.to_x - refracted.from_x, refracted.to_y - refracted.from_y);
    // Solid: one stretch of ink.
    EXPECT_EQ(stretch(incident, 15, 180).size(), 1u);
    EXPECT_EQ(stretch(refracted, 15, refracted_length - 15).size(), 1u);
    EXPECT_EQ(stretch(emergent, 20, inside_scale(emergent)).size(), 1u);
    // Dashed: stretches of 4 to 6 points; dotted: many of at most 2.
    // (the first and last stretch cut where the look starts and ends).
    const auto dashes = stretch(normal, 15, 180);
    ASSERT_GE(dashes.size(), 8u);
    for (std::size_t d = 1; d + 1 < dashes.size(); ++d) {
      EXPECT_GE(dashes[d], 4);
      EXPECT_LE(dashes[d], 6.5);
    }
    // The continuation inside the scale, beyond the block.
    const auto dots = stretch(continued, 15, inside_scale(continued));
    ASSERT_GE(dots.size(), 6u);
    for (std::size_t d = 1; d + 1 < dots.size(); ++d) EXPECT_LE(dots[d], 2.2);

    // The arrowheads: where a filled one stands its ink is at least 3 points across, a
    // solid line's 1.4; an open one crosses the line with its two arms, three strokes.
    auto widest = [&](const Segment& line, double start, double end) {
      Across most{0, 0};
      for (double t = start; t < end; t += 0.5) {
        const Across here = across_at(grey, frame, line, t, 4);
        if (here.width > most.width) most = here;
      }
      return most;
    };
    auto most_strokes = [&](const Segment& line, double start, double end) {
      int most = 0;
      for (double t = start; t < end; t += 0.5) {
        most = std::max(most, across_at(grey, frame, line, t, 4).strokes);
      }
      return most;
    };
    EXPECT_GE(widest(incident, 15, 180).width, 3);
    EXPECT_GE(widest(refracted, 15, refracted_length - 15).width, 3);
    EXPECT_LT(widest(emergent, 20, inside_scale(emergent)).width, 3);
    EXPECT_GE(most_strokes(emergent, 20, inside_scale(emergent)), 3);
    EXPECT_LT(widest(normal, 15, 180).width, 2);
  }
}

// The words of a page with their boxes, as pdftotext finds them.
using Word = pictures::PdfWord;
std::vector<Word> words_of(const std::string& pdf) {
  return pictures::words_on_page(pdf, 1);
}

// The scale is numbered from the normal: 0 above and below, 10 to 80 on both sides of both
// halves and 90 at the surface on either side; no number beyond 90 as on a scale read from
// the surface. The media named in the picture, the first above the block and below it, the
// block's inside; no menu and no prompt.
TEST(PaperPicture, TheScaleReadsFromTheNormalInBothHalvesAndTheMediaAreNamed) {
  const auto sheet = make_sheet("10:9:30", {"--language", "en"});
  ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
  const host::PaperFrame frame = frame_of(host::Paper::A4);
  const double surface = frame.y(240), bottom = frame.top + host::PaperFrame::HEIGHT;
  // Each number's count above the surface, beside it and below it.
  std::map<std::string, std::array<int, 3>> numbers;
  std::vector<Word> names;
  for (const Word& word : words_of(sheet.path)) {
    if (word.top < frame.top || word.bottom > bottom) continue;
    const double middle = (word.top + word.bottom) / 2;
    if (std::isdigit(static_cast<unsigned char>(word.text[0]))) {
      ++numbers[word.text][middle < surface - 3 ? 0 : middle > surface + 3 ? 2 : 1];
    } else {
      names.push_back(word);
    }
  }
  using Counts = std::array<int, 3>;
  EXPECT_EQ(numbers["0"], (Counts{1, 0, 1}));
  for (int degrees = 10; degrees < 90; degrees += 10) {
    EXPECT_EQ(numbers[std::to_string(degrees)], (Counts{2, 0, 2})) << degrees;
  }
  EXPECT_EQ(numbers["90"], (Counts{0, 2, 0}));
  EXPECT_EQ(numbers.size(), 10u) << "only 0 to 90";
  std::vector<std::string> shown;
  for (const Word& word : names) {
    shown.push_back(word.text);
    if (word.text == "Glass") {
      EXPECT_GT(word.top, surface);
      EXPECT_LT(word.bottom, frame.y(350));
      EXPECT_LT(word.right, frame.x(300));
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Air", "Glass", "Air"}));
}

// Every language's trial page tells the student what to do in its own words: the key to the
// rays, the prediction, the two steps of the measurement; on the most crowded page (from air,
// on letter paper, with a link at the foot) every word stays clear of the others and of the
// foot.
TEST(PaperPicture, EveryLanguageSaysHowToMeasureAndAsksForAPrediction) {
  const char* const keys[] = {"worksheet.ray_incident",   "worksheet.ray_refracted",
                              "worksheet.ray_continued",  "worksheet.ray_emergent",
                              "worksheet.ray_normal",     "worksheet.predict",
                              "worksheet.how_to_measure", "worksheet.not_emergent"};
  for (const lesson::Language* language : lesson::languages()) {
    SCOPED_TRACE(language->name);
    const auto sheet = make_sheet("10:3:45", {"--language", std::string(language->name), "--paper",
                                              "letter", "--link", "https://school.example/r"});
    ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
    pictures::expect_texts_clear_of_each_other_and_the_link(words_of(sheet.path), *language, keys);
  }
}

// --picture screen keeps the lesson's screen on the page, with no key to rays it does not
// draw; a picture of another kind is a usage error that writes nothing.
TEST(PaperPicture, TheScreenPictureOnRequestAndNoOtherKind) {
  const auto screen = make_sheet("10:9:30", {"--picture", "screen", "--language", "en"});
  ASSERT_EQ(screen.run.exit_status, 0) << screen.run.standard_error;
  const std::string text = output_of(std::string(PDFTOTEXT) + " -f 1 -l 1 '" + screen.path + "' -");
  EXPECT_EQ(text.find("Incident ray"), std::string::npos) << text;
  EXPECT_NE(text.find("Angle of refraction r"), std::string::npos) << text;
  const auto other = make_sheet("10:9:30", {"--picture", "colour"});
  EXPECT_EQ(other.run.exit_status, 2);
  EXPECT_NE(other.run.standard_error.find("--picture is paper or screen, not 'colour'"),
            std::string::npos)
      << other.run.standard_error;
  EXPECT_FALSE(std::ifstream(other.path).good());
}

}  // namespace
