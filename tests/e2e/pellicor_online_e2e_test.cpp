// Two real pellicor programs playing one game online through the real relay, gamehost, on 127.0.0.1 alone, on a
// private X server with real input: the host prints its code and link, the guest joins with the code, both answer
// the start-up question, and one board is played to its end by clicks on the palette of the window whose player is
// on turn (the colours the greedy computer names, worked out from the game's own code with the host's seed). Both
// windows then show the same picture, both programs print the same final hash, the one the game's own code makes,
// and Escape on the host ends it while the guest is told. Every wait has a deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "pellicor/layout.h"
#include "pellicor/move_order.h"
#include "pellicor/online_messages.h"
#include "platform/image_data.h"
#include "tests/support/scratch.h"
#include "xdriver.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kProgram = PELLICOR_PROGRAM;
const std::string kRelayProgram = GAMEHOST_PROGRAM;
const std::string kTitle = "Pellicor 8192b";
constexpr std::uint64_t kSeed = 31;
// Where the windows go, side by side from the left, so that neither covers the other.
constexpr int kGuestX = 660;
// Where the pointer rests in a window between clicks: below the board, away from the palette.
constexpr int kRestX = 300, kRestY = 440;

// Waits for `done`, looking every 50 ms, until `timeout`; whether it came.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  for (const auto deadline = Clock::now() + timeout; Clock::now() < deadline; e2e::pause_ms(50))
    if (done()) return true;
  return done();
}

// The first match of `pattern`'s group in `text`, or "".
std::string Found(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

// The X server's viewable top-level windows, through a connection of the test's own, which also moves them: there is
// no window manager to place them.
class Windows {
 public:
  explicit Windows(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
  ~Windows() {
    if (display_) XCloseDisplay(display_);
  }
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;
  bool connected() const { return display_ != nullptr; }
  std::vector<Window> viewable() {
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> shown;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return shown;
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
        shown.push_back(children[i]);
    }
    if (children) XFree(children);
    return shown;
  }
  void move(Window w, int x, int y) {
    XMoveWindow(display_, w, x, y);
    XSync(display_, False);
  }
  // The keys go to `w`, as a window manager's click to focus would make them.
  void focus(Window w) {
    XSetInputFocus(display_, w, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

// Where two shots of one size differ: how many pixels, and the first; "" when nowhere.
std::string Differences(const e2e::Screenshot& a, const e2e::Screenshot& b) {
  if (a.width != b.width || a.height != b.height) return "the sizes differ";
  int count = 0;
  std::string first;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y) && count++ == 0)
        first = " pixels, from (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count == 0 ? "" : std::to_string(count) + first;
}

// The private X server, started without the libraries a sanitizer run preloads for the games
// (tests/sanitizers/run): they are for our programs, not for the server.
std::unique_ptr<e2e::Xvfb> PrivateServer() {
  const test_support::ScopedEnvironment no_preload("LD_PRELOAD", std::nullopt);
  return std::make_unique<e2e::Xvfb>(kGuestX + 660, pellicor::kScreenHeight + 40);
}

std::array<int, 2> ButtonCentre(int colour) {
  return {pellicor::ButtonX(colour) + pellicor::kCellWidth / 2, pellicor::kPaletteY + pellicor::kCellHeight / 2};
}

class PellicorOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_->display().empty()) << "no private X server";
    ASSERT_TRUE(x_.connected());
    ASSERT_TRUE(windows_.connected());
    const auto board = platform::load_png_file(
        (std::filesystem::path(kProgram).parent_path() / pellicor::kPictureFolder / pellicor::kBoardPicture.name)
            .string());
    ASSERT_TRUE(board.has_value());
    board_ = *board;
  }

  // A program started with folders of its own for what it keeps, as a player's on another machine.
  std::unique_ptr<e2e::Process> Start(const std::string& who, const std::vector<std::string>& args) {
    test_support::ScopedEnvironment state("XDG_STATE_HOME", folder_.path(who + "/state"));
    test_support::ScopedEnvironment config("XDG_CONFIG_HOME", folder_.path(who + "/config"));
    return std::make_unique<e2e::Process>(kProgram, args, server_->display());
  }

  // A key pressed in `w`: the pointer over it, and the keyboard's focus given to it.
  void Key(Window w, const std::string& key) {
    x_.move_pointer(w, kRestX, kRestY);
    windows_.focus(w);
    e2e::pause_ms(300);
    x_.key(key);
  }

  void Click(Window w, int x, int y) {
    x_.move_pointer(w, x, y);
    e2e::pause_ms(80);
    x_.click(1);
    e2e::pause_ms(80);
    x_.move_pointer(w, kRestX, kRestY);  // the window's pointer stays here while the other is played
  }

  // Whether the window's palette shows exactly the colours `game` allows: the board is drawn, and at this move.
  bool ShowsPalette(Window w, const pellicor::Game& game) {
    const e2e::Screenshot shot = x_.screenshot(w);
    for (int colour = 1; colour <= pellicor::kColours; ++colour) {
      const auto [bx, by] = ButtonCentre(colour);
      const std::array<int, 3> seen = shot.at(bx, by);
      const std::uint8_t* background = board_.at(bx, by);
      const int difference =
          std::abs(seen[0] - background[0]) + std::abs(seen[1] - background[1]) + std::abs(seen[2] - background[2]);
      if ((difference > 24) != pellicor::IsAllowed(game, colour)) return false;
    }
    return true;
  }

  test_support::TempFolder folder_;
  std::unique_ptr<e2e::Xvfb> server_ = PrivateServer();
  e2e::XDriver x_{server_->display()};
  Windows windows_{server_->display()};
  platform::Pixels board_;
};

TEST_F(PellicorOnline, TwoProgramsPlayABoardToItsEndThroughTheRelay) {
  e2e::Process relay(kRelayProgram, {"--listen", "127.0.0.1:0", "--key-file", folder_.path("relay/key")},
                     server_->display());
  std::string port;
  ASSERT_TRUE(
      WaitFor([&] { return !(port = Found(relay.stdout_text(), "ws://127\\.0\\.0\\.1:(\\d+)/relay")).empty(); }, 10s))
      << relay.stderr_text();
  const std::string server = "ws://127.0.0.1:" + port;

  // The host's room opens while its question waits; its code and link come on standard output at once.
  const auto host = Start("host", {"--host", "--server", server, "--seed", std::to_string(kSeed)});
  std::string code;
  ASSERT_TRUE(WaitFor([&] { return !(code = Found(host->stdout_text(), "code: ([A-Z0-9]{6})\n")).empty(); }, 20s))
      << host->stderr_text();
  EXPECT_NE(host->stdout_text().find("link: http://127.0.0.1:" + port + "/pellicor.html?join=" + code + "\n"),
            std::string::npos)
      << host->stdout_text();
  const std::optional<Window> host_window = x_.find_window(kTitle, 20s);
  ASSERT_TRUE(host_window) << host->stderr_text();
  windows_.move(*host_window, 0, 0);
  EXPECT_TRUE(std::filesystem::exists(folder_.path("host/state/brindlemark-pellicor/pellicor-seat")))
      << "the host keeps its seat";
  Key(*host_window, "n");

  const auto guest = Start("guest", {"--join", code, "--server", server});
  std::optional<Window> guest_window;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (const Window w : windows_.viewable())
          if (w != *host_window && x_.title(w) == kTitle) guest_window = w;
        return guest_window.has_value();
      },
      20s))
      << guest->stderr_text();
  windows_.move(*guest_window, kGuestX, 0);
  e2e::pause_ms(300);
  Key(*guest_window, "n");

  // Both show the board dealt from the host's seed, player 1 to move.
  pellicor::Game model;
  pellicor::MoveOrder order;
  pellicor::BeginOrder(model, order, pellicor::Opening{kSeed}, 1);
  for (const Window w : {*host_window, *guest_window}) {
    const bool shown = WaitFor([&] { return ShowsPalette(w, model); }, 20s);
    if (!shown) x_.screenshot(w).save_png(w == *host_window ? "pellicor_online_host.png" : "pellicor_online_guest.png");
    ASSERT_TRUE(shown) << "the first board\n" << host->stderr_text() << guest->stderr_text();
  }

  // The board to its end, each move clicked in the window of the player on turn, then seen on both.
  int moves = 0;
  while (model.Screen != pellicor::kGameOver) {
    ASSERT_LT(moves, 200) << "the board never ended";
    const int player = model.Player;
    const int colour = pellicor::GreedyMove(model, player);
    const auto [bx, by] = ButtonCentre(colour);
    Click(player == 1 ? *host_window : *guest_window, bx, by);
    pellicor::Queue(order, player, pellicor::MoveMessage{order.Board, order.Move + 1, colour});
    pellicor::Advance(model, order);
    ++moves;
    for (const Window w : {*host_window, *guest_window})
      ASSERT_TRUE(WaitFor([&] { return ShowsPalette(w, model); }, 10s)) << "move " << moves << "\n"
                                                                        << host->stderr_text() << guest->stderr_text();
  }

  // Both say the board's end with the hash the game's own code makes of it.
  const std::string end =
      "game over: board 1, hash " + pellicor::HashText(order.Hashes.at({order.Board, order.Move})) + "\n";
  for (const e2e::Process* program : {host.get(), guest.get()})
    EXPECT_TRUE(WaitFor([&] { return program->stdout_text().find(end) != std::string::npos; }, 10s))
        << program->stdout_text() << " lacks " << end;

  // The same picture in both windows, once the pointer has left each the same way, through its bottom edge.
  for (const Window w : {*guest_window, *host_window}) {
    x_.move_pointer(w, kRestX, kRestY);
    e2e::pause_ms(150);
    x_.move_pointer(w, kRestX, pellicor::kScreenHeight + 10);
    e2e::pause_ms(150);
  }
  const e2e::Screenshot host_shot = x_.screenshot(*host_window);
  const e2e::Screenshot guest_shot = x_.screenshot(*guest_window);
  host_shot.save_png("pellicor_online_host.png");
  guest_shot.save_png("pellicor_online_guest.png");
  EXPECT_EQ(host_shot.width, 640);
  EXPECT_EQ(Differences(host_shot, guest_shot), "") << "both windows show the same end";

  // Escape on the host leaves the room and ends it; the guest is told over its board, and Escape ends it too.
  Key(*host_window, "Escape");
  EXPECT_EQ(host->wait(10s), std::optional<int>(0)) << host->stderr_text();
  EXPECT_FALSE(std::filesystem::exists(folder_.path("host/state/brindlemark-pellicor/pellicor-seat")))
      << "a game left is not come back to";
  EXPECT_TRUE(WaitFor([&] { return x_.screenshot(*guest_window).rgb != guest_shot.rgb; }, 10s))
      << "the guest is told that player 1 left";
  Key(*guest_window, "Escape");
  EXPECT_EQ(guest->wait(10s), std::optional<int>(0)) << guest->stderr_text();
  EXPECT_EQ(host->stderr_text(), "");
  EXPECT_EQ(guest->stderr_text(), "");
}

}  // namespace
