#include <algorithm>

#include "screen/font.h"

namespace screen {

std::optional<std::uint8_t> code_page_437_byte(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  const auto upper = kCodePage437Unicode.begin() + 0x80;
  const auto found = std::find(upper, kCodePage437Unicode.end(), character);
  if (found == kCodePage437Unicode.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - kCodePage437Unicode.begin());
}

}  // namespace screen
