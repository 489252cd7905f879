// Kept texts on the desktop: files under the player's XDG folders, the state's readable by the player alone,
// each replaced whole through a temporary file beside it so that a failed write leaves the old text.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/kept_text.h"

namespace platform {

namespace {

constexpr std::string_view kFolderName = "brindlemark-pellicor";
constexpr int kTemporaryTries = 100;

std::nullopt_t name_refused(std::string_view name, std::string* why) { return nothing(why, kept_name_refusal(name)); }

// The player's home: HOME when it is an absolute path, else the one the system's user database names.
std::optional<std::string> home_folder(std::string* why) {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return std::string(found->pw_dir);
  return nothing(why, "no home folder: HOME is not set to one");
}

// The game's own folder for `kind`. XDG's variables count only when they hold an absolute path.
std::optional<std::string> kept_folder(KeptKind kind, std::string* why) {
  const bool setting = kind == KeptKind::Setting;
  const char* base = std::getenv(setting ? "XDG_CONFIG_HOME" : "XDG_STATE_HOME");
  if (base && base[0] == '/') return std::string(base) + "/" + std::string(kFolderName);
  const auto home = home_folder(why);
  if (!home) return std::nullopt;
  return *home + (setting ? "/.config/" : "/.local/state/") + std::string(kFolderName);
}

std::optional<std::string> kept_path(KeptKind kind, std::string_view name, std::string* why) {
  if (!is_kept_name(name)) return name_refused(name, why);
  const auto folder = kept_folder(kind, why);
  if (!folder) return std::nullopt;
  return *folder + "/" + std::string(name);
}

std::string system_reason(const std::string& path, int error = errno) {
  return escaped(path) + ": " + std::strerror(error);
}

// Makes `folder` and those it is in, each new one the player's alone (0700, as XDG asks). The state's own folder
// is made the player's alone even when it was there before.
bool make_folders(const std::string& folder, KeptKind kind, std::string* why) {
  std::size_t end = 0;
  do {
    end = folder.find('/', end + 1);
    const std::string step = folder.substr(0, end);
    if (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return fail(why, system_reason(step));
  } while (end != std::string::npos);
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return fail(why, system_reason(folder));
  if (!S_ISDIR(info.st_mode)) return fail(why, escaped(folder) + ": not a folder");
  if (kind == KeptKind::State && (info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
    return fail(why, system_reason(folder));
  return true;
}

bool write_whole(int file, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(file, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file beside `path`, named after it and hidden, opened for writing; -1 (errno set) when none can be made.
int open_temporary(const std::string& path, mode_t mode, std::string& temporary) {
  const std::size_t slash = path.rfind('/');
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    temporary = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + "." + std::to_string(getpid()) + "-" +
                std::to_string(attempt);
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

// Writes `text` whole to a temporary file, flushed to the disk, and renames it to `path`: the old text stays
// until the new one is all there.
bool replace_file(const std::string& path, std::string_view text, mode_t mode, std::string* why) {
  std::string temporary;
  const int file = open_temporary(path, mode, temporary);
  if (file < 0) return fail(why, "cannot write " + system_reason(temporary));
  const bool written = write_whole(file, text) && fsync(file) == 0;
  const int write_error = errno;
  const bool closed = close(file) == 0;
  const bool renamed = written && closed && rename(temporary.c_str(), path.c_str()) == 0;
  if (!renamed) {
    const std::string reason = "cannot write " + system_reason(path, written ? errno : write_error);
    unlink(temporary.c_str());
    return fail(why, reason);
  }
  // The rename itself reaches the disk with its folder's entry.
  const int folder = open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

bool keep_file(KeptKind kind, std::string_view name, std::string_view text, std::string* path, std::string* why) {
  const auto where = kept_path(kind, name, why);
  if (!where) return false;
  if (!make_folders(where->substr(0, where->rfind('/')), kind, why)) return false;
  // A setting is the player's like any file they make; the state (a seat's secret) is theirs alone.
  if (!replace_file(*where, text, kind == KeptKind::State ? 0600 : 0666, why)) return false;
  if (path) *path = *where;
  return true;
}

}  // namespace

std::optional<std::string> kept_text(KeptKind kind, std::string_view name) {
  const auto path = kept_path(kind, name, nullptr);
  if (!path) return std::nullopt;
  auto file = ByteStream::open(*path);
  if (!file) return std::nullopt;
  std::string text;
  char block[16384];
  while (const std::size_t got = file->read(reinterpret_cast<std::uint8_t*>(block), sizeof block))
    text.append(block, got);
  if (!file->error().empty()) return std::nullopt;
  return text;
}

bool keep_text(KeptKind kind, std::string_view name, std::string_view text, std::string* why) {
  return keep_file(kind, name, text, nullptr, why);
}

void forget_text(KeptKind kind, std::string_view name) {
  if (const auto path = kept_path(kind, name, nullptr)) unlink(path->c_str());
}

std::string kept_place(KeptKind kind, std::string_view name) {
  std::string why;
  const auto path = kept_path(kind, name, &why);
  return path ? escaped(*path) : why;
}

bool hand_over_file(std::string_view name, std::string_view text, std::string* where, std::string* why) {
  return keep_file(KeptKind::State, name, text, where, why);
}

}  // namespace platform
