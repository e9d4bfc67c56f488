#include "machine/key_text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace machine {

namespace {

// A key's name and what it delivers: its character code, or 0 and its scan code.
struct KeyCode {
  std::string_view name;
  std::uint8_t code;
  bool is_scan_code = false;
};

constexpr KeyCode scan(std::string_view name, std::uint8_t scan_code) {
  return {name, scan_code, true};
}

constexpr std::array<KeyCode, 50> KEY_CODES = {{
    {"Enter", 13},     {"Esc", 27},      {"Backspace", 8}, {"Tab", 9},       scan("Left", 75),
    scan("Right", 77), scan("Up", 72),   scan("Down", 80), scan("Home", 71), scan("End", 79),
    scan("PgUp", 73),  scan("PgDn", 81), scan("Ins", 82),  scan("Del", 83),  scan("F1", 59),
    scan("F2", 60),    scan("F3", 61),   scan("F4", 62),   scan("F5", 63),   scan("F6", 64),
    scan("F7", 65),    scan("F8", 66),   scan("F9", 67),   scan("F10", 68),  {"Ctrl+A", 1},
    {"Ctrl+B", 2},     {"Ctrl+C", 3},    {"Ctrl+D", 4},    {"Ctrl+E", 5},    {"Ctrl+F", 6},
    {"Ctrl+G", 7},     {"Ctrl+H", 8},    {"Ctrl+I", 9},    {"Ctrl+J", 10},   {"Ctrl+K", 11},
    {"Ctrl+L", 12},    {"Ctrl+M", 13},   {"Ctrl+N", 14},   {"Ctrl+O", 15},   {"Ctrl+P", 16},
    {"Ctrl+Q", 17},    {"Ctrl+R", 18},   {"Ctrl+S", 19},   {"Ctrl+T", 20},   {"Ctrl+U", 21},
    {"Ctrl+V", 22},    {"Ctrl+W", 23},   {"Ctrl+X", 24},   {"Ctrl+Y", 25},   {"Ctrl+Z", 26},
}};

// The place of a key in the table; a name it lacks stops the build where it is asked for.
consteval std::size_t place_of(std::string_view name) {
  for (std::size_t i = 0; i < KEY_CODES.size(); ++i) {
    if (KEY_CODES[i].name == name) return i;
  }
  throw "no key of this name in KEY_CODES";
}

KeyText text_of(const KeyCode& key) {
  return key.is_scan_code ? scan_code_key(key.code) : character_key(key.code);
}

const std::vector<NamedKey>& table() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> list;
    for (const KeyCode& key : KEY_CODES) list.push_back({key.name, text_of(key)});
    return list;
  }();
  return keys;
}

template <std::size_t PLACE>
const KeyText& known() {
  static const KeyText key = text_of(KEY_CODES[PLACE]);
  return key;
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
  return known<place_of("Enter")>();
}
const KeyText& escape_key() {
  return known<place_of("Esc")>();
}
const KeyText& backspace_key() {
  return known<place_of("Backspace")>();
}
const KeyText& left_key() {
  return known<place_of("Left")>();
}

}  // namespace machine
