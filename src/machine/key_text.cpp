#include "machine/key_text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace machine {

namespace {

constexpr std::uint8_t BACKSPACE = 8;
constexpr std::uint8_t TAB = 9;
constexpr std::uint8_t ENTER = 13;
constexpr std::uint8_t ESCAPE = 27;
constexpr std::uint8_t FIRST_FUNCTION_KEY_SCAN_CODE = 59;  // F1; F10 is 68

const std::vector<NamedKey>& table() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> list = {
        {"Enter", character_key(ENTER)},
        {"Esc", character_key(ESCAPE)},
        {"Backspace", character_key(BACKSPACE)},
        {"Tab", character_key(TAB)},
        {"Left", scan_code_key(75)},
        {"Right", scan_code_key(77)},
        {"Up", scan_code_key(72)},
        {"Down", scan_code_key(80)},
        {"Home", scan_code_key(71)},
        {"End", scan_code_key(79)},
        {"PgUp", scan_code_key(73)},
        {"PgDn", scan_code_key(81)},
        {"Ins", scan_code_key(82)},
        {"Del", scan_code_key(83)},
    };
    static const std::array<std::string, 10> function_names = {"F1", "F2", "F3", "F4", "F5",
                                                               "F6", "F7", "F8", "F9", "F10"};
    for (std::uint8_t i = 0; i < 10; ++i) {
      list.push_back({function_names[i],
                      scan_code_key(static_cast<std::uint8_t>(FIRST_FUNCTION_KEY_SCAN_CODE + i))});
    }
    static std::array<std::string, 26> control_names;
    for (std::uint8_t i = 0; i < 26; ++i) {
      control_names[i] = std::string("Ctrl+") + static_cast<char>('A' + i);
      list.push_back({control_names[i], character_key(static_cast<std::uint8_t>(i + 1))});
    }
    return list;
  }();
  return keys;
}

const KeyText& known(std::string_view name) {
  const auto& keys = table();
  return std::find_if(keys.begin(), keys.end(),
                      [name](const NamedKey& k) { return k.name == name; })
      ->text;
}

}  // namespace

std::span<const NamedKey> named_keys() {
  return table();
}

std::optional<KeyText> key_named(std::string_view name) {
  const auto& keys = table();
  const auto found =
      std::find_if(keys.begin(), keys.end(), [name](const NamedKey& k) { return k.name == name; });
  if (found == keys.end()) return std::nullopt;
  return found->text;
}

const KeyText& enter_key() {
  static const KeyText& key = known("Enter");
  return key;
}
const KeyText& escape_key() {
  static const KeyText& key = known("Esc");
  return key;
}
const KeyText& backspace_key() {
  static const KeyText& key = known("Backspace");
  return key;
}
const KeyText& left_key() {
  static const KeyText& key = known("Left");
  return key;
}

}  // namespace machine
