#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lesson/program.h"
#include "lesson/program_end.h"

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
  std::optional<std::string> csv;         // --csv OUT.csv
  std::optional<std::string> xlsx;        // --xlsx OUT.xlsx
  std::string language = "latin";         // --language CODE
  std::optional<std::string> worksheet;   // --worksheet OUT.pdf
  std::vector<std::string> trials;        // --trial FIRST:SECOND:ANGLE, in order
  std::string paper = "a4";               // --paper a4|letter
  std::string picture = "paper";          // --picture paper|screen, on the worksheet's pages
  std::optional<std::string> answers;     // --answers KEY.pdf
  double tolerance = 1;                   // --tolerance DEG, in degrees
  std::optional<std::string> link;        // --link URL, printed on every page of the worksheet
  int variants = 0;                       // --variants N: versions of the worksheet; 0 for one
  std::optional<std::uint64_t> seed;      // --seed S: what the variants' angles are drawn from
  lesson::LessonName lesson = lesson::LessonName::Refraction;  // --lesson refraction|critical
};

inline constexpr int MOST_SCALE = 8;              // --scale N: from 1 to this
inline constexpr int MOST_TRIALS = 50;            // --trial: at most this many for one worksheet
inline constexpr int MOST_TOLERANCE = 10;         // --tolerance DEG: from 0 to this many degrees
inline constexpr int MOST_LINK_BYTES = 300;       // --link URL: at most this many bytes
inline constexpr int LEAST_VARIANTS = 2;          // --variants N: from this many versions
inline constexpr int MOST_VARIANTS = 10;          // to this many, labelled A to J
inline constexpr std::uint64_t VARIANT_SEED = 1;  // --seed S where none is given

// A failure is the lesson's own status for one; a usage error is the command line's.
using lesson::EXIT_STATUS_FAILURE;
inline constexpr int EXIT_STATUS_USAGE = 2;

// Says what was wrong with the command line on standard error; returns EXIT_STATUS_USAGE.
int usage_error(const std::string& message);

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
