#include "host/shared/command_line.h"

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

TEST(CommandLine, WorksheetTakesItsTrialsInOrder) {
  const auto parsed = parse_command_line({"--worksheet", "w.pdf", "--trial", "10:9:30", "--trial",
                                          "1:8:45", "--paper", "letter", "--language", "ru"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  EXPECT_EQ(parsed.options.worksheet, "w.pdf");
  EXPECT_EQ(parsed.options.trials, (std::vector<std::string>{"10:9:30", "1:8:45"}));
  EXPECT_EQ(parsed.options.paper, "letter");
  EXPECT_EQ(parse_command_line({"--worksheet", "w.pdf"}).options.paper, "a4");
  const auto apart = parse_command_line(
      {"--worksheet", "w.pdf", "--answers", "k.pdf", "--tolerance", "2.5", "--trial", "10:9:30"});
  ASSERT_FALSE(apart.error) << *apart.error;
  EXPECT_EQ(apart.options.answers, "k.pdf");
  EXPECT_EQ(apart.options.tolerance, 2.5);
  EXPECT_EQ(parse_command_line({"--worksheet", "w.pdf"}).options.tolerance, 1);
  EXPECT_FALSE(parse_command_line({"--worksheet", "w.pdf"}).options.answers);
}

// '-' is the standard output for one output, as it is the standard input for the key file; a
// name that merely starts with '-' is a name.
TEST(CommandLine, ADashIsAStandardStream) {
  const auto parsed = parse_command_line(
      {"--headless", "--keys-file", "-", "--report", "-", "--csv", "-x", "--screenshot", "./--a"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  EXPECT_EQ(parsed.options.keys_file, "-");
  EXPECT_EQ(parsed.options.report, "-");
  EXPECT_EQ(parsed.options.csv, "-x");
  EXPECT_EQ(parsed.options.screenshot, "./--a");
  EXPECT_FALSE(parse_command_line({"--headless", "--keys", "--"}).error) << "keys, not a name";
}

TEST(CommandLine, UsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--headless", "--keys"}, "--keys needs a value"},
      {{"--headless", "--headless"}, "--headless given twice"},
      {{"--headless", "--keys", "1", "--keys-file", "f"},
       "--keys and --keys-file cannot both be given"},
      {{"--keys", "1"},
       "--keys, --keys-file, --screenshot, --scale, --report, --csv and --xlsx go with --headless"},
      {{"--screenshot", "x.png"},
       "--keys, --keys-file, --screenshot, --scale, --report, --csv and --xlsx go with --headless"},
      {{"--headless", "--screenshot", "a.png", "--screenshot", "b.png"},
       "--screenshot given twice"},
      {{"--headless", "--screenshot", "a.png", "--scale", "0"},
       "--scale takes a whole number from 1 to 8, not '0'"},
      {{"--headless", "--screenshot", "a.png", "--scale", "9"},
       "--scale takes a whole number from 1 to 8, not '9'"},
      {{"--headless", "--screenshot", "a.png", "--scale", "2x"},
       "--scale takes a whole number from 1 to 8, not '2x'"},
      {{"--headless", "--screenshot", "a.png", "--scale", "2", "--scale", "2"},
       "--scale given twice"},
      {{"--headless", "--scale", "2"}, "--scale goes with --screenshot"},
      {{"--scale", "2"},
       "--keys, --keys-file, --screenshot, --scale, --report, --csv and --xlsx go with --headless"},
      {{"--report", "r.json"},
       "--keys, --keys-file, --screenshot, --scale, --report, --csv and --xlsx go with --headless"},
      {{"--headless", "--report", "a", "--report", "b"}, "--report given twice"},
      {{"--language"}, "--language needs a value"},
      {{"--language", "ru", "--language", "en"}, "--language given twice"},
      {{"--headless", "--csv", "--report"}, "--csv needs a file name, not the option '--report'"},
      {{"--headless", "--xlsx", "--report", "r.json"},
       "--xlsx needs a file name, not the option '--report'"},
      {{"--xlsx", "r.xlsx"},
       "--keys, --keys-file, --screenshot, --scale, --report, --csv and --xlsx go with --headless"},
      {{"--headless", "--xlsx", "a", "--xlsx", "b"}, "--xlsx given twice"},
      {{"--headless", "--xlsx", "-", "--screenshot", "-"},
       "--screenshot and --xlsx cannot both be '-', the standard output"},
      {{"--headless", "--keys-file", "--screenshot", "a.png"},
       "--keys-file needs a file name, not the option '--screenshot'"},
      {{"--headless", "--screenshot", "--", "--report", "r"},
       "--screenshot needs a file name, not the option '--'"},
      {{"--worksheet", "--trial", "10:9:30"},
       "--worksheet needs a file name, not the option '--trial'"},
      {{"--worksheet", "w.pdf", "--answers", "--trial"},
       "--answers needs a file name, not the option '--trial'"},
      {{"--worksheet", "w.pdf", "--answers", "a", "--answers", "b"}, "--answers given twice"},
      {{"--worksheet", "-", "--answers", "-"},
       "--worksheet and --answers cannot both be '-', the standard output"},
      {{"--answers", "k.pdf"},
       "--trial, --paper, --answers, --tolerance, --link and --picture go with --worksheet"},
      {{"--tolerance", "1"},
       "--trial, --paper, --answers, --tolerance, --link and --picture go with --worksheet"},
      {{"--link", "https://a.example/"},
       "--trial, --paper, --answers, --tolerance, --link and --picture go with --worksheet"},
      {{"--worksheet", "w.pdf", "--link", ""}, "--link needs an address, not an empty one"},
      {{"--worksheet", "w.pdf", "--link", std::string(301, 'a')},
       "--link takes at most 300 bytes, not 301"},
      {{"--worksheet", "w.pdf", "--link", "a\rb"}, "--link holds a control character"},
      {{"--worksheet", "w.pdf", "--link", "a", "--link", "a"}, "--link given twice"},
      {{"--picture", "screen"},
       "--trial, --paper, --answers, --tolerance, --link and --picture go with --worksheet"},
      {{"--worksheet", "w.pdf", "--picture", "colour"},
       "--picture is paper or screen, not 'colour'"},
      {{"--worksheet", "w.pdf", "--picture", "paper", "--picture", "screen"},
       "--picture given twice"},
      {{"--worksheet", "w.pdf", "--tolerance", "11"},
       "--tolerance takes a number of degrees from 0 to 10, not '11'"},
      {{"--worksheet", "w.pdf", "--tolerance", "inf"},
       "--tolerance takes a number of degrees from 0 to 10, not 'inf'"},
      {{"--headless", "--csv", "-", "--report", "-"},
       "--report and --csv cannot both be '-', the standard output"},
      {{"--headless", "--screenshot", "-", "--keys-file", "-", "--csv", "-"},
       "--screenshot and --csv cannot both be '-', the standard output"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_command_line(c.arguments);
    EXPECT_EQ(parsed.error.value_or("(accepted)"), c.message) << c.arguments.front();
  }
  const auto unknown = parse_command_line({"--language", "xx"});
  ASSERT_TRUE(unknown.error);
  EXPECT_TRUE(unknown.error->starts_with("no language 'xx'; the languages are ")) << *unknown.error;
}

}  // namespace

namespace {

// The help states the limits the command line holds to, with no placeholder left.
TEST(CommandLine, TheHelpsLimitsAreTheCommandLines) {
  const std::string help = host::usage_text();
  EXPECT_NE(help.find("(1 to " + std::to_string(host::MOST_SCALE) + ")"), std::string::npos);
  EXPECT_NE(help.find("at most " + std::to_string(host::MOST_TRIALS) + " times"),
            std::string::npos);
  EXPECT_EQ(help.find("{MOST_"), std::string::npos) << help;
}

// Every line of the help fits an 80-column terminal without the terminal breaking it, the
// list of languages' codes too.
TEST(CommandLine, TheHelpFitsAnEightyColumnTerminal) {
  std::istringstream help(host::usage_text());
  for (std::string line; std::getline(help, line);) {
    EXPECT_LE(line.size(), 79u) << line;
  }
}

}  // namespace
