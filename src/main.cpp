// Reads the command line, picks the host and runs the lesson on it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/headless/headless_host.h"
#include "host/key_script.h"
#include "host/png_file.h"
#include "host/report.h"
#include "lesson/program.h"
#ifdef REFRACTION_WINDOW
#include "host/window/window_host.h"
#endif

namespace {

constexpr int EXIT_STATUS_FAILURE = 1;
constexpr int EXIT_STATUS_USAGE = 2;

int usage_error(const std::string& message) {
  std::cerr << "refraction: " << message << "\nTry 'refraction --help'.\n";
  return EXIT_STATUS_USAGE;
}

// Where a headless run's keys come from. A script given by name is read twice: once whole to
// find any fault, so that a faulty script runs nothing, then again as the program takes its
// keys, so that a script of any size needs only a small buffer. Standard input ("-") can be
// read only once: a fault in it ends the run when the program reaches it.
struct KeyStream {
  std::unique_ptr<std::istream> stream;
  std::optional<std::string> error;
};

using StreamOpener = std::function<std::unique_ptr<std::istream>()>;

KeyStream checked_twice(const StreamOpener& open, const std::string& unreadable,
                        const machine::CodePage& code_page) {
  auto checked = open();
  if (!*checked) return {nullptr, unreadable};
  try {
    host::check_key_script(*checked, code_page);
  } catch (const host::KeyScriptError& error) {
    return {nullptr, error.what()};
  }
  if (checked->bad()) return {nullptr, unreadable};
  auto keys = open();
  if (!*keys) return {nullptr, unreadable};
  return {std::move(keys), {}};
}

KeyStream open_keys(const host::Options& options, const machine::CodePage& code_page) {
  if (options.keys) {
    return checked_twice([&] { return std::make_unique<std::istringstream>(*options.keys); }, "",
                         code_page);
  }
  if (!options.keys_file) return {std::make_unique<std::istringstream>(), {}};
  if (*options.keys_file == "-") return {std::make_unique<std::istream>(std::cin.rdbuf()), {}};
  return checked_twice(
      [&] { return std::make_unique<std::ifstream>(*options.keys_file, std::ios::binary); },
      "cannot read the key file " + *options.keys_file, code_page);
}

int run_headless(const host::Options& options, const lesson::Language& language) {
  KeyStream keys = open_keys(options, language.code_page);
  if (keys.error) return usage_error(*keys.error);

  host::KeyScriptReader reader(*keys.stream, language.code_page);
  host::HeadlessHost headless([&reader] { return reader.next(); });
  host::AnswerReport report(language.code_page);
  int status = 0;
  try {
    status = lesson::run_program(headless, &report, language);
  } catch (const host::KeyScriptError& error) {
    return usage_error(error.what());
  }
  if (options.report) {
    if (const auto error = host::write_text_file(*options.report, report.json(status))) {
      std::cerr << "refraction: " << *error << "\n";
      return EXIT_STATUS_FAILURE;
    }
  }
  if (options.screenshot) {
    if (!headless.last_frame()) {
      std::cerr << "refraction: no picture was shown, so no screenshot was written\n";
      return EXIT_STATUS_FAILURE;
    }
    if (const auto error = host::write_png(*options.screenshot, *headless.last_frame(),
                                           host::Overwrite::Allowed, options.scale)) {
      std::cerr << "refraction: " << *error << "\n";
      return EXIT_STATUS_FAILURE;
    }
  }
  return status;
}

int run_window([[maybe_unused]] const lesson::Language& language) {
#ifdef REFRACTION_WINDOW
  host::WindowHost window(language.code_page);
  const int status = lesson::run_program(window, nullptr, language);
  if (const int signal = window.ending_signal()) return 128 + signal;
  return status;
#else
  return usage_error("this build has no window; use --headless");
#endif
}

// Output that could not be written is a failure, as a full disk or a closed pipe makes it.
int with_output_written(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "refraction: cannot write the standard output: " << std::strerror(errno) << "\n";
    return status == 0 ? EXIT_STATUS_FAILURE : status;
  }
  return status;
}

int run(const host::ParsedOptions& parsed) {
  if (parsed.error) return usage_error(*parsed.error);
  if (parsed.options.help) {
    std::fputs(host::usage_text().c_str(), stdout);
    return 0;
  }
  if (parsed.options.list_languages) {
    std::fputs(host::language_list().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(host::version_text().c_str(), stdout);
    return 0;
  }
  const lesson::Language& language = *lesson::language_named(parsed.options.language);
  return parsed.options.headless ? run_headless(parsed.options, language) : run_window(language);
}

}  // namespace

int main(int argc, char** argv) {
  return with_output_written(
      run(host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc))));
}
