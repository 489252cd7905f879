// Pellicor: a two-player colour-territory game on a hexagonal board, for two people or against the computer, or
// with --host or --join against a friend on another machine, through the relay. This file only wires the command
// line, the real window, clock, pictures, random numbers and relay to the game and runs its frames: the start-up
// question's, then the game's, until Escape. The same program plays in a browser's page, whose animation frames
// then call the frames in.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "online/online_setup.h"
#include "pellicor/game.h"
#include "pellicor/online_play.h"
#include "pellicor/options.h"
#include "pellicor/touch.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/game_window.h"
#include "platform/in_page.h"
#include "platform/kept_text.h"
#include "platform/relay_link.h"

namespace {

using pellicor::kProgram;

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// All the program lives on from one frame to the next. It is made on the heap: in a browser main returns
// while the frames go on.
struct Program {
  platform::CommandLine options;
  platform::GameWindow window{pellicor::kScreenWidth, pellicor::kScreenHeight};
  bool asking = true;  // the start-up question is on the screen
  pellicor::Game game;
  std::optional<pellicor::OnlinePlay> online;  // with --host or --join: the game against a friend
  pellicor::TouchPlay touch;                   // taps play as clicks; in a page, a Leave plate on a touch screen
};

// The frame's touches, before the frame's step reads its clicks: true when the page's Leave plate was tapped.
bool ReadTouch(Program& p) { return pellicor::ReadTouch(p.touch, p.window.input, platform::kInPage); }

// The page's Leave plate over the frame, while the player plays by touch: the page has no Escape to give a finger.
void DrawLeavePlate(Program& p) {
  if (platform::kInPage && p.touch.shown) pellicor::DrawLeavePlate(p.window.list);
}

// The host's room deals from --seed's number, or from one of the program's random numbers.
std::uint64_t OnlineSeed(const platform::CommandLine& options, platform::Random& random) {
  return options.seed ? *options.seed : online::DrawnSeed(random);
}

// What online play has to say: the room's code and link, and each board's end, on standard output at once (a page
// shows the link from them); a notice on standard error; and the line the program ends with when the game cannot
// begin.
platform::FrameEnd Report(pellicor::OnlinePlay& online) {
  if (!online.notice.empty()) platform::tell(kProgram, std::exchange(online.notice, ""));
  if (!online.announce.empty()) {
    std::fputs(std::exchange(online.announce, "").c_str(), stdout);
    std::fflush(stdout);
  }
  if (online.fatal) return Fail(*online.fatal);
  return std::nullopt;
}

// A frame of the question, FULLSCREEN Y/N. Presenting it every frame keeps the window alive and paces the
// wait, so it does not spin a core. Once answered, the answered screen opens and the game's pictures load.
platform::FrameEnd QuestionFrame(Program& p) {
  platform::GameWindow& w = p.window;
  std::string why;
  if (p.online) {
    // The room opens while the question waits.
    pellicor::PollOnline(p.game, *p.online, w.clock.millis());
    if (const platform::FrameEnd end = Report(*p.online)) return end;
  }
  w.list.begin_frame();
  pellicor::DrawQuestion(w.list);
  // A page shows Yes and No plates under the question, for a tap or a click: a phone has no Y or N key.
  if (platform::kInPage) pellicor::DrawAnswerPlates(w.list);
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  pellicor::ReadTouch(p.touch, w.input, false);
  const pellicor::Answer answer =
      platform::kInPage ? pellicor::LookForAnswerOrPlate(w.input) : pellicor::LookForAnswer(w.input);
  if (answer == pellicor::Answer::None) return std::nullopt;

  p.asking = false;
  std::string notice;
  const bool opened = pellicor::OpenAnsweredScreen(w.graphics, answer, p.options.scale, &notice, &why);
  if (!notice.empty()) platform::tell(kProgram, notice);
  if (!opened) return Fail(why);
  w.list.set_screen_size(w.graphics.width(), w.graphics.height());
  w.graphics.hide_pointer(true);
  p.game.FrameRate = w.graphics.rate();
  p.game.Computer.Level = pellicor::ComputerLevel(p.options);
  if (!pellicor::LoadImages(p.game, w.images, &why)) return Fail(why);
  return std::nullopt;
}

// A frame of the game against a friend, until Escape; then until the friend has been told, a second at most.
platform::FrameEnd OnlineFrame(Program& p) {
  platform::GameWindow& w = p.window;
  pellicor::OnlinePlay& online = *p.online;
  std::string why;
  w.list.begin_frame();
  const std::int64_t now = w.clock.millis();
  const bool leave = ReadTouch(p);
  const bool escape = pellicor::RunOnlineFrame(p.game, online, w.input, w.list, now) || leave;
  DrawLeavePlate(p);
  if (const platform::FrameEnd end = Report(online)) return end;
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  if (escape) pellicor::LeaveOnline(online, now);
  if (pellicor::LeftOnline(online, now)) return 0;
  return std::nullopt;
}

// A frame of the game, until Escape.
platform::FrameEnd GameFrame(Program& p) {
  if (p.online) return OnlineFrame(p);
  platform::GameWindow& w = p.window;
  std::string why;
  w.list.begin_frame();
  const bool leave = ReadTouch(p);
  const bool escape = pellicor::RunFrame(p.game, w.input, w.list, w.random) || leave;
  DrawLeavePlate(p);
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  if (escape) return 0;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!platform::enter_program_folder(&why)) return Fail(why);
  const auto program = std::make_shared<Program>();
  Program& p = *program;
  p.options = pellicor::ReadOptions(platform::arguments(argc, argv));
  if (!p.options.play) return platform::report(p.options);

  platform::GameWindow& w = p.window;
  w.random.seed(platform::seed_or(p.options, static_cast<std::uint64_t>(w.clock.millis())));
  // The window the question is asked in, which a refused full screen opens again.
  const auto open_window = [&p](platform::Screen& screen, std::string* reason) {
    return pellicor::OpenWindow(screen, p.options.scale, reason);
  };
  if (!w.open({.program = kProgram, .caption = pellicor::kCaption, .icon = true, .open_window = open_window}, &why))
    return Fail(why);
  if (const pellicor::OnlineOptions online = pellicor::ReadOnlineOptions(p.options); online.online()) {
    pellicor::OnlineSetup net{online::ChosenRelay(online.server), platform::connect_relay, platform::kInPage};
    p.online = online.host ? pellicor::HostOnline(std::move(net), OnlineSeed(p.options, w.random))
                           : pellicor::JoinOnline(std::move(net), online.join);
  }

  return platform::run_frames(w.graphics,
                              [program] { return program->asking ? QuestionFrame(*program) : GameFrame(*program); });
}
