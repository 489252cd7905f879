// The relay's key file; see key_file.h.
#include "gamehost/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "gamehost/hex.h"
#include "platform/failure.h"

namespace gamehost {

namespace {

namespace fs = std::filesystem;

// The file holds the key's digits and may end with a line feed; a little more is read, to see that it ends.
constexpr std::size_t kKeyDigits = 2 * kKeyBytes;
constexpr std::size_t kMostRead = kKeyDigits + 2;

std::string Named(const std::string& path) { return platform::shown(path) + ": "; }

bool SystemFailure(std::string* why, const std::string& path, const std::string& what, int error) {
  return platform::fail(why, Named(path) + what + ": " + std::strerror(error));
}

// An environment variable that names an absolute folder; the XDG rule ignores a relative one.
std::optional<fs::path> AbsoluteFolderIn(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !fs::path(value).is_absolute()) return std::nullopt;
  return fs::path(value);
}

std::optional<RelayKey> ParseKey(std::string_view text) {
  if (text.size() == kKeyDigits + 1 && text.back() == '\n') text.remove_suffix(1);
  if (text.size() != kKeyDigits) return std::nullopt;
  RelayKey key;
  for (std::size_t i = 0; i < kKeyBytes; ++i) {
    const int high = HexValue(text[2 * i]), low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key.bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return key;
}

// The folder `path` and any missing folder above it, each made 0700; folders that are there stay as they are.
bool MakeFolders(const fs::path& path, std::string* why) {
  fs::path folder;
  for (const fs::path& part : path) {
    if (part.empty()) continue;  // after a trailing '/'
    folder /= part;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return SystemFailure(why, folder.string(), "cannot hold the relay's key", ENOTDIR);
      continue;
    }
    // Another relay may make it at the same moment; a folder is all that is asked for.
    if (errno != ENOENT || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST))
      return SystemFailure(why, folder.string(), "cannot be made", errno);
  }
  return true;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes it now, saying whether the close succeeded: a write's last chance to fail.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

enum class Found { Key, None, Refused };

// The key in the file at `path`: Found::None when there is no file there.
Found ReadKey(const std::string& path, RelayKey* key, std::string* why) {
  // Non-blocking, so that a FIFO put in its place cannot hold the relay at its start.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) {
    if (errno == ENOENT) return Found::None;
    SystemFailure(why, path, "cannot be read", errno);
    return Found::Refused;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    SystemFailure(why, path, "cannot be read", errno);
    return Found::Refused;
  }
  if (!S_ISREG(info.st_mode)) {
    platform::fail(why, Named(path) + "is not a regular file, so it holds no relay key");
    return Found::Refused;
  }
  if (info.st_mode & (S_IRGRP | S_IROTH | S_IWGRP | S_IWOTH)) {
    const char* what = (info.st_mode & (S_IRGRP | S_IROTH)) ? "read" : "changed";
    platform::fail(why, Named(path) + "the relay's key can be " + what +
                            " by others than the file's owner; make it its owner's alone (chmod 600)");
    return Found::Refused;
  }
  char text[kMostRead];
  std::size_t size = 0;
  while (size < kMostRead) {
    const ssize_t got = ::read(file.get(), text + size, kMostRead - size);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SystemFailure(why, path, "cannot be read", errno);
      return Found::Refused;
    }
    size += static_cast<std::size_t>(got);
  }
  const std::optional<RelayKey> parsed = ParseKey(std::string_view(text, size));
  if (!parsed) {
    platform::fail(why, Named(path) + "does not hold a relay key (64 hexadecimal digits and a line feed)");
    return Found::Refused;
  }
  *key = *parsed;
  return Found::Key;
}

// Writes `key` to a new file at `path`; Found::None when a file appeared there first (another relay's).
Found MakeKeyFile(const std::string& path, const RelayKey& key, std::string* why) {
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !MakeFolders(folder, why)) return Found::Refused;
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
  if (file.get() < 0) {
    if (errno == EEXIST) return Found::None;
    SystemFailure(why, path, "cannot be made", errno);
    return Found::Refused;
  }
  const std::string text = Hex(key.bytes) + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t done = ::write(file.get(), text.data() + written, text.size() - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    written += static_cast<std::size_t>(done);
  }
  // A key only partly on disk would be refused at the next start, or worse, read as another key: it goes.
  if (written < text.size() || ::fsync(file.get()) != 0 || !file.close()) {
    const int error = errno;
    ::unlink(path.c_str());
    SystemFailure(why, path, "cannot be written", error);
    return Found::Refused;
  }
  return Found::Key;
}

}  // namespace

std::optional<std::string> DefaultKeyFile(std::string* why) {
  std::optional<fs::path> state = AbsoluteFolderIn("XDG_STATE_HOME");
  if (!state) {
    const std::optional<fs::path> home = AbsoluteFolderIn("HOME");
    if (!home)
      return platform::nothing(
          why, "no folder for the relay's key: neither XDG_STATE_HOME nor HOME names one; give --key-file FILE");
    state = *home / ".local/state";
  }
  return (*state / "brindlemark-pellicor" / "relay-key").string();
}

std::optional<RelayKey> LoadKey(const std::string& path, const RandomBytes& random, std::string* why) {
  RelayKey key;
  Found found = ReadKey(path, &key, why);
  if (found != Found::None) return found == Found::Key ? std::optional(key) : std::nullopt;
  random(key.bytes);
  found = MakeKeyFile(path, key, why);
  // Another relay made the file between the look and the making: its key is the one.
  if (found == Found::None) found = ReadKey(path, &key, why);
  if (found == Found::None) platform::fail(why, Named(path) + "cannot be read: it went as it was made");
  return found == Found::Key ? std::optional(key) : std::nullopt;
}

}  // namespace gamehost
