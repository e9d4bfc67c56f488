// The media's names stay clear of the rays in every language wherever the lesson's own names
// are: for every pair of media the lesson accepts and the angles of a usual lesson, no pixel of
// the rays falls in the cells of the block's name or of the first medium's name unless it also
// falls in the default language's name cells of that same picture. The names' cells are found
// by reading the picture's text while the angle is asked; a ray's pixels are those that the
// rays change in the picture.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "lesson/catalogue.h"
#include "lesson/language.h"
#include "machine/font.h"
#include "machine/screen.h"
#include "pictures/program_run.h"
#include "support/screen_text.h"

namespace {

using lesson::Language;
using testing_support::screen_text;
using testing_support::shown_as;

constexpr int FIRST_NAME_ROW = 14;
constexpr int SECOND_NAME_ROW = 17;
constexpr std::array<int, 3> ANGLES = {30, 45, 60};

struct Pair {
  int first, second;
};

// Every pair the lesson accepts: the second medium at least as dense as the first.
std::vector<Pair> accepted_pairs() {
  std::vector<Pair> pairs;
  for (const lesson::Medium& first : lesson::media_catalogue) {
    for (const lesson::Medium& second : lesson::media_catalogue) {
      if (second.index_as_second >= first.index_as_first) {
        pairs.push_back({first.number, second.number});
      }
    }
  }
  return pairs;
}

std::vector<std::uint8_t> picture(const Language& language, const std::string& keys) {
  const pictures::RunResult run =
      pictures::run_headless(keys, {"--language", std::string(language.name)});
  return run.frame ? run.frame->colours : std::vector<std::uint8_t>{};
}

// The cells a name takes in its row: its first column (1-based) and its length; column 0 when
// the row does not show it whole.
struct Cells {
  int row, column, length;
};

Cells cells_of(const std::vector<std::u32string>& text, const Language& language, int row,
               std::string_view name) {
  const std::u32string shown = shown_as(language.code_page, name);
  const auto at = text[static_cast<std::size_t>(row - 1)].find(shown);
  const int column = at == std::u32string::npos ? 0 : static_cast<int>(at) + 1;
  return {row, column, static_cast<int>(shown.size())};
}

// Whether any pixel of the cells differs between the two pictures.
bool crossed(const std::vector<std::uint8_t>& without_rays,
             const std::vector<std::uint8_t>& with_rays, const Cells& cells) {
  const int top = (cells.row - 1) * machine::GLYPH_HEIGHT;
  const int left = (cells.column - 1) * machine::GLYPH_WIDTH;
  for (int y = top; y < top + machine::GLYPH_HEIGHT; ++y) {
    for (int x = left; x < left + cells.length * machine::GLYPH_WIDTH; ++x) {
      const auto at =
          static_cast<std::size_t>(y) * machine::SCREEN_WIDTH + static_cast<std::size_t>(x);
      if (without_rays[at] != with_rays[at]) return true;
    }
  }
  return false;
}

// Which of the two names the rays cross at each angle, for one language and pair.
struct Crossings {
  std::string missing;  // a name the picture does not show whole
  std::array<bool, ANGLES.size()> first{}, second{};

  bool any() const {
    for (std::size_t i = 0; i < ANGLES.size(); ++i) {
      if (first[i] || second[i]) return true;
    }
    return false;
  }
};

Crossings crossings(const Language& language, Pair pair) {
  const std::string media = std::to_string(pair.first) + "\n" + std::to_string(pair.second) + "\n";
  const std::vector<std::uint8_t> asking = picture(language, media);
  Crossings result;
  if (asking.empty()) {
    result.missing = "no picture";
    return result;
  }
  const auto text = screen_text(asking, language.code_page);
  const auto name = [&](int number) {
    return language.scene_names[static_cast<std::size_t>(number - 1)];
  };
  const Cells first = cells_of(text, language, FIRST_NAME_ROW, name(pair.first));
  const Cells second = cells_of(text, language, SECOND_NAME_ROW, name(pair.second));
  if (first.column == 0) result.missing = std::string(name(pair.first));
  if (second.column == 0) result.missing = std::string(name(pair.second));
  if (!result.missing.empty()) return result;
  for (std::size_t i = 0; i < ANGLES.size(); ++i) {
    const std::vector<std::uint8_t> rays =
        picture(language, media + std::to_string(ANGLES[i]) + "\n");
    result.first[i] = crossed(asking, rays, first);
    result.second[i] = crossed(asking, rays, second);
  }
  return result;
}

class NamesAndRays : public ::testing::TestWithParam<const Language*> {};

TEST_P(NamesAndRays, NamesAreClearOfTheRaysWhereTheLessonsOwnAre) {
  const Language& language = *GetParam();
  std::map<std::tuple<int, int>, Crossings> latin;  // run only where the language's are crossed
  for (const Pair pair : accepted_pairs()) {
    const Crossings here = crossings(language, pair);
    const std::string what = std::to_string(pair.first) + " into " + std::to_string(pair.second);
    ASSERT_EQ(here.missing, "") << what << ": the name is not shown whole";
    if (!here.any()) continue;
    const auto [at, added] = latin.try_emplace({pair.first, pair.second});
    if (added) at->second = crossings(lesson::LATIN, pair);
    for (std::size_t i = 0; i < ANGLES.size(); ++i) {
      const std::string case_name = what + " at " + std::to_string(ANGLES[i]);
      EXPECT_FALSE(here.second[i] && !at->second.second[i])
          << case_name << ": a ray crosses the block's name '"
          << language.scene_names[static_cast<std::size_t>(pair.second - 1)] << "'";
      EXPECT_FALSE(here.first[i] && !at->second.first[i])
          << case_name << ": a ray crosses the first medium's name '"
          << language.scene_names[static_cast<std::size_t>(pair.first - 1)] << "'";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, NamesAndRays, ::testing::ValuesIn(lesson::languages()),
                         [](const auto& info) {
                           std::string name(info.param->name);
                           for (char& c : name) {
                             if (c == '-') c = '_';  // zh-Hans
                           }
                           return name;
                         });

}  // namespace
