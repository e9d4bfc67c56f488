#include <algorithm>

#include "machine/font.h"

namespace machine {

std::optional<std::uint8_t> code_page_437_byte(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  const auto upper = CODE_PAGE_437_UNICODE.begin() + 0x80;
  const auto found = std::find(upper, CODE_PAGE_437_UNICODE.end(), character);
  if (found == CODE_PAGE_437_UNICODE.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - CODE_PAGE_437_UNICODE.begin());
}

}  // namespace machine
