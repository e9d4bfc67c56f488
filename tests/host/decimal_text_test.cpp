#include "host/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

TEST(ShortestDecimal, FewestDigitsWithAPointAndNoExponent) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{1.33f, "1.33"},
               {30, "30"},
               {0, "0"},
               {1.3f, "1.3"},
               {0.49977008f, "0.49977008"},
               {1e-7f, "0.0000001"},
               {89.9f, "89.9"},
               {1.8615385f, "1.8615385"}};
  for (const auto& c : cases) EXPECT_EQ(host::shortest_decimal(c.value), c.text) << c.text;
}

TEST(ShortestDecimal, ReadsBackAsTheSameValue) {
  std::mt19937 random(18);
  std::uniform_real_distribution<float> angle(0, 90);
  for (int i = 0; i < 10000; ++i) {
    const float value = angle(random) / (i % 2 ? 90.0f : 1.0f);
    const std::string text = host::shortest_decimal(value);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    EXPECT_NE(text.back(), '.');
    if (text.find('.') != std::string::npos) {
      EXPECT_NE(text.back(), '0') << text;
    }
  }
}

TEST(WithSeparator, ThePointAsTheLanguageWritesIt) {
  EXPECT_EQ(host::with_separator("1.33", ","), "1,33");
  EXPECT_EQ(host::with_separator("30", ","), "30");
  EXPECT_EQ(host::fixed_decimal(19.2457, 1), "19.2");
}

}  // namespace
