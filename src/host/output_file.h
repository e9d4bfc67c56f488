#pragma once

// Outputs are written whole or not at all. A regular file is written to a temporary file
// beside it, which is renamed over the target only once complete: on any failure, or when the
// process is ended by SIGINT, SIGTERM or SIGHUP meanwhile, the temporary file is removed and
// an earlier file of that name stays as it was. A target that exists and is no regular file (a
// pipe, a terminal, /dev/stdout) is written directly.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace host {

enum class Overwrite { Allowed, Never };

// Writes into the file it is given; returns the reason when it cannot. It need not flush.
using FileWriter = std::function<std::optional<std::string>(std::FILE*)>;

// Returns "cannot write PATH: REASON" when the file cannot be written. With Overwrite::Never an
// existing file of that name is never replaced, and errno is EEXIST after that failure.
std::optional<std::string> write_file_atomically(const std::string& path, const FileWriter& write,
                                                 Overwrite overwrite = Overwrite::Allowed);

// Writes the text to the file, whole or not at all.
std::optional<std::string> write_text_file(const std::string& path, const std::string& text);

}  // namespace host
