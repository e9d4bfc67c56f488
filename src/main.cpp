// Reads the command line, picks the host and runs the lesson on it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/headless/headless_host.h"
#include "host/key_script.h"
#include "host/png_file.h"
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

int run_headless(const host::Options& options) {
  std::string script;
  if (options.keys) script = *options.keys;
  if (options.keys_file) {
    std::ifstream file(*options.keys_file, std::ios::binary);
    if (!file) {
      std::cerr << "refraction: cannot read the key file " << *options.keys_file << "\n";
      return EXIT_STATUS_USAGE;
    }
    std::ostringstream text;
    text << file.rdbuf();
    script = text.str();
  }
  std::vector<machine::KeyText> keys;
  try {
    keys = host::parse_key_script(script);
  } catch (const host::KeyScriptError& error) {
    return usage_error(error.what());
  }

  host::HeadlessHost headless(std::move(keys));
  const int status = lesson::run_program(headless);
  if (options.screenshot) {
    if (!headless.last_frame()) {
      std::cerr << "refraction: no picture was shown, so no screenshot was written\n";
      return EXIT_STATUS_FAILURE;
    }
    if (const auto error = host::write_png(*options.screenshot, *headless.last_frame())) {
      std::cerr << "refraction: " << *error << "\n";
      return EXIT_STATUS_FAILURE;
    }
  }
  return status;
}

int run_window() {
#ifdef REFRACTION_WINDOW
  host::WindowHost window;
  const int status = lesson::run_program(window);
  if (const int signal = window.ending_signal()) return 128 + signal;
  return status;
#else
  return usage_error("this build has no window; use --headless");
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const host::ParsedOptions parsed =
      host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.error) return usage_error(*parsed.error);
  if (parsed.options.help) {
    std::fputs(host::USAGE, stdout);
    return 0;
  }
  return parsed.options.headless ? run_headless(parsed.options) : run_window();
}
