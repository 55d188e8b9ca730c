/*
 * Runs the practice server as one single-threaded loop. Each round uses the table's deadline and
 * the bots' next due time to bound the poll wait. It then hands what poll found to the TCP server,
 * which calls back into OnConnect, OnFrame and OnDisconnect; after that come the table's timers,
 * the bots and the queued writes, in that order. Frames bound for a link come through Send and
 * Close, which route them to the bots or to the network. roundNow_ carries the round's clock into
 * the callbacks, so every event of one round sees one time.
 */
#include "server/net/host.h"

#include <poll.h>

#include <algorithm>

namespace vask::server {

namespace {
constexpr int kIdleWaitMs = 1000;
}  // namespace

// Members are built in declared order, so options_ is moved in before the others read it, and
// results_ (null without a log stream) exists before the table gets its pointer.
Host::Host(HostOptions options)
    : options_(std::move(options)),
      results_(options_.log ? std::make_unique<ResultsLog>(*options_.log) : nullptr),
      net_(options_.net),
      bots_(options_.botDelay, options_.botReadyPause, options_.table.seed),
      table_(options_.table, *this, results_.get()) {}

Host::~Host() = default;

// Milliseconds since the host was built: a time point 1.5 s after construction gives 1500.
Millis Host::MillisAt(std::chrono::steady_clock::time_point t) const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t - epoch_).count();
}

bool Host::Start(std::string* error) {
  if (!net_.Listen(error)) return false;
  // At most four bots: a negative count adds none and 7 adds bot1 to bot4.
  for (int i = 1; i <= std::clamp(options_.bots, 0, 4); ++i) bots_.Add("bot" + std::to_string(i), table_, Now());
  return true;
}

void Host::RunOnce(int maxWaitMs) {
  std::vector<pollfd> fds;
  const int wait = PrepareWait(maxWaitMs, fds);
  // On a timeout or a poll error every revents is cleared, so AfterWait still runs timers and
  // writes but reads nothing.
  if (::poll(fds.data(), fds.size(), wait) <= 0)
    for (pollfd& f : fds) f.revents = 0;
  AfterWait(fds);
}

int Host::PrepareWait(int maxWaitMs, std::vector<pollfd>& fds, std::chrono::steady_clock::time_point at) {
  const Millis now = MillisAt(at);
  int wait = maxWaitMs;
  // The wait shrinks to the nearest due time, and a past one gives 0: with maxWaitMs 1000, a
  // deadline 300 ms away and bots due in 50 ms, the wait is 50.
  for (std::optional<Millis> due : {table_.NextDeadline(), bots_.NextDue()})
    if (due) wait = static_cast<int>(std::clamp<Millis>(*due - now, 0, wait));
  net_.AddPollFds(fds);
  return wait;
}

bool Host::AfterWait(std::span<const pollfd> fds, std::chrono::steady_clock::time_point at) {
  const Millis now = MillisAt(at);
  // What the round read arrived at the round's time.
  roundNow_ = now;
  // Reads come first so new frames reach the table before its timers fire; the bots then act on
  // the result, and Flush writes all that this round queued.
  net_.HandlePolled(fds, *this);
  table_.Tick(now);
  bots_.Pump(table_, now);
  net_.Flush(*this);
  return net_.TakeStirred();
}

void Host::Run(const std::atomic<bool>& stop) {
  while (!stop.load()) RunOnce(kIdleWaitMs);
}

void Host::OnConnect(LinkId link) { table_.Connect(link, roundNow_); }
void Host::OnFrame(LinkId link, const Frame& f) {
  if (tap_) tap_(link, false, f);
  table_.Receive(link, f, roundNow_);
}
void Host::OnDisconnect(LinkId link) { table_.Disconnect(link, roundNow_); }

// Only network links reach the tap; a bot's frames go straight to the bots.
void Host::Send(LinkId link, const Frame& f) {
  if (tap_ && !bots_.Owns(link)) tap_(link, true, f);
  if (bots_.Owns(link)) {
    bots_.Deliver(link, f);
  } else {
    net_.Send(link, f);
  }
}

void Host::Close(LinkId link) {
  if (bots_.Owns(link)) {
    bots_.Drop(link);
  } else {
    net_.Close(link);
  }
}

}  // namespace vask::server
