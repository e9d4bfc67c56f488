#include <gtest/gtest.h>

#include <cstdint>

#include "machine/font.h"

namespace {

// FNV-1a over bytes: a fingerprint of a table.
struct Fingerprint {
  std::uint64_t value = 0xcbf29ce484222325;
  void add(std::uint8_t byte) { value = (value ^ byte) * 0x100000001b3; }
};

std::uint64_t glyphs_of(const machine::CodePage& code_page) {
  Fingerprint f;
  for (int code = 0; code < 256; ++code) {
    for (const std::uint8_t row : code_page.glyph(static_cast<std::uint8_t>(code))) f.add(row);
  }
  return f.value;
}

std::uint64_t characters_of(const machine::CodePage& code_page) {
  Fingerprint f;
  for (const char32_t c : code_page.unicode) {
    for (int shift = 0; shift < 32; shift += 8) f.add(static_cast<std::uint8_t>(c >> shift));
  }
  return f.value;
}

// Code pages 437 and 866 draw every code exactly as the PC code-page fonts of Terminus did
// (the fingerprints of those fonts' 256 glyphs and of the characters the codes stand for), so
// the lesson's own texts, English and Russian keep their pictures byte for byte.
TEST(CodePage, The437And866AreThePCCodePagesByteForByte) {
  EXPECT_EQ(glyphs_of(machine::CODE_PAGE_437), 0xe95c60b607f827e7U);
  EXPECT_EQ(characters_of(machine::CODE_PAGE_437), 0xb6eacbe000828cfbU);
  EXPECT_EQ(glyphs_of(machine::CODE_PAGE_866), 0xd98c1907e5324917U);
  EXPECT_EQ(characters_of(machine::CODE_PAGE_866), 0x8e2a2f472ed3b1f3U);
}

}  // namespace
