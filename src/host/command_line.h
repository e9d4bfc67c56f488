#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<std::string> keys;        // --keys SCRIPT
  std::optional<std::string> keys_file;   // --keys-file PATH
  std::optional<std::string> screenshot;  // --screenshot OUT.png
};

// Reads the command line; returns the message for a usage error.
struct ParsedOptions {
  Options options;
  std::optional<std::string> error;
};
ParsedOptions parse_command_line(const std::vector<std::string>& arguments);

extern const char* const USAGE;

}  // namespace host
