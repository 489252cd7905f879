// Brindlemark in a browser: what brindlemark/main.cpp does, with the page's canvas for the window and the
// page's animation frames for the loop. The data folders lie in the page's preloaded files, beside the program
// at "/". Kept to the wiring alone, so that it folds into main.cpp once that runs the game a frame per call.
#include <cstdint>
#include <memory>
#include <string>

#include "brindlemark/game.h"
#include "brindlemark/options.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/graphics.h"
#include "platform/image_data.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

int Fail(const std::string& why) { return platform::failed("brindlemark", why); }

// All the game lives on from one animation frame to the next, made in the order main.cpp makes it.
struct Session {
  platform::SteadyClock clock;
  platform::Graphics graphics{clock};
  platform::ImageStore images;
  platform::DrawList list{images, brindlemark::kWindowWidth, brindlemark::kWindowHeight};
  platform::Input input;
  platform::SeededRandom random;
  brindlemark::Game game;
};

}  // namespace

int main(int argc, char** argv) {
  const brindlemark::Options options = brindlemark::ReadOptions(platform::arguments(argc, argv));
  if (!options.line.play) return platform::report(options.line);

  auto session = std::make_shared<Session>();
  Session& s = *session;
  std::string why;
  s.graphics.set_caption(brindlemark::kCaption);
  if (const auto icon = platform::load_png_file("icons/64.png")) s.graphics.set_icon(*icon);
  // The canvas holds the picture at its own size; the page enlarges it by a whole factor.
  if (!s.graphics.open_window(brindlemark::kWindowWidth, brindlemark::kWindowHeight, brindlemark::kFrameRate,
                              platform::WindowScale{}, &why))
    return Fail(why);

  s.images.set_max_texture_size(s.graphics.max_texture_size());
  s.graphics.attach_input(s.input);
  s.random.seed(static_cast<std::uint64_t>(s.clock.millis()));

  if (options.computer != brindlemark::kNoSide) brindlemark::EnableComputer(s.game, options.computer);
  std::string notice;
  if (!brindlemark::StartGame(s.game, s.images, s.list, s.random, options.map_path, &notice, &why)) return Fail(why);
  if (!notice.empty()) platform::tell("brindlemark", notice);

  return platform::run_frames(s.graphics, [session]() -> platform::FrameEnd {
    Session& s = *session;
    std::string why;
    s.list.begin_frame();
    brindlemark::RunFrame(s.game, s.input, s.list, s.random);
    if (!s.graphics.present(s.list, s.images, &why)) return Fail(why);
    if (s.input.close_requested()) return 0;
    return std::nullopt;
  });
}
