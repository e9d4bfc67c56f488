#include "host/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "host/utf8.h"
#include "screen/font.h"

namespace host {

namespace {

using screen::KeyText;
namespace key_code = screen::key_code;
namespace scan_code = screen::scan_code;

struct NamedKey {
  std::string_view name;
  KeyText key;
};

const std::vector<NamedKey>& named_keys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> list = {
        {"Enter", screen::character_key(key_code::kEnter)},
        {"Esc", screen::character_key(key_code::kEscape)},
        {"Backspace", screen::character_key(key_code::kBackspace)},
        {"Tab", screen::character_key(key_code::kTab)},
        {"Left", screen::scan_code_key(scan_code::kLeft)},
        {"Right", screen::scan_code_key(scan_code::kRight)},
        {"Up", screen::scan_code_key(scan_code::kUp)},
        {"Down", screen::scan_code_key(scan_code::kDown)},
        {"Home", screen::scan_code_key(scan_code::kHome)},
        {"End", screen::scan_code_key(scan_code::kEnd)},
        {"PgUp", screen::scan_code_key(scan_code::kPageUp)},
        {"PgDn", screen::scan_code_key(scan_code::kPageDown)},
        {"Ins", screen::scan_code_key(scan_code::kInsert)},
        {"Del", screen::scan_code_key(scan_code::kDelete)},
    };
    static const std::array<std::string, 10> function_names = {"F1", "F2", "F3", "F4", "F5",
                                                               "F6", "F7", "F8", "F9", "F10"};
    for (std::uint8_t i = 0; i < 10; ++i) {
      list.push_back({function_names[i], screen::scan_code_key(scan_code::kF1 + i)});
    }
    static std::array<std::string, 26> control_names;
    for (std::uint8_t i = 0; i < 26; ++i) {
      control_names[i] = std::string("Ctrl+") + static_cast<char>('A' + i);
      list.push_back({control_names[i], screen::character_key(i + 1)});
    }
    return list;
  }();
  return keys;
}

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<KeyText> parse_key_script(std::string_view script) {
  std::vector<KeyText> keys;
  while (!script.empty()) {
    if (script.starts_with("{{")) {
      keys.push_back(screen::character_key('{'));
      script.remove_prefix(2);
      continue;
    }
    if (script.front() == '{') {
      const auto close = script.find('}');
      if (close == std::string_view::npos) {
        throw KeyScriptError("key script: '{' without a closing '}'");
      }
      const std::string_view name = script.substr(1, close - 1);
      const auto& known = named_keys();
      const auto found = std::find_if(known.begin(), known.end(), [name](const NamedKey& k) {
        return same_name(k.name, name);
      });
      if (found == known.end()) {
        throw KeyScriptError("key script: unknown key name {" + std::string(name) + "}");
      }
      keys.push_back(found->key);
      script.remove_prefix(close + 1);
      continue;
    }
    if (script.starts_with("\r\n")) script.remove_prefix(1);
    if (script.front() == '\n' || script.front() == '\r') {
      keys.push_back(screen::character_key(key_code::kEnter));
      script.remove_prefix(1);
      continue;
    }
    const auto character = take_utf8(script);
    if (!character) throw KeyScriptError("key script: text that is not UTF-8");
    const auto code = *character < 0x20 ? std::optional<std::uint8_t>(*character)
                                        : screen::code_page_437_byte(*character);
    if (!code) {
      throw KeyScriptError("key script: character U+" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(*character));
        return std::string(hex);
      }() + " has no key in code page 437");
    }
    keys.push_back(screen::character_key(*code));
  }
  return keys;
}

}  // namespace host
