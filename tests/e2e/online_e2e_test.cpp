// Two real brindlemark programs, each on an X server of its own with real input, playing one battle through the
// real relay (gamehost) on 127.0.0.1: the host's code on its standard output, the guest joining with it, a battle
// to its victory by scripted players (Blue by the computer's judgement, Red ending its turns), the guest's program
// killed and run again and the relay restarted along the way, and the same rules' hash at the end on both. Then the
// refusals a player meets from the command line, each once: a sentence on standard error and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "brindlemark/battle_messages.h"
#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/online_play.h"
#include "brindlemark/terrain.h"
#include "online/relay_protocol.h"
#include "platform/random.h"
#include "scripted_side.h"
#include "test_relay.h"
#include "xdriver.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace bm = brindlemark;

const std::string kProgram = BRINDLEMARK_PROGRAM;
const std::string kRelayProgram = GAMEHOST_PROGRAM;
constexpr std::uint64_t kSeed = 20261218;

// The first group of `pattern` in `text`, or nothing.
std::optional<std::string> Found(const std::string& text, const std::string& pattern) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(pattern))) return std::nullopt;
  return match.size() > 1 ? match[1].str() : match[0].str();
}

// Waits up to `timeout` for `done`, looking every 50 ms.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds timeout) {
  for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;) {
    if (done()) return true;
    e2e::pause_ms(50);
  }
  return done();
}

// The real relay on 127.0.0.1, at the port the system gave it the first time, with a key of its own.
class Relay {
 public:
  explicit Relay(const fs::path& folder) : key_((folder / "relay-key").string()) { Start("127.0.0.1:0"); }

  void Start(const std::string& listen) {
    process_ = std::make_unique<e2e::Process>(kRelayProgram,
                                              std::vector<std::string>{"--listen", listen, "--key-file", key_}, "");
    std::optional<std::string> port;
    ASSERT_TRUE(WaitFor(
        [&] {
          port = Found(process_->stdout_text(), "the relay at ws://127\\.0\\.0\\.1:([0-9]+)/relay");
          return port.has_value();
        },
        10s))
        << process_->stderr_text();
    port_ = std::stoi(*port);
  }
  // Stops it and starts it again where it was, with the same key: it has forgotten every room.
  void Restart() {
    process_.reset();
    Start("127.0.0.1:" + std::to_string(port_));
  }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
  std::string log() const { return process_->stderr_text(); }

 private:
  std::string key_;
  std::unique_ptr<e2e::Process> process_;
  int port_ = 0;
};

// One player: an X server, a home of its own (XDG folders), and the program run with `args`.
class Player {
 public:
  explicit Player(const fs::path& home) : home_(home), x_(1280, 1024) {}

  // Starts the program with `args`, in its own home, on its own screen.
  void Start(const std::vector<std::string>& args) {
    ASSERT_FALSE(x_.display().empty()) << "no X server";
    setenv("XDG_STATE_HOME", (home_ / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    game_ = std::make_unique<e2e::Process>(kProgram, args, x_.display());
  }
  // ... and waits for its window.
  void Run(const std::vector<std::string>& args) {
    Start(args);
    driver_ = std::make_unique<e2e::XDriver>(x_.display());
    const std::optional<Window> window = driver_->find_window(bm::kCaption, 10s);
    ASSERT_TRUE(window) << game_->stderr_text();
    window_ = *window;
  }
  void Kill() { game_.reset(); }
  void Close() { driver_->close_box(window_); }

  e2e::Process& game() { return *game_; }
  // The band under the battlefield shows a text in `side`'s bright colour: whose turn it is, or who has won.
  bool BandShows(int side) {
    const auto [w, h] = driver_->size(window_);
    if (w != bm::kFieldWidth || h != bm::kFieldHeight + bm::kStatusBandHeight) return false;
    const e2e::Screenshot shot = driver_->screenshot(window_);
    const platform::Rgb colour = bm::kSideBright[side];
    for (int y = bm::kFieldHeight; y < h; ++y)
      for (int x = 0; x < 200; ++x)
        if (shot.at(x, y) == std::array<int, 3>{colour.r, colour.g, colour.b}) return true;
    return false;
  }
  // Orders as a person gives them: the pointer on the tile's middle, the button, or Space.
  void Give(const bm::TOrders& orders) {
    if (orders.EndTurn) driver_->key("space");
    if (orders.Select || orders.Strike) {
      driver_->move_pointer(window_, orders.X * bm::kTileSize + bm::kTileSize / 2,
                            orders.Y * bm::kTileSize + bm::kTileSize / 2);
      e2e::pause_ms(30);
      driver_->click(orders.Strike ? 3 : 1);
    }
    e2e::pause_ms(70);  // a few frames: each press its own frame
  }
  std::string stdout_text() { return game_->stdout_text(); }


 private:
  fs::path home_;
  e2e::Xvfb x_;
  std::unique_ptr<e2e::XDriver> driver_;
  std::unique_ptr<e2e::Process> game_;
  Window window_ = 0;
};

class Online : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("brindlemark-online-e2e-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    relay = std::make_unique<Relay>(folder);
  }
  void TearDown() override {
    host.reset();
    guest.reset();
    relay.reset();
    fs::remove_all(folder);
  }
  std::vector<std::string> HostArgs() {
    return {"--host", "--server", relay->url(), "--scale", "1", "--seed", std::to_string(kSeed)};
  }
  std::string CodeFrom(Player& player) {
    std::optional<std::string> code;
    EXPECT_TRUE(WaitFor([&] { return (code = Found(player.stdout_text(), "code: ([A-Z0-9]{6})\n")).has_value(); }, 10s));
    return code.value_or("");
  }

  fs::path folder;
  std::unique_ptr<Relay> relay;
  std::unique_ptr<Player> host, guest;
};

TEST_F(Online, TwoDesktopsPlayOneBattleToItsVictoryThroughTheRelayComingBackFromAKillAndARestart) {
  const fs::path map = fs::path(kProgram).parent_path() / bm::kMapFolder / bm::kDefaultMap;
  const std::vector<bm::test::ScriptedStep> steps =
      bm::test::ScriptBattle(bm::test::HostsOpening(kSeed, map.string(), bm::kDefaultMap));
  ASSERT_GT(steps.size(), 30u);
  host = std::make_unique<Player>(folder / "host");
  host->Run(HostArgs());
  const std::string code = CodeFrom(*host);
  ASSERT_EQ(code.size(), 6u);
  EXPECT_NE(host->stdout_text().find("link: http://127.0.0.1:"), std::string::npos);
  guest = std::make_unique<Player>(folder / "guest");
  const std::vector<std::string> join{"--join", code, "--server", relay->url(), "--scale", "1"};
  guest->Run(join);

  const std::size_t kill_at = steps.size() / 3, restart_at = 2 * steps.size() / 3;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i == kill_at) {
      guest->Kill();
      guest->Run(join);  // the same command again comes back to the game
      ASSERT_TRUE(WaitFor([&] { return relay->log().find("the guest came back") != std::string::npos; }, 20s))
          << relay->log();
    }
    if (i == restart_at) {
      relay->Restart();
      // The first player back brings the room back from its record; the second comes back to it.
      ASSERT_TRUE(WaitFor(
          [&] {
            const std::string log = relay->log();
            return log.find("reopened from") != std::string::npos && log.find("came back") != std::string::npos;
          },
          30s))
          << relay->log();
    }
    Player& player = steps[i].side == bm::kBlue ? *host : *guest;
    ASSERT_TRUE(WaitFor([&] { return player.BandShows(steps[i].side); }, 20s))
        << "step " << i << ": " << host->game().stderr_text() << guest->game().stderr_text() << relay->log();
    player.Give(steps[i].orders);
  }
  const std::string end = "(battle over: Blue won in turn [0-9]+; the rules' hash [0-9a-f]{16})";
  std::optional<std::string> host_end, guest_end;
  ASSERT_TRUE(WaitFor(
      [&] {
        host_end = Found(host->stdout_text(), end);
        guest_end = Found(guest->stdout_text(), end);
        return host_end && guest_end;
      },
      30s))
      << host->stdout_text() << "\n" << guest->stdout_text();
  EXPECT_EQ(*host_end, *guest_end) << "the same battle on both machines";
}

// A record as a machine writes it when the two games disagree, played again by `brindlemark --replay`: the battle
// in a window of its own, and every turn's hash on standard output beside the machines' (none here), to the
// record's end.
TEST_F(Online, AReplayPlaysARecordAgainAndPrintsEveryTurnsHash) {
  const fs::path map = fs::path(kProgram).parent_path() / bm::kMapFolder / bm::kDefaultMap;
  const bm::BattleOpening opening = bm::test::HostsOpening(kSeed, map.string(), bm::kDefaultMap);
  const std::vector<bm::test::ScriptedStep> steps = bm::test::ScriptBattle(opening);
  online::Record record;
  record.opening = bm::EncodeOpening(opening);
  std::int32_t frame = 0, ends = 0;
  for (const bm::test::ScriptedStep& step : steps) {
    const bm::FrameOrders orders{++frame, step.orders};
    record.seats[step.side == opening.HostSide ? 0 : 1].push_back(bm::EncodeBattleMessage(orders));
    ends += step.orders.EndTurn;
  }
  const fs::path file = folder / "brindlemark-GAME12-turn3.replay";
  std::ofstream(file) << online::EncodeRecord(record);

  Player player(folder / "replayer");
  player.Run({"--replay", file.string(), "--scale", "1"});
  const std::string last = "the record ends at frame " + std::to_string(frame) + "\n";
  ASSERT_TRUE(WaitFor([&] { return player.stdout_text().find(last) != std::string::npos; }, 60s))
      << player.stdout_text() << player.game().stderr_text();
  const std::string out = player.stdout_text();
  EXPECT_EQ(out.rfind("turn 1 (frame ", 0), 0u) << out;
  EXPECT_NE(out.find(": this replay "), std::string::npos);
  EXPECT_NE(out.find(", Blue's machine none, Red's machine none\n"), std::string::npos) << "the record holds no hash";
  const auto turns = static_cast<std::int32_t>(std::count(out.begin(), out.end(), '\n')) - 1;
  EXPECT_EQ(turns, ends) << "a line for each end of turn";
  player.Close();
  EXPECT_EQ(player.game().wait(10s), std::optional<int>(0));
}

TEST_F(Online, AGameThatCannotBeginSaysWhyAndEndsWithExitCodeOne) {
  // A room with its two players, for the full room.
  host = std::make_unique<Player>(folder / "host");
  host->Run(HostArgs());
  const std::string code = CodeFrom(*host);
  guest = std::make_unique<Player>(folder / "guest");
  guest->Run({"--join", code, "--server", relay->url(), "--scale", "1"});
  ASSERT_TRUE(WaitFor([&] { return relay->log().find("the guest came") != std::string::npos; }, 10s));

  net_test::ClosedPort closed;
  net_test::TestRelay newer(net_test::Manner::OtherVersion);
  const std::string unreachable = "ws://127.0.0.1:" + std::to_string(closed.port());
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {"an unknown code", {"--join", "ZZZ999", "--server", relay->url()},
       "brindlemark: no game has the code ZZZ999: it is mistyped, or that game has ended or expired\n"},
      {"a full room", {"--join", code, "--server", relay->url()},
       "brindlemark: the game " + code + " already has its two players\n"},
      {"a relay that cannot be reached", {"--host", "--server", unreachable},
       "brindlemark: cannot reach " + unreachable + "/relay: Connection refused\n"},
      {"a relay of another protocol version", {"--join", "ABC234", "--server", newer.url()},
       "brindlemark: the relay at " + newer.url() +
           " speaks protocol version 2 and this brindlemark version 1: one of the two needs updating\n"},
  };
  for (const Case& c : cases) {
    Player player(folder / ("refused-" + std::to_string(&c - cases)));
    player.Start(c.args);
    EXPECT_EQ(player.game().wait(20s), std::optional<int>(1)) << c.name;
    EXPECT_EQ(player.game().stderr_text(), c.line) << c.name;
  }
}

}  // namespace
