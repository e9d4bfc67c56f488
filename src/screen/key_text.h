#pragma once

#include <cstdint>
#include <string>

namespace screen {

// What one key press delivers, as the PC keyboard buffer gives it: one byte for a key with a
// character code, the two bytes 0 and the scan code for a key without one, or nothing.
using KeyText = std::string;

inline KeyText character_key(std::uint8_t code) {
  return KeyText(1, static_cast<char>(code));
}
inline KeyText scan_code_key(std::uint8_t scan_code) {
  return KeyText{'\0', static_cast<char>(scan_code)};
}

namespace key_code {
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
}  // namespace key_code

namespace scan_code {
constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPageDown = 81;
constexpr std::uint8_t kInsert = 82;
constexpr std::uint8_t kDelete = 83;
}  // namespace scan_code

}  // namespace screen
