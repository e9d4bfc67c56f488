// Reads the command line and picks the host: the headless run here, or the window program,
// which this process becomes. The window lives in a program of its own so that a headless run
// loads nothing of the window system (SDL brings in X11, Wayland, audio and D-Bus libraries).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/headless/headless_run.h"
#include "host/headless/worksheet_run.h"
#include "lesson/language.h"

namespace {

// Where the window program is: beside this one in the build tree, or where the installation
// puts it relative to this program's folder. Never looked up in PATH.
std::filesystem::path window_program() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  for (const fs::path& candidate :
       {folder / "refraction-window", folder / REFRACTION_WINDOW_FROM_PROGRAM}) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

int run_window(char** argv) {
  const std::filesystem::path program = window_program();
  if (program.empty()) return host::usage_error("this build has no window; use --headless");
  std::fflush(stdout);
  execv(program.c_str(), argv);
  std::fprintf(stderr, "refraction: cannot start the window program %s: %s\n", program.c_str(),
               std::strerror(errno));
  return host::EXIT_STATUS_FAILURE;
}

// Output that could not be written is a failure, as a full disk or a closed pipe makes it.
int with_output_written(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "refraction: cannot write the standard output: %s\n",
                 std::strerror(errno));
    return status == 0 ? host::EXIT_STATUS_FAILURE : status;
  }
  return status;
}

int run(const host::ParsedOptions& parsed, char** argv) {
  if (parsed.error) return host::usage_error(*parsed.error);
  if (parsed.options.help) {
    std::fputs(host::USAGE, stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(host::version_text().c_str(), stdout);
    return 0;
  }
  const lesson::Language& language = *lesson::language_named(parsed.options.language);
  if (parsed.options.worksheet) return host::run_worksheet(parsed.options, language);
  if (!parsed.options.headless) return run_window(argv);
  return host::run_headless(parsed.options, language);
}

}  // namespace

int main(int argc, char** argv) {
  return with_output_written(
      run(host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc)), argv));
}
