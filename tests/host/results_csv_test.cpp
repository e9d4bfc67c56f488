#include "host/results_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, QuotedOnlyWhereRfc4180NeedsIt) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"Water", "Water"},
      {"Кедровое масло", "Кедровое масло"},
      {"oil, cedar", "\"oil, cedar\""},
      {"say \"oil\"", "\"say \"\"oil\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(host::csv_field(c.text), c.field) << c.text;
}

TEST(ResultsCsv, EachAngleRowCarriesTheMediaChosenBeforeIt) {
  host::ResultsCsv csv;
  csv.media_chosen({{10, "Air", 1}, {9, "Glass, crown", 2.04f}, 2.04f});
  csv.rays_drawn({30, 0.5233333f, 0.2519f, 14.43f, {}});
  csv.media_chosen({{1, "Water", 1.3f}, {8, "Diamond", 2.42f}, 1.8615385f});
  csv.rays_drawn({0, 0, 0, 0, {}});
  const std::string text = csv.text();
  const std::string header = std::string(host::ResultsCsv::HEADER) + "\r\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  const std::string first = "10,Air,1,9,\"Glass, crown\",2.04,2.04,30,14.43,";
  EXPECT_EQ(text.substr(header.size(), first.size()), first) << text;
  const std::string second = "\r\n1,Water,1.3,8,Diamond,2.42,1.8615385,0,0,0,0\r\n";
  ASSERT_GE(text.size(), second.size());
  EXPECT_EQ(text.substr(text.size() - second.size()), second) << text;
}

}  // namespace
