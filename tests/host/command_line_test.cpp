#include "host/command_line.h"

#include <gtest/gtest.h>

#include "support/language_list.h"

namespace {

using host::parse_command_line;

TEST(CommandLine, HeadlessContract) {
  const auto parsed =
      parse_command_line({"--headless", "--keys", "10\n", "--screenshot", "out.png"});
  ASSERT_FALSE(parsed.error);
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.keys, "10\n");
  EXPECT_EQ(parsed.options.screenshot, "out.png");
  EXPECT_FALSE(parse_command_line({}).error);
  EXPECT_TRUE(parse_command_line({"--help"}).options.help);
  EXPECT_TRUE(parse_command_line({"--version"}).options.version);
  EXPECT_TRUE(parse_command_line({"--list-languages"}).options.list_languages);
  EXPECT_FALSE(parse_command_line({}).options.list_languages);
  const auto scaled = parse_command_line(
      {"--headless", "--screenshot", "a.png", "--scale", "8", "--report", "r.json"});
  ASSERT_FALSE(scaled.error);
  EXPECT_EQ(scaled.options.scale, 8);
  EXPECT_EQ(scaled.options.report, "r.json");
  EXPECT_EQ(parse_command_line({}).options.scale, 1);
  EXPECT_EQ(parse_command_line({}).options.language, "latin");
  EXPECT_EQ(parse_command_line({"--language", "ru"}).options.language, "ru");
  EXPECT_EQ(parse_command_line({"--language", "en", "--headless"}).options.language, "en");
  const auto unknown = parse_command_line({"--language", "xx"});
  ASSERT_TRUE(unknown.error);
  EXPECT_NE(unknown.error->find(testing_support::every_code()), std::string::npos)
      << *unknown.error;
}

TEST(CommandLine, UsageErrors) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--bogus"},
           {"--headless", "--keys"},
           {"--headless", "--keys", "1", "--keys-file", "f"},
           {"--keys", "1"},
           {"--screenshot", "x.png"},
           {"--headless", "--screenshot", "a.png", "--screenshot", "b.png"},
           {"--headless", "--screenshot", "a.png", "--scale", "0"},
           {"--headless", "--screenshot", "a.png", "--scale", "9"},
           {"--headless", "--screenshot", "a.png", "--scale", "2x"},
           {"--headless", "--screenshot", "a.png", "--scale", "2", "--scale", "2"},
           {"--headless", "--scale", "2"},
           {"--scale", "2"},
           {"--report", "r.json"},
           {"--language", "xx"},
           {"--language"},
           {"--language", "ru", "--language", "en"},
       }) {
    EXPECT_TRUE(parse_command_line(arguments).error) << arguments.front();
  }
}

}  // namespace
