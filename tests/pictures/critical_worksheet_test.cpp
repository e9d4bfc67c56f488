// The critical-angle lesson's worksheets: light leaving the semicircular block, each page asking
// for r, whether the light is totally reflected and the pair's critical angle, the key giving
// them as Snell's law does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

#include "host/worksheet/teacher_words.h"
#include "lesson/language.h"
#include "pictures/pdf_pages.h"
#include "pictures/program_run.h"
#include "pictures/sheet_words.h"

namespace {

using pictures::PdfFile;

constexpr double PI = 3.14159265358979323846;

double degrees(double radians) {
  return radians * 180 / PI;
}
double radians(double degrees) {
  return degrees * PI / 180;
}

// A worksheet of the critical-angle lesson with these trials and options, its key apart.
struct Sheet {
  pictures::RunResult run;
  std::unique_ptr<PdfFile> students, key;
};

Sheet make_sheet(const std::vector<std::string>& trials, const std::vector<std::string>& more) {
  Sheet sheet{{},
              std::make_unique<PdfFile>(pictures::scratch_path("critical.pdf")),
              std::make_unique<PdfFile>(pictures::scratch_path("critical-key.pdf"))};
  std::vector<std::string> arguments = {"--lesson",           "critical",  "--worksheet",
                                        sheet.students->path, "--answers", sheet.key->path};
  for (const std::string& trial : trials) arguments.insert(arguments.end(), {"--trial", trial});
  arguments.insert(arguments.end(), more.begin(), more.end());
  sheet.run = pictures::run_refraction("", arguments);
  return sheet;
}

// The text on one line, each run of blanks, newlines and no-break spaces one blank.
std::string flat(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const bool nbsp = text.compare(at, 2, "\u00a0") == 0;
    if (nbsp || text[at] == ' ' || text[at] == '\n' || text[at] == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      at += nbsp ? 2 : 1;
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::string fixed(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

std::string word(const lesson::Language& language, std::string_view key) {
  return flat(std::string(host::teacher_word(language, key)));
}

// The lesson's indices as its catalogue gives them, written here again: the block's (water
// 1.33 as a block) and the medium's around it (water 1.30 there).
struct Medium {
  const char* name;
  double as_block, around;
};
const std::map<int, Medium> MEDIA = {{1, {"Water", 1.33, 1.30}},     {2, {"Cedar oil", 1.52, 1.52}},
                                     {7, {"Ruby", 1.76, 1.76}},      {8, {"Diamond", 2.42, 2.42}},
                                     {9, {"Glass", 2.04, 2.04}},     {10, {"Air", 1.0, 1.0}},
                                     {5, {"Rock salt", 1.54, 1.54}}, {6, {"Quartz", 1.54, 1.54}}};

// What Snell's law says of a trial: n1 sin i = n2 sin r, the light totally reflected where
// sin r would pass 1, the critical angle sin c = n2 / n1 where the second medium is less dense.
struct Expected {
  std::string block, around;
  double incidence;
  std::optional<double> refraction, critical;
};
Expected snell(int block, int around, double incidence) {
  const Medium& first = MEDIA.at(block);
  const Medium& second = MEDIA.at(around);
  Expected expected{first.name, second.name, incidence, std::nullopt, std::nullopt};
  const double sine = first.as_block / second.around * std::sin(radians(incidence));
  if (sine <= 1) expected.refraction = degrees(std::asin(sine));
  if (second.around < first.as_block)
    expected.critical = degrees(std::asin(second.around / first.as_block));
  return expected;
}

// The key's row of a trial in pdftotext's layout: the words after its label.
std::vector<std::string> key_row(const std::string& layout, const std::string& label) {
  std::istringstream lines(layout);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(label + " ");
    if (at == std::string::npos) continue;
    std::istringstream in(line.substr(at + label.size()));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }
  return {};
}

// The numbers among a row's words, a degree sign dropped.
std::vector<double> numbers_of(const std::vector<std::string>& words) {
  std::vector<double> numbers;
  for (std::string w : words) {
    if (w.ends_with("°")) w.erase(w.size() - std::string("°").size());
    if (w.empty() || !(std::isdigit(static_cast<unsigned char>(w[0])))) continue;
    numbers.push_back(std::stod(w));
  }
  return numbers;
}

TEST(CriticalWorksheet, EachPageAsksForTheCriticalAngleAndTheKeyGivesItAsSnellsLawDoes) {
  // Below and beyond the critical angle, between equal media, from water, at normal incidence.
  const std::vector<std::pair<std::string, Expected>> trials = {
      {"9:10:20", snell(9, 10, 20)}, {"9:10:45", snell(9, 10, 45)}, {"9:9:30", snell(9, 9, 30)},
      {"1:10:40", snell(1, 10, 40)}, {"7:2:55", snell(7, 2, 55)},   {"8:10:0", snell(8, 10, 0)},
      {"1:10:55", snell(1, 10, 55)}};
  std::vector<std::string> given;
  for (const auto& [text, expected] : trials) given.push_back(text);
  const auto sheet = make_sheet(given, {"--language", "en", "--tolerance", "1.5"});
  ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
  EXPECT_EQ(sheet.run.standard_error, "");
  const lesson::Language& en = *lesson::language_named("en");
  const std::string asked = word(en, "critical.sheet_critical_angle");
  const std::string key_layout = sheet.key->layout_text(1);
  const std::string key = flat(sheet.key->all_text());
  for (std::size_t t = 0; t < trials.size(); ++t) {
    const auto& [text, expected] = trials[t];
    SCOPED_TRACE(text);
    const std::string page = flat(sheet.students->text(static_cast<int>(t) + 1));
    EXPECT_NE(page.find("Critical angle and total internal reflection"), std::string::npos);
    EXPECT_NE(page.find("First medium (the block): " + expected.block), std::string::npos) << page;
    EXPECT_NE(page.find("Second medium: " + expected.around), std::string::npos) << page;
    EXPECT_NE(page.find(word(en, "critical.sheet_totally_reflected")), std::string::npos);
    EXPECT_NE(page.find(word(en, "critical.sheet_predict")), std::string::npos);
    // The critical angle is asked where the pair has one, and printed nowhere on the page.
    EXPECT_EQ(page.find(asked) != std::string::npos, expected.critical.has_value()) << page;
    const std::string title = "Critical angle and total internal reflection";
    EXPECT_EQ(page.find("total internal reflection", page.find(title) + title.size()),
              std::string::npos)
        << page;

    const auto row = key_row(key_layout, "Trial " + std::to_string(t + 1));
    ASSERT_FALSE(row.empty()) << key_layout;
    const std::string joined = flat([&] {
      std::string line;
      for (const auto& w : row) line += w + " ";
      return line;
    }());
    const std::vector<double> numbers = numbers_of(row);
    // i, then r where light leaves, then c where the pair has one, then the two indices.
    ASSERT_GE(numbers.size(), 3u) << joined;
    EXPECT_EQ(numbers[0], expected.incidence) << joined;
    std::size_t next = 1;
    if (expected.refraction) {
      // The lesson bends its rays with its pi of 3.14: within a tenth of a degree of the law.
      EXPECT_NEAR(numbers[next], *expected.refraction, 0.1) << joined;
      EXPECT_EQ(page.find(fixed(numbers[next], 1) + "°"), std::string::npos) << "r on the page";
      ++next;
      EXPECT_EQ(joined.find("total internal reflection"), std::string::npos) << joined;
    } else {
      EXPECT_NE(joined.find("total internal reflection"), std::string::npos) << joined;
    }
    if (expected.critical) {
      // To a hundredth, a few hundredths above a calculator's with the lesson's pi.
      const double critical = numbers[next++];
      EXPECT_GT(critical, *expected.critical) << joined;
      EXPECT_LT(critical, *expected.critical + 0.06) << joined;
      EXPECT_EQ(expected.refraction.has_value(), expected.incidence <= critical) << joined;
      EXPECT_EQ(page.find(fixed(critical, 2)), std::string::npos) << "c on the page";
    } else {
      EXPECT_NE(joined.find("—"), std::string::npos) << joined;
    }
    ASSERT_EQ(numbers.size(), next + 2) << joined;
    EXPECT_NEAR(numbers[next], MEDIA.at(std::stoi(text)).as_block, 1e-9) << joined;
  }
  EXPECT_NE(key.find("± 1.5°"), std::string::npos) << key;
  EXPECT_NE(key.find(word(en, "critical.sheet_no_critical_angle")), std::string::npos) << key;
  // Water's index as the block, not as the medium around one.
  EXPECT_NE(key.find("First medium (the block): Glass 2.04, Water 1.33"), std::string::npos) << key;

  // The summary of glass into air, which has a trial whose light leaves the block and one
  // totally reflected, and of water into air: its line carried on to sin r = 1, where the key
  // gives the critical angle; no summary of a pair with one trial or none leaving.
  const std::string students = flat(sheet.students->all_text());
  EXPECT_NE(students.find("Class summary: Glass → Air"), std::string::npos);
  EXPECT_NE(students.find("Class summary: Water → Air"), std::string::npos);
  EXPECT_EQ(students.find("Class summary: Glass → Glass"), std::string::npos);
  EXPECT_EQ(students.find("Class summary: Diamond → Air"), std::string::npos);
  EXPECT_NE(students.find(word(en, "critical.sheet_summary_question")), std::string::npos);
  EXPECT_NE(key.find("the sine of the critical angle c = 29.37°"), std::string::npos) << key;
  EXPECT_NE(key.find("n = 0.490: at sin r = 1 it reaches sin i = 0.490"), std::string::npos) << key;
}

TEST(CriticalWorksheet, TrialsTheLessonRefusesAreUsageErrorsThatWriteNothing) {
  const struct {
    const char* trial;
    const char* reason;
  } refused[] = {
      {"10:9:30", "the second medium, Glass (2.04), is denser than the block, Air (1.00)"},
      {"2:8:30", "the second medium, Diamond (2.42), is denser than the block, Cedar oil (1.52)"},
      {"9:11:30", "the second medium's number \"11\" is not a whole number from 1 to 10"},
      {"0:10:30", "the block's number \"0\" is not a whole number from 1 to 10"},
      {"9:10:95", "the angle of incidence \"95\" is not a number of degrees from 0 to 90"},
      {"9:10", "a trial is FIRST:SECOND:ANGLE"},
  };
  for (const auto& [trial, reason] : refused) {
    SCOPED_TRACE(trial);
    const auto sheet = make_sheet({"9:10:20", trial}, {"--language", "en"});
    EXPECT_EQ(sheet.run.exit_status, 2);
    EXPECT_NE(sheet.run.standard_error.find(std::string("--trial '") + trial + "'"),
              std::string::npos)
        << sheet.run.standard_error;
    EXPECT_NE(sheet.run.standard_error.find(reason), std::string::npos) << sheet.run.standard_error;
    EXPECT_FALSE(sheet.students->exists());
    EXPECT_FALSE(sheet.key->exists());
  }
}

// In German and Russian, the page and the key in the lesson's own terms: the title, the
// question for the critical angle, total internal reflection as the screen names it, and the
// numbers with the language's decimal separator.
TEST(CriticalWorksheet, AnotherLanguageAsksAndAnswersInItsOwnWords) {
  for (const char* code : {"de", "ru"}) {
    SCOPED_TRACE(code);
    const lesson::Language& language = *lesson::language_named(code);
    const auto sheet = make_sheet({"9:10:20", "9:10:45"}, {"--language", code});
    ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
    const std::string page = flat(sheet.students->text(1));
    for (const char* key :
         {"critical.sheet_heading", "critical.sheet_critical_angle",
          "critical.sheet_totally_reflected", "critical.sheet_how_to_measure",
          "critical.sheet_find_critical", "critical.sheet_ray_partly_reflected"}) {
      EXPECT_NE(page.find(word(language, key)), std::string::npos) << key << "\n" << page;
    }
    EXPECT_NE(
        flat(sheet.students->text(2)).find(word(language, "critical.sheet_ray_totally_reflected")),
        std::string::npos);
    const std::string key = flat(sheet.key->all_text());
    EXPECT_NE(key.find(word(language, "critical.total_reflection")), std::string::npos) << key;
    const std::string separator = word(language, "page.decimal_separator");
    EXPECT_NE(key.find("29" + separator + "37°"), std::string::npos) << key;
    EXPECT_NE(key.find(host::filled(word(language, "critical.sheet_key_note"), "pi",
                                    "3" + separator + "14")),
              std::string::npos)
        << key;
  }
}

// Every language's page of a trial with every question, on the smaller letter paper with a
// link at its foot: each text there, none over another, none in the link's band.
TEST(CriticalWorksheet, EveryLanguageFitsItsPage) {
  const char* const keys[] = {
      "critical.sheet_heading",        "critical.sheet_predict",
      "critical.sheet_how_to_measure", "critical.sheet_not_reflected",
      "critical.sheet_find_critical",  "critical.sheet_totally_reflected",
      "critical.sheet_critical_angle", "critical.sheet_ray_partly_reflected"};
  for (const lesson::Language* language : lesson::languages()) {
    SCOPED_TRACE(language->name);
    const auto sheet =
        make_sheet({"5:10:20"}, {"--language", std::string(language->name), "--paper", "letter",
                                 "--link", "https://school.example/r"});
    ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
    const std::vector<PdfFile::Word> words = sheet.students->words(1);
    pictures::expect_texts_clear_of_each_other_and_the_link(words, *language, keys);
    for (const PdfFile::Word& word : words) {
      if (word.text.starts_with("https:") || word.top > 792 - 40) continue;
      EXPECT_LT(word.right, 612 - 40) << word.text;
    }
  }
}

// The picture as a printer in grey sees it, read along each ray's direction from the centre of
// the scale (found between its two 90s): the refracted ray where light leaves and none beyond
// the critical angle, the partly reflected ray in grey and thin, the totally reflected one as
// dark as the incident ray.
TEST(CriticalWorksheet, ThePictureTellsTheReflectedRaysApartByTheirLines) {
  constexpr int DPI = 150;
  const auto sheet = make_sheet({"9:10:20", "9:10:45"}, {"--language", "en"});
  ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
  for (const double incidence : {20.0, 45.0}) {
    SCOPED_TRACE(incidence);
    const int page = incidence == 20 ? 1 : 2;
    std::vector<PdfFile::Word> nineties;
    for (const auto& w : sheet.students->words(page)) {
      if (w.text == "90") nineties.push_back(w);
    }
    ASSERT_EQ(nineties.size(), 2u);
    const double scale = DPI / 72.0;
    const double centre_x =
        (nineties[0].left + nineties[0].right + nineties[1].left + nineties[1].right) / 4 * scale;
    const double centre_y = (nineties[0].top + nineties[0].bottom) / 2 * scale;
    const double reach = std::abs(nineties[1].left - nineties[0].left) / 2 * scale;
    const PdfFile::Grey grey = sheet.students->grey(page, DPI);
    ASSERT_GT(grey.width, 0);
    // How dark a line from the centre at this angle from the normal (upwards where `up`, to
    // the right of the normal where `right`) is all along, from 30 % to 70 % of the way to the
    // scale's numbers: the lightest of the darkest pixels within two of each point.
    auto darkest = [&](double degrees_from_normal, bool up, bool right) {
      int least = 0;
      for (double t = 0.3; t <= 0.7; t += 0.01) {
        const double x =
            centre_x + (right ? 1 : -1) * t * reach * std::sin(radians(degrees_from_normal));
        const double y =
            centre_y + (up ? -1 : 1) * t * reach * std::cos(radians(degrees_from_normal));
        int here = 255;
        for (int dx = -2; dx <= 2; ++dx) {
          for (int dy = -2; dy <= 2; ++dy) {
            here = std::min(here, grey.at(static_cast<int>(x) + dx, static_cast<int>(y) + dy));
          }
        }
        least = std::max(least, here);
      }
      return least;
    };
    const Expected expected = snell(9, 10, incidence);
    // The incident ray comes up from the left of the normal, below the face: dark all along.
    EXPECT_LT(darkest(incidence, false, false), 80);
    const int reflected = darkest(incidence, false, true);
    if (expected.refraction) {
      EXPECT_LT(darkest(*expected.refraction, true, true), 80);
      EXPECT_GT(reflected, 80) << "the partly reflected ray is grey";
      EXPECT_LT(reflected, 190) << "the partly reflected ray is there";
    } else {
      EXPECT_LT(reflected, 80) << "the totally reflected ray is dark";
      for (double r = 5; r <= 85; r += 5) EXPECT_GT(darkest(r, true, true), 220) << r;
    }
  }
}

// A version keeps each given trial's side of the critical angle: glass into air at 20° (its
// critical angle 29.37°) stays a trial whose light leaves the block, at 60° a totally
// reflected one, each version at angles of its own.
TEST(CriticalWorksheet, VariantsKeepEachTrialOnItsSideOfTheCriticalAngle) {
  const auto sheet =
      make_sheet({"9:10:20", "9:10:60"}, {"--language", "en", "--variants", "4", "--seed", "11"});
  ASSERT_EQ(sheet.run.exit_status, 0) << sheet.run.standard_error;
  std::vector<double> below, beyond;
  for (int page = 1; page <= sheet.key->pages(); ++page) {
    const std::string layout = sheet.key->layout_text(page);
    if (layout.find("Class summary") != std::string::npos) continue;
    for (const auto& [label, angles, leaves] :
         {std::tuple{"Trial 1", &below, true}, std::tuple{"Trial 2", &beyond, false}}) {
      const auto row = key_row(layout, label);
      if (row.empty()) continue;
      const auto numbers = numbers_of(row);
      ASSERT_FALSE(numbers.empty());
      const double incidence = numbers[0];
      EXPECT_EQ(incidence, std::round(incidence));
      EXPECT_GE(incidence, 10);
      EXPECT_LE(incidence, 80);
      const Expected expected = snell(9, 10, incidence);
      EXPECT_EQ(expected.refraction.has_value(), leaves) << label << " at " << incidence;
      angles->push_back(incidence);
    }
  }
  for (auto* angles : {&below, &beyond}) {
    ASSERT_EQ(angles->size(), 4u);
    std::sort(angles->begin(), angles->end());
    EXPECT_EQ(std::adjacent_find(angles->begin(), angles->end()), angles->end());
  }
}

}  // namespace
