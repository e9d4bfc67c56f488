// The window program: the lesson in an SDL2 window. `refraction` becomes this program when no
// headless run is asked for, with the same command line, already checked.
#include <cstdio>
#include <string>
#include <vector>

#include "host/shared/command_line.h"
#include "host/shared/console.h"
#include "host/window/window_host.h"
#include "lesson/language.h"
#include "lesson/program.h"

int main(int argc, char** argv) {
  const auto parsed = host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.error) return host::usage_error(*parsed.error);
  if (parsed.options.headless) return host::usage_error("the window program runs no headless run");
  const lesson::Language& language = *lesson::language_named(parsed.options.language);
  int status = 0;
  {
    host::WindowHost window(language);
    status = lesson::run_program(window, nullptr, language, parsed.options.lesson);
    if (const int signal = window.ending_signal()) status = 128 + signal;
  }
  return host::with_standard_output_written(status);
}
