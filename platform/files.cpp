// See files.h.
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

std::optional<ByteStream> ByteStream::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  ByteStream stream;
  stream.file_.reset(f);
  return stream;
}

std::uint8_t ByteStream::read_byte() {
  if (!file_) return 0;
  int c = std::fgetc(file_.get());
  return c == EOF ? 0 : static_cast<std::uint8_t>(c);
}

bool enter_program_folder(std::string* why) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
  if (ec && why) *why = "cannot enter the program's folder: " + ec.message();
  return !ec;
}

std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

}  // namespace platform
