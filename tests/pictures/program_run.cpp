#include "pictures/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/png_file.h"

namespace pictures {

namespace {

std::string read_all(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string quoted(const std::string& argument) {
  std::string out = "'";
  for (char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string scratch_path(const std::string& name) {
  static std::atomic<int> counter = 0;
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/refraction-test-" + std::to_string(getpid()) + "-" +
         std::to_string(counter++) + "-" + name;
}

}  // namespace

RunResult run_refraction(const std::string& environment,
                         const std::vector<std::string>& arguments) {
  const std::string out_path = scratch_path("stdout");
  const std::string err_path = scratch_path("stderr");
  std::string command = environment + " " + quoted(REFRACTION_BINARY);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " </dev/null >" + out_path + " 2>" + err_path;
  const int status = std::system(command.c_str());
  RunResult run;
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.standard_output = read_all(out_path);
  run.standard_error = read_all(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return run;
}

RunResult run_headless(const std::string& key_script) {
  const std::string keys_path = scratch_path("keys");
  const std::string png_path = scratch_path("screen.png");
  std::ofstream(keys_path, std::ios::binary) << key_script;
  RunResult run =
      run_refraction("", {"--headless", "--keys-file", keys_path, "--screenshot", png_path});
  run.frame = host::read_png(png_path);
  std::remove(keys_path.c_str());
  std::remove(png_path.c_str());
  return run;
}

}  // namespace pictures
