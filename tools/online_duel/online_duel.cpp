// online_duel: plays brindlemark battles online without a window, each side by the computer general, through the
// same seam as the game (a room on the relay, the lockstep of frames, the rules' hash at every turn's end), and
// prints every turn's hash, so that two builds (the desktop's and WebAssembly's under node) can be held to the same
// battles. Both sides compare each other's hashes too: a disagreement ends the duel with exit code 3.
//
// online_duel --server URL --host --seed N --games N --map FILE   opens a room, prints "code: CODE", plays N battles
// online_duel --server URL --join CODE                             joins and plays until the host leaves
//
// Lines on standard output: "code: CODE" (the host), "battle B turn T frame F hash H" at each turn's end, and
// "battle B over: SIDE won" at its end. Exit code 0 once all battles are played, 1 on a failure (one line on
// standard error), 2 for wrong arguments, 3 when the two games disagree.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brindlemark/battle_messages.h"
#include "brindlemark/game.h"
#include "brindlemark/general.h"
#include "brindlemark/lockstep.h"
#include "brindlemark/online_play.h"
#include "brindlemark/terrain.h"
#include "online/room_client.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/headless_loop.h"
#include "platform/image_store.h"
#include "platform/relay_link.h"

namespace {

namespace bm = brindlemark;

constexpr const char* kProgram = "online_duel";
constexpr int kPace = 2;  // frames between the general's clicks: quick battles

struct Arguments {
  std::string server, code, map;
  bool host = false;
  std::uint64_t seed = 1;
  int games = 1;
};

std::optional<Arguments> Read(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--host") a.host = true;
    else if (arg == "--server" && more) a.server = argv[++i];
    else if (arg == "--join" && more) a.code = argv[++i];
    else if (arg == "--map" && more) a.map = argv[++i];
    else if (arg == "--seed" && more) a.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--games" && more) a.games = std::atoi(argv[++i]);
    else return std::nullopt;
  }
  if (a.server.empty() || a.host == !a.code.empty() || (a.host && a.map.empty()) || a.games < 1) return std::nullopt;
  return a;
}

class Duel {
 public:
  Duel(Arguments arguments, platform::RelayAddress relay)
      : args_(std::move(arguments)), seeds_(args_.seed) {
    online::Entry entry;
    if (args_.host) {
      entry.kind = online::Entry::Kind::Host;
      entry.opening = NextOpening();
    } else {
      entry.kind = online::Entry::Kind::Join;
      entry.code = *online::NormalCode(args_.code);
    }
    room_ = std::make_unique<online::RoomClient>(online::GameId{bm::kOnlineGame, bm::kOnlineEdition}, std::move(relay),
                                                 platform::connect_relay, std::move(entry));
  }

  std::optional<int> Step() {
    room_->poll(clock_.millis());
    if (const std::optional<int> end = TakeEvents()) return end;
    if (room_->state() == online::RoomState::Failed) return Fail(room_->why_failed());
    if (!built_) return std::nullopt;
    const bool present = room_->state() == online::RoomState::Seated && room_->peer_present();
    std::vector<bm::BattleMessage> told;
    list_.begin_frame();
    bm::PlayDueFrames(game_, step_, present, [&] { return bm::DirectGeneral(game_); }, list_, random_, told);
    for (const bm::BattleMessage& message : told) Send(message);
    PrintChecks();
    if (step_.Disagreement) {
      std::printf("battle %d: the two games disagree (turn %d)\n", battles_, *step_.Disagreement);
      return 3;
    }
    if (game_.Turn > bm::kRed && !again_own_) {
      std::printf("battle %d over: %s won\n", battles_, game_.Turn == bm::kBlueWins ? "Blue" : "Red");
      again_own_ = true;
      Send(bm::PlayAgain{});
    }
    return NextBattle();
  }

 private:
  std::string NextOpening() {
    bm::BattleOpening opening;
    opening.Seed = bm::OpeningSeed(seeds_);
    opening.MapName = "duel";
    (void)bm::ReadMap(opening.Terrain, args_.map);
    return bm::EncodeOpening(opening);
  }

  std::optional<int> Fail(const std::string& why) { return platform::failed(kProgram, why); }

  void Send(const bm::BattleMessage& message) { room_->send(bm::EncodeBattleMessage(message), bm::IsKept(message)); }

  std::optional<int> TakeEvents() {
    while (const std::optional<online::RoomEvent> event = room_->next_event()) {
      switch (event->kind) {
        case online::RoomEvent::Kind::Seated:
          if (args_.host && !announced_) {
            std::printf("code: %s\n", room_->seat()->code.c_str());
            std::fflush(stdout);
            announced_ = true;
          }
          if (built_) Send(bm::Arrival(game_, step_));
          break;
        case online::RoomEvent::Kind::Round:
          if (!Build(event->text)) return Fail("the host's opening is no battle");
          break;
        case online::RoomEvent::Kind::Own:
        case online::RoomEvent::Kind::Theirs: Take(*event); break;
        case online::RoomEvent::Kind::PeerCame:
          if (built_) Send(bm::Arrival(game_, step_));
          break;
        case online::RoomEvent::Kind::PeerWent: break;
        case online::RoomEvent::Kind::PeerLeft:
          // The host leaves once every battle is played.
          return again_own_ ? std::optional<int>(0) : Fail("the host left before the battle's end");
      }
    }
    return std::nullopt;
  }

  bool Build(const std::string& text) {
    const std::optional<bm::BattleOpening> opening = bm::DecodeOpening(text, nullptr);
    if (!opening) return false;
    game_ = bm::Game{};
    random_.seed(opening->Seed);
    if (!bm::SetUpBattleOn(game_, random_, opening->Terrain, opening->MapName, nullptr)) return false;
    if (opening->Matched) bm::MatchKinds(game_, random_);
    bm::StillView(game_);
    const int side = args_.host ? opening->HostSide : 1 - opening->HostSide;
    bm::EnableComputer(game_, side);
    game_.General.Pace = game_.General.Wait = kPace;
    step_ = bm::Lockstep{};
    step_.LocalSide = side;
    printed_ = 0;
    again_own_ = again_far_ = false;
    built_ = true;
    ++battles_;
    Send(bm::Arrival(game_, step_));
    return true;
  }

  void Take(const online::RoomEvent& event) {
    const std::optional<bm::BattleMessage> message = bm::DecodeBattleMessage(event.text, nullptr);
    if (!message || !built_) return;
    const bool own = event.kind == online::RoomEvent::Kind::Own;
    if (std::holds_alternative<bm::PlayAgain>(*message)) {
      (own ? again_own_ : again_far_) = true;
      return;
    }
    if (own) return bm::TakeRecordedMessage(step_, *message);
    if (const auto answer = bm::TakeFarMessage(game_, step_, *message, !event.replayed)) Send(*answer);
  }

  void PrintChecks() {
    std::size_t n = 0;
    for (const auto& [frame, check] : step_.OwnChecks) {
      if (n++ < printed_) continue;
      std::printf("battle %d turn %d frame %d hash %016" PRIx64 "\n", battles_, check.Turn, frame, check.Hash);
    }
    printed_ = n;
  }

  std::optional<int> NextBattle() {
    if (!again_own_ || !again_far_ || !args_.host) return std::nullopt;
    if (battles_ >= args_.games) {
      if (!leaving_) room_->leave(clock_.millis());
      leaving_ = true;
      return room_->done() ? std::optional<int>(0) : std::nullopt;
    }
    again_own_ = again_far_ = false;
    room_->restart(NextOpening());
    return std::nullopt;
  }

  Arguments args_;
  platform::SeededRandom seeds_;
  platform::SteadyClock clock_;
  std::unique_ptr<online::RoomClient> room_;
  platform::ImageStore images_;
  platform::DrawList list_{images_, bm::kFieldWidth, bm::kFieldHeight};
  bm::Game game_;
  platform::SeededRandom random_;
  bm::Lockstep step_;
  bool built_ = false;
  bool announced_ = false;
  bool again_own_ = false;
  bool again_far_ = false;
  bool leaving_ = false;
  int battles_ = 0;
  std::size_t printed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = Read(argc, argv);
  if (!arguments) {
    std::fputs(
        "usage: online_duel --server URL --host --seed N --games N --map FILE\n"
        "       online_duel --server URL --join CODE\n",
        stderr);
    return 2;
  }
  std::string why;
  std::optional<platform::RelayAddress> relay = platform::parse_relay_address(arguments->server, &why);
  if (!relay) return platform::failed(kProgram, why);
  if (!arguments->host && !online::NormalCode(arguments->code)) return platform::failed(kProgram, "no such code");
  auto duel = std::make_shared<Duel>(*arguments, *relay);
  platform::run_headless([duel] { return duel->Step(); });
}
