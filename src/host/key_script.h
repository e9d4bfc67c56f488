#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "machine/key_text.h"

namespace host {

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns a key script into the keys it types, in order. Every character is one key (in code
// page 437); a newline is Enter; {Enter}, {Esc}, {Backspace}, {Tab}, {Left}, {Right}, {Up},
// {Down}, {Home}, {End}, {PgUp}, {PgDn}, {Ins}, {Del}, {F1}..{F10} and {Ctrl+A}..{Ctrl+Z}
// name keys; {{ is a literal brace. Throws KeyScriptError naming what it cannot read.
std::vector<machine::KeyText> parse_key_script(std::string_view script);

}  // namespace host
