// Reading and crash-safe writing for the map tool; see file_io.h.
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace mapmaker {

namespace {

bool fail(std::string* why, int error) {
  if (why) *why = std::strerror(error);
  return false;
}

// Writes every byte, resuming after interruptions and partial writes.
bool write_all(int fd, std::string_view contents, std::string* why) {
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(why, n < 0 ? errno : ENOSPC);
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a path finally names, so that a symbolic link keeps pointing at the map it names.
std::string resolved(const std::string& path) {
  std::error_code ec;
  const auto real = std::filesystem::canonical(path, ec);
  return ec ? path : real.string();
}

// A device or FIFO is not replaced by a file of ours: write to it as to any stream.
bool write_in_place(const std::string& path, std::string_view contents, std::string* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return fail(why, errno);
  const bool written = write_all(fd, contents, why);
  if (::close(fd) != 0 && written) return fail(why, errno);
  return written;
}

// The permissions the new file takes: the old file's, or the usual ones for a new file.
mode_t mode_for(const struct stat* existing) {
  if (existing) return existing->st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> read_at_most(const std::string& path, std::size_t limit, std::size_t* size,
                                        std::string* why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fail(why, errno);
    return std::nullopt;
  }
  std::string contents(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, contents.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail(why, errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  contents.resize(got);
  if (size) *size = regular ? static_cast<std::size_t>(info.st_size) : got;
  return contents;
}

bool replace_file(const std::string& path, std::string_view contents, std::string* why) {
  const std::string target = resolved(path);
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return fail(why, EISDIR);
  if (exists && !S_ISREG(info.st_mode)) return write_in_place(target, contents, why);
  // Renaming would replace a file that the user has made read-only (even for root, who may write anything):
  // refuse as a write in place would have.
  if (exists && (::access(target.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0)) return fail(why, EACCES);

  const std::filesystem::path where(target);
  const std::string folder = where.has_parent_path() ? where.parent_path().string() : ".";
  std::string temporary = folder + "/." + where.filename().string() + ".XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(why, errno);
  temporary = name.data();

  bool ok = ::fchmod(fd, mode_for(exists ? &info : nullptr)) == 0 || fail(why, errno);
  ok = ok && write_all(fd, contents, why);
  ok = ok && (::fsync(fd) == 0 || fail(why, errno));
  if (::close(fd) != 0 && ok) ok = fail(why, errno);
  ok = ok && (::rename(temporary.c_str(), target.c_str()) == 0 || fail(why, errno));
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

bool write_standard_output(std::string_view contents, std::string* why) {
  if (std::fwrite(contents.data(), 1, contents.size(), stdout) != contents.size() || std::fflush(stdout) != 0)
    return fail(why, errno);
  return true;
}

bool close_standard_output(std::string* why) { return std::fclose(stdout) == 0 || fail(why, errno); }

}  // namespace mapmaker
