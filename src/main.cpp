// Reads the command line and picks the host: the headless run here, or the window program or
// the worksheet program, which this process becomes. Those live in programs of their own so
// that a headless run loads nothing of the window system (SDL brings in X11, Wayland, audio and
// D-Bus libraries; cairo, X11's).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/headless/headless_run.h"
#include "lesson/language.h"

namespace {

// Where a program of ours is: beside this one in the build tree, or where the installation
// puts it relative to this program's folder. Never looked up in PATH.
std::filesystem::path our_program(const char* name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  for (const fs::path& candidate :
       {folder / name, folder / REFRACTION_PROGRAMS_FROM_PROGRAM / name}) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Becomes the program with the same command line; returns only when it cannot.
int become(const char* name, const char* missing, char** argv) {
  const std::filesystem::path program = our_program(name);
  if (program.empty()) return host::usage_error(missing);
  std::fflush(stdout);
  execv(program.c_str(), argv);
  std::fprintf(stderr, "refraction: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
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
  if (parsed.options.worksheet) {
    return become("refraction-worksheet", "this build makes no worksheets", argv);
  }
  if (!parsed.options.headless) {
    return become("refraction-window", "this build has no window; use --headless", argv);
  }
  return host::run_headless(parsed.options, *lesson::language_named(parsed.options.language));
}

}  // namespace

int main(int argc, char** argv) {
  return with_output_written(
      run(host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc)), argv));
}
