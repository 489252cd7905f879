// A constant table of the program, read value by value from a position that can be set back to its start.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

class ConstTable {
 public:
  explicit ConstTable(std::span<const std::int32_t> values) : values_(values) {}
  // The next value; 0 once the table is exhausted.
  std::int32_t read() { return position_ < values_.size() ? values_[position_++] : 0; }
  void restart() { position_ = 0; }

 private:
  std::span<const std::int32_t> values_;
  std::size_t position_ = 0;
};

}  // namespace platform
