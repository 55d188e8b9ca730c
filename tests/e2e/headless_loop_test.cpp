// The headless loop's one wait a round: a round that would not wait looks
// at the sockets only after a socket of the thread was written, yet a peer
// outside the thread is heard within a few rounds and one inside it at once.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "platform/headless/headless_platform.h"

namespace vask::test {
namespace {

// Counts what the platform tells the client.
struct CountingEvents : PlatformEvents {
  int connected = 0, data = 0, closed = 0;
  void OnTimer(TimerId) override {}
  void OnSocketConnected() override { ++connected; }
  void OnSocketData() override { ++data; }
  void OnSocketClosed() override { ++closed; }
  void OnWindowMessage(std::uint32_t, std::int64_t, std::int64_t) override {}
  void OnInput(const InputEvent&) override {}
  void OnWebPaneLoaded(int, bool) override {}
  void OnMainWindowClose() override {}
};

// A listening socket on a free loopback port, and the one link it accepts.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 1) != 0) return;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() {
    if (link_ >= 0) ::close(link_);
    ::close(fd_);
  }
  std::uint16_t Port() const { return port_; }
  int Accept() { return link_ = ::accept(fd_, nullptr, nullptr); }
  int Link() const { return link_; }

 private:
  int fd_ = -1, link_ = -1;
  std::uint16_t port_ = 0;
};

// A warped client whose clock races (it always has work), so that no round
// of the loop would wait: the case in which rounds skip the poll.
struct RacingClient {
  RacingClient() : platform(1, /*warp=*/true) {
    platform.SetEvents(&events);
    platform.busy = [] { return true; };
    platform.SetTimer(TimerId::Bong, 50, true);
  }
  HeadlessPlatform platform;
  CountingEvents events;
};

// Rounds until `done`, at most `most`; the number run, or -1.
int RoundsUntil(HeadlessLoop& loop, const std::function<bool()>& done, int most) {
  for (int rounds = 1; rounds <= most; ++rounds) {
    loop.RunOnce(0);
    if (done()) return rounds;
  }
  return -1;
}

// A racing client in a loop of its own, connected to a listener of the test.
class HeadlessLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0);
    loop.Add(&client.platform);
    client.platform.SocketConnect("127.0.0.1", server.Port());
    ASSERT_GE(server.Accept(), 0);
    ASSERT_GT(RoundsUntil(loop, [&] { return client.events.connected == 1; }, 50), 0);
  }
  Listener server;
  RacingClient client;
  HeadlessLoop loop;
};

TEST_F(HeadlessLoopTest, APeerOutsideTheThreadIsHeardWithinAFewRoundsOfARacingClock) {
  // Quiet rounds first: nothing in the thread writes, so the loop stops looking.
  for (int i = 0; i < 40; ++i) loop.RunOnce(0);
  ASSERT_EQ(client.events.data, 0);

  // Written from outside the loop's own sockets: nothing tells the loop.
  const char frame[272] = {};
  ASSERT_EQ(::send(server.Link(), frame, sizeof frame, 0), static_cast<ssize_t>(sizeof frame));
  const int rounds = RoundsUntil(loop, [&] { return client.events.data > 0; }, 100);
  EXPECT_GT(rounds, 0) << "never heard";
  EXPECT_LE(rounds, 17);
  EXPECT_EQ(client.platform.SocketRead(1000).size(), sizeof frame);

  // The peer hangs up: heard just as soon.
  ::shutdown(server.Link(), SHUT_RDWR);
  const int toClose = RoundsUntil(loop, [&] { return client.events.closed > 0; }, 100);
  EXPECT_GT(toClose, 0) << "never heard";
  EXPECT_LE(toClose, 17);
}

TEST_F(HeadlessLoopTest, WhatTheGuestWroteInARoundIsReadInTheNext) {
  // The guest stands for a server in the same thread: it writes to its
  // link in the round it is told to, and says so.
  bool writeNow = false;
  loop.SetGuest({[&](std::vector<pollfd>& fds, int wait, auto) {
                   fds.push_back({server.Link(), POLLIN, 0});
                   return wait;
                 },
                 [&](std::span<const pollfd>, auto) {
                   if (!writeNow) return false;
                   writeNow = false;
                   const char frame[272] = {};
                   return ::send(server.Link(), frame, sizeof frame, 0) > 0;
                 }});
  for (int i = 0; i < 40; ++i) loop.RunOnce(0);
  for (int time = 0; time < 5; ++time) {
    const int before = client.events.data;
    writeNow = true;
    loop.RunOnce(0);  // the guest writes after the round's wait
    ASSERT_EQ(client.events.data, before);
    loop.RunOnce(0);  // and the client reads it in the next
    EXPECT_EQ(client.events.data, before + 1) << time;
    client.platform.SocketRead(1000);
    for (int i = 0; i < 3 * time; ++i) loop.RunOnce(0);
  }
}

}  // namespace
}  // namespace vask::test
