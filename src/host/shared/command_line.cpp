#include "host/shared/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lesson/language.h"

namespace host {

namespace {

const char* const USAGE_BEGINNING =
    "Usage: refraction [--language CODE] [--lesson refraction|critical]\n"
    "                  [--headless [--keys SCRIPT | --keys-file PATH]\n"
    "                              [--screenshot OUT.png] [--scale N]\n"
    "                              [--report OUT.json] [--csv OUT.csv]\n"
    "                              [--xlsx OUT.xlsx]]\n"
    "       refraction --worksheet OUT.pdf --trial FIRST:SECOND:ANGLE [--trial ...]\n"
    "                  [--answers KEY.pdf] [--tolerance DEG] [--paper a4|letter]\n"
    "                  [--link URL] [--picture paper|screen]\n"
    "                  [--variants N [--seed S]] [--language CODE]\n"
    "       refraction --list-languages | --help | --version\n"
    "\n"
    "A lesson on the refraction of light: choose two media, type an angle of\n"
    "incidence and watch the rays drawn by Snell's law. Without options it opens a\n"
    "window.\n"
    "\n"
    "  --language CODE     the lesson's words: latin (the default, its own: Russian\n"
    "                      words in Latin letters) or another language of\n"
    "                      --list-languages:\n";

const char* const USAGE_END =
    "  --lesson NAME       the lesson: refraction (the default: light entering a\n"
    "                      denser block) or critical (light leaving the block: the\n"
    "                      critical angle and total internal reflection)\n"
    "  --list-languages    show each language's code and its own name, one to a line\n"
    "  --headless          run without a window; keys come from a key script\n"
    "  --keys SCRIPT       the keys to type, in order, as if typed ahead\n"
    "  --keys-file PATH    read the key script from a file ('-' for standard input)\n"
    "  --screenshot PATH   when the run ends, save the screen as a 640x480 indexed\n"
    "                      PNG\n"
    "  --scale N           make the screenshot N times larger (1 to {MOST_SCALE}),\n"
    "                      each pixel a square\n"
    "  --report PATH       when the run ends, write what the lesson computed as\n"
    "                      JSON: the media and index ratio, each angle's refraction\n"
    "                      and its rays\n"
    "  --csv PATH          when the run ends, write a table of results: a row per\n"
    "                      angle drawn with the media, their indices, i, r, sin i\n"
    "                      and sin r\n"
    "  --xlsx PATH         when the run ends, write those results as a spreadsheet,\n"
    "                      its words in the lesson's language, with a chart of sin i\n"
    "                      against sin r: a line for each pair of media, its\n"
    "                      gradient n2/n1\n"
    "  --worksheet PATH    write a printable worksheet as PDF: a page per trial with\n"
    "                      the lesson's picture and blanks to fill in, then, from a\n"
    "                      sheet of its own, the answer key for the teacher\n"
    "  --trial F:S:A       a trial of the worksheet: the first medium's number, the\n"
    "                      block's and the angle of incidence, as typed to the\n"
    "                      lesson (10:9:30); give it once for each trial,\n"
    "                      at most {MOST_TRIALS} times. With --lesson critical the\n"
    "                      block's number comes first (9:10:20), and the sheet\n"
    "                      asks for the critical angle too\n"
    "  --answers PATH      write the answer key to this PDF instead, none to the\n"
    "                      students' file; both files are written or neither\n"
    "  --tolerance DEG     the key's marking tolerance for a measured angle: from 0\n"
    "                      to {MOST_TOLERANCE} degrees (1 unless given)\n"
    "  --paper SIZE        the worksheet's paper: a4 (the default) or letter\n"
    "  --picture KIND      the trials' picture: paper (the default: drawn for a\n"
    "                      printer in black and grey, with a key to the rays and how\n"
    "                      to measure) or screen (the lesson's screen as it stands)\n"
    "  --link URL          print this address as given and its QR code at the foot\n"
    "                      of every page of the worksheet and the key: at most\n"
    "                      {MOST_LINK_BYTES} bytes, without control characters\n"
    "  --variants N        make N versions ({LEAST_VARIANTS} to {MOST_VARIANTS})\n"
    "                      labelled A, B, C..., of the same pairs of media, each\n"
    "                      trial at a whole number of degrees from 10 to 80 drawn\n"
    "                      anew that the lesson accepts; one after another in the\n"
    "                      PDF, each labelled on every page, on sheets of its own\n"
    "                      and numbered on its own; the key holds every version's\n"
    "                      answers in order\n"
    "  --seed S            the whole number the variants' angles are drawn from, 0\n"
    "                      to 18446744073709551615 ({VARIANT_SEED} unless given):\n"
    "                      the same seed makes the same versions on any machine\n"
    "  --version           show the program's name and version\n"
    "  --help              show this text\n"
    "\n"
    "In a key script every character is one key and a newline is Enter; {Enter}\n"
    "{Esc} {Backspace} {Tab} {Left} {Right} {Up} {Down} {Home} {End} {PgUp} {PgDn}\n"
    "{Ins} {Del} {F1}..{F10} and {Ctrl+A}..{Ctrl+Z} name keys, and {{ is a literal\n"
    "'{'. A headless run ends when the program ends or waits for a key that the\n"
    "script does not hold.\n"
    "\n"
    "An output's PATH '-' is the standard output, for one output at most. A file is\n"
    "replaced whole or left as it was, keeping its mode and owner; where its folder\n"
    "will not take the new file in its place but the file may be written, it is\n"
    "written in place.\n"
    "\n"
    "In the window: F11 or Alt+Enter toggles full screen, F12 saves a screenshot.\n"
    "Exit status: 0 for a normal end, 1 after a run-time error or a file that cannot\n"
    "be written, 2 for a usage error.\n";

constexpr std::size_t HELP_WIDTH = 79;
constexpr std::size_t HELP_INDENT = 22;

// The languages' codes after the default's, as many to a line as fit.
std::string language_codes_wrapped() {
  std::string text, line;
  const auto all = lesson::languages();
  for (std::size_t i = 1; i < all.size(); ++i) {
    const std::string code = std::string(all[i]->name) + (i + 1 < all.size() ? "," : "");
    if (!line.empty() && HELP_INDENT + line.size() + 1 + code.size() > HELP_WIDTH) {
      text += std::string(HELP_INDENT, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + code;
  }
  if (!line.empty()) text += std::string(HELP_INDENT, ' ') + line + "\n";
  return text;
}

// The help's limits, written where they are set.
std::string with_limits(std::string text) {
  for (const auto& [name, value] :
       {std::pair{"{MOST_SCALE}", MOST_SCALE}, std::pair{"{MOST_TRIALS}", MOST_TRIALS},
        std::pair{"{MOST_TOLERANCE}", MOST_TOLERANCE},
        std::pair{"{MOST_LINK_BYTES}", MOST_LINK_BYTES},
        std::pair{"{LEAST_VARIANTS}", LEAST_VARIANTS}, std::pair{"{MOST_VARIANTS}", MOST_VARIANTS},
        std::pair{"{VARIANT_SEED}", static_cast<int>(VARIANT_SEED)}}) {
    const auto at = text.find(name);
    if (at != std::string::npos)
      text.replace(at, std::string_view(name).size(), std::to_string(value));
  }
  return text;
}

}  // namespace

std::string usage_text() {
  return USAGE_BEGINNING + language_codes_wrapped() + with_limits(USAGE_END);
}

namespace {

// Degrees written as digits with at most one decimal point ("1", "0.5", ".5"), from 0 to
// MOST_TOLERANCE; nothing for any other text, a sign, an exponent or "nan" among them.
std::optional<double> tolerance_degrees(const std::string& text) {
  const bool digits_and_a_point = !text.empty() && text != "." &&
                                  text.find_first_not_of("0123456789.") == std::string::npos &&
                                  text.find('.') == text.rfind('.');
  if (!digits_and_a_point) return std::nullopt;
  const double degrees = std::strtod(text.c_str(), nullptr);
  if (degrees > MOST_TOLERANCE) return std::nullopt;
  return degrees;
}

// A whole number written in decimal digits alone that 64 bits hold; nothing for any other text,
// a sign or a blank among them.
std::optional<std::uint64_t> whole_number(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
  std::uint64_t number = 0;
  for (const char digit : text) {
    const auto value = static_cast<std::uint64_t>(digit - '0');
    if (number > (UINT64_MAX - value) / 10) return std::nullopt;
    number = number * 10 + value;
  }
  return number;
}

// Why the address cannot stand on the page as a line of text and a QR code; nothing when it
// can.
std::optional<std::string> link_fault(const std::string& link) {
  if (link.empty()) return "--link needs an address, not an empty one";
  if (link.size() > static_cast<std::size_t>(MOST_LINK_BYTES)) {
    return "--link takes at most " + std::to_string(MOST_LINK_BYTES) + " bytes, not " +
           std::to_string(link.size());
  }
  for (const char c : link) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "--link holds a control character";
  }
  return std::nullopt;
}

}  // namespace

std::string language_list() {
  std::string list;
  for (const lesson::Language* language : lesson::languages()) {
    list += std::string(language->name) + "\t" + std::string(language->own_name) + "\n";
  }
  return list;
}

ParsedOptions parse_command_line(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // Options of one value each, as given: a second one is refused as any value given twice.
  std::optional<std::string> scale, language, paper, tolerance, picture, variants, seed,
      lesson_name;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&](std::optional<std::string>& target) {
      if (i + 1 >= arguments.size()) {
        parsed.error = argument + " needs a value";
        return;
      }
      if (target) parsed.error = argument + " given twice";
      target = arguments[++i];
    };
    // A file's name: one that starts with "--" is an option whose own name was forgotten
    // ("--csv --report r.json"), never a file to make.
    auto file_name = [&](std::optional<std::string>& target) {
      value(target);
      if (!parsed.error && target && target->starts_with("--")) {
        parsed.error = argument + " needs a file name, not the option '" + *target + "'";
      }
    };
    if (argument == "--help" || argument == "-h") {
      o.help = true;
    } else if (argument == "--version") {
      o.version = true;
    } else if (argument == "--list-languages") {
      o.list_languages = true;
    } else if (argument == "--headless") {
      if (o.headless) parsed.error = "--headless given twice";
      o.headless = true;
    } else if (argument == "--keys") {
      value(o.keys);
    } else if (argument == "--keys-file") {
      file_name(o.keys_file);
    } else if (argument == "--screenshot") {
      file_name(o.screenshot);
    } else if (argument == "--language") {
      value(language);
      if (!parsed.error) {
        const std::string& name = *language;
        if (!lesson::language_named(name)) {
          std::string known;
          for (const lesson::Language* language : lesson::languages()) {
            known += (known.empty() ? "" : ", ") + std::string(language->name);
          }
          parsed.error = "no language '" + name + "'; the languages are " + known;
        }
        o.language = name;
      }
    } else if (argument == "--lesson") {
      value(lesson_name);
      if (!parsed.error) {
        if (const auto named = lesson::lesson_named(*lesson_name)) {
          o.lesson = *named;
        } else {
          parsed.error = "--lesson is refraction or critical, not '" + *lesson_name + "'";
        }
      }
    } else if (argument == "--worksheet") {
      file_name(o.worksheet);
    } else if (argument == "--trial") {
      std::optional<std::string> trial;
      value(trial);
      if (!parsed.error) o.trials.push_back(*trial);
    } else if (argument == "--paper") {
      value(paper);
      if (!parsed.error) {
        if (*paper != "a4" && *paper != "letter") {
          parsed.error = "--paper is a4 or letter, not '" + *paper + "'";
        }
        o.paper = *paper;
      }
    } else if (argument == "--picture") {
      value(picture);
      if (!parsed.error) {
        if (*picture != "paper" && *picture != "screen") {
          parsed.error = "--picture is paper or screen, not '" + *picture + "'";
        }
        o.picture = *picture;
      }
    } else if (argument == "--answers") {
      file_name(o.answers);
    } else if (argument == "--tolerance") {
      value(tolerance);
      if (!parsed.error) {
        if (const auto degrees = tolerance_degrees(*tolerance)) {
          o.tolerance = *degrees;
        } else {
          parsed.error = "--tolerance takes a number of degrees from 0 to " +
                         std::to_string(MOST_TOLERANCE) + ", not '" + *tolerance + "'";
        }
      }
    } else if (argument == "--link") {
      value(o.link);
      if (!parsed.error) parsed.error = link_fault(*o.link);
    } else if (argument == "--variants") {
      value(variants);
      const auto count = parsed.error ? std::nullopt : whole_number(*variants);
      if (count && *count >= LEAST_VARIANTS && *count <= MOST_VARIANTS) {
        o.variants = static_cast<int>(*count);
      } else if (!parsed.error) {
        parsed.error = "--variants takes a whole number from " + std::to_string(LEAST_VARIANTS) +
                       " to " + std::to_string(MOST_VARIANTS) + ", not '" + *variants + "'";
      }
    } else if (argument == "--seed") {
      value(seed);
      if (!parsed.error) {
        o.seed = whole_number(*seed);
        if (!o.seed) {
          parsed.error = "--seed takes a whole number from 0 to " + std::to_string(UINT64_MAX) +
                         ", not '" + *seed + "'";
        }
      }
    } else if (argument == "--report") {
      file_name(o.report);
    } else if (argument == "--csv") {
      file_name(o.csv);
    } else if (argument == "--xlsx") {
      file_name(o.xlsx);
    } else if (argument == "--scale") {
      value(scale);
      if (!parsed.error) {
        if (scale->size() == 1 && (*scale)[0] >= '1' && (*scale)[0] <= '0' + MOST_SCALE) {
          o.scale = (*scale)[0] - '0';
        } else {
          parsed.error = "--scale takes a whole number from 1 to " + std::to_string(MOST_SCALE) +
                         ", not '" + *scale + "'";
        }
      }
    } else {
      parsed.error = "unknown option " + argument;
    }
    if (parsed.error) return parsed;
  }
  const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
      {"--screenshot", &o.screenshot},
      {"--report", &o.report},
      {"--csv", &o.csv},
      {"--xlsx", &o.xlsx},
      {"--worksheet", &o.worksheet},
      {"--answers", &o.answers}};
  const char* standard_output = nullptr;
  for (const auto& [option, name] : outputs) {
    if (*name != "-") continue;
    if (standard_output) {
      parsed.error = std::string(standard_output) + " and " + option +
                     " cannot both be '-', the standard output";
      return parsed;
    }
    standard_output = option;
  }
  if (o.keys && o.keys_file) {
    parsed.error = "--keys and --keys-file cannot both be given";
  } else if (!o.headless &&
             (o.keys || o.keys_file || o.screenshot || o.report || o.csv || o.xlsx || scale)) {
    parsed.error =
        "--keys, --keys-file, --screenshot, --scale, --report, --csv and --xlsx go with "
        "--headless";
  } else if (o.worksheet && o.headless) {
    parsed.error = "--worksheet makes its own headless runs and goes without --headless";
  } else if (!o.worksheet &&
             (!o.trials.empty() || paper || o.answers || tolerance || o.link || picture)) {
    parsed.error =
        "--trial, --paper, --answers, --tolerance, --link and --picture go with --worksheet";
  } else if (!o.worksheet && (variants || seed)) {
    parsed.error = "--variants and --seed go with --worksheet";
  } else if (seed && !variants) {
    parsed.error = "--seed goes with --variants";
  } else if (scale && !o.screenshot) {
    parsed.error = "--scale goes with --screenshot";
  }
  return parsed;
}

int usage_error(const std::string& message) {
  std::cerr << "refraction: " << message << "\nTry 'refraction --help'.\n";
  return EXIT_STATUS_USAGE;
}

std::string version_text() {
  return std::string("refraction ") + REFRACTION_VERSION + "\n";
}

}  // namespace host
