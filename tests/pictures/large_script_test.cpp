// A key script of any size runs in about the memory of a short one, and to the same end.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "pictures/program_run.h"

namespace {

const std::string TYPICAL_RUN = "10\n2\n30\n";
// Typing and erasing at the first prompt: twelve keys that leave the line empty.
const std::string EDITING = "1234567890{Backspace}{Esc}";
#ifdef REFRACTION_SANITIZED
constexpr std::size_t LARGE_SCRIPT_BYTES = 1 << 20;  // the sanitizers run it ten times slower
#else
constexpr std::size_t LARGE_SCRIPT_BYTES = 12 << 20;
#endif
// A kept key costs tens of bytes, so a script held whole would need hundreds of megabytes.
constexpr long MOST_EXTRA_KIB = 4 << 10;

TEST(LargeScript, RunsInTheMemoryOfATypicalRunAndEndsTheSame) {
  const auto typical = pictures::run_headless(TYPICAL_RUN);
  ASSERT_EQ(typical.exit_status, 0);

  const std::string path = pictures::scratch_path("large-keys");
  {
    std::ofstream file(path, std::ios::binary);
    std::string block;
    while (block.size() < (1 << 20)) block += EDITING;
    for (std::size_t written = 0; written < LARGE_SCRIPT_BYTES; written += block.size()) {
      file << block;
    }
    file << TYPICAL_RUN;
  }
  const auto large = pictures::run_headless_from_file(path);
  std::remove(path.c_str());

  EXPECT_EQ(large.exit_status, 0) << large.standard_error;
  ASSERT_TRUE(large.frame && typical.frame);
  EXPECT_TRUE(*large.frame == *typical.frame);
#ifdef REFRACTION_SANITIZED
  // AddressSanitizer holds freed memory back in quarantine, hundreds of megabytes of it, so
  // the peak says nothing about the program here.
  GTEST_SKIP() << "peak memory is measured in the build without sanitizers";
#endif
  EXPECT_GT(typical.peak_memory_kib, 0);
  EXPECT_LT(large.peak_memory_kib, typical.peak_memory_kib + MOST_EXTRA_KIB)
      << "typical run " << typical.peak_memory_kib << " KiB";
}

// Without --report nothing keeps the answers: thousands of angles need no more memory than one.
TEST(LargeScript, ManyAnglesRunInTheMemoryOfOne) {
#ifdef REFRACTION_SANITIZED
  GTEST_SKIP() << "peak memory is measured in the build without sanitizers";
#endif
  constexpr int ANGLES = 5000;  // kept, each would cost some 160 bytes: 800 KB in all
  constexpr long MOST_GROWTH_KIB = 400;
  std::string keys = TYPICAL_RUN;
  for (int i = 0; i < ANGLES; ++i) keys += "d30\n";
  const auto one = pictures::run_headless(TYPICAL_RUN);
  const auto many = pictures::run_headless(keys);
  EXPECT_EQ(many.exit_status, 0) << many.standard_error;
  ASSERT_TRUE(one.frame && many.frame);
  EXPECT_TRUE(*one.frame == *many.frame);
  EXPECT_LT(many.peak_memory_kib, one.peak_memory_kib + MOST_GROWTH_KIB)
      << "one angle " << one.peak_memory_kib << " KiB";
}

TEST(LargeScript, AFaultAtTheEndRunsNothing) {
  const std::string path = pictures::scratch_path("faulty-keys");
  {
    std::ofstream file(path, std::ios::binary);
    const std::string block(1 << 20, '1');
    for (int i = 0; i < 8; ++i) file << block;
    file << "{Bogus}";
  }
  const auto run = pictures::run_headless_from_file(path);
  std::remove(path.c_str());
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_FALSE(run.frame);
  EXPECT_NE(run.standard_error.find("{Bogus}"), std::string::npos);
}

}  // namespace
