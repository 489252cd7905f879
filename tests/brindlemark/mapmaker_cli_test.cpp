// The map tool as a player runs it: every failed write (a full disk, a file-size limit, a read-only map, a
// missing folder, a full standard output) exits non-zero with one line, leaves the old map byte for byte and
// leaves no temporary file behind; a good build replaces the map and keeps its permissions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "brindlemark/terrain.h"
#include "support.h"

namespace brindlemark {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Runs mapmaker. Its output goes to pipes, which no file-size limit touches, unless `stdout_path` names a
// file to write to instead. `no_file_size` runs it as `ulimit -f 0` would, with SIGXFSZ ignored.
Outcome Mapmaker(const std::vector<std::string>& args, bool no_file_size = false, const std::string& stdout_path = "") {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    if (stdout_path.empty()) {
      dup2(out[1], 1);
    } else {
      dup2(open(stdout_path.c_str(), O_WRONLY), 1);
    }
    close(out[0]), close(out[1]), close(err[0]), close(err[1]);
    if (no_file_size) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
    }
    std::vector<char*> argv{const_cast<char*>(MAPMAKER_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(MAPMAKER_PROGRAM, argv.data());
    _exit(127);
  }
  close(out[1]), close(err[1]);
  Outcome outcome;
  outcome.out = Drain(out[0]);
  outcome.err = Drain(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Picture() {
  std::string text;
  for (int row = 0; row < kRows; ++row) text += std::string(kColumns - 1, '.') + "~\n";
  return text;
}

class MapmakerWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(temp_.path("work"));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "field.txt") << Picture();
    old_map_ = std::string(kMapBytes, '\1');
    old_map_[0] = 0;
    std::ofstream(folder_ / "old.map", std::ios::binary) << old_map_;
  }
  std::string at(const std::string& name) const { return (folder_ / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempFolder temp_;
  fs::path folder_;
  std::string old_map_;
};

TEST_F(MapmakerWrites, AFailedWriteSaysWhyInOneLineAndLosesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool no_file_size;
    std::string stdout_path;
    std::string reason;
    mode_t old_map_mode;
  };
  const Case cases[] = {
      {"full disk", {"build", at("field.txt"), "/dev/full"}, false, "", "No space left on device", 0644},
      {"size limit over a map", {"build", at("field.txt"), at("old.map")}, true, "", "File too large", 0644},
      {"read-only map", {"build", at("field.txt"), at("old.map")}, false, "", "Permission denied", 0444},
      {"missing folder", {"build", at("field.txt"), at("nowhere/new.map")}, false, "", "No such file or directory",
       0644},
      {"show to a full disk", {"show", at("old.map"), "/dev/full"}, false, "", "No space left on device", 0644},
      {"show to a full standard output", {"show", at("old.map")}, false, "/dev/full",
       "standard output: No space left on device", 0644},
  };
  for (const Case& c : cases) {
    fs::permissions(at("old.map"), static_cast<fs::perms>(c.old_map_mode));
    const std::vector<std::string> before = Entries();
    const Outcome run = Mapmaker(c.args, c.no_file_size, c.stdout_path);
    EXPECT_EQ(run.code, 1) << c.name << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.rfind("mapmaker: ", 0), 0u) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(Slurp(at("old.map")), old_map_) << c.name << ": the old map changed";
    EXPECT_EQ(Entries(), before) << c.name << ": a temporary file was left behind";
    fs::permissions(at("old.map"), static_cast<fs::perms>(0644));
  }
}

TEST_F(MapmakerWrites, ABuildReplacesTheMapAndKeepsItsPermissions) {
  fs::permissions(at("old.map"), static_cast<fs::perms>(0640));
  const Outcome run = Mapmaker({"build", at("field.txt"), at("old.map")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string map = Slurp(at("old.map"));
  ASSERT_EQ(map.size(), static_cast<std::size_t>(kMapBytes));
  for (int k = 0; k < kMapBytes; ++k) ASSERT_EQ(map[static_cast<std::size_t>(k)], k / kRows == kColumns - 1) << k;
  EXPECT_EQ(fs::status(at("old.map")).permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"field.txt", "old.map"}));

  const Outcome shown = Mapmaker({"show", at("old.map")});
  EXPECT_EQ(shown.code, 0) << shown.err;
  EXPECT_EQ(shown.out, Picture());
}

// The tool refuses what the game would refuse, and names the half as the game does, columns counted from 0.
TEST_F(MapmakerWrites, APictureWithoutRoomForAnArmyIsRefusedNamingTheHalfAsTheGameDoes) {
  struct Case {
    int left_land, right_land;  // land tiles at the top of columns 15 and 16; all else is water
    std::string message;
  };
  const Case cases[] = {
      {4, 20, "the left half (columns 0..15) has only 4 land tiles, but each army needs 5"},
      {20, 3, "the right half (columns 16..31) has only 3 land tiles, but each army needs 5"},
  };
  for (const Case& c : cases) {
    std::string text;
    for (int row = 0; row < kRows; ++row) {
      std::string line(kColumns, '~');
      if (row < c.left_land) line[15] = '.';
      if (row < c.right_land) line[16] = '.';
      text += line + "\n";
    }
    std::ofstream(at("flood.txt")) << text;
    const Outcome run = Mapmaker({"build", at("flood.txt"), at("old.map")});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.err, "mapmaker: " + at("flood.txt") + ": " + c.message + "\n");
    EXPECT_EQ(Slurp(at("old.map")), old_map_) << "a refused picture must not touch the map";
  }
}

TEST_F(MapmakerWrites, ShowReadsNoMoreOfAnEndlessFileThanAMapAndAByte) {
  const Outcome run = Mapmaker({"show", "/dev/zero"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.size(), static_cast<std::size_t>((kColumns + 1) * kRows));
  EXPECT_EQ(run.out.find('~'), std::string::npos);
  EXPECT_NE(run.err.find("holds more than 640 bytes"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace brindlemark
