// See files.h.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

void report(FileProblem* problem, FileStatus status, std::string reason) {
  if (problem) *problem = FileProblem{status, std::move(reason)};
}

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO from waiting for a writer; fstat on the open
// descriptor then refuses anything that is not a regular file, with no window between the check and the use.
std::FILE* open_regular(const std::string& path, FileProblem* problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    report(problem, error == ENOENT || error == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable,
           std::strerror(error));
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool folder = S_ISDIR(info.st_mode);
    ::close(fd);
    report(problem, FileStatus::NotRegular, folder ? std::strerror(EISDIR) : "not a regular file");
    return nullptr;
  }
  // Regular files never block; reads then behave as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    report(problem, FileStatus::Unreadable, std::strerror(errno));
    ::close(fd);
  }
  return file;
}

}  // namespace

std::optional<ByteStream> ByteStream::open(const std::string& path, FileProblem* problem) {
  std::FILE* f = open_regular(path, problem);
  if (!f) return std::nullopt;
  report(problem, FileStatus::Opened, "");
  ByteStream stream;
  stream.file_.reset(f);
  return stream;
}

std::uint8_t ByteStream::read_byte() {
  std::uint8_t byte = 0;
  read(&byte, 1);
  return byte;
}

std::size_t ByteStream::read(std::uint8_t* out, std::size_t count) {
  if (!file_ || !error_.empty()) return 0;
  const std::size_t got = std::fread(out, 1, count, file_.get());
  if (got < count && std::ferror(file_.get())) error_ = std::strerror(errno);
  return got;
}

bool enter_program_folder(std::string* why) {
#ifdef __EMSCRIPTEN__
  // A page's program has no file of its own: its folders are preloaded at the root, its working folder.
  (void)why;
  return true;
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
  if (ec && why) *why = "cannot enter the program's folder: " + ec.message();
  return !ec;
#endif
}

bool enter_folder(const std::string& folder, std::string* why) {
  std::error_code ec;
  std::filesystem::current_path(folder, ec);
  if (ec && why) *why = folder + ": " + ec.message();
  return !ec;
}

std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace platform
