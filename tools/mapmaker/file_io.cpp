// Reading and crash-safe writing for the map tool; see file_io.h.
#include "file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/failure.h"

namespace mapmaker {

namespace {

// The system's reason for error `number` ("No space left on device"), as the failure convention gives it.
bool system_failure(std::string* why, int number) { return platform::fail(why, std::strerror(number)); }

std::nullopt_t no_target(std::string* why, int number) { return platform::nothing(why, std::strerror(number)); }

// Writes every byte, resuming after interruptions and partial writes.
bool write_all(int fd, std::string_view contents, std::string* why) {
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return system_failure(why, n < 0 ? errno : ENOSPC);
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Symbolic links followed before a chain counts as a loop: the kernel's own limit.
constexpr int kMaxLinks = 40;

// The file a path finally names, following a chain of symbolic links as the system would, each read relative
// to the link's own folder; unlike the system, also through a link that names nothing yet, so that the write
// makes the file the link names and the link itself stays. Nothing, with `why`, for a loop of links.
std::optional<std::string> final_target(const std::string& path, std::string* why) {
  std::filesystem::path current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    // A name that is missing (or in a missing folder) is the file to make; the write reports a missing folder.
    if (::lstat(current.c_str(), &info) != 0)
      return errno == ENOENT ? std::optional(current.string()) : no_target(why, errno);
    if (!S_ISLNK(info.st_mode)) return current.string();
    std::error_code ec;
    const std::filesystem::path named = std::filesystem::read_symlink(current, ec);
    if (ec) return no_target(why, ec.value());
    current = named.is_absolute() ? named : current.parent_path() / named;
  }
  return no_target(why, ELOOP);
}

// A device or FIFO is not replaced by a file of ours: write to it as to any stream.
bool write_in_place(const std::string& path, std::string_view contents, std::string* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return system_failure(why, errno);
  const bool written = write_all(fd, contents, why);
  if (::close(fd) != 0 && written) return system_failure(why, errno);
  return written;
}

// The characters mkstemp puts in place of the X's.
constexpr std::size_t kRandomChars = 6;

// The longest file name the file systems the games run on take (NAME_MAX), and the digits of the largest
// process id (pid_t's ten).
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kProcessDigits = 10;

// A writer's temporary file is ".NAME.mapmaker-PID.XXXXXX" beside the target NAME: the writer's process id lets
// a later run tell a killed writer's leftover from a file that a live writer is still filling. A NAME too long
// to leave room for the rest is cut short there; two targets that share such a beginning then share the prefix,
// which costs nothing, as only the leftovers of writers that are gone are ever removed.
std::string temporary_prefix(const std::string& target_name) {
  constexpr std::string_view kMark = ".mapmaker-";
  constexpr std::size_t kRest = 1 + kMark.size() + kProcessDigits + 1 + kRandomChars;  // all but NAME
  return "." + target_name.substr(0, kLongestName - kRest) + std::string(kMark);
}

bool all_of(std::string_view text, bool (*wanted)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), wanted);
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_random_char(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The process id in `entry` when it is exactly a temporary file's name after `prefix`: a process id as the
// writer prints it (no sign, no leading zero), a dot and mkstemp's characters. Nothing for any other name.
std::optional<pid_t> writer_of(std::string_view entry, std::string_view prefix) {
  if (!entry.starts_with(prefix)) return std::nullopt;
  entry.remove_prefix(prefix.size());
  const std::size_t dot = entry.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view digits = entry.substr(0, dot), random = entry.substr(dot + 1);
  if (!all_of(digits, is_digit) || digits[0] == '0' || random.size() != kRandomChars || !all_of(random, is_random_char))
    return std::nullopt;
  pid_t pid = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), pid).ec != std::errc()) return std::nullopt;
  return pid;
}

// Removes the temporary files that writers of the same target left when they were killed midway: those whose
// process is gone. A file whose process runs, or cannot be asked about (EPERM: it runs as someone else), stays.
// Best effort: a folder that cannot be listed leaves the write to report its own failure.
void remove_stale_temporaries(const std::string& folder, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    const auto writer = writer_of(name, prefix);
    if (writer && ::kill(*writer, 0) != 0 && errno == ESRCH) ::unlink(entry->path().c_str());
  }
}

// The permissions the new file takes: the old file's, or the usual ones for a new file.
mode_t mode_for(const struct stat* existing) {
  if (existing) return existing->st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes `contents` to a temporary file beside `target`, syncs it and renames it over `target`. On failure
// the temporary file is removed and `target` is as it was.
bool write_and_rename(const std::string& target, std::string_view contents, mode_t mode, std::string* why) {
  const std::filesystem::path where(target);
  const std::string folder = where.has_parent_path() ? where.parent_path().string() : ".";
  const std::string prefix = temporary_prefix(where.filename().string());
  remove_stale_temporaries(folder, prefix);
  std::string temporary = folder + "/" + prefix + std::to_string(::getpid()) + "." + std::string(kRandomChars, 'X');
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return system_failure(why, errno);
  temporary = name.data();

  bool ok = ::fchmod(fd, mode) == 0 || system_failure(why, errno);
  ok = ok && write_all(fd, contents, why);
  ok = ok && (::fsync(fd) == 0 || system_failure(why, errno));
  if (::close(fd) != 0 && ok) ok = system_failure(why, errno);
  ok = ok && (::rename(temporary.c_str(), target.c_str()) == 0 || system_failure(why, errno));
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself lasts once the folder is synced; a failure here no longer endangers the map.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

std::optional<std::string> read_at_most(const std::string& path, std::size_t limit, std::string* why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return no_target(why, errno);
  std::string contents(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, contents.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return no_target(why, error);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  contents.resize(got);
  return contents;
}

bool names_no_regular_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool replace_file(const std::string& path, std::string_view contents, std::string* why) {
  struct stat info {};
  // A device or FIFO is opened by the name given: a link to one (/dev/stdout to a pipe) may hold no path to follow.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return S_ISDIR(info.st_mode) ? system_failure(why, EISDIR) : write_in_place(path, contents, why);
  const auto target = final_target(path, why);
  if (!target) return false;
  const bool exists = ::stat(target->c_str(), &info) == 0;
  // Renaming would replace a file that the user has made read-only (even for root, who may write anything):
  // refuse as a write in place would have, with the system's reason (on a read-only mount, that one).
  if (exists && ::access(target->c_str(), W_OK) != 0) return system_failure(why, errno);
  if (exists && (info.st_mode & 0222) == 0) return system_failure(why, EACCES);
  return write_and_rename(*target, contents, mode_for(exists ? &info : nullptr), why);
}

bool make_folders(const std::string& path, std::string* why) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    if (part.empty()) continue;  // after a trailing '/'
    folder /= part;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return system_failure(why, ENOTDIR);
      continue;
    }
    if (errno != ENOENT) return system_failure(why, errno);
    // Another process may make it at the same moment; a folder is all that is asked for.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return system_failure(why, errno);
  }
  return true;
}

bool write_standard_output(std::string_view contents, std::string* why) {
  if (std::fwrite(contents.data(), 1, contents.size(), stdout) != contents.size() || std::fflush(stdout) != 0)
    return system_failure(why, errno);
  return true;
}

bool close_standard_output(std::string* why) { return std::fclose(stdout) == 0 || system_failure(why, errno); }

}  // namespace mapmaker
