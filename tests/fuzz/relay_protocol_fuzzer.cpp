// libFuzzer target for the relay's protocol decoder: any bytes, read as a message or as a record, must never crash,
// hang or leak; and whatever decodes must encode to a text that decodes to the same value again.
//
// Run longer by hand from the fuzz build folder, as the PNG fuzzer is run (see png_fuzzer.cpp):
//   mkdir -p relay-corpus && cp ../../tests/fuzz/relay_corpus/* relay-corpus/
//   tests/fuzz/relay_protocol_fuzzer relay-corpus -max_total_time=3600 -detect_leaks=1
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/relay_protocol.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

void check_message(std::string_view text) {
  const auto message = online::Decode(text, nullptr);
  if (!message) return;
  const auto again = online::Decode(online::Encode(*message), nullptr);
  require(again && *again == *message);
}

void check_record(std::string_view text) {
  const auto record = online::DecodeRecord(text, nullptr);
  if (!record) return;
  require(online::RecordBytes(*record) <= online::kMaxRecordBytes);
  const auto again = online::DecodeRecord(online::EncodeRecord(*record), nullptr);
  require(again && *again == *record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_message(text);
  check_record(text);
  // A message's body is often a record (seated, reopen).
  const std::size_t line_end = text.find('\n');
  if (line_end != std::string_view::npos) check_record(text.substr(line_end + 1));
  return 0;
}
