// Pellicor in a browser: what pellicor/main.cpp does, with the page's canvas for the window and the page's
// animation frames for the loop, the start-up question included (its frames come first). The pictures lie in
// the page's preloaded files, beside the program at "/". Kept to the wiring alone, so that it folds into
// main.cpp once that runs the game a frame per call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pellicor/game.h"
#include "pellicor/options.h"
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

int Fail(const std::string& why) { return platform::failed("pellicor", why); }

// The canvas holds the picture at its own size; the page enlarges it by a whole factor.
constexpr platform::WindowScale kCanvasScale{};

// All the game lives on from one animation frame to the next, made in the order main.cpp makes it.
struct Session {
  platform::SteadyClock clock;
  platform::SeededRandom random;
  platform::Graphics graphics{clock};
  platform::ImageStore images;
  platform::DrawList list{images, pellicor::kScreenWidth, pellicor::kScreenHeight};
  platform::Input input;
  bool asking = true;  // the start-up question is still on the screen
  pellicor::Game game;
};

// One frame of the question: once N or Y is pressed, the answered screen opens and the game's pictures load.
platform::FrameEnd Ask(Session& s) {
  std::string why;
  s.list.begin_frame();
  pellicor::DrawQuestion(s.list);
  if (!s.graphics.present(s.list, s.images, &why)) return Fail(why);
  const pellicor::Answer answer = pellicor::LookForAnswer(s.input);
  if (answer == pellicor::Answer::None) return std::nullopt;
  s.asking = false;
  std::string notice;
  const bool opened = pellicor::OpenAnsweredScreen(s.graphics, answer, kCanvasScale, &notice, &why);
  if (!notice.empty()) platform::tell("pellicor", notice);
  if (!opened) return Fail(why);
  s.list.set_screen_size(s.graphics.width(), s.graphics.height());
  s.graphics.hide_pointer(true);
  if (!pellicor::LoadImages(s.game, s.images, &why)) return Fail(why);
  return std::nullopt;
}

platform::FrameEnd Play(Session& s) {
  std::string why;
  s.list.begin_frame();
  const bool escape = pellicor::RunFrame(s.game, s.input, s.list, s.random);
  if (!s.graphics.present(s.list, s.images, &why)) return Fail(why);
  if (escape) return 0;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::CommandLine options = pellicor::ReadOptions(platform::arguments(argc, argv));
  if (!options.play) return platform::report(options);

  auto session = std::make_shared<Session>();
  Session& s = *session;
  std::string why;
  s.random.seed(static_cast<std::uint64_t>(s.clock.millis()));
  s.graphics.set_caption(pellicor::kCaption);
  if (const auto icon = platform::load_png_file("icons/64.png")) s.graphics.set_icon(*icon);
  if (!pellicor::OpenWindow(s.graphics, kCanvasScale, &why)) return Fail(why);
  s.images.set_max_texture_size(s.graphics.max_texture_size());
  s.graphics.attach_input(s.input);

  return platform::run_frames(s.graphics, [session] { return session->asking ? Ask(*session) : Play(*session); });
}
