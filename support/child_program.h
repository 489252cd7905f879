// Programs a benchmark runs beside itself on this machine: one whose standard output is read line by line and
// which is stopped when its object goes, and the relay (gamehost) on 127.0.0.1 with a key of its own.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

class ChildProgram {
 public:
  // Runs `program` with `args` and, added to this process's environment, `env`.
  ChildProgram(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env = {});
  ~ChildProgram();  // SIGTERM, then waits for it
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // The first group of `pattern` (ECMAScript) in a line of its standard output, waiting up to `seconds` for it.
  std::optional<std::string> find_line(const std::string& pattern, double seconds);
  // The CPU time it has used so far, user and system, in seconds.
  double cpu_seconds() const;

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string unread_;
};

// A folder of its own under the system's temporary folder, removed with all it holds when the object goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The relay on 127.0.0.1, at a port the system gives it, until the object goes. url() is "" when it did not start.
class LocalRelay {
 public:
  explicit LocalRelay(const std::string& program);
  const std::string& url() const { return url_; }  // ws://127.0.0.1:PORT/relay

 private:
  TempFolder folder_{"relay"};
  ChildProgram program_;
  std::string url_;
};

}  // namespace support
