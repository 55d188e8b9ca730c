// The practice server over real loopback sockets: four raw frame clients log
// in and play a hand to its end; broken clients do not disturb them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "wire/seat_masks.h"
#include "server/house_bots/house_bot.h"
#include "server/house_bots/client_frames.h"
#include "server/net/frame_buffer.h"
#include "server/net/host.h"

namespace vask::server {
namespace {

// A client with a plain blocking-free socket and a bot's brain.
class RawClient {
 public:
  RawClient(std::uint16_t port, const std::string& account) : port_(port), brain_(account, "key") { Open(); }
  void Open() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    // Nagle is turned off so small writes, such as the pieces of one split frame, leave at once
    // instead of being held back and merged.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port_);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // Open can run again on the same client through Reconnect, so the frame buffer and the closed
    // flag are reset here. Bytes left from the old connection are never joined to frames of the
    // new one.
    in_ = FrameBuffer{};
    closed_ = false;
  }
  // A new connection after a drop: a re-login once a game has started.
  void Reconnect(bool relogin) {
    // The old descriptor is closed before Open overwrites fd_, so a reconnect never leaks the
    // previous socket.
    Hang();
    Open();
    SendFrame(relogin ? brain_.ReloginFrame() : brain_.LoginFrame());
  }
  // This only tells whether a descriptor is held. Pump drops it when the server closes the
  // connection, and the soak test uses that to decide when to reconnect.
  bool Up() const { return fd_ >= 0; }
  // This is called for each decoded frame before the brain's OnFrame sees it, so the brain it
  // receives still reflects the state before that frame.
  std::function<void(const Frame&, const HouseBot&)> onFrame;
  ~RawClient() { Hang(); }

  bool Connected() const { return connected_; }
  // MSG_NOSIGNAL makes a write to a socket the server has closed return an error instead of
  // raising SIGPIPE. ASSERT_EQ inside this void helper ends only SendBytes on failure, not the
  // calling test, which goes on running.
  void SendBytes(const std::uint8_t* data, std::size_t n) { ASSERT_EQ(::send(fd_, data, n, MSG_NOSIGNAL), static_cast<ssize_t>(n)); }
  void SendFrame(const Frame& f) { SendBytes(f.data(), f.size()); }
  void Login() { SendFrame(brain_.LoginFrame()); }
  // Hang can be called any number of times. A hang-up by the test itself leaves closed_ false, so
  // Closed() reports only drops seen by Pump.
  void Hang() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // Reads what arrived; the brain answers when `play` is set.
  void Pump(bool play) {
    std::uint8_t buf[8192];
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      // poll has a zero timeout, so Pump never blocks. It keeps reading until nothing more is
      // readable or the descriptor is gone.
      if (fd_ < 0 || ::poll(&p, 1, 0) <= 0) return;
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      // recv returns 0 when the peer closes the connection and a negative value on error. Both
      // count as the server hanging up.
      if (n <= 0) {
        closed_ = true;
        Hang();
        return;
      }
      in_.Append(buf, static_cast<std::size_t>(n));
      // The FrameBuffer gathers raw bytes and yields only whole frames. A frame split across
      // several recv calls is handed on once, when its last byte arrives.
      while (auto f = in_.Next()) {
        frames_.push_back(*f);
        if (onFrame) onFrame(*f, brain_);
        // Answers go out inside the loop, so a reply can be sent before later frames from the same
        // read are handled.
        if (play)
          for (const Frame& answer : brain_.OnFrame(*f)) SendFrame(answer);
      }
    }
  }
  // Frames are counted by their command byte over every frame this client ever received. frames_
  // is not cleared on reconnect, so counts span every connection.
  int CountOf(Cmd cmd) const {
    int n = 0;
    for (const Frame& f : frames_) n += f[frame_offset::kCmd] == static_cast<std::uint8_t>(cmd);
    return n;
  }
  bool Closed() const { return closed_; }
  const HouseBot& Brain() const { return brain_; }

 private:
  std::uint16_t port_;
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  FrameBuffer in_;
  HouseBot brain_;
  std::vector<Frame> frames_;
};

class Loopback : public ::testing::Test {
 protected:
  // A test may call StartHost again. That replaces the Host, and the earlier one is destroyed by
  // the unique_ptr assignment.
  void SetUp() override { StartHost(HandConfig{}.absentDelay); }
  void StartHost(Millis absentDelay) {
    HostOptions o;
    // Port 0 lets the system choose a free port, and clients read the chosen one back through
    // Port().
    o.net.port = 0;
    o.botDelay = 0;
    // A fixed seed keeps the table's dealing repeatable from run to run.
    o.table.seed = 99;
    o.table.hand.absentDelay = absentDelay;
    o.log = &log;
    host = std::make_unique<Host>(o);
    std::string error;
    ASSERT_TRUE(host->Start(&error)) << error;
  }
  // Runs server and clients until `done` or a bound on the rounds.
  template <typename Done>
  bool RunUntil(Done done, bool play = true, int seconds = 20) {
    // The bound is wall-clock time, not a count of rounds. Each round steps the host once, then
    // drains every client, and checks done last so the check sees the frames just read.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < give_up) {
      host->RunOnce(5);
      for (auto& c : clients) c->Pump(play);
      if (done()) return true;
    }
    return false;
  }
  // log is declared before host, so it is destroyed after the Host that holds a pointer to it. The
  // clients are declared last, so they close their sockets before the host goes away.
  std::ostringstream log;
  std::unique_ptr<Host> host;
  std::vector<std::unique_ptr<RawClient>> clients;
};

TEST_F(Loopback, FourClientsLogInAndPlayAHandToItsEnd) {
  for (int i = 1; i <= 4; ++i) {
    clients.push_back(std::make_unique<RawClient>(host->Port(), "raw" + std::to_string(i)));
    ASSERT_TRUE(clients.back()->Connected());
    clients.back()->Login();
  }
  // A broken client on the side: half a frame, then it hangs up.
  RawClient broken(host->Port(), "broken");
  Frame half = client_frames::Login("broken", "k");
  // Only the first 100 bytes of the login frame are sent, so the server holds an incomplete frame
  // when the connection closes.
  broken.SendBytes(half.data(), 100);
  broken.Hang();

  ASSERT_TRUE(RunUntil([&] {
    for (auto& c : clients)
      if (c->CountOf(Cmd::SettleItem) < 4) return false;
    return true;
  }));
  for (auto& c : clients) {
    // Each of the four gets exactly one Login reply. The broken client's half frame never seats
    // anyone.
    EXPECT_EQ(c->CountOf(Cmd::Login), 1);
    EXPECT_EQ(c->CountOf(Cmd::SeatName), 4);
    EXPECT_GE(c->CountOf(Cmd::HandResult), 4);
    EXPECT_FALSE(c->Closed());
  }
  EXPECT_NE(log.str().find("hand=1 "), std::string::npos);
  EXPECT_NE(log.str().find(" sum=0"), std::string::npos);
  // raw1 logged in first, and it is expected in seat 0.
  EXPECT_EQ(host->GetTable().Seat(0).profile.account, "raw1");
}

TEST_F(Loopback, AFrameInPiecesIsOneFrameAndGarbageChangesNothing) {
  clients.push_back(std::make_unique<RawClient>(host->Port(), "slow"));
  Frame login = client_frames::Login("slow", "key");
  // After one byte, the wait below shows that seat 0 is still free. A partial frame seats nobody.
  clients[0]->SendBytes(login.data(), 1);
  ASSERT_TRUE(RunUntil([&] { return host->GetTable().Seat(0).taken == false; }, false));
  // The remaining bytes go in pieces of up to 90, with a host step after each, so the server reads
  // the frame across several reads. The pieces start at byte 1, then 91, then 181, and the last
  // piece is whatever is left.
  for (std::size_t at = 1; at < kFrameSize; at += 90) {
    std::size_t n = std::min<std::size_t>(90, kFrameSize - at);
    clients[0]->SendBytes(login.data() + at, n);
    host->RunOnce(5);
  }
  ASSERT_TRUE(RunUntil([&] { return clients[0]->CountOf(Cmd::Login) == 1; }, false));
  EXPECT_EQ(host->GetTable().Seat(0).profile.account, "slow");

  // The junk is 3 × 272 bytes, and the test waits for exactly three refusals, so each 272-byte
  // block counts as one refused frame. The seat and the connection must both survive.
  std::vector<std::uint8_t> junk(272 * 3);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 131 + 7);
  clients[0]->SendBytes(junk.data(), junk.size());
  int before = host->GetTable().RefusedFrames();
  ASSERT_TRUE(RunUntil([&] { return host->GetTable().RefusedFrames() == before + 3; }, false));
  EXPECT_TRUE(host->GetTable().Seat(0).taken);
  EXPECT_FALSE(clients[0]->Closed());
}

TEST_F(Loopback, ADroppedClientIsPlayedForAndTheOthersFinish) {
  for (int i = 1; i <= 4; ++i) {
    clients.push_back(std::make_unique<RawClient>(host->Port(), "raw" + std::to_string(i)));
    clients.back()->Login();
  }
  // Waiting until seat 3's client has received a Turn means a hand is under way when that client
  // hangs up.
  ASSERT_TRUE(RunUntil([&] { return clients[3]->CountOf(Cmd::Turn) > 0; }));
  clients[3]->Hang();
  ASSERT_TRUE(RunUntil([&] {
    for (int i = 0; i < 3; ++i)
      if (clients[static_cast<std::size_t>(i)]->CountOf(Cmd::SettleItem) < 4) return false;
    return true;
  }));
  EXPECT_NE(log.str().find(" sum=0"), std::string::npos);
}

TEST_F(Loopback, ManyHandsWithDropsAndReloginsStayConsistent) {
  // The host is restarted with an absentDelay of 5, so dropped seats are played for quickly and 25
  // hands fit in the time bound.
  StartHost(5);
  std::mt19937 rng(3);
  int checked = 0, drops = 0;
  for (int i = 1; i <= 4; ++i) {
    clients.push_back(std::make_unique<RawClient>(host->Port(), "soak" + std::to_string(i)));
    RawClient* c = clients.back().get();
    // On its own turn the table waits for this client, so what it believes
    // it holds must be what the server holds for its seat.
    c->onFrame = [this, &checked](const Frame& f, const HouseBot& brain) {
      MsgInfo m = DecodeHeader(f);
      const Hand* hand = host->GetTable().CurrentHand();
      // The check runs only for a Turn addressed to this brain's own seat, during the Turn phase,
      // when the brain holds a count like 14 (14 % 3 == 2) rather than 13 (13 % 3 == 1).
      if (m.cmd != static_cast<int>(Cmd::Turn) || m.seat != brain.Mask() || !hand ||
          brain.Hand().size() % 3 != 2 || hand->CurrentPhase() != Hand::Phase::Turn)
        return;
      int seat = SeatIndex(brain.Mask());
      ASSERT_EQ(hand->TurnSeat(), seat);
      Tiles mine = brain.Hand(), server = hand->SeatTilesOf(seat).hand;
      std::sort(mine.begin(), mine.end());
      std::sort(server.begin(), server.end());
      ASSERT_EQ(mine, server) << brain.Account();
      ++checked;
    };
    c->Login();
  }
  std::vector<int> downFor(4, 0);
  ASSERT_TRUE(RunUntil(
      [&] {
        for (std::size_t k = 0; k < 4; ++k) {
          RawClient& c = *clients[k];
          // While a client is down, its counter drops by one each round. When the counter reaches
          // 0 the client reconnects, and it re-logs in if any hand has been settled, played or is
          // in progress.
          if (!c.Up() && --downFor[k] <= 0) {
            c.Reconnect(c.Brain().HandsSettled() > 0 || host->GetTable().HandsPlayed() > 0 || host->GetTable().CurrentHand());
          } else if (c.Up() && rng() % 400 == 0) {
            c.Hang();
            downFor[k] = 1 + static_cast<int>(rng() % 5);
            ++drops;
          }
        }
        return host->GetTable().HandsPlayed() >= 25;
      },
      true, 60));
  EXPECT_GT(drops, 0);
  EXPECT_GT(checked, 100);
  std::istringstream lines(log.str());
  std::string line;
  int hands = 0;
  // Every log line is counted as one hand, and each must carry sum=0.
  while (std::getline(lines, line)) {
    ++hands;
    EXPECT_NE(line.find(" sum=0"), std::string::npos) << line;
  }
  EXPECT_GE(hands, 25);
  std::int64_t total = 0;
  // The seats' running totals must also add up to zero across the table.
  for (int s = 0; s < 4; ++s) total += host->GetTable().Seat(s).total;
  EXPECT_EQ(total, 0);
}

}  // namespace
}  // namespace vask::server
