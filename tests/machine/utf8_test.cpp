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

TEST(Utf8, OnlyTheShortestFormOfACharacterIsUtf8) {
  const struct {
    std::string_view bytes;
    const char* what;
  } cases[] = {
      {"\xC0\xB1", "overlong '1'"},           {"\xC0\x80", "overlong NUL"},
      {"\xC1\xBF", "overlong DEL"},           {"\xE0\x80\x8D", "overlong carriage return"},
      {"\xE0\x9F\xBF", "overlong U+07FF"},    {"\xF0\x8F\xBF\xBF", "overlong U+FFFF"},
      {"\xED\xA0\x80", "high surrogate"},     {"\xED\xBF\xBF", "low surrogate"},
      {"\xF4\x90\x80\x80", "above U+10FFFF"}, {"\xF7\xBF\xBF\xBF", "far above U+10FFFF"},
      {"\xF8\x88\x80\x80\x80", "five bytes"}, {"\xE2\x82", "truncated"},
      {"\x80", "continuation alone"},         {"\xE2\x28\xA1", "continuation missing"},
  };
  for (const auto& c : cases) {
    std::string_view rest = c.bytes;
    EXPECT_FALSE(machine::take_utf8(rest)) << c.what;
    EXPECT_EQ(rest.size(), c.bytes.size() - 1) << c.what;
  }
  for (const std::string_view edge :
       {"\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
    std::string_view rest = edge;
    EXPECT_TRUE(machine::take_utf8(rest)) << "the least or most of a length";
    EXPECT_TRUE(rest.empty());
  }
}
