// The real gamehost program over real sockets on 127.0.0.1: two players host, join, pass messages, drop and come
// back; the relay restarted with the same key takes the room back from a player's record; refusals of what no
// client should send; the site's files and none outside them; its limits and its start-up failures. Every wait is
// bounded, and every relay started is stopped (killed, when a test fails before it stops it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/relay_protocol.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace fs = std::filesystem;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The longest any one step may take: the relay answers at once on this machine's own loopback.
constexpr auto kWait = 5s;
const online::GameId kGame{"brindlemark", 1};

// The relay program, started with `arguments`, standard output read up to its first line.
class RelayProcess {
 public:
  explicit RelayProcess(const std::vector<std::string>& arguments, const std::string& log) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args{GAMEHOST_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, GAMEHOST_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    first_line_ = ReadLine(out[0]);
    ::close(out[0]);
  }
  ~RelayProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  RelayProcess(const RelayProcess&) = delete;
  RelayProcess& operator=(const RelayProcess&) = delete;

  const std::string& first_line() const { return first_line_; }
  // The port its first line names, or 0.
  std::uint16_t port() const {
    const std::size_t at = first_line_.rfind(':');
    return at == std::string::npos ? 0 : static_cast<std::uint16_t>(std::atoi(first_line_.c_str() + at + 1));
  }
  // Its exit code once it ends by itself within kWait, having been sent `signal` (0: none).
  std::optional<int> Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return std::nullopt;
    if (signal) ::kill(pid_, signal);
    for (const auto deadline = Clock::now() + kWait; !status_ && Clock::now() < deadline;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    return status_;
  }

 private:
  // A line from `fd` without its line feed, as much as came within kWait when none is whole.
  static std::string ReadLine(int fd) {
    std::string line;
    for (const auto deadline = Clock::now() + kWait; Clock::now() < deadline;) {
      pollfd ready{fd, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      char c;
      if (::read(fd, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string first_line_;
};

// Runs `context` until `done`, for kWait at most; false when the time ran out.
bool RunUntil(net::io_context& context, const bool& done) {
  context.restart();
  const auto deadline = Clock::now() + kWait;
  while (!done && Clock::now() < deadline && !context.stopped()) context.run_one_until(deadline);
  return done;
}

// A player's connection to the relay, each step synchronous and bounded. A step that runs out of time closes the
// connection, so that nothing is left pending.
class Client {
 public:
  explicit Client(std::uint16_t port) : ws_(context_) {
    beast::error_code error;
    bool done = false;
    beast::get_lowest_layer(ws_).async_connect({net::ip::make_address("127.0.0.1"), port}, [&](beast::error_code e) {
      error = e;
      done = true;
    });
    if (!Await(done) || error) return;
    done = false;
    ws_.async_handshake("127.0.0.1", "/relay", [&](beast::error_code e) {
      error = e;
      done = true;
    });
    open_ = Await(done) && !error;
  }

  bool open() const { return open_; }

  bool Send(const std::string& text, bool binary = false) {
    beast::error_code error;
    bool done = false;
    ws_.binary(binary);
    ws_.async_write(net::buffer(text), [&](beast::error_code e, std::size_t) {
      error = e;
      done = true;
    });
    return Await(done) && !error;
  }

  // The next message, or nothing once the relay has closed the connection or none came in time.
  std::optional<std::string> Receive() {
    beast::error_code error;
    bool done = false;
    beast::flat_buffer buffer;
    ws_.async_read(buffer, [&](beast::error_code e, std::size_t) {
      error = e;
      done = true;
    });
    if (!Await(done) || error) return std::nullopt;
    return beast::buffers_to_string(buffer.data());
  }

  // Sends `text` and reads at once: for a message the relay answers before it has taken it all.
  std::optional<std::string> SendWhileReceiving(const std::string& text) {
    beast::error_code error;
    bool read = false, written = false;
    beast::flat_buffer buffer;
    ws_.async_write(net::buffer(text), [&](beast::error_code, std::size_t) { written = true; });
    ws_.async_read(buffer, [&](beast::error_code e, std::size_t) {
      error = e;
      read = true;
    });
    const bool in_time = Await(read);
    if (!written) Drop();
    RunUntil(context_, written);
    if (!in_time || error) return std::nullopt;
    return beast::buffers_to_string(buffer.data());
  }

  // Whether the relay closes the connection now, with nothing more sent.
  bool ClosedByRelay() { return open_ && !Receive(); }

  // Bytes straight onto the connection, past the WebSocket's framing.
  void SendRaw(const std::string& bytes) {
    beast::error_code ignored;
    net::write(beast::get_lowest_layer(ws_).socket(), net::buffer(bytes), ignored);
  }

  // Ends the connection without a word, as a player's machine that drops does.
  void Drop() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  bool Await(bool& done) {
    if (RunUntil(context_, done)) return true;
    Drop();
    context_.restart();
    context_.run_for(1s);  // the step's handler runs, aborted, before the step's locals go
    open_ = false;
    return false;
  }

  net::io_context context_;
  websocket::stream<beast::tcp_stream> ws_;
  bool open_ = false;
};

// An HTTP exchange as raw text: `request` sent whole, then all the relay sends until it closes.
std::string Http(std::uint16_t port, const std::string& request) {
  net::io_context context;
  tcp::socket socket(context);
  beast::error_code error;
  socket.connect({net::ip::make_address("127.0.0.1"), port}, error);
  if (error) return "";
  net::write(socket, net::buffer(request), error);
  std::string response;
  bool done = false;
  std::array<char, 4096> piece{};
  std::function<void(beast::error_code, std::size_t)> more = [&](beast::error_code e, std::size_t n) {
    response.append(piece.data(), n);
    if (e) {
      done = true;
      return;
    }
    socket.async_read_some(net::buffer(piece), more);
  };
  socket.async_read_some(net::buffer(piece), more);
  if (!RunUntil(context, done)) {
    socket.close(error);
    context.restart();
    context.run_for(1s);
  }
  return response;
}

std::string Get(std::uint16_t port, const std::string& target, const std::string& method = "GET") {
  return Http(port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

std::string StatusLine(const std::string& response) { return response.substr(0, response.find("\r\n")); }
std::string Body(const std::string& response) {
  const std::size_t end = response.find("\r\n\r\n");
  return end == std::string::npos ? "" : response.substr(end + 4);
}

online::Message Decoded(const std::optional<std::string>& text) {
  std::string why;
  const std::optional<online::Message> message = text ? online::Decode(*text, &why) : std::nullopt;
  EXPECT_TRUE(message) << (text ? *text : "(nothing came)") << ": " << why;
  return message.value_or(online::Message{});
}

std::string Text(const online::Message& message) { return online::Encode(message); }

// The `seated` message that `text` must be, in `seat` with `mine` of its kept messages held and the other seat
// `peer`; its fields, for what a test checks beyond.
online::Message Seated(const std::optional<std::string>& text, std::uint32_t seat, std::uint32_t mine, bool peer) {
  const online::Message message = Decoded(text);
  EXPECT_EQ(message.verb, online::Verb::Seated) << text.value_or("(nothing came)");
  EXPECT_EQ(message.seat, seat);
  EXPECT_EQ(message.mine, mine);
  EXPECT_EQ(message.peer, peer);
  return message;
}

class RelaySocket : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("site/index.html", "hi");
    Write("site/game.js", "js");
    Write("secret.txt", "outside!");
    fs::create_symlink("../secret.txt", folder_.path("site/link-out"));
  }
  void Write(const std::string& name, std::string_view text) {
    folder_.write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }

  std::unique_ptr<RelayProcess> Start(std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--listen", "127.0.0.1:0", "--site", folder_.path("site"), "--key-file", KeyFile()};
    args.insert(args.end(), more.begin(), more.end());
    auto relay = std::make_unique<RelayProcess>(args, Log("relay"));
    EXPECT_NE(relay->port(), 0) << relay->first_line() << "\n" << LogText();
    return relay;
  }
  std::string KeyFile() const { return folder_.path("state/relay-key"); }
  // What the relay started as `name` wrote on its standard error.
  std::string Log(const std::string& name) const { return folder_.path(name + ".log"); }
  std::string LogText(const std::string& name = "relay") const {
    std::ifstream log(Log(name));
    return std::string(std::istreambuf_iterator<char>(log), {});
  }

  test_support::TempFolder folder_;
};

TEST_F(RelaySocket, PlayersMeetPassMessagesDropComeBackAndBringTheRoomBackToARestartedRelay) {
  auto relay = Start();
  const std::string port = std::to_string(relay->port());
  EXPECT_EQ(relay->first_line(), "gamehost: serving " + folder_.path("site") + " at http://127.0.0.1:" + port +
                                     "/ and the relay at ws://127.0.0.1:" + port + "/relay");

  Client host(relay->port());
  ASSERT_TRUE(host.open());
  ASSERT_TRUE(host.Send(Text(online::HostMessage(kGame, "seed 7"))));
  const online::Message hosted = Seated(host.Receive(), 0, 0, false);
  EXPECT_EQ(hosted.body, "round 0\nopening 6\nseed 7\n");
  EXPECT_TRUE(online::IsCode(hosted.code)) << hosted.code;

  Client guest(relay->port());
  ASSERT_TRUE(guest.Send(Text(online::JoinMessage(kGame, hosted.code))));
  const online::Message joined = Seated(guest.Receive(), 1, 0, true);
  EXPECT_NE(joined.secret, hosted.secret);
  EXPECT_EQ(host.Receive(), Text(online::PeerMessage(true)));

  // Kept and passing messages, both ways, in order.
  ASSERT_TRUE(host.Send(Text(online::SendMessage(true, "h0"))));
  ASSERT_TRUE(guest.Send(Text(online::SendMessage(false, "at 3"))));
  ASSERT_TRUE(guest.Send(Text(online::SendMessage(true, "g0"))));
  EXPECT_EQ(guest.Receive(), Text(online::ForwardedMessage(0, "h0")));
  EXPECT_EQ(host.Receive(), Text(online::ForwardedMessage(std::nullopt, "at 3")));
  EXPECT_EQ(host.Receive(), Text(online::ForwardedMessage(0, "g0")));

  // The guest drops; what the host keeps meanwhile waits for it.
  guest.Drop();
  EXPECT_EQ(host.Receive(), Text(online::PeerMessage(false)));
  ASSERT_TRUE(host.Send(Text(online::SendMessage(true, "h1"))));
  Client back(relay->port());
  ASSERT_TRUE(back.Send(Text(online::RejoinMessage(kGame, online::KeyOf(joined), 0, 1, 1))));
  const online::Message rejoined = Seated(back.Receive(), 1, 1, true);
  EXPECT_EQ(rejoined.body, "round 0\nopening 6\nseed 7\nseat0 1 2\nh1\n");
  EXPECT_EQ(host.Receive(), Text(online::PeerMessage(true)));

  // The relay restarts with the same key: both connections end, and the room is gone until a player brings it
  // back from its record.
  EXPECT_EQ(relay->Stop(), std::optional<int>(0)) << LogText();
  EXPECT_TRUE(host.ClosedByRelay());
  EXPECT_TRUE(back.ClosedByRelay());
  relay = Start();
  Client lost(relay->port());
  ASSERT_TRUE(lost.Send(Text(online::RejoinMessage(kGame, online::KeyOf(hosted), 0, 2, 1))));
  EXPECT_EQ(lost.Receive(), Text(online::ErrorMessage(online::reason::kUnknownRoom)));
  EXPECT_TRUE(lost.ClosedByRelay());

  online::Record record;
  record.opening = "seed 7";
  record.seats[0] = {"h0", "h1"};
  record.seats[1] = {"g0"};
  Client reopened(relay->port());
  ASSERT_TRUE(reopened.Send(Text(online::ReopenMessage(kGame, online::KeyOf(hosted), online::EncodeRecord(record)))));
  const online::Message again = Seated(reopened.Receive(), 0, 2, false);
  EXPECT_EQ(online::KeyOf(again), online::KeyOf(hosted)) << "the same key gives the same secret";

  // The guest's secret is still good at the restarted relay.
  Client guest_again(relay->port());
  ASSERT_TRUE(guest_again.Send(Text(online::RejoinMessage(kGame, online::KeyOf(joined), 0, 1, 2))));
  Seated(guest_again.Receive(), 1, 1, true);
  EXPECT_EQ(reopened.Receive(), Text(online::PeerMessage(true)));
  ASSERT_TRUE(reopened.Send(Text(online::SendMessage(true, "h2"))));
  EXPECT_EQ(guest_again.Receive(), Text(online::ForwardedMessage(2, "h2")));

  EXPECT_EQ(relay->Stop(), std::optional<int>(0)) << LogText();
  EXPECT_EQ(LogText().find(hosted.secret), std::string::npos) << "the log shows a secret";
}

TEST_F(RelaySocket, WhatNoClientShouldSendIsRefusedAndTheRelayGoesOn) {
  auto relay = Start();
  {
    Client client(relay->port());
    ASSERT_TRUE(client.Send("hello"));
    EXPECT_EQ(client.Receive(), "error reason=malformed");
    EXPECT_TRUE(client.ClosedByRelay());
  }
  {
    Client client(relay->port());
    ASSERT_TRUE(client.Send("join version=1", true));
    EXPECT_EQ(client.Receive(), "error reason=malformed") << "a binary message";
    EXPECT_TRUE(client.ClosedByRelay());
  }
  {
    Client client(relay->port());
    EXPECT_EQ(client.SendWhileReceiving("send keep=1\n" + std::string(online::kMaxMessageBytes, 'x')),
              "error reason=too-large");
    EXPECT_TRUE(client.ClosedByRelay());
  }
  {
    Client client(relay->port());
    ASSERT_TRUE(client.open());
    client.SendRaw(std::string(64, '\xff'));  // no WebSocket frame
    EXPECT_TRUE(client.ClosedByRelay());
  }
  // Garbage instead of HTTP.
  const char garbage[] = "\x16\x03\x01\x02\x00garbage\r\n\r\n";
  EXPECT_EQ(StatusLine(Http(relay->port(), std::string(garbage, sizeof garbage - 1))), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(StatusLine(Http(relay->port(), "GET / HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n")),
            "HTTP/1.1 431 Request Header Fields Too Large");

  Client host(relay->port());
  ASSERT_TRUE(host.Send(Text(online::HostMessage(kGame, "seed 1"))));
  EXPECT_EQ(Decoded(host.Receive()).verb, online::Verb::Seated);
  EXPECT_EQ(relay->Stop(SIGINT), std::optional<int>(0)) << LogText();
}

TEST_F(RelaySocket, ServesTheSitesFilesAndNothingOutsideIt) {
  auto relay = Start();
  const std::uint16_t port = relay->port();
  const std::string page = Get(port, "/");
  EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK");
  EXPECT_NE(page.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos) << page;
  EXPECT_EQ(Body(page), "hi");
  EXPECT_EQ(Body(Get(port, "/game.js?x=1")), "js");
  const std::string head = Get(port, "/game.js", "HEAD");
  EXPECT_NE(head.find("Content-Length: 2\r\n"), std::string::npos) << head;
  EXPECT_EQ(Body(head), "");
  for (const char* hostile : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/link-out", "/missing"}) {
    const std::string response = Get(port, hostile);
    EXPECT_EQ(StatusLine(response), "HTTP/1.1 404 Not Found") << hostile;
    EXPECT_EQ(response.find("outside!"), std::string::npos) << hostile << " gave the file outside";
  }
  EXPECT_EQ(StatusLine(Get(port, "/", "POST")), "HTTP/1.1 405 Method Not Allowed");
  EXPECT_EQ(StatusLine(Get(port, "/relay")), "HTTP/1.1 426 Upgrade Required");
  EXPECT_EQ(StatusLine(Http(port, "GET / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc")), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(relay->Stop(), std::optional<int>(0)) << LogText();
}

TEST_F(RelaySocket, AConnectionBeyondTheMostIsToldTheRelayIsBusy) {
  auto relay = Start({"--connections", "1"});
  auto first = std::make_unique<Client>(relay->port());
  ASSERT_TRUE(first->open());
  Client second(relay->port());
  EXPECT_EQ(second.Receive(), "error reason=busy");
  EXPECT_TRUE(second.ClosedByRelay());
  EXPECT_EQ(StatusLine(Get(relay->port(), "/")), "HTTP/1.1 503 Service Unavailable");
  first.reset();
  // Once the first has gone, there is room again.
  std::string status;
  for (const auto deadline = Clock::now() + kWait; status != "HTTP/1.1 200 OK" && Clock::now() < deadline;) {
    std::this_thread::sleep_for(20ms);
    status = StatusLine(Get(relay->port(), "/"));
  }
  EXPECT_EQ(status, "HTTP/1.1 200 OK");
  EXPECT_EQ(relay->Stop(), std::optional<int>(0)) << LogText();
}

TEST_F(RelaySocket, APortInUseOrAKeyOthersCanReadStopsItWithOneLine) {
  auto relay = Start();
  const std::string address = "127.0.0.1:" + std::to_string(relay->port());
  {
    RelayProcess second({"--listen", address, "--key-file", KeyFile()}, Log("second"));
    EXPECT_EQ(second.first_line(), "");
    EXPECT_EQ(second.Stop(0), std::optional<int>(1));
    EXPECT_EQ(LogText("second"), "gamehost: cannot listen on " + address + ": Address already in use\n");
  }
  EXPECT_EQ(relay->Stop(), std::optional<int>(0));
  ::chmod(KeyFile().c_str(), 0644);
  RelayProcess open_key({"--listen", "127.0.0.1:0", "--key-file", KeyFile()}, Log("open-key"));
  EXPECT_EQ(open_key.Stop(0), std::optional<int>(1));
  EXPECT_EQ(LogText("open-key"),
            "gamehost: " + KeyFile() +
                ": the relay's key can be read by others than the file's owner; make it its owner's alone "
                "(chmod 600)\n");
}

}  // namespace
