#include "host/command_line.h"

#include <gtest/gtest.h>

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
  EXPECT_NE(unknown.error->find("latin, ru, en"), std::string::npos) << *unknown.error;
}

TEST(CommandLine, WorksheetTakesItsTrialsInOrder) {
  const auto parsed = parse_command_line({"--worksheet", "w.pdf", "--trial", "10:9:30", "--trial",
                                          "1:8:45", "--paper", "letter", "--language", "ru"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  EXPECT_EQ(parsed.options.worksheet, "w.pdf");
  EXPECT_EQ(parsed.options.trials, (std::vector<std::string>{"10:9:30", "1:8:45"}));
  EXPECT_EQ(parsed.options.paper, "letter");
  EXPECT_EQ(parse_command_line({"--worksheet", "w.pdf"}).options.paper, "a4");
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
           {"--csv", "r.csv"},
           {"--headless", "--csv", "a.csv", "--csv", "b.csv"},
           {"--language", "xx"},
           {"--language"},
           {"--language", "ru", "--language", "en"},
           {"--trial", "10:9:30"},
           {"--paper", "a4"},
           {"--worksheet", "w.pdf", "--headless", "--trial", "10:9:30"},
           {"--worksheet", "w.pdf", "--trial"},
           {"--worksheet", "w.pdf", "--trial", "10:9:30", "--paper", "a5"},
           {"--worksheet", "w.pdf", "--trial", "10:9:30", "--paper", "a4", "--paper", "a4"},
           {"--worksheet", "a.pdf", "--worksheet", "b.pdf", "--trial", "10:9:30"},
       }) {
    EXPECT_TRUE(parse_command_line(arguments).error) << arguments.front();
  }
}

}  // namespace
