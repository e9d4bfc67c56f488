#include "host/worksheet/draw_numbers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// SplitMix64's own words for a seed, so that a seed draws the same angles on every machine.
TEST(DrawNumbers, TheWordsOfSplitMix64) {
  const struct {
    std::uint64_t seed;
    std::vector<std::uint64_t> words;
  } cases[] = {
      {1234567,
       {6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
        16408922859458223821u}},
      {0, {16294208416658607535u, 7960286522194355700u, 487617019471545679u}},
  };
  for (const auto& c : cases) {
    host::DrawNumbers draw(c.seed);
    for (const std::uint64_t word : c.words) EXPECT_EQ(draw.next(), word) << c.seed;
  }
}

// Each number below the count comes, and none other; a word that the even share leaves over is
// drawn again: with a count of 2^63 + 1, the words below 2^63 - 1 are thrown back, so of seed
// 0's first four words the first is taken, the second and third are not, the fourth is.
TEST(DrawNumbers, BelowACountEveryNumberAndNoOther) {
  for (const std::uint64_t count : {1u, 2u, 7u, 71u}) {
    host::DrawNumbers draw(count);
    std::set<std::uint64_t> seen;
    for (int n = 0; n < 5000; ++n) {
      const auto number = draw.below(count);
      ASSERT_LT(number, count);
      seen.insert(number);
    }
    EXPECT_EQ(seen.size(), count);
  }
  const std::uint64_t half = (std::uint64_t{1} << 63) + 1;
  host::DrawNumbers draw(0);
  EXPECT_EQ(draw.below(half), 16294208416658607535u - half);
  EXPECT_EQ(draw.below(half), 17909611376780542444u - half);
}

}  // namespace
