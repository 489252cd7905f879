// Programs a benchmark runs beside itself: fork and exec, a pipe for standard output, /proc for the CPU time.
#include "support/child_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace support {

// If the pipe can't be made, pid_ and out_ both stay -1, and the other methods take that as no
// program: no lines, no CPU time, nothing to stop.
ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env) {
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the parent, which then just sees the output end.
    _exit(127);
  }
  // While the parent held this write end open, read would never report the end of the child's
  // output.
  close(out[1]);
  out_ = out[0];
  fcntl(out_, F_SETFL, O_NONBLOCK);
}

ChildProgram::~ChildProgram() {
  // The test matters: kill with -1 would signal every process this one may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

// Lines are used up as they are searched, so a later call goes on after the last match. An
// unfinished line waits in unread_ for its newline.
std::optional<std::string> ChildProgram::find_line(const std::string& pattern, double seconds) {
  const std::regex wanted(pattern);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (out_ >= 0) {
    for (std::size_t newline; (newline = unread_.find('\n')) != std::string::npos;) {
      const std::string line = unread_.substr(0, newline);
      unread_.erase(0, newline + 1);
      if (std::smatch match; std::regex_search(line, match, wanted))
        return match.size() > 1 ? match[1].str() : match[0].str();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{out_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char bytes[4096];
    const ssize_t got = read(out_, bytes, sizeof bytes);
    if (got <= 0) break;  // it has ended, or closed its output
    unread_.append(bytes, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

double ChildProgram::cpu_seconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The last parenthesis, since the command's name may itself hold spaces and parentheses.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  // After the command's closing parenthesis, utime and stime are the 12th and 13th fields.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i)
    if (i >= 12) ticks += std::stod(field);
  // With 100 ticks a second, 150 user and 50 system ticks give 2.0 seconds.
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TempFolder::TempFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  // mkdtemp writes the name it chose over the X's; on failure path_ stays empty and the destructor
  // removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// folder_ is declared before program_, so it exists when the key's path is built and is removed
// only after the relay has stopped.
LocalRelay::LocalRelay(const std::string& program)
    : program_(program, {"--listen", "127.0.0.1:0", "--key-file", folder_.path() + "/relay-key"}) {
  // Port 0 lets the system choose, so the real port is learnt from the line the relay prints.
  url_ = program_.find_line("(ws://127\\.0\\.0\\.1:[0-9]+/relay)", 10).value_or("");
}

}  // namespace support
