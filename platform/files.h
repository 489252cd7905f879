// Files, program arguments and start-up folder. Paths are relative to the folder that holds the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A file opened for reading, byte by byte. Reading at or past the end gives 0.
class ByteStream {
 public:
  static std::optional<ByteStream> open(const std::string& path);  // nothing for a missing file
  std::uint8_t read_byte();
  void close() { file_.reset(); }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

// Makes the folder that holds the running program the working directory. False (with `why`) on failure.
bool enter_program_folder(std::string* why = nullptr);

// The command-line arguments, element 0 being the program itself.
std::vector<std::string> arguments(int argc, char** argv);

// Reads a whole file; nothing if it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path);

}  // namespace platform
