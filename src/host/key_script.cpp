#include "host/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "host/utf8.h"
#include "machine/font.h"
#include "machine/key_text.h"

namespace host {

namespace {

using machine::KeyText;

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
      keys.push_back(machine::character_key('{'));
      script.remove_prefix(2);
      continue;
    }
    if (script.front() == '{') {
      const auto close = script.find('}');
      if (close == std::string_view::npos) {
        throw KeyScriptError("key script: '{' without a closing '}'");
      }
      const std::string_view name = script.substr(1, close - 1);
      const auto known = machine::named_keys();
      const auto found =
          std::find_if(known.begin(), known.end(),
                       [name](const machine::NamedKey& k) { return same_name(k.name, name); });
      if (found == known.end()) {
        throw KeyScriptError("key script: unknown key name {" + std::string(name) + "}");
      }
      keys.push_back(found->text);
      script.remove_prefix(close + 1);
      continue;
    }
    if (script.starts_with("\r\n")) script.remove_prefix(1);
    if (script.front() == '\n' || script.front() == '\r') {
      keys.push_back(machine::enter_key());
      script.remove_prefix(1);
      continue;
    }
    const auto character = take_utf8(script);
    if (!character) throw KeyScriptError("key script: text that is not UTF-8");
    const auto code = *character < 0x20 ? std::optional<std::uint8_t>(*character)
                                        : machine::code_page_437_byte(*character);
    if (!code) {
      throw KeyScriptError("key script: character U+" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(*character));
        return std::string(hex);
      }() + " has no key in code page 437");
    }
    keys.push_back(machine::character_key(*code));
  }
  return keys;
}

}  // namespace host
