// The catalogue seen through the lesson: which pairs of media the selection accepts, and the
// indices, names and ratio it publishes for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/program.h"
#include "support/recording_host.h"

namespace {

using testing_support::keys_for;
using testing_support::RecordingHost;

class MediaRecord : public lesson::Observer {
 public:
  void media_chosen(const lesson::MediaResult& media) override { chosen.push_back(media); }
  std::vector<lesson::MediaResult> chosen;
};

// The media the selection settles on for these typed numbers, if it settles at all.
std::vector<lesson::MediaResult> chosen_for(const std::string& typed) {
  RecordingHost host(keys_for(typed));
  MediaRecord record;
  lesson::run_program(host, &record);
  return record.chosen;
}

TEST(Catalogue, TheSecondMustBeAtLeastAsDenseAsTheFirst) {
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {
      {"10\r8\r", true},   // air into diamond
      {"5\r6\r", true},    // rock salt into quartz: equal indices
      {"4\r1\r", true},    // ice into water: water as the block is 1.33
      {"1\r4\r", true},    // water into ice: water as the first medium is 1.3
      {"8\r10\r", false},  // diamond into air
      {"2\r4\r", false},   // cedar oil into ice
      {"8\r9\r", false},   // diamond into glass
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chosen_for(c.typed).size(), c.accepted ? 1u : 0u) << c.typed;
  }
}

TEST(Catalogue, WaterHasOneIndexAsTheFirstMediumAndAnotherAsTheBlock) {
  const auto chosen = chosen_for("1\r1\r");
  ASSERT_EQ(chosen.size(), 1u);
  const lesson::MediaResult& water = chosen.front();
  EXPECT_EQ(static_cast<double>(water.first.index), 1.2999999523162841796875);
  EXPECT_EQ(static_cast<double>(water.second.index), 1.33000004291534423828125);
  EXPECT_EQ(water.index_ratio, static_cast<float>(static_cast<long double>(1.33f) / 1.3f));
  EXPECT_EQ(water.first.name, "Voda");
}

TEST(Catalogue, ARejectedPairStartsTheSelectionOver) {
  const auto chosen = chosen_for("8\r10\r10\r9\r");
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen.front().first.number, 10);
  EXPECT_EQ(chosen.front().first.name, "Vosdux");
  EXPECT_EQ(chosen.front().second.name, "Steclo");
  EXPECT_EQ(static_cast<double>(chosen.front().second.index), static_cast<double>(2.04f));
  EXPECT_EQ(chosen.front().index_ratio, 2.04f);
}

}  // namespace
