// The site's files; see site_files.h.
#include "gamehost/site_files.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gamehost/hex.h"
#include "platform/failure.h"

namespace gamehost {

namespace {

namespace fs = std::filesystem;

// `path` with each %XX made its byte; nothing when a '%' is not followed by two hexadecimal digits.
std::optional<std::string> PercentDecoded(std::string_view path) {
  std::string decoded;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      decoded += path[i];
      continue;
    }
    if (i + 2 >= path.size()) return std::nullopt;
    const int high = HexValue(path[i + 1]), low = HexValue(path[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high << 4 | low);
    i += 2;
  }
  return decoded;
}

// Whether a decoded path may be looked up at all: from "/", and no NUL, backslash or ".." part in it.
bool IsPlainPath(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  for (std::size_t start = 1; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// `path` with every link followed, as the system resolves it; nothing when it is not there.
std::optional<fs::path> Resolved(const fs::path& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return fs::path(real.get());
}

// Whether `path` is `root` or lies below it (both resolved).
bool Inside(const fs::path& path, const fs::path& root) {
  const std::string& text = path.native();
  const std::string& base = root.native();
  if (text == base) return true;
  const std::string prefix = base.ends_with('/') ? base : base + "/";
  return text.starts_with(prefix);
}

}  // namespace

std::optional<Site> OpenSite(const std::string& folder, std::string* why) {
  const std::optional<fs::path> root = Resolved(folder);
  std::error_code error;
  if (!root || !fs::is_directory(*root, error))
    return platform::nothing(why, platform::shown(folder) + ": there is no such folder to serve");
  return Site{*root};
}

std::optional<SiteFile> FindSiteFile(const Site& site, std::string_view target) {
  const std::string_view path = target.substr(0, std::min(target.find_first_of("?#"), target.size()));
  const std::optional<std::string> decoded = PercentDecoded(path);
  if (!decoded || !IsPlainPath(*decoded)) return std::nullopt;
  fs::path wanted = site.root / fs::path(*decoded).relative_path();
  std::error_code error;
  if (decoded->ends_with('/') || fs::is_directory(wanted, error)) wanted /= "index.html";
  const std::optional<fs::path> real = Resolved(wanted);
  if (!real || !Inside(*real, site.root) || !fs::is_regular_file(*real, error)) return std::nullopt;
  return SiteFile{*real, ContentType(wanted)};
}

std::string ContentType(const fs::path& file) {
  static constexpr std::string_view kTypes[][2] = {
      {".html", "text/html; charset=utf-8"},     {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"}, {".wasm", "application/wasm"},
      {".data", "application/octet-stream"},     {".png", "image/png"},
  };
  const std::string extension = file.extension().string();
  for (const auto& [ending, type] : kTypes)
    if (extension == ending) return std::string(type);
  return "application/octet-stream";
}

}  // namespace gamehost
