#include "lesson/catalogue.h"
#include "lesson/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using lesson::find_medium;
using lesson::media_catalogue;

TEST(Catalogue, HoldsTheIndicesAsNearestSingles) {
  const lesson::Medium& water = find_medium(1);
  EXPECT_EQ(static_cast<double>(water.index_as_first), 1.2999999523162841796875);
  EXPECT_EQ(static_cast<double>(water.index_as_second), 1.33000004291534423828125);
  for (const lesson::Medium& m : media_catalogue) {
    EXPECT_EQ(m.menu_row, m.number + 2);
    if (m.number != 1) {
      EXPECT_EQ(m.index_as_first, m.index_as_second) << m.number;
    }
  }
  EXPECT_EQ(find_medium(5).index_as_second, find_medium(6).index_as_second);
  EXPECT_EQ(find_medium(10).index_as_first, 1.0f);
  EXPECT_EQ(static_cast<double>(find_medium(8).index_as_second), 2.4200000762939453125);
}

TEST(Catalogue, TextsAsTheLessonHasThem) {
  const std::vector<std::string_view> labels(lesson::LATIN.menu_lines.begin(),
                                             lesson::LATIN.menu_lines.end());
  const std::vector<std::string_view> names(lesson::LATIN.scene_names.begin(),
                                            lesson::LATIN.scene_names.end());
  EXPECT_EQ(labels, (std::vector<std::string_view>{"1-Voda", "2-Kedrovoe maslo", "3-Serouglerod",
                                                   "4-Led", "5-Kamennaja sol", "6-Kvarc", "7-Rubin",
                                                   "8-Almas", "9-Steklo", "10-Vosdux"}));
  EXPECT_EQ(names, (std::vector<std::string_view>{"Voda", "Kedrovoe maslo", "Serouglerod", "Led",
                                                  "Kamennaja sol", "Kvarc", "Rubin", "Almas",
                                                  "Steclo", "Vosdux"}));
}

TEST(Catalogue, DensityOrderOfTheSecondIndex) {
  std::vector<int> by_density;
  for (const lesson::Medium& m : media_catalogue) by_density.push_back(m.number);
  std::stable_sort(by_density.begin(), by_density.end(), [](int a, int b) {
    return find_medium(static_cast<float>(a)).index_as_second <
           find_medium(static_cast<float>(b)).index_as_second;
  });
  EXPECT_EQ(by_density, (std::vector<int>{10, 4, 1, 2, 5, 6, 3, 7, 9, 8}));
  EXPECT_LT(find_medium(1).index_as_first, find_medium(4).index_as_first);
}

}  // namespace
