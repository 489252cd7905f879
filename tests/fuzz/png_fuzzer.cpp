// libFuzzer target for the PNG loader: decoding arbitrary bytes must never crash or leak, and a decoded
// picture must survive masking and strip cutting of several shapes with frames of the promised size.
//
// Run longer by hand from the fuzz build folder (configured with -DFUZZ_ONLY=ON and clang):
//   mkdir -p png-corpus && cp ../../tests/fuzz/corpus/* png-corpus/   # or wherever the sources are
//   tests/fuzz/png_fuzzer png-corpus -max_total_time=3600 -detect_leaks=1 -jobs=2 -workers=2
// New inputs it finds are added to png-corpus; a crash is written as crash-<hash> in the working folder
// and replays with: tests/fuzz/png_fuzzer crash-<hash>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/image_data.h"

namespace {

// A failed promise is a bug the fuzzer should report as a crash.
void require(bool condition) {
  if (!condition) std::abort();
}

void cut_and_check(const platform::Pixels& picture, int cell_w, int cell_h, int first, int count) {
  const std::vector<platform::Pixels> frames = platform::cut_strip(picture, cell_w, cell_h, first, count);
  if (frames.empty()) return;
  require(static_cast<int>(frames.size()) == count);
  for (const platform::Pixels& frame : frames) {
    require(frame.width == cell_w && frame.height == cell_h);
    require(frame.rgba.size() == static_cast<std::size_t>(cell_w) * cell_h * 4);
    require(frame.has_alpha == picture.has_alpha);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto picture = platform::decode_png({data, size});
  if (!picture) return 0;
  require(picture->width > 0 && picture->height > 0);
  require(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4);

  // Keying on the first pixel's colour makes sure masking has something to do.
  const std::uint8_t* corner = picture->at(0, 0);
  platform::apply_mask(*picture, platform::Rgb{corner[0], corner[1], corner[2]});

  const int w = picture->width;
  const int h = picture->height;
  cut_and_check(*picture, w, h, 0, 1);
  cut_and_check(*picture, 1, 1, 0, w * h);
  cut_and_check(*picture, (w + 1) / 2, (h + 1) / 2, 1, 3);
  cut_and_check(*picture, 3, 2, 2, 5);
  cut_and_check(*picture, w, 1, h - 1, 1);
  return 0;
}
