#include "machine/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, WrittenCharactersReadBackInEveryLength) {
  const struct {
    char32_t character;
    std::size_t bytes;
  } cases[] = {{U'A', 1}, {U'\u00e9', 2}, {U'\u2591', 3}, {U'\u0416', 2}, {U'\U0001F600', 4}};
  for (const auto& c : cases) {
    std::string text;
    machine::append_utf8(text, c.character);
    EXPECT_EQ(text.size(), c.bytes);
    std::string_view rest = text;
    EXPECT_EQ(machine::take_utf8(rest), c.character);
    EXPECT_TRUE(rest.empty());
  }
}

}  // namespace
