#include <algorithm>

#include "machine/font.h"
#include "machine/utf8.h"

namespace machine {

const WideCharacter* CodePage::wide(std::uint8_t lead, std::uint8_t trail) const {
  const unsigned number = (lead - first_lead) * 256 + trail;
  return number < wide_count ? &WIDE_CHARACTERS[wide_start + number] : nullptr;
}

namespace {

// The single byte that shows `character`, if there is one.
std::optional<std::uint8_t> single_byte(const CodePage& page, char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  const auto upper = page.unicode.begin() + 0x80;
  const auto end = page.unicode.begin() + std::min<unsigned>(page.first_lead, 256);
  const auto found = std::find(upper, end, character);
  if (found == end) return std::nullopt;
  return static_cast<std::uint8_t>(found - page.unicode.begin());
}

}  // namespace

std::optional<std::uint8_t> CodePage::byte_of(char32_t character) const {
  if (character >= U'\uFF10' && character <= U'\uFF19') character -= U'\uFF10' - U'0';
  return single_byte(*this, character);
}

std::string CodePage::bytes_of(std::string_view utf8) const {
  std::string bytes;
  while (!utf8.empty()) {
    const auto character = take_utf8(utf8);
    if (const auto code = character ? single_byte(*this, *character) : std::nullopt) {
      bytes += static_cast<char>(*code);
      continue;
    }
    const WideCharacter* run = WIDE_CHARACTERS + wide_start;
    const auto found = std::find_if(run, run + wide_count, [&](const WideCharacter& w) {
      return character && w.unicode == *character;
    });
    if (found == run + wide_count) {
      bytes += '?';
      continue;
    }
    const auto number = static_cast<unsigned>(found - run);
    bytes += static_cast<char>(first_lead + number / 256);
    bytes += static_cast<char>(number % 256);
  }
  return bytes;
}

std::string CodePage::utf8_of(std::string_view bytes) const {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(bytes[i]);
    const WideCharacter* w = leads(code) && i + 1 < bytes.size()
                                 ? wide(code, static_cast<std::uint8_t>(bytes[++i]))
                                 : nullptr;
    append_utf8(text, w ? w->unicode : unicode[code]);
  }
  return text;
}

}  // namespace machine
