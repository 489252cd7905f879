// The map tool as a player runs it: every failed write (a full disk, a file-size limit, a read-only map, a
// missing folder, a full standard output) exits non-zero with one line, leaves the old map byte for byte and
// leaves no temporary file behind; a good build replaces the map and keeps its permissions, writes through
// symbolic links, and clears away what killed runs left; the command line follows the usual conventions. As a
// package installs it, it puts a player's maps in their folder, lists and shows maps as the game finds them, and
// refuses a build whose names seem swapped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
  pid_t pid = -1;
};

// How mapmaker is run: its output to a file (`stdout_path`) instead of a pipe, which no file-size limit
// touches; as `ulimit -f 0` would, with SIGXFSZ ignored; in a working folder; with a folder mounted read-only;
// a copy of it elsewhere; with environment variables set, or unset where they have no value.
struct Setting {
  bool no_file_size = false;
  std::string stdout_path;
  std::string folder;
  std::string read_only_folder;
  std::string program = MAPMAKER_PROGRAM;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  unsigned alarm_seconds = 30;  // a run that waits on something for ever ends by SIGALRM (code 142) instead
};

std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Makes `folder` read-only for this process and its children alone: bound onto itself and remounted read-only
// in a mount namespace of their own, from which no mount reaches the rest of the machine. 0, or the errno.
int MountReadOnly(const std::string& folder) {
  if (unshare(CLONE_NEWNS) != 0) return errno;
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return errno;
  if (mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) return errno;
  return 0;
}

// Why this machine refuses MountReadOnly (no privilege, a container that forbids mounts), or "" when it
// allows it; tried in a child process, whose namespace ends with it.
std::string ReadOnlyMountRefusal(const std::string& folder) {
  const pid_t pid = fork();
  if (pid == 0) _exit(MountReadOnly(folder));
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "the trial mount was killed";
  return WEXITSTATUS(status) == 0 ? "" : std::strerror(WEXITSTATUS(status));
}

// Runs mapmaker as `setting` says.
Outcome Mapmaker(const std::vector<std::string>& args, const Setting& setting = {}) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    if (setting.stdout_path.empty()) {
      dup2(out[1], 1);
    } else {
      dup2(open(setting.stdout_path.c_str(), O_WRONLY), 1);
    }
    close(out[0]), close(out[1]), close(err[0]), close(err[1]);
    if (setting.no_file_size) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
    }
    if (!setting.folder.empty() && chdir(setting.folder.c_str()) != 0) _exit(127);
    alarm(setting.alarm_seconds);
    if (!setting.read_only_folder.empty() && MountReadOnly(setting.read_only_folder) != 0) _exit(127);
    for (const auto& [name, value] : setting.environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::vector<char*> argv{const_cast<char*>(setting.program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(setting.program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]), close(err[1]);
  Outcome outcome;
  outcome.pid = pid;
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

// A picture with water down one column, and its map file.
std::string PictureWithWaterIn(int column) {
  std::string row(kColumns, '.');
  row[static_cast<std::size_t>(column)] = '~';
  std::string text;
  for (int r = 0; r < kRows; ++r) text += row + "\n";
  return text;
}
std::string MapWithWaterIn(int column) {
  std::string map(kMapBytes, '\0');
  for (int k = 0; k < kMapBytes; ++k) map[static_cast<std::size_t>(k)] = k / kRows == column;
  return map;
}

std::string Picture() { return PictureWithWaterIn(kColumns - 1); }

// The map file of Picture(): water down the last column only.
std::string BuiltMap() { return MapWithWaterIn(kColumns - 1); }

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

  // Every entry under the work folder, by its path there, and what it holds: a file its bytes, a symbolic link
  // the name in it, a folder nothing.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> contents;
    for (const auto& e : fs::recursive_directory_iterator(folder_)) {
      const std::string name = e.path().lexically_relative(folder_).string();  // fs::relative follows links
      if (e.is_symlink()) {
        contents[name] = "link to " + fs::read_symlink(e.path()).string();
      } else if (e.is_directory()) {
        contents[name] = "folder";
      } else {
        contents[name] = Slurp(e.path());
      }
    }
    return contents;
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
      {"missing folder",
       {"build", at("field.txt"), at("nowhere/new.map")},
       false,
       "",
       "No such file or directory",
       0644},
      {"show to a full disk", {"show", at("old.map"), "/dev/full"}, false, "", "No space left on device", 0644},
      {"show to a full standard output",
       {"show", at("old.map")},
       false,
       "/dev/full",
       "standard output: No space left on device",
       0644},
  };
  for (const Case& c : cases) {
    fs::permissions(at("old.map"), static_cast<fs::perms>(c.old_map_mode));
    const std::vector<std::string> before = Entries();
    Setting setting;
    setting.no_file_size = c.no_file_size;
    setting.stdout_path = c.stdout_path;
    const Outcome run = Mapmaker(c.args, setting);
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

TEST_F(MapmakerWrites, ShowReadsNoMoreOfAHugeFileThanAMapAndAByte) {
  const std::string huge = at("huge.map");
  std::ofstream(huge).close();
  fs::resize_file(huge, std::uintmax_t{10} << 30);  // 10 GB of nothing, on no disk space at all
  const Outcome run = Mapmaker({"show", huge});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.size(), static_cast<std::size_t>((kColumns + 1) * kRows));
  EXPECT_EQ(run.out.find('~'), std::string::npos);
  EXPECT_NE(run.err.find("holds more than 640 bytes"), std::string::npos) << run.err;
}

// A symbolic link is written through, to the file it finally names (made when missing, each link read from its
// own folder), and stays a link; a loop of links and a read-only file system are refused with the system's
// reason, and touch nothing.
struct LinkCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> links;  // each link in the work folder, and the name it holds
  std::string map;                                         // the map named on the command line
  bool read_only_mount;                                    // the work folder is mounted read-only for the run
  std::string reason;                                      // why the write fails, or "" when it succeeds
  std::string written;                                     // the file that then holds the new map
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class MapmakerLinks : public MapmakerWrites, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(MapmakerLinks, AMapIsWrittenThroughItsLinksOrRefusedTouchingNothing) {
  const LinkCase& c = GetParam();
  for (const auto& [link, named] : c.links) {
    fs::create_directories(fs::path(at(link)).parent_path());
    fs::create_symlink(named, at(link));
  }
  if (c.read_only_mount) {
    if (const std::string refusal = ReadOnlyMountRefusal(folder_.string()); !refusal.empty())
      GTEST_SKIP() << "this machine refuses a private read-only mount (" << refusal
                   << "), so a map on a read-only file system cannot be tried";
  }
  std::map<std::string, std::string> expected = Contents();
  if (!c.written.empty()) expected[c.written] = BuiltMap();

  Setting setting;
  if (c.read_only_mount) setting.read_only_folder = folder_.string();
  const Outcome run = Mapmaker({"build", at("field.txt"), at(c.map)}, setting);
  EXPECT_EQ(run.code, c.reason.empty() ? 0 : 1) << run.err;
  EXPECT_EQ(run.err, c.reason.empty() ? "" : "mapmaker: " + at(c.map) + ": cannot be written: " + c.reason + "\n");
  EXPECT_EQ(Contents(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Mapmaker, MapmakerLinks,
    ::testing::Values(LinkCase{"DanglingLink", {{"dangle.map", "nothere.map"}}, "dangle.map", false, "", "nothere.map"},
                      LinkCase{"ChainOfLinksToAMap",
                               {{"first.map", "sub/second.map"}, {"sub/second.map", "../old.map"}},
                               "first.map",
                               false,
                               "",
                               "old.map"},
                      LinkCase{"DanglingChainAcrossFolders",
                               {{"chain.map", "sub/hop.map"}, {"sub/hop.map", "../made.map"}},
                               "chain.map",
                               false,
                               "",
                               "made.map"},
                      LinkCase{"LinkLoop",
                               {{"a.map", "b.map"}, {"b.map", "a.map"}},
                               "a.map",
                               false,
                               "Too many levels of symbolic links",
                               ""},
                      LinkCase{"ReadOnlyMount", {}, "old.map", true, "Read-only file system", ""}),
    [](const auto& param_info) { return param_info.param.name; });

// --help and -h answer on standard output; "--" ends the options, before the command word or after it; an
// unknown option, an unknown command or a missing name is told with the usage on standard error; and a value
// echoed in an error is cut to 80 bytes, never inside a character.
TEST_F(MapmakerWrites, TheCommandLineFollowsTheUsualConventions) {
  std::ofstream(at("-odd.txt")) << Picture();
  std::ofstream(at("-odd.map"), std::ios::binary) << BuiltMap();
  const std::string usage = Mapmaker({"--help"}).out;
  ASSERT_EQ(usage.rfind("usage: mapmaker build", 0), 0u) << usage;
  const std::string huge(100'000, 'x');
  std::string accents;
  for (int k = 0; k < 50'000; ++k) accents += "\u00e9";
  std::string cut_accents;  // 77 bytes would split the 39th character: it goes whole
  for (int k = 0; k < 38; ++k) cut_accents += "\u00e9";
  const std::string unknown_option =
      "mapmaker: unknown option '-odd.map' (a file whose name starts with '-' goes after --)\n";

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::string out, err;
    std::string made;  // a file that then holds the built map
  };
  const Case cases[] = {
      {"--help", {"--help"}, 0, usage, "", ""},
      {"-h", {"-h"}, 0, usage, "", ""},
      {"-h after the command", {"show", "-h"}, 0, usage, "", ""},
      {"-- after the command", {"show", "--", "-odd.map"}, 0, Picture(), "", ""},
      {"-- before the command", {"--", "show", "-odd.map"}, 0, Picture(), "", ""},
      {"-- in a build", {"build", "--", "-odd.txt", "-new.map"}, 0, "", "", "-new.map"},
      {"a name starting with '-' without --", {"show", "-odd.map"}, 2, "", unknown_option + usage, ""},
      {"no command", {}, 2, "", usage, ""},
      {"a missing name", {"build", "field.txt"}, 2, "", usage, ""},
      {"an unknown command", {"frobnicate"}, 2, "", "mapmaker: unknown command 'frobnicate'\n" + usage, ""},
      {"a huge unknown command", {accents}, 2, "", "mapmaker: unknown command '" + cut_accents + "...'\n" + usage, ""},
      {"a huge file name",
       {"show", huge},
       1,
       "",
       "mapmaker: " + huge.substr(0, 77) + "...: cannot be read: File name too long\n",
       ""},
  };
  Setting in_folder;
  in_folder.folder = folder_.string();
  for (const Case& c : cases) {
    const Outcome run = Mapmaker(c.args, in_folder);
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err.substr(0, 200);
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    if (!c.made.empty()) {
      EXPECT_EQ(Slurp(at(c.made)), BuiltMap()) << c.name;
    }
  }
}

// A writer's temporary file carries its process id, so that a later run can tell a killed writer's leftover
// from a live writer's file.
TEST_F(MapmakerWrites, AWriterNamesItsTemporaryFileByItsProcess) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder_.c_str(), IN_CREATE), 0);
  const Outcome run = Mapmaker({"build", at("field.txt"), at("old.map")});
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<std::string> created;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
      created.emplace_back(reinterpret_cast<inotify_event*>(p)->name);
  }
  close(watch);
  ASSERT_EQ(created.size(), 1u);
  const std::string prefix = ".old.map.mapmaker-" + std::to_string(run.pid) + ".";
  EXPECT_EQ(created[0].rfind(prefix, 0), 0u) << created[0];
  EXPECT_EQ(created[0].size(), prefix.size() + 6) << created[0];
}

// The next build of the same map removes what killed writers left, and only that: not a live writer's file, not
// another map's, not a name that merely looks alike.
TEST_F(MapmakerWrites, ABuildRemovesOnlyTheTemporaryFilesOfKilledWritersOfTheSameMap) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child), live = std::to_string(getpid());
  const std::string stale = ".old.map.mapmaker-" + dead + ".a1B2c3";
  const std::string kept[] = {
      ".old.map.mapmaker-" + live + ".a1B2c3",      // a writer at work
      ".other.map.mapmaker-" + dead + ".a1B2c3",    // another map's
      "old.map.mapmaker-" + dead + ".a1B2c3",       // not hidden
      ".old.map.mapmaker-0" + dead + ".a1B2c3",     // not a process id as a writer writes it
      ".old.map.mapmaker-" + dead + ".a1B2c",       // not mkstemp's six characters
      ".old.map.mapmaker-" + dead + ".a1B2c3.txt",  // more after them
      ".old.map.mapmaker-" + dead + "x.a1B2c3",     // not a number
      ".old.map.a1B2c3",                            // no process to ask about
  };
  std::ofstream(at(stale)) << "half a map";
  for (const std::string& name : kept) std::ofstream(at(name)) << "half a map";

  const Outcome run = Mapmaker({"build", at("field.txt"), at("old.map")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(fs::exists(at(stale)));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(at(name))) << name;
  EXPECT_EQ(Slurp(at("old.map")), BuiltMap());
}

// mapmaker as a package installs it, bin/mapmaker beside lib/games/brindlemark/maps/, with two maps of the
// game's, a player's data folder and home, and a work folder to run in. In a case's text "T/" stands for the
// fixture's folder, "GAME/" for the game's maps folder and "OWN/" for the player's under T/data.
//   the game's maps:  default.map (water in column 0), river.map (column 1)
//   the work folder:  field.txt (a picture, column 31), here.map (a map, column 5), river.txt (a picture, column 6)
//   the player's maps, as a case asks: cross.map (column 2), river.map (column 3), here.map (column 4)
class MapmakerInstalled : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::canonical(temp_.path(""));
    fs::create_directories(root_ / "usr/bin");
    fs::copy_file(MAPMAKER_PROGRAM, root_ / "usr/bin/mapmaker");
    Write("usr/lib/games/brindlemark/maps/default.map", MapWithWaterIn(0));
    Write("usr/lib/games/brindlemark/maps/river.map", MapWithWaterIn(1));
    Write("work/field.txt", Picture());
    Write("work/here.map", MapWithWaterIn(5));
    Write("work/river.txt", PictureWithWaterIn(6));
  }
  void Write(const std::string& name, const std::string& contents) const {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << contents;
  }
  std::string Expand(std::string text) const {
    const std::pair<std::string, std::string> marks[] = {{"GAME/", "T/usr/lib/games/brindlemark/maps/"},
                                                         {"OWN/", "T/data/brindlemark/maps/"},
                                                         {"T/", root_.string() + "/"}};
    // Each search goes on after what it put in: a temporary folder's name may hold a mark itself ("…T/").
    for (const auto& [mark, meaning] : marks)
      for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += meaning.size())
        text.replace(at, mark.size(), meaning);
    return text;
  }
  Outcome Run(const std::vector<std::string>& args, const std::optional<std::string>& xdg_data_home,
              const std::optional<std::string>& home) const {
    Setting setting;
    setting.program = (root_ / "usr/bin/mapmaker").string();
    setting.folder = (root_ / "work").string();
    setting.environment = {{"XDG_DATA_HOME", xdg_data_home ? std::optional(Expand(*xdg_data_home)) : std::nullopt},
                           {"HOME", home ? std::optional(Expand(*home)) : std::nullopt}};
    return Mapmaker(args, setting);
  }

  test::TempFolder temp_;
  fs::path root_;
};

TEST_F(MapmakerInstalled, InstallListAndShowFindMapsAsTheGameDoesAndBuildRefusesSwappedNames) {
  const std::string usage = Mapmaker({"--help"}).out;
  const std::string game_maps = "GAME/ (the game's):\n  default.map\n  river.map\n";
  const std::optional<std::string> data = "T/data", home = "T/home", unset;
  struct Case {
    const char* name;
    std::vector<std::string> own;  // the player's maps before the run, in OWN/
    std::vector<std::string> args;
    std::optional<std::string> xdg_data_home, home;
    int code;
    std::string out, err;
    std::vector<std::pair<std::string, std::optional<std::string>>> after;  // files then, or their absence
  };
  const Case cases[] = {
      {"install into a new folder",
       {},
       {"install", "field.txt"},
       data,
       home,
       0,
       "OWN/field.map: play it with brindlemark field.map\n",
       "",
       {{"OWN/field.map", BuiltMap()}}},
      {"install under HOME, named",
       {},
       {"install", "--", "field.txt", "cross.map"},
       unset,
       home,
       0,
       "T/home/.local/share/brindlemark/maps/cross.map: play it with brindlemark cross.map\n",
       "",
       {{"T/home/.local/share/brindlemark/maps/cross.map", BuiltMap()}, {"T/data", std::nullopt}}},
      {"install over a map of yours",
       {"cross.map"},
       {"install", "field.txt", "cross.map"},
       data,
       home,
       0,
       "OWN/cross.map: play it with brindlemark cross.map\n",
       "",
       {{"OWN/cross.map", BuiltMap()}}},
      {"install a name the game has",
       {},
       {"install", "field.txt", "river.map"},
       data,
       unset,
       0,
       "OWN/river.map: play it with brindlemark OWN/river.map\n",
       "mapmaker: note: the game has a map named river.map too, which that name plays\n",
       {{"OWN/river.map", BuiltMap()}}},
      {"install out of the folder",
       {},
       {"install", "field.txt", "../escape.map"},
       data,
       home,
       2,
       "",
       "mapmaker: '../escape.map' cannot name a map of yours: give NAME.map, a file name that ends in .map and has "
       "no '/' (nor a '.' first)\n" +
           usage,
       {{"T/data", std::nullopt}, {"T/escape.map", std::nullopt}}},
      {"install as a picture's name",
       {},
       {"install", "field.txt", "field.txt"},
       data,
       home,
       2,
       "",
       "mapmaker: 'field.txt' cannot name a map of yours: give NAME.map, a file name that ends in .map and has no "
       "'/' (nor a '.' first)\n" +
           usage,
       {{"T/data", std::nullopt}}},
      {"install without a home",
       {},
       {"install", "field.txt"},
       unset,
       unset,
       1,
       "",
       "mapmaker: there is no folder for your maps: neither XDG_DATA_HOME nor HOME names one\n",
       {}},
      {"install a map for a picture",
       {},
       {"install", "here.map"},
       data,
       home,
       1,
       "",
       "mapmaker: here.map looks like a map file, not a text picture (mapmaker show draws one)\n",
       {{"T/data", std::nullopt}}},
      {"list",
       {"cross.map", "river.map"},
       {"list"},
       data,
       home,
       0,
       game_maps +
           "OWN/ (yours):\n  cross.map\n  river.map  (the game's river.map has this name: play yours by its path)\n",
       "",
       {}},
      {"list without maps of yours",
       {},
       {"list"},
       data,
       home,
       0,
       game_maps + "OWN/ (yours):\n  none yet: mapmaker install PICTURE.txt puts one here\n",
       "",
       {}},
      {"list without a home",
       {},
       {"list"},
       unset,
       unset,
       0,
       game_maps + "no folder of yours: neither XDG_DATA_HOME nor HOME names one\n",
       "",
       {}},
      {"show the game's map", {"river.map"}, {"show", "river.map"}, data, home, 0, PictureWithWaterIn(1), "", {}},
      {"show a map of yours", {"cross.map"}, {"show", "cross.map"}, data, home, 0, PictureWithWaterIn(2), "", {}},
      {"show a file here first", {"here.map"}, {"show", "here.map"}, data, home, 0, PictureWithWaterIn(5), "", {}},
      {"show a path", {"cross.map"}, {"show", "OWN/cross.map"}, unset, unset, 0, PictureWithWaterIn(2), "", {}},
      {"show a map that is nowhere",
       {"cross.map"},
       {"show", "absent.map"},
       data,
       home,
       1,
       "",
       "mapmaker: absent.map: no such map here, in GAME/ or in OWN/\n",
       {}},
      {"build with the names swapped",
       {},
       {"build", "here.map", "river.txt"},
       data,
       home,
       1,
       "",
       "mapmaker: here.map looks like a map and river.txt like a picture: the two names seem swapped (build "
       "PICTURE.txt MAP.map); nothing was written\n",
       {{"T/work/river.txt", PictureWithWaterIn(6)}}},
      {"build to a new picture's name",
       {},
       {"build", "here.map", "new.txt"},
       data,
       home,
       1,
       "",
       "mapmaker: here.map looks like a map and new.txt like a picture: the two names seem swapped (build "
       "PICTURE.txt MAP.map); nothing was written\n",
       {{"T/work/new.txt", std::nullopt}}},
      {"build from a map to a map",
       {},
       {"build", "here.map", "other.map"},
       data,
       home,
       1,
       "",
       "mapmaker: here.map looks like a map file, not a text picture (mapmaker show draws one)\n",
       {{"T/work/other.map", std::nullopt}}},
      {"build writes where it is told",
       {},
       {"build", "field.txt", "out.txt"},
       data,
       home,
       0,
       "",
       "",
       {{"T/work/out.txt", BuiltMap()}, {"T/data", std::nullopt}}},
  };
  const std::map<std::string, int> own_water = {{"cross.map", 2}, {"river.map", 3}, {"here.map", 4}};
  for (const Case& c : cases) {
    fs::remove_all(root_ / "data");
    fs::remove_all(root_ / "home");
    for (const std::string& name : c.own) Write("data/brindlemark/maps/" + name, MapWithWaterIn(own_water.at(name)));
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(Expand(arg));
    const Outcome run = Run(args, c.xdg_data_home, c.home);
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
    EXPECT_EQ(run.out, Expand(c.out)) << c.name;
    EXPECT_EQ(run.err, Expand(c.err)) << c.name;
    for (const auto& [file, contents] : c.after) {
      const fs::path path = Expand(file);
      if (contents) {
        EXPECT_EQ(Slurp(path), *contents) << c.name << ": " << file;
      } else {
        EXPECT_FALSE(fs::exists(path)) << c.name << ": " << file << " was made";
      }
    }
  }
}

// Files that fight back: a FIFO or a device where a map should be is refused at once with the game's reason,
// never waited on and never written into, and a file that reports no size is told by what was read of it.
TEST_F(MapmakerInstalled, HostileFilesAreRefusedAsTheGameRefusesThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> made;  // "fifo" or a link's target, at a path
    std::vector<std::string> args;
    int code;
    std::string out, err;
  };
  const std::string program = Expand("T/usr/bin/mapmaker");
  // /proc/self/cmdline: the arguments, each ended by a NUL; the system gives its size as 0.
  const std::string cmdline_bytes = std::to_string(program.size() + 1 + 5 + 19);
  const Case cases[] = {
      {"show a FIFO here",
       {{"T/work/pipe.map", "fifo"}},
       {"show", "pipe.map"},
       1,
       "",
       "mapmaker: pipe.map is not a regular file\n"},
      {"show a device", {}, {"show", "/dev/zero"}, 1, "", "mapmaker: /dev/zero is not a regular file\n"},
      {"show a link to a device in your folder",
       {{"OWN/zero.map", "/dev/zero"}},
       {"show", "zero.map"},
       1,
       "",
       "mapmaker: OWN/zero.map is not a regular file\n"},
      {"install over a FIFO",
       {{"OWN/pipe.map", "fifo"}},
       {"install", "field.txt", "pipe.map"},
       1,
       "",
       "mapmaker: OWN/pipe.map is not a regular file; nothing was written\n"},
      {"install over a link to a device",
       {{"OWN/zero.map", "/dev/zero"}},
       {"install", "field.txt", "zero.map"},
       1,
       "",
       "mapmaker: OWN/zero.map is not a regular file; nothing was written\n"},
      {"show a file that reports no size",
       {},
       {"show", "/proc/self/cmdline"},
       0,
       "",
       "mapmaker: note: /proc/self/cmdline holds " + cmdline_bytes +
           " bytes, not 640; shown as the game reads it (missing tiles land, extra bytes ignored)\n"},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ / "data");
    fs::create_directories(root_ / "data/brindlemark/maps");
    fs::remove(root_ / "work/pipe.map");
    for (const auto& [path, what] : c.made) {
      if (what == "fifo") {
        ASSERT_EQ(mkfifo(Expand(path).c_str(), 0600), 0) << path;
      } else {
        fs::create_symlink(what, Expand(path));
      }
    }
    const Outcome run = Run(c.args, "T/data", "T/home");
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
    if (c.code == 0) {
      EXPECT_EQ(run.err, c.err) << c.name;
    } else {
      EXPECT_EQ(run.out, c.out) << c.name;
      EXPECT_EQ(run.err, Expand(c.err)) << c.name;
    }
    for (const auto& [path, what] : c.made)
      EXPECT_EQ(fs::symlink_status(Expand(path)).type(), what == "fifo" ? fs::file_type::fifo : fs::file_type::symlink)
          << c.name << ": " << path << " was replaced";
  }
}

// Names that fight back: the line install prints shows the map's path with its control characters escaped,
// and suggests a command that plays that very map when pasted into a shell; list escapes the names too; and a
// name as long as the file system takes is installed like any other.
TEST_F(MapmakerInstalled, HostileNamesAreShownSafelyAndSuggestedQuoted) {
  const std::string longest = std::string(251, 'x') + ".map";
  struct Case {
    std::string name;
    std::string out;
  } cases[] = {
      {"my map.map", "OWN/my map.map: play it with brindlemark 'my map.map'\n"},
      {"\x1b]0;owned\x07.map", "OWN/\\e]0;owned\\a.map: play it with brindlemark $'\\e]0;owned\\a.map'\n"},
      {"fake\nmapmaker: done.map",
       "OWN/fake\\nmapmaker: done.map: play it with brindlemark $'fake\\nmapmaker: done.map'\n"},
      {"-odd.map", "OWN/-odd.map: play it with brindlemark -- -odd.map\n"},
      {longest, "OWN/" + longest + ": play it with brindlemark " + longest + "\n"},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ / "data");
    const Outcome run = Run({"install", "--", "field.txt", c.name}, "T/data", "T/home");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, Expand(c.out));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Slurp(root_ / "data/brindlemark/maps" / c.name), BuiltMap()) << run.out;
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "data/brindlemark/maps"), fs::directory_iterator()), 1)
        << "a temporary file was left";
  }
  const Outcome listed = Run({"list"}, "T/data", "T/home");
  EXPECT_NE(listed.out.find("\n  " + longest + "\n"), std::string::npos) << listed.out;
  Write("data/brindlemark/maps/\x1b[2J.map", BuiltMap());
  EXPECT_NE(Run({"list"}, "T/data", "T/home").out.find("\n  \\e[2J.map\n"), std::string::npos);
}

// The folders install makes are only their owner's, as the XDG rules ask; one that is there keeps its own.
TEST_F(MapmakerInstalled, InstallMakesTheMissingFoldersForTheOwnerAlone) {
  fs::create_directories(root_ / "data");
  fs::permissions(root_ / "data", static_cast<fs::perms>(0755));
  const Outcome run = Run({"install", "field.txt"}, "T/data", "T/home");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(fs::status(root_ / "data").permissions(), static_cast<fs::perms>(0755));
  for (const char* folder : {"data/brindlemark", "data/brindlemark/maps"})
    EXPECT_EQ(fs::status(root_ / folder).permissions() & static_cast<fs::perms>(077), fs::perms::none) << folder;
  EXPECT_FALSE(fs::exists(root_ / "home"));
}

}  // namespace
}  // namespace brindlemark
