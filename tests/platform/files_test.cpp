// Opening files for reading: regular files open; a missing file is told apart from one that cannot be read;
// folders, FIFOs and devices are refused at once (a FIFO would otherwise wait for a writer for ever), each
// with the system's reason.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("files_test-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "folder");
    std::ofstream(folder_ / "plain.bin", std::ios::binary) << "AB";
    ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder_ / "loop", folder_ / "loop");
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string at(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(Files, OpeningTellsMissingFromUnreadableAndRefusesWhatIsNotAFile) {
  struct Case {
    std::string path;
    FileStatus status;
    std::string reason;
  };
  const Case cases[] = {
      {at("plain.bin"), FileStatus::Opened, ""},
      {at("absent.bin"), FileStatus::Missing, "No such file or directory"},
      {at("plain.bin/inside"), FileStatus::Missing, "Not a directory"},
      {at("folder"), FileStatus::NotRegular, "Is a directory"},
      {at("pipe"), FileStatus::NotRegular, "not a regular file"},
      {"/dev/zero", FileStatus::NotRegular, "not a regular file"},
      {at("loop"), FileStatus::Unreadable, "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    FileProblem stream_problem{FileStatus::Missing, "untouched"};
    const auto stream = ByteStream::open(c.path, &stream_problem);
    EXPECT_EQ(stream.has_value(), c.status == FileStatus::Opened) << c.path;
    EXPECT_EQ(stream_problem.status, c.status) << c.path;
    EXPECT_EQ(stream_problem.reason, c.reason) << c.path;
  }
}

// Reads stop at the end and at the first failure, which keeps the system's reason; both then give 0 bytes.
TEST_F(Files, ReadsGiveZeroPastTheEndAndAfterAFailureWhichKeepsItsReason) {
  auto plain = ByteStream::open(at("plain.bin"));
  ASSERT_TRUE(plain);
  std::uint8_t bytes[4] = {9, 9, 9, 9};
  EXPECT_EQ(plain->read(bytes, 4), 2u);
  EXPECT_EQ(bytes[0], 'A');
  EXPECT_EQ(bytes[1], 'B');
  EXPECT_EQ(plain->read_byte(), 0);
  EXPECT_EQ(plain->error(), "");

  auto memory = ByteStream::open("/proc/self/mem");
  ASSERT_TRUE(memory) << "a regular file that opens but cannot be read at its start";
  EXPECT_EQ(memory->read(bytes, 4), 0u);
  EXPECT_EQ(memory->read_byte(), 0);
  EXPECT_EQ(memory->error(), "Input/output error");
}

TEST_F(Files, AFileWithoutReadPermissionGivesTheSystemsReason) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ASSERT_EQ(chmod(at("plain.bin").c_str(), 0), 0);
  FileProblem problem;
  EXPECT_FALSE(ByteStream::open(at("plain.bin"), &problem));
  EXPECT_EQ(problem.status, FileStatus::Unreadable);
  EXPECT_EQ(problem.reason, "Permission denied");
}

}  // namespace
}  // namespace platform
