// What a test changes outside itself, put back at its end: a temporary folder, removed with everything in it,
// and environment variables (the player's or the relay's folders, so that no test reads or writes the real ones).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/child_program.h"

namespace test_support {

// A temporary folder, removed with everything in it at the end of the test (the tools' own, support::TempFolder),
// with paths of the files in it and a way to write one.
class TempFolder {
 public:
  TempFolder();
  std::string path(const std::string& name) const { return (std::filesystem::path(folder_.path()) / name).string(); }
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  support::TempFolder folder_{"brindlemark-pellicor-test"};
};

// An environment variable set to `value`, or unset given nothing, until the end of the scope, which puts back
// what it was.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace test_support
