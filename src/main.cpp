// Reads the command line, picks the host and runs the lesson on it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/program.h"
#include "host/command_line.h"
#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/png_file.h"
#ifdef REFRACTION_WINDOW
#include "host/window_host.h"
#endif

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int usage_error(const std::string& message) {
  std::cerr << "refraction: " << message << "\nTry 'refraction --help'.\n";
  return kExitUsage;
}

int run_headless(const host::Options& options) {
  std::string script;
  if (options.keys) script = *options.keys;
  if (options.keys_file) {
    std::ifstream file(*options.keys_file, std::ios::binary);
    if (!file) {
      std::cerr << "refraction: cannot read the key file " << *options.keys_file << "\n";
      return kExitUsage;
    }
    std::ostringstream text;
    text << file.rdbuf();
    script = text.str();
  }
  std::vector<screen::KeyText> keys;
  try {
    keys = host::parse_key_script(script);
  } catch (const host::KeyScriptError& error) {
    return usage_error(error.what());
  }

  host::HeadlessHost headless(std::move(keys));
  const int status = flow::run_program(headless);
  if (options.screenshot) {
    if (!headless.last_frame()) {
      std::cerr << "refraction: no picture was shown, so no screenshot was written\n";
      return kExitFailure;
    }
    if (const auto error = host::write_png(*options.screenshot, *headless.last_frame())) {
      std::cerr << "refraction: " << *error << "\n";
      return kExitFailure;
    }
  }
  return status;
}

int run_window() {
#ifdef REFRACTION_WINDOW
  host::WindowHost window;
  const int status = flow::run_program(window);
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
    std::fputs(host::kUsage, stdout);
    return 0;
  }
  return parsed.options.headless ? run_headless(parsed.options) : run_window();
}
