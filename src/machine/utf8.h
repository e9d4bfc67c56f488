#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace machine {

// Takes one UTF-8 character from the front of `text`; nullopt (and one byte taken) for a
// sequence that is not UTF-8: a stray or truncated one, an overlong form, a surrogate or a
// value above U+10FFFF.
std::optional<char32_t> take_utf8(std::string_view& text);

// Appends the character to `text` in UTF-8.
void append_utf8(std::string& text, char32_t character);

}  // namespace machine
