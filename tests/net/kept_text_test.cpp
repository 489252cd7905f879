// Kept texts on the desktop, in a home and XDG folders of the test's own: where each kind goes, a text read back
// as it was written, the state the player's alone, a failed write that leaves the old text and no leftovers,
// names that could reach outside the game's folder refused, and the file handed over to the player.
#include "platform/kept_text.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/failure.h"
#include "tests/net/scoped_variable.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using net_test::ScopedVariable;

// Gives only the permission bits: stat's st_mode also carries the file type, so a regular file's
// 0100600 comes back as 0600. If stat fails the calling test fails too, and the zeroed struct
// makes the result 0.
unsigned mode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Sorted because directory_iterator promises no order. Names starting with a dot are listed as
// well, so a leftover temporary file shows up. The folder has to exist, or the iterator throws.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class KeptText : public ::testing::Test {
 protected:
  // Points HOME into a scratch folder named after the process and starts both XDG variables from
  // nullopt, so that the default folders below that home apply unless a test sets others.
  KeptText()
      : root_(fs::temp_directory_path() / ("kept_text_test-" + std::to_string(getpid()))),
        home_("HOME", (root_ / "home").string()),
        config_("XDG_CONFIG_HOME", std::nullopt),
        state_("XDG_STATE_HOME", std::nullopt) {
    // Only the home itself is made. The folders below it are left for keep_text to create, which
    // lets a test check the modes they are given.
    fs::create_directories(root_ / "home");
  }
  ~KeptText() override {
    // The overloads taking an error_code do not throw on file-system errors: settings() does not
    // exist in every test, and an exception leaving a destructor would end the whole program.
    std::error_code ignored;
    // One test takes away the right to write in this folder. Without giving it back, remove_all
    // could not delete what lies in it, except as root.
    fs::permissions(settings(), fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  // The folders expected for the two kinds while the XDG variables do not count. They are built
  // from root_ and not asked of kept_place, so kept_place itself can be checked against them.
  fs::path settings() const { return root_ / "home/.config/brindlemark-pellicor"; }
  fs::path state() const { return root_ / "home/.local/state/brindlemark-pellicor"; }

  // Declared before the variables because members are initialized in this order and home_ is built
  // from root_.
  fs::path root_;
  ScopedVariable home_, config_, state_;
};

TEST_F(KeptText, EachKindIsKeptInItsOwnFolderAndReadBackAsItWasWritten) {
  std::string why;
  // A text never kept gives an empty optional, which differs from the empty text kept further
  // down.
  EXPECT_FALSE(kept_text(KeptKind::Setting, "relay"));
  ASSERT_TRUE(keep_text(KeptKind::Setting, "relay", "ws://127.0.0.1:8000/relay", &why)) << why;
  ASSERT_TRUE(keep_text(KeptKind::State, "seat-pellicor", "code=ABC234 seat=1\nsecret=00ff\n", &why)) << why;
  EXPECT_EQ(kept_text(KeptKind::Setting, "relay"), "ws://127.0.0.1:8000/relay");
  EXPECT_EQ(kept_text(KeptKind::State, "seat-pellicor"), "code=ABC234 seat=1\nsecret=00ff\n");
  EXPECT_FALSE(kept_text(KeptKind::State, "relay")) << "a setting is no state";
  EXPECT_EQ(kept_place(KeptKind::Setting, "relay"), (settings() / "relay").string());
  EXPECT_EQ(kept_place(KeptKind::State, "seat-pellicor"), (state() / "seat-pellicor").string());

  // The length is given because a plain literal would end at the NUL: 4 letters, a newline, 3
  // letters, the NUL, the 0xff byte and 4 characters more make 14.
  const std::string bytes("line\nnul\0\xff end", 14);  // whatever a text holds, byte for byte
  ASSERT_TRUE(keep_text(KeptKind::Setting, "relay", bytes, &why)) << why;
  EXPECT_EQ(kept_text(KeptKind::Setting, "relay"), bytes);
  ASSERT_TRUE(keep_text(KeptKind::Setting, "relay", "", &why)) << why;
  EXPECT_EQ(kept_text(KeptKind::Setting, "relay"), "") << "an empty text is kept, not forgotten";
  EXPECT_EQ(names_in(settings()), std::vector<std::string>{"relay"}) << "no temporary file is left";
}

TEST_F(KeptText, XdgFoldersCountOnlyWhenTheyAreAbsolutePaths) {
  // Absolute folders are used as given; empty and relative values both fall back to the defaults
  // below HOME.
  const struct {
    std::optional<std::string> config, state;
    fs::path settings_folder, state_folder;
  } cases[] = {
      {(root_ / "config").string(), (root_ / "state").string(), root_ / "config/brindlemark-pellicor",
       root_ / "state/brindlemark-pellicor"},
      {"", "", settings(), state()},
      {"relative/config", "state", settings(), state()},
  };
  for (const auto& c : cases) {
    const ScopedVariable config("XDG_CONFIG_HOME", c.config);
    const ScopedVariable state_home("XDG_STATE_HOME", c.state);
    std::string why;
    ASSERT_TRUE(keep_text(KeptKind::Setting, "relay", "setting", &why)) << why;
    ASSERT_TRUE(keep_text(KeptKind::State, "seat", "state", &why)) << why;
    EXPECT_EQ(kept_place(KeptKind::Setting, "relay"), (c.settings_folder / "relay").string());
    EXPECT_EQ(kept_place(KeptKind::State, "seat"), (c.state_folder / "seat").string());
    std::string text;
    // Read directly and not through kept_text, so that a wrong folder used for both writing and
    // reading would still be noticed.
    std::getline(std::ifstream(c.settings_folder / "relay"), text);
    EXPECT_EQ(text, "setting") << c.settings_folder;
    std::getline(std::ifstream(c.state_folder / "seat"), text);
    EXPECT_EQ(text, "state") << c.state_folder;
  }
  // The third case's values, "relative/config" and "state", would have created these two below the
  // working folder had they been followed.
  EXPECT_FALSE(fs::exists("relative")) << "nothing is written under the working folder";
  EXPECT_FALSE(fs::exists("state"));
}

TEST_F(KeptText, TheStateIsThePlayersAloneAndASettingAsTheirOtherFiles) {
  // The mask is pinned because the 0644 expected of the setting is what 022 leaves of 0666; the
  // tester's own mask could give another result.
  const mode_t old_mask = umask(022);
  std::string why;
  ASSERT_TRUE(keep_text(KeptKind::State, "seat", "secret", &why)) << why;
  ASSERT_TRUE(keep_text(KeptKind::Setting, "relay", "ws://host", &why)) << why;
  umask(old_mask);
  EXPECT_EQ(mode_of(state() / "seat"), 0600u);
  EXPECT_EQ(mode_of(state()), 0700u);
  EXPECT_EQ(mode_of(root_ / "home/.local/state"), 0700u) << "XDG's folders are made the player's alone";
  EXPECT_EQ(mode_of(root_ / "home/.local"), 0700u);
  EXPECT_EQ(mode_of(settings() / "relay"), 0644u);

  // A state folder that others could read is made the player's alone before anything is kept in it.
  fs::permissions(state(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  // The folder stood at 0755 a moment ago, so setting a mode only when creating it would not be
  // enough to pass.
  ASSERT_TRUE(keep_text(KeptKind::State, "seat", "new secret", &why)) << why;
  EXPECT_EQ(mode_of(state()), 0700u);
  EXPECT_EQ(mode_of(state() / "seat"), 0600u);
}

// A write that fails half-way, as on a full disk: the file-size limit stops it, for root too.
TEST_F(KeptText, AFailedWriteLeavesTheOldTextAndNoTemporaryFile) {
  std::string why;
  ASSERT_TRUE(keep_text(KeptKind::Setting, "relay", "the old text", &why)) << why;
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default, writing past the limit ends the process with SIGXFSZ. With the signal ignored the
  // write fails with EFBIG instead, whose words are "File too large".
  const auto old_signal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // Only the soft limit goes down. The hard one stays, so the old limit can be put back without
  // special rights.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool kept = keep_text(KeptKind::Setting, "relay", std::string(100000, 'n'), &why);
  // Limit and signal are restored before the first check, since a failing check prints, and that
  // output may itself go to a file.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_signal);
  EXPECT_FALSE(kept);
  EXPECT_EQ(why, "cannot write " + (settings() / "relay").string() + ": File too large");
  EXPECT_EQ(kept_text(KeptKind::Setting, "relay"), "the old text");
  EXPECT_EQ(names_in(settings()), std::vector<std::string>{"relay"});
}

TEST_F(KeptText, AFolderThatCannotBeWrittenLeavesTheOldText) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  std::string why;
  ASSERT_TRUE(keep_text(KeptKind::Setting, "relay", "the old text", &why)) << why;
  // Reading and searching stay allowed, so the old text can still be read while no new file can be
  // created beside it.
  fs::permissions(settings(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(keep_text(KeptKind::Setting, "relay", "a new text", &why));
  // The path named is that of the temporary file, which is made in the same folder as the text.
  // Only its beginning is compared, because what follows ".relay." is left open.
  EXPECT_EQ(why.rfind("cannot write " + settings().string() + "/.relay.", 0), 0u) << why;
  EXPECT_NE(why.find(": Permission denied"), std::string::npos) << why;
  EXPECT_EQ(kept_text(KeptKind::Setting, "relay"), "the old text");
}

TEST_F(KeptText, WhatStandsInTheWayIsNamedAndNothingIsRead) {
  std::string why;
  // A folder now stands exactly where the text's file would go. The failed attempt must neither
  // replace it nor leave a temporary file next to it.
  fs::create_directories(settings() / "relay");
  EXPECT_FALSE(keep_text(KeptKind::Setting, "relay", "text", &why));
  EXPECT_EQ(why, "cannot write " + (settings() / "relay").string() + ": Is a directory");
  EXPECT_EQ(names_in(settings()), std::vector<std::string>{"relay"});
  EXPECT_FALSE(kept_text(KeptKind::Setting, "relay"));

  // Opening a FIFO for reading normally blocks until someone opens it for writing; no one does
  // here, so a plain open would hang the test.
  ASSERT_EQ(mkfifo((settings() / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(kept_text(KeptKind::Setting, "pipe")) << "read at once, without waiting for a writer";

  // From here on .local is a regular file, so the state folder below it cannot be created and the
  // message names that folder, not the text.
  fs::remove_all(root_ / "home/.local");
  std::ofstream(root_ / "home/.local") << "a file where a folder belongs";
  EXPECT_FALSE(keep_text(KeptKind::State, "seat", "text", &why));
  EXPECT_EQ(why, (root_ / "home/.local/state").string() + ": Not a directory");
}

TEST_F(KeptText, NamesThatAreNoPlainFileNamesAreRefused) {
  // The folder has to exist for "../victim" to lead anywhere: from there it reaches
  // .config/victim, which must survive every attempt below.
  fs::create_directories(settings());
  std::ofstream(root_ / "home/.config/victim") << "kept";
  // Besides paths and odd characters, ".relay.1-0" has the shape of the temporary names, and 201
  // letters are one more than the limit; 200 are accepted at the end.
  const std::string names[] = {"",        ".",          "..",  "../victim", "a/b",         "/etc/passwd",
                               ".hidden", ".relay.1-0", "a b", "a\nb",      "caf\xc3\xa9", std::string(201, 'n')};
  for (const std::string& name : names) {
    std::string why;
    EXPECT_FALSE(keep_text(KeptKind::Setting, name, "text", &why)) << escaped(name);
    EXPECT_EQ(why, shown(name) +
                       ": not a plain file name (at most 200 of the letters, digits, '.', '-' and '_', "
                       "not starting with '.')");
    EXPECT_FALSE(kept_text(KeptKind::Setting, name)) << escaped(name);
    // Returns nothing to check, so its refusal shows only after the loop, where the victim must
    // still be there.
    forget_text(KeptKind::Setting, name);
    std::string where = "untouched";
    EXPECT_FALSE(hand_over_file(name, "text", &where, &why)) << escaped(name);
    EXPECT_EQ(where, "untouched");
  }
  EXPECT_TRUE(fs::exists(root_ / "home/.config/victim"));
  EXPECT_TRUE(names_in(settings()).empty());
  std::string why;
  EXPECT_TRUE(keep_text(KeptKind::Setting, std::string(200, 'n'), "text", &why)) << why;
  EXPECT_TRUE(keep_text(KeptKind::Setting, "Relay_2.last-used", "text", &why)) << why;
}

TEST_F(KeptText, AForgottenTextIsNoLongerKept) {
  std::string why;
  ASSERT_TRUE(keep_text(KeptKind::State, "seat", "secret", &why)) << why;
  forget_text(KeptKind::State, "seat");
  EXPECT_FALSE(kept_text(KeptKind::State, "seat"));
  EXPECT_FALSE(fs::exists(state() / "seat"));
  forget_text(KeptKind::State, "seat");  // nothing happens
  // No setting was kept in this test, so not even the settings folder exists here.
  forget_text(KeptKind::Setting, "never-kept");
}

TEST_F(KeptText, AHandedOverFileIsWrittenInTheStateFolderAndItsPathGiven) {
  std::string where, why;
  ASSERT_TRUE(hand_over_file("brindlemark-record-ABC234.txt", "round 0\n", &where, &why)) << why;
  EXPECT_EQ(where, (state() / "brindlemark-record-ABC234.txt").string());
  // Read whole through the stream buffer, so the final newline is compared too; getline would drop
  // it.
  std::ifstream file(where);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "round 0\n");
  EXPECT_EQ(mode_of(where), 0600u);
}

}  // namespace
}  // namespace platform
