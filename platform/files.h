// Files, program arguments and start-up folder. Paths are relative to the folder that holds the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How an attempt to open a file for reading ended. A missing file is the one failure the games treat as
// normal; a path that is not a regular file (a folder, a FIFO, a device) is never opened in a way that can
// block.
enum class FileStatus { Opened, Missing, NotRegular, Unreadable };

struct FileProblem {
  FileStatus status = FileStatus::Opened;
  std::string reason;  // the system's words ("Permission denied", "Is a directory", ...)
};

// A regular file opened for reading, as it is needed: a byte or a block at a time, so that a file of any size
// costs only what is read of it. Reading at or past the end, or after a failed read, gives 0 bytes.
class ByteStream {
 public:
  // Nothing when the file cannot be opened; `problem`, when given, says why.
  static std::optional<ByteStream> open(const std::string& path, FileProblem* problem = nullptr);
  std::uint8_t read_byte();
  // Reads up to `count` bytes into `out`; fewer only at the end of the file or on a failed read.
  std::size_t read(std::uint8_t* out, std::size_t count);
  // The system's reason for the first failed read ("Input/output error"); empty while every read succeeded.
  const std::string& error() const { return error_; }
  void close() { file_.reset(); }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::string error_;
};

// Makes the folder that holds the running program the working directory. False (with `why`) on failure. In a
// browser the page's files are already the working folder.
bool enter_program_folder(std::string* why = nullptr);

// Makes `folder` the working directory, as a tool does that runs a game from the game's folder. False, with
// `why` naming the folder, on failure.
bool enter_folder(const std::string& folder, std::string* why = nullptr);

// The command-line arguments, element 0 being the program itself.
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace platform
