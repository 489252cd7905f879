// A test's temporary folder and environment; see scratch.h.
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace test_support {

// Ties a test's files and environment changes to the lifetime of objects, and reports trouble as
// Google Test failures that let the test run on.
TempFolder::TempFolder() {
  if (folder_.path().empty()) ADD_FAILURE() << "no temporary folder could be made";
}

std::string TempFolder::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::string file = path(name);
  // A name may hold subfolders, as in "a/b.bin", and fopen does not create them.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::FILE* f = std::fopen(file.c_str(), "wb");
  EXPECT_NE(f, nullptr) << file;
  if (f) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return file;
}

namespace {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Copied before the variable is changed, as setenv may invalidate getenv's pointer. If it was
  // unset, old_ stays empty and the destructor unsets it again.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  SetEnvironment(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironment(name_, old_); }

}  // namespace test_support
