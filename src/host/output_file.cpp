#include "host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace host {

namespace {

// The temporary file being written, for the signal handler to remove: a fixed buffer, since
// the handler may only call async-signal-safe functions.
std::array<char, 4096> g_temporary{};
volatile std::sig_atomic_t g_has_temporary = 0;

constexpr std::array<int, 3> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP};

extern "C" void remove_temporary_and_end(int number) {
  if (g_has_temporary) unlink(g_temporary.data());
  std::signal(number, SIG_DFL);
  std::raise(number);
}

// Makes the temporary file; while it exists, an ending signal removes it first. The signals
// wait while it is made, so that none finds a file it does not know of. Handlers a host set
// for itself are left alone: such a host finishes the write before it ends.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string& pattern) {
    sigset_t ending{}, before{};
    sigemptyset(&ending);
    for (const int number : ENDING_SIGNALS) sigaddset(&ending, number);
    sigprocmask(SIG_BLOCK, &ending, &before);
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
      struct sigaction now {};
      sigaction(ENDING_SIGNALS[i], nullptr, &now);
      installed_[i] = now.sa_handler == SIG_DFL;
      if (installed_[i]) std::signal(ENDING_SIGNALS[i], remove_temporary_and_end);
    }
    descriptor_ = mkstemp(pattern.data());
    error_ = errno;
    if (descriptor_ >= 0) {
      std::memcpy(g_temporary.data(), pattern.c_str(), pattern.size() + 1);
      g_has_temporary = 1;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
  ~TemporaryFile() {
    g_has_temporary = 0;
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
      if (installed_[i]) std::signal(ENDING_SIGNALS[i], SIG_DFL);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int descriptor() const { return descriptor_; }
  int error() const { return error_; }

 private:
  std::array<bool, ENDING_SIGNALS.size()> installed_{};
  int descriptor_ = -1;
  int error_ = 0;
};

std::string failure(const std::string& path, int reason) {
  return "cannot write " + path + ": " + std::strerror(reason);
}

// Runs the writer and closes the file; the reason if either failed.
std::optional<std::string> write_and_close(std::FILE* file, const FileWriter& write) {
  auto error = write(file);
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int reason = errno;
  const bool closed = std::fclose(file) == 0;
  if (error) return error;
  if (!flushed) return std::string(std::strerror(reason));
  if (!closed) return std::string(std::strerror(errno));
  return std::nullopt;
}

std::optional<std::string> write_directly(const std::string& path, const FileWriter& write) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return failure(path, errno);
  if (auto error = write_and_close(file, write)) return "cannot write " + path + ": " + *error;
  return std::nullopt;
}

std::string temporary_pattern(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + ".XXXXXX";
}

mode_t creation_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Gives the complete temporary file the target's name, never replacing a file of that name
// (one may have appeared meanwhile). link() does that everywhere hard links exist; elsewhere
// (FAT on a memory stick) rename without replacing.
bool place_new(const std::string& temporary, const std::string& path) {
  if (link(temporary.c_str(), path.c_str()) == 0) return true;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  return renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::string& path, const FileWriter& write,
                                                 Overwrite overwrite) {
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && overwrite == Overwrite::Never) {
    errno = EEXIST;
    return failure(path, EEXIST);
  }
  if (exists && !S_ISREG(existing.st_mode)) return write_directly(path, write);

  std::string temporary = temporary_pattern(path);
  if (temporary.size() >= g_temporary.size()) return failure(path, ENAMETOOLONG);
  const TemporaryFile made(temporary);
  const int descriptor = made.descriptor();
  if (descriptor < 0) return failure(path, made.error());
  fchmod(descriptor, creation_mode());
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    const int reason = errno;
    close(descriptor);
    unlink(temporary.c_str());
    return failure(path, reason);
  }
  if (auto error = write_and_close(file, write)) {
    unlink(temporary.c_str());
    return "cannot write " + path + ": " + *error;
  }
  const bool placed = overwrite == Overwrite::Never ? place_new(temporary, path)
                                                    : rename(temporary.c_str(), path.c_str()) == 0;
  const int reason = errno;
  if (!placed || overwrite == Overwrite::Never) unlink(temporary.c_str());  // gone if renamed
  if (!placed) {
    errno = reason;
    return failure(path, reason);
  }
  return std::nullopt;
}

std::optional<std::string> write_text_file(const std::string& path, const std::string& text) {
  return write_file_atomically(path, [&text](std::FILE* file) -> std::optional<std::string> {
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
      return std::string(std::strerror(errno));
    }
    return std::nullopt;
  });
}

}  // namespace host
