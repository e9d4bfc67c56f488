#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace machine {

// What one key press delivers, as the PC keyboard buffer gives it: one byte for a key with a
// character code, the two bytes 0 and the scan code for a key without one, or nothing.
using KeyText = std::string;

inline KeyText character_key(std::uint8_t code) {
  return KeyText(1, static_cast<char>(code));
}
inline KeyText scan_code_key(std::uint8_t scan_code) {
  return KeyText{'\0', static_cast<char>(scan_code)};
}

// The keys that have no printable character, by the names key scripts and hosts use for them:
// Enter, Esc, Backspace, Tab, Left, Right, Up, Down, Home, End, PgUp, PgDn, Ins, Del, F1 to
// F10 and Ctrl+A to Ctrl+Z. This is the one place their codes are written.
struct NamedKey {
  std::string_view name;
  KeyText text;
};
std::span<const NamedKey> named_keys();

// The key text of the key with exactly this name, if there is one.
std::optional<KeyText> key_named(std::string_view name);

// The keys the line editor and the command loop tell apart.
const KeyText& enter_key();
const KeyText& escape_key();
const KeyText& backspace_key();
const KeyText& left_key();

}  // namespace machine
