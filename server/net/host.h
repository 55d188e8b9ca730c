#pragma once
// The practice server in one loop: the TCP server, the table and the bots.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>

#include "server/house_bots/house_bots.h"
#include "server/net/tcp_server.h"
#include "server/table/table.h"

namespace vask::server {

struct HostOptions {
  TcpServer::Options net;
  TableOptions table;
  int bots = 0;           // seats the server fills with its own bots at start
  Millis botDelay = 600;  // how long a bot thinks, so a person can follow
  Millis botReadyPause = 0;  // the shortest pause of a bot before it is ready
  std::ostream* log = nullptr;
};

// Sees every frame a network link sends (`toClient` false) or is sent, in
// the order the table handles them: for transcripts.
using FrameTap = std::function<void(LinkId link, bool toClient, const Frame& f)>;

class Host : private TcpServer::Events, private Outbox {
 public:
  explicit Host(HostOptions options);
  ~Host() override;

  bool Start(std::string* error);
  // One round: waits at most `maxWaitMs` for the network or the next timer.
  void RunOnce(int maxWaitMs);
  // The same round for a loop that waits for other sockets too: adds the
  // server's sockets and returns how long it may wait (at most maxWaitMs);
  // then, after the wait, handles what poll found, the timers and writes.
  // `now` is the loop's reading of the clock.
  int PrepareWait(int maxWaitMs, std::vector<pollfd>& fds,
                  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
  // Returns whether the round wrote to, shut or closed a socket.
  bool AfterWait(std::span<const pollfd> fds, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
  void Run(const std::atomic<bool>& stop);

  std::uint16_t Port() const { return net_.Port(); }
  const Table& GetTable() const { return table_; }
  void SetFrameTap(FrameTap tap) { tap_ = std::move(tap); }

 private:
  Millis Now() const { return MillisAt(std::chrono::steady_clock::now()); }
  Millis MillisAt(std::chrono::steady_clock::time_point t) const;

  // TcpServer::Events
  void OnConnect(LinkId link) override;
  void OnFrame(LinkId link, const Frame& f) override;
  void OnDisconnect(LinkId link) override;
  // Outbox
  void Send(LinkId link, const Frame& f) override;
  void Close(LinkId link) override;

  HostOptions options_;
  std::unique_ptr<ResultsLog> results_;
  TcpServer net_;
  HouseBots bots_;
  Table table_;
  FrameTap tap_;
  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
  Millis roundNow_ = 0;  // the clock of the round being handled
};

}  // namespace vask::server
