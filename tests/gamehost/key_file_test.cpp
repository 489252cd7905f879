// The relay's key file: where it is by default, made the first time (folders and file for their owner alone), read
// back the same afterwards, and refused with one line naming it when it is anything else, never showing its text.
#include "gamehost/key_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gamehost/hex.h"
#include "tests/support/scratch.h"

namespace gamehost {
namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

// Sixty-four hex digits, so 32 bytes. The run 00112233 comes twice, once in each half, so a text
// cut at its start still holds it for the search that looks for a leaked key.
constexpr const char* kDigits = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// Random bytes that a test does not expect to be asked for: a key that is read is never made anew.
void NoRandom(std::span<std::uint8_t>) { ADD_FAILURE() << "a new key was made"; }
// Bytes 0, 1, 2, ...
void Counting(std::span<std::uint8_t> bytes) {
  // Each byte is its own index, so a 32-byte key made from this reads 00 to 1f and the file's
  // exact text is known beforehand.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
}

// The mask drops the file-type bits and keeps the permissions with setuid, setgid and sticky. When
// stat fails the expectation is recorded, the test goes on, and the zeroed struct gives mode 0.
unsigned Mode(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The temporary stream closes at the end of its statement, so the text is on disk before chmod
// runs. Setting the mode afterwards makes it exact, whatever the umask took away at creation.
void WriteFile(const std::string& path, const std::string& text, unsigned mode) {
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), mode);
}

TEST(KeyFile, TheDefaultIsInTheStateFolderAsTheXdgRulesName) {
  // The state folder counts only when it is an absolute path: an empty or relative one falls back
  // to .local/state under the home folder. With neither usable there is no default, and the reason
  // must point to --key-file instead.
  const struct {
    std::optional<std::string> state, home;
    std::optional<std::string> file;
  } cases[] = {
      {"/state", "/home/ann", "/state/brindlemark-pellicor/relay-key"},
      {std::nullopt, "/home/ann", "/home/ann/.local/state/brindlemark-pellicor/relay-key"},
      {"", "/home/ann", "/home/ann/.local/state/brindlemark-pellicor/relay-key"},
      {"relative/state", "/home/ann", "/home/ann/.local/state/brindlemark-pellicor/relay-key"},
      {std::nullopt, std::nullopt, std::nullopt},
      {"relative", "also/relative", std::nullopt},
  };
  for (const auto& c : cases) {
    // Both variables are set anew inside the loop, so that no case sees the values of the one
    // before, nor those of whoever runs the tests.
    const ScopedEnvironment state("XDG_STATE_HOME", c.state), home("HOME", c.home);
    std::string why;
    EXPECT_EQ(DefaultKeyFile(&why), c.file) << c.state.value_or("(unset)");
    if (!c.file) {
      EXPECT_NE(why.find("--key-file"), std::string::npos) << why;
    }
  }
}

TEST(KeyFile, IsMadeTheFirstTimeForItsOwnerAloneAndReadBackTheSame) {
  const TempFolder folder;
  const ScopedEnvironment state("XDG_STATE_HOME", std::nullopt), home("HOME", folder.path("home"));
  // The home folder exists beforehand with 0755, which differs from the 0700 of folders made for
  // the key. The check on it further down can thus tell whether an existing folder was altered.
  fs::create_directory(folder.path("home"));
  ::chmod(folder.path("home").c_str(), 0755);
  std::string why;
  const std::optional<std::string> path = DefaultKeyFile(&why);
  ASSERT_TRUE(path) << why;

  const std::optional<RelayKey> made = LoadKey(*path, Counting, &why);
  ASSERT_TRUE(made) << why;
  EXPECT_EQ(Contents(*path), "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\n");
  EXPECT_EQ(Mode(*path), 0600u);
  for (const char* made_folder : {"home/.local", "home/.local/state", "home/.local/state/brindlemark-pellicor"})
    EXPECT_EQ(Mode(folder.path(made_folder)), 0700u) << made_folder;
  EXPECT_EQ(Mode(folder.path("home")), 0755u);  // a folder that was there stays as it was

  // NoRandom turns a second making of the key into a failure, so equal bytes here can only have
  // come from the file.
  const std::optional<RelayKey> read = LoadKey(*path, NoRandom, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->bytes, made->bytes);
}

TEST(KeyFile, AKeyOfEitherCaseAndWithoutItsLineFeedIsRead) {
  const TempFolder folder;
  const std::string path = folder.path("key");
  // Upper-case letters in the first half and lower-case in the second, so one text covers both
  // cases and their mixture.
  const std::string upper = "00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff";
  for (const std::string& text : {std::string(kDigits), std::string(kDigits) + "\n", upper}) {
    WriteFile(path, text, 0600);
    std::string why;
    const std::optional<RelayKey> key = LoadKey(path, NoRandom, &why);
    ASSERT_TRUE(key) << why;
    EXPECT_EQ(Hex(key->bytes), kDigits);
  }
}

TEST(KeyFile, AnythingButAKeyForItsOwnerAloneIsRefusedNamingTheFileAndNeverShowingIt) {
  const TempFolder folder;
  const std::string path = folder.path("key");
  // The first three rows hold a good key and differ in mode alone, the group counting as others.
  // The rest have mode 0600, so the text alone decides: 66 characters, 63, 65, then 64 with two
  // that are no hex digits, and none.
  const struct {
    std::string text;
    unsigned mode;
    std::string why;  // a part of the reason
  } cases[] = {
      {std::string(kDigits), 0644, "can be read by others"},
      {std::string(kDigits), 0640, "can be read by others"},
      {std::string(kDigits), 0620, "can be changed by others"},
      {std::string(kDigits) + "\n\n", 0600, "does not hold a relay key"},
      {std::string(kDigits).substr(1), 0600, "does not hold a relay key"},
      {std::string(kDigits) + "0", 0600, "does not hold a relay key"},
      {std::string(kDigits).substr(2) + "zz", 0600, "does not hold a relay key"},
      {"", 0600, "does not hold a relay key"},
  };
  for (const auto& c : cases) {
    fs::remove(path);
    WriteFile(path, c.text, c.mode);
    std::string why;
    EXPECT_FALSE(LoadKey(path, NoRandom, &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    // Searching backwards from position 0 can match only at the start, so this asks that the
    // reason begin with the path.
    EXPECT_EQ(why.rfind(path + ": ", 0), 0u) << why;
    EXPECT_EQ(why.find("00112233"), std::string::npos) << "the reason shows the key: " << why;
  }
}

TEST(KeyFile, APlaceThatHoldsNoFileOrCannotHoldOneIsRefused) {
  const TempFolder folder;
  fs::create_directories(folder.path("a folder"));
  // Opening a fifo to read normally blocks until a writer comes, and none does here, so a load
  // that waited would hang the test.
  ASSERT_EQ(::mkfifo(folder.path("a fifo").c_str(), 0600), 0);
  WriteFile(folder.path("a file"), "x", 0600);
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {folder.path("a folder"), "is not a regular file"},
      {folder.path("a fifo"), "is not a regular file"},  // refused at once, never waited on
      {folder.path("a file/key"), "Not a directory"},
      {folder.path("a file/deeper/key"), "Not a directory"},
  };
  for (const auto& c : cases) {
    std::string why;
    // The last two paths name no existing file, yet NoRandom still applies: the refusal must come
    // before a new key is asked for.
    EXPECT_FALSE(LoadKey(c.path, NoRandom, &why)) << c.path;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace gamehost
