#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool list_languages = false;            // --list-languages
  std::optional<std::string> keys;        // --keys SCRIPT
  std::optional<std::string> keys_file;   // --keys-file PATH
  std::optional<std::string> screenshot;  // --screenshot OUT.png
  int scale = 1;                          // --scale N
  std::optional<std::string> report;      // --report OUT.json
  std::string language = "latin";         // --language CODE
};

inline constexpr int MOST_SCALE = 8;

// Reads the command line; returns the message for a usage error.
struct ParsedOptions {
  Options options;
  std::optional<std::string> error;
};
ParsedOptions parse_command_line(const std::vector<std::string>& arguments);

// The help text; its list of languages is the build's.
std::string usage_text();

// "CODE<TAB>its own name" for each language, one to a line, the default first, in UTF-8.
std::string language_list();

// "refraction VERSION", the version set once in the build.
std::string version_text();

}  // namespace host
