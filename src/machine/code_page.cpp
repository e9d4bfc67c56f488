#include <algorithm>

#include "machine/font.h"
#include "machine/utf8.h"

namespace machine {

std::optional<std::uint8_t> CodePage::byte_of(char32_t character) const {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  const auto upper = unicode.begin() + 0x80;
  const auto found = std::find(upper, unicode.end(), character);
  if (found == unicode.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - unicode.begin());
}

std::string CodePage::bytes_of(std::string_view utf8) const {
  std::string bytes;
  while (!utf8.empty()) {
    const auto character = take_utf8(utf8);
    const auto code = character ? byte_of(*character) : std::nullopt;
    bytes += static_cast<char>(code ? *code : '?');
  }
  return bytes;
}

std::string CodePage::utf8_of(std::string_view bytes) const {
  std::string text;
  for (const char code : bytes) append_utf8(text, unicode[static_cast<std::uint8_t>(code)]);
  return text;
}

}  // namespace machine
