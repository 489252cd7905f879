// Loading pictures and strips from files: the load flags, the mask colour in force at load time, and
// error lines that name the file.
#include "platform/image_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "png_writer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Loads small PNG files from disk through ImageStore and checks the frames, sizes and error text
// that come back. Each test writes its files with the fixture's write, loads them with load or
// load_strip, and reads the result through the returned Image handle. Mask colour and texture
// limit are settings of the store and take effect on the loads that follow, so the tests set them
// first. The colours here are three-byte arrays from which rgb_row puts pictures together.
constexpr std::uint8_t kBlack[] = {0, 0, 0}, kMagenta[] = {255, 0, 255}, kRed[] = {255, 0, 0}, kGreen[] = {0, 255, 0};

std::vector<int> pixel(const Pixels& picture, int x, int y) {
  const std::uint8_t* p = picture.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// Each pointer must lead to three bytes: the colour arrays lose their length when passed this way,
// so nothing here can check it.
std::vector<std::uint8_t> rgb_row(std::initializer_list<const std::uint8_t*> colours) {
  std::vector<std::uint8_t> rgb;
  for (const std::uint8_t* c : colours) rgb.insert(rgb.end(), c, c + 3);
  return rgb;
}

// Each test writes its pictures into a folder of its own, so tests may run side by side.
class ImageStoreFiles : public ::testing::Test {
 protected:
  // Runs before each test. Process number and test name together make the folder unique, even when
  // several test processes run at once.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("image_store_test-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  // Also runs when an ASSERT has ended the test early, so a failed test leaves no files behind.
  void TearDown() override { fs::remove_all(folder_); }

  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    // An EXPECT, because ASSERT macros can only be used in functions that return void; a failed
    // write is reported and the test goes on.
    EXPECT_TRUE(pngwrite::save(path, bytes)) << path;
    return path;
  }

  fs::path folder_;
  std::string why_;  // the last failed load's reason
  // A new fixture object is made for each test, so mask colour, texture limit and image count
  // start afresh every time.
  ImageStore store_;
};

TEST_F(ImageStoreFiles, FlagsChooseMaskingAndFiltering) {
  const std::string path = write("three.png", pngwrite::encode_rgb(3, 1, rgb_row({kBlack, kRed, kGreen})));
  struct Case {
    unsigned flags;
    bool masked, filtered;
  };
  // The default flags ask for both masking and filtering, and the two single flags show that each
  // works without the other.
  const Case cases[] = {{kImageDefault, true, true},
                        {kImageNone, false, false},
                        {kImageMasked, true, false},
                        {kImageFiltered, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags));
    const Image image = store_.load(path, c.flags, &why_);
    ASSERT_TRUE(image) << why_;
    EXPECT_EQ(store_.frame_count(image), 1);
    EXPECT_EQ(store_.width(image), 3);
    EXPECT_EQ(store_.height(image), 1);
    EXPECT_EQ(store_.filtered(image), c.filtered);
    const Pixels& frame = store_.frame(image, 0);
    // Masked, the black pixel turns clear and takes the colour of its one non-key neighbour.
    EXPECT_EQ(pixel(frame, 0, 0), c.masked ? (std::vector<int>{255, 0, 0, 0}) : (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(frame, 1, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(frame, 2, 0), (std::vector<int>{0, 255, 0, 255}));
  }
}

TEST_F(ImageStoreFiles, TheMaskColourInForceAtLoadTimeApplies) {
  const std::string path = write("keys.png", pngwrite::encode_rgb(3, 1, rgb_row({kBlack, kGreen, kMagenta})));
  EXPECT_EQ(store_.mask_colour(), (Rgb{0, 0, 0}));
  store_.set_mask_colour(Rgb{255, 0, 255});
  const Image magenta_keyed = store_.load(path, kImageDefault, &why_);
  // The key is changed back between the two loads of the same file. The first image must keep its
  // magenta masking, which shows that the key is applied while loading and not when a frame is
  // read.
  store_.set_mask_colour(Rgb{0, 0, 0});
  const Image black_keyed = store_.load(path, kImageDefault, &why_);
  ASSERT_TRUE(magenta_keyed && black_keyed);

  const Pixels& first = store_.frame(magenta_keyed, 0);
  EXPECT_EQ(pixel(first, 0, 0), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(pixel(first, 2, 0), (std::vector<int>{0, 255, 0, 0}));
  const Pixels& second = store_.frame(black_keyed, 0);
  EXPECT_EQ(pixel(second, 0, 0), (std::vector<int>{0, 255, 0, 0}));
  EXPECT_EQ(pixel(second, 2, 0), (std::vector<int>{255, 0, 255, 255}));
}

TEST_F(ImageStoreFiles, APictureWithItsOwnAlphaKeepsIt) {
  // Both pixels have the default key colour, so masking would clear them; their alpha values 255
  // and 100 must come through unchanged.
  const std::string path = write("alpha.png", pngwrite::encode_rgba(2, 1, {0, 0, 0, 255, 0, 0, 0, 100}));
  const Image image = store_.load(path, kImageDefault, &why_);
  ASSERT_TRUE(image) << why_;
  EXPECT_EQ(pixel(store_.frame(image, 0), 0, 0), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(pixel(store_.frame(image, 0), 1, 0), (std::vector<int>{0, 0, 0, 100}));
}

TEST_F(ImageStoreFiles, LoadStripTakesCellsLeftToRightThenTopToBottom) {
  // Four cells of 2 x 1 on two rows; cell 2 holds a key pixel next to green.
  const std::string path = write(
      "strip.png", pngwrite::encode_rgb(4, 2, rgb_row({kRed, kRed, kMagenta, kMagenta, kBlack, kGreen, kRed, kGreen})));
  // Cells are 2 x 1, starting at cell 1 and taking three, so frames 0, 1 and 2 are cells 1, 2 and
  // 3. The key pixel in cell 2 has two reds and one green around it: (510, 255, 0) / 3 = (170, 85,
  // 0). Cutting before masking would leave it only the green one.
  const Image image = store_.load_strip(path, 2, 1, 1, 3, kImageDefault, &why_);
  ASSERT_TRUE(image) << why_;
  ASSERT_EQ(store_.frame_count(image), 3);
  EXPECT_EQ(store_.width(image), 2);
  EXPECT_EQ(store_.height(image), 1);
  EXPECT_EQ(pixel(store_.frame(image, 0), 0, 0), (std::vector<int>{255, 0, 255, 255}));
  // Masking ran on the whole picture: the key pixel's neighbours include the two reds above it in cell 0.
  EXPECT_EQ(pixel(store_.frame(image, 1), 0, 0), (std::vector<int>{170, 85, 0, 0}));
  EXPECT_EQ(pixel(store_.frame(image, 1), 1, 0), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(pixel(store_.frame(image, 2), 0, 0), (std::vector<int>{255, 0, 0, 255}));
}

TEST_F(ImageStoreFiles, FailedLoadsGiveNoImageAndNameTheFile) {
  const std::string small = write("small.png", pngwrite::encode_rgb(4, 2, std::vector<std::uint8_t>(24, 9)));
  const std::string text = (folder_ / "notes.png").string();
  ASSERT_TRUE(pngwrite::save(text, {'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd'}));
  const std::string missing = (folder_ / "missing.png").string();
  struct Case {
    const char* name;
    std::string path;
    // A cell_w of 0 sends the case through load; any other value goes through load_strip.
    int cell_w, cell_h, first, count;
    const char* reason;
  };
  // The small picture is 4 x 2 and so has four cells of 2 x 1. Starting at cell 1 and asking for
  // four would need a fifth.
  const Case cases[] = {
      {"missing file", missing, 0, 0, 0, 0, "cannot open the file: No such file or directory"},
      {"missing strip", missing, 2, 1, 0, 1, "cannot open the file: No such file or directory"},
      {"a folder", folder_.string(), 0, 0, 0, 0, "cannot open the file: Is a directory"},
      {"not a PNG", text, 0, 0, 0, 0, "not a PNG file"},
      {"too few cells", small, 2, 1, 1, 4, "too small"},
      {"cell wider than the picture", small, 5, 1, 0, 1, "too small"},
  };
  // Loaded before the failures, so that the checks at the end can show that they neither add an
  // image nor disturb this one.
  const Image good = store_.load(small, kImageDefault, &why_);
  ASSERT_TRUE(good);
  for (const Case& c : cases) {
    const Image image = c.cell_w ? store_.load_strip(c.path, c.cell_w, c.cell_h, c.first, c.count, kImageDefault, &why_)
                                 : store_.load(c.path, kImageDefault, &why_);
    EXPECT_FALSE(image) << c.name;
    EXPECT_NE(why_.find(c.path), std::string::npos) << c.name << ": " << why_;
    EXPECT_NE(why_.find(c.reason), std::string::npos) << c.name << ": " << why_;
    // The reason has to fit on one line, with the file name and the cause together.
    EXPECT_EQ(why_.find('\n'), std::string::npos) << c.name;
  }
  EXPECT_EQ(store_.image_count(), 1);
  EXPECT_EQ(store_.width(good), 4);
}

// The atlas rings every frame with a border, so a frame fits the graphics card only when it is two texels
// narrower than the largest texture.
TEST_F(ImageStoreFiles, FramesTooLargeForTheGraphicsCardAreRefusedWhenLoaded) {
  struct Case {
    int width, height, cell_w, cell_h;
    bool fits;
  };
  // With a limit of 10 a frame may measure 8 x 8. The 16 x 8 picture passes because its two cells
  // are 8 x 8 each, so the limit applies to the frames and not to the file; 18 x 9 fails as its
  // cells are 9 x 9.
  const Case cases[] = {
      {8, 8, 0, 0, true}, {9, 1, 0, 0, false}, {1, 9, 0, 0, false}, {16, 8, 8, 8, true}, {18, 9, 9, 9, false},
  };
  store_.set_max_texture_size(10);
  for (const Case& c : cases) {
    const std::string path = write(
        "big.png", pngwrite::encode_rgb(c.width, c.height, std::vector<std::uint8_t>(c.width * c.height * 3u, 9)));
    const Image image = c.cell_w ? store_.load_strip(path, c.cell_w, c.cell_h, 0, 2, kImageDefault, &why_)
                                 : store_.load(path, kImageDefault, &why_);
    EXPECT_EQ(static_cast<bool>(image), c.fits) << c.width << " x " << c.height;
    if (c.fits) continue;
    // rfind with position 0 can only match at the very start, so this checks that the message
    // begins with the path.
    EXPECT_EQ(why_.rfind(path + ": ", 0), 0u) << why_;
    EXPECT_NE(why_.find("at most 8 x 8"), std::string::npos) << why_;
  }
}

}  // namespace
}  // namespace platform
