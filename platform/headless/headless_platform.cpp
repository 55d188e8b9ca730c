/*
 * Runs a client without a window, in real time. Its millisecond clock reads the steady clock, can
 * be held at one instant for a whole round, and is pushed ahead by `lead_` in warp mode. Timers
 * are kept as due times, with the earliest cached in `nextDue_`. The socket is a non-blocking IPv4
 * TCP socket with `inbox_` and `outbox_` buffers, and files live in a map or under
 * `filesDirectory`. HeadlessLoop drives many platforms on one thread: each round holds every clock
 * at the same instant, fires each client's timers with sends held back and then flushed as one
 * write, polls all sockets and a guest's together, and hands readiness to OnReady. In warp mode,
 * while `busy` reports work, the clock jumps to the next timer instead of waiting.
 */
#include "platform/headless/headless_platform.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ctime>
#include <thread>
#include <utility>

#include "core/connection/protocol.h"

namespace vask {

HeadlessPlatform::HeadlessPlatform(std::uint32_t seed, bool warp) : warp_(warp), random_(seed) {}

HeadlessPlatform::~HeadlessPlatform() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint32_t HeadlessPlatform::RealMs() const {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - epoch_).count());
}

// The value wraps after about 49 days. Comparisons elsewhere use signed differences so that the
// order survives the wrap.
std::uint32_t HeadlessPlatform::TickCount() { return (clockHeld_ ? heldMs_ : RealMs()) + lead_; }

// Every platform of a round is held at the same instant, so they all read one time during their
// ticks.
void HeadlessPlatform::HoldClock(std::chrono::steady_clock::time_point now) {
  heldMs_ = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - epoch_).count());
  clockHeld_ = true;
}

// Gives local wall-clock time with the full year and a month counted from 1.
LocalTime HeadlessPlatform::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The interval is stored as at least 1 ms. The rule for restarting matches the fake platform: only
// a fresh enable or a changed interval moves `due`. The earliest due time is recomputed every
// time, because disabling a timer may remove the earliest one.
void HeadlessPlatform::SetTimer(TimerId timer, int intervalMs, bool enabled) {
  Timer& t = timers_[static_cast<std::size_t>(timer)];
  const bool restart = enabled && (!t.enabled || t.interval != intervalMs);
  t.interval = std::max(intervalMs, 1);
  t.enabled = enabled;
  if (restart) t.due = TickCount() + static_cast<std::uint32_t>(t.interval);
  FindNextDue();
}

// Uses a signed difference so the order holds across a wrap. Due 0xFFFFFFF0 against 0x10 gives
// 0x10 - 0xFFFFFFF0 = 32, which is positive, so 0xFFFFFFF0 counts as earlier.
void HeadlessPlatform::FindNextDue() {
  nextDue_.reset();
  for (const Timer& t : timers_)
    if (t.enabled && (!nextDue_ || static_cast<std::int32_t>(t.due - *nextDue_) < 0)) nextDue_ = t.due;
}

// Returns how long the caller may wait before the next timer is due, clamped to 0..1000 ms. While
// racing it returns 0, so the loop comes straight back.
int HeadlessPlatform::FireTimers() {
  bool racing = warp_ && busy && busy();
  if (racing) {
    // Jump to the earliest timer: nothing real is being waited for.
    const std::optional<std::int32_t> ahead = MsToNextTimer(TickCount());
    // `lead_` grows by exactly the gap, so TickCount lands on the earliest due time.
    if (ahead && *ahead > 0) lead_ += static_cast<std::uint32_t>(*ahead);
  }
  std::uint32_t now = TickCount();
  bool fired = false;
  // Most calls (a pump inside a handler's wait) find nothing due.
  const bool anyDue = nextDue_ && static_cast<std::int32_t>(now - *nextDue_) >= 0;
  // Timers fire in index order, not due order, and at most once each per call. Quit stops the loop
  // between timers.
  for (std::size_t i = 0; anyDue && i < timers_.size() && !quit; ++i) {
    Timer& t = timers_[i];
    if (!t.enabled || static_cast<std::int32_t>(now - t.due) < 0) continue;
    // A timer that fell far behind fires once, not once per missed period.
    t.due = static_cast<std::int32_t>(now - t.due) >= t.interval ? now + static_cast<std::uint32_t>(t.interval)
                                                                  : t.due + static_cast<std::uint32_t>(t.interval);
    // Recomputed before the handler runs, because a pump inside the handler calls FireTimers again
    // and must see the new due time.
    FindNextDue();
    if (events_) events_->OnTimer(static_cast<TimerId>(i));
    // Reads the clock again, because the handler may have taken real time or moved `lead_`.
    now = TickCount();
    fired = true;
  }
  // Nothing ran: the client's queues are as they were.
  if (fired) racing = warp_ && busy && busy();
  if (racing) return 0;
  constexpr std::int32_t kLongestWait = 1000;
  // With no timer enabled the wait is the full 1000 ms. An overdue timer gives 0.
  return std::clamp(MsToNextTimer(now).value_or(kLongestWait), 0, kLongestWait);
}

void HeadlessPlatform::PumpEvents() {
  // A racing clock does not look at an open socket at all: what arrives
  // meanwhile waits in the socket, and the loop's next round reads it.
  const bool look = !warp_ || state_ != kOpen;
  // Write readiness is asked for only when WantsWrite says there is something to write.
  if (fd_ >= 0 && look) {
    pollfd p{fd_, static_cast<short>(POLLIN | (WantsWrite() ? POLLOUT : 0)), 0};
    // While a handler waits in real time, let a millisecond pass here rather
    // than spinning.
    if (::poll(&p, 1, warp_ ? 0 : 1) > 0) OnReady(p.revents & (POLLIN | POLLHUP | POLLERR), p.revents & POLLOUT);
  } else if (!warp_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A racing clock's wait is the lead's to end, not real time's.
  if (clockHeld_ && !warp_) HoldClock(std::chrono::steady_clock::now());
  // An animation waiting in a handler: on to the next timer that is due,
  // a few milliseconds at a time at least, at most a tick.
  if (warp_) lead_ += WarpStep();
  // Timers due while a handler waits fire here, inside that handler's call.
  FireTimers();
}

// The result is negative for a timer that is already overdue.
std::optional<std::int32_t> HeadlessPlatform::MsToNextTimer(std::uint32_t now) const {
  if (!nextDue_) return std::nullopt;
  return static_cast<std::int32_t>(*nextDue_ - now);
}

// For example, a timer 12 ms away gives a step of 12, one 2 ms away or overdue gives 5, and no
// timer at all gives 50.
std::uint32_t HeadlessPlatform::WarpStep() const {
  constexpr std::int32_t kLeast = 5, kMost = 50;
  const std::int32_t step = std::min(MsToNextTimer((clockHeld_ ? heldMs_ : RealMs()) + lead_).value_or(kMost), kMost);
  return static_cast<std::uint32_t>(std::max(step, kLeast));
}

// In warp mode the sleep only moves `lead_` on and returns at once.
void HeadlessPlatform::Sleep(int ms) {
  if (ms <= 0) return;
  if (warp_) lead_ += static_cast<std::uint32_t>(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Any earlier socket is closed silently first. A failed lookup or a failed socket call leaves the
// state closed, with no event. `stirred_` tells the loop to poll in its next round. TCP_NODELAY
// sends small frames without waiting to merge them.
void HeadlessPlatform::SocketConnect(const std::string& host, std::uint16_t port) {
  CloseSocket(false);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return;
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  stirred_ = true;
  if (fd_ >= 0) {
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd_, found->ai_addr, found->ai_addrlen) == 0 || errno == EINPROGRESS) {
      // Reported connected by the next poll, as a window system would.
      state_ = kConnecting;
    } else {
      CloseSocket(false);
    }
  }
  ::freeaddrinfo(found);
}

void HeadlessPlatform::SocketClose() { CloseSocket(false); }

// OnSocketClosed is sent only for a socket that was open and only when `tellClient` is set. A
// close the client asks for, or a failed connect, is not reported back. Bytes that were not yet
// sent or read are dropped.
void HeadlessPlatform::CloseSocket(bool tellClient) {
  const bool wasOpen = state_ == kOpen;
  if (fd_ >= 0) {
    ::close(fd_);
    stirred_ = true;
  }
  fd_ = -1;
  state_ = kClosed;
  inbox_.clear();
  outbox_.clear();
  if (tellClient && wasOpen && events_) events_->OnSocketClosed();
}

void HeadlessPlatform::OnReady(bool readable, bool writable) {
  if (fd_ < 0) return;
  // Readiness on a connecting socket ends the attempt. SO_ERROR tells success from refusal.
  if (state_ == kConnecting && (writable || readable)) {
    int error = 0;
    socklen_t len = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len);
    if (error != 0) return CloseSocket(false);
    state_ = kOpen;
    if (events_) events_->OnSocketConnected();
    // The OnSocketConnected handler may have closed the socket.
    if (fd_ < 0) return;
  }
  // Pending writes go out before reading.
  if (writable) Flush();
  if (!readable || state_ != kOpen) return;
  std::uint8_t buffer[16384];
  bool closed = false;
  for (;;) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      inbox_.insert(inbox_.end(), buffer, buffer + n);
      // Less than asked for: the socket is empty for now, and asking again
      // only to hear so costs a system call each time.
      if (static_cast<std::size_t>(n) < sizeof buffer) break;
      continue;
    }
    // recv returning 0 means the peer closed. EINTR counts as nothing more to read for now, not as
    // a close.
    closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    break;
  }
  // Data is handed over before the close is reported, so the client sees the last bytes first.
  if (!inbox_.empty() && events_) events_->OnSocketData();
  if (closed) CloseSocket(true);
}

std::vector<std::uint8_t> HeadlessPlatform::SocketRead(std::size_t most) {
  const auto n = static_cast<std::ptrdiff_t>(std::min(most, inbox_.size()));
  std::vector<std::uint8_t> out(inbox_.begin(), inbox_.begin() + n);
  inbox_.erase(inbox_.begin(), inbox_.begin() + n);
  return out;
}

void HeadlessPlatform::SocketSend(std::span<const std::uint8_t> bytes) {
  // Bytes sent while the socket is not open are dropped.
  if (state_ != kOpen) return;
  outbox_.insert(outbox_.end(), bytes.begin(), bytes.end());
  // While HeadlessLoop holds sends, the bytes gather in `outbox_` and go out in its one Flush.
  if (!holdSends_) Flush();
}

// A partial send removes only the bytes it took. On EAGAIN the rest stays in `outbox_` for a later
// Flush. A zero send or any other error closes the socket and tells the client.
void HeadlessPlatform::Flush() {
  while (!outbox_.empty() && fd_ >= 0) {
    const ssize_t n = ::send(fd_, outbox_.data(), outbox_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      stirred_ = true;
      outbox_.erase(outbox_.begin(), outbox_.begin() + n);
    } else {
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
      return CloseSocket(true);
    }
  }
}

void HeadlessPlatform::MessageBox(const std::string& title, const std::string& text) {
  // Keeps only the latest message, for a caller to read.
  lastMessage = title + ": " + text;
}

std::optional<std::string> HeadlessPlatform::ReadFile(const std::string& path, std::size_t most) {
  if (!filesDirectory.empty()) {
    std::ifstream in(DiskPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    // Reads in 64 KiB chunks until `most` is reached, then cuts the result to `most`.
    while (bytes.size() < most && in.read(buffer, sizeof buffer).gcount() > 0)
      bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > most) bytes.resize(most);
    return bytes;
  }
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  return it->second.substr(0, most);
}

bool HeadlessPlatform::WriteFile(const std::string& path, const std::string& bytes) {
  if (!filesDirectory.empty()) {
    std::error_code ignored;
    // Parent directories are created first, and any error there is ignored. Failure shows in the
    // result of the write instead.
    std::filesystem::create_directories(std::filesystem::path(DiskPath(path)).parent_path(), ignored);
    std::ofstream out(DiskPath(path), std::ios::binary | std::ios::trunc);
    return out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
  }
  files[path] = bytes;
  return true;
}

bool HeadlessPlatform::AppendFile(const std::string& path, const std::string& bytes) {
  if (filesDirectory.empty()) {
    files[path] += bytes;
    return true;
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(DiskPath(path)).parent_path(), ignored);
  std::ofstream out(DiskPath(path), std::ios::binary | std::ios::app);
  return out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
}

std::optional<std::uint64_t> HeadlessPlatform::FileSize(const std::string& path) {
  if (filesDirectory.empty()) {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.size();
  }
  std::error_code error;
  // A missing file or a failed stat gives nullopt.
  const auto size = std::filesystem::file_size(DiskPath(path), error);
  if (error) return std::nullopt;
  return size;
}

std::optional<std::string> HeadlessPlatform::ReadFileAt(const std::string& path, std::uint64_t offset,
                                                        std::size_t most) {
  if (filesDirectory.empty()) {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return offset < it->second.size() ? it->second.substr(static_cast<std::size_t>(offset), most) : "";
  }
  std::ifstream in(DiskPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  // An offset at or past the end gives an empty string, not nullopt. A short read shrinks the
  // result to the bytes actually read.
  if (offset >= size) return std::string();
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(most, size - offset)), '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool HeadlessPlatform::RemoveFile(const std::string& path) {
  if (filesDirectory.empty()) return files.erase(path) != 0;
  std::error_code ignored;
  return std::filesystem::remove(DiskPath(path), ignored);
}

bool HeadlessPlatform::FileExists(const std::string& path) {
  if (filesDirectory.empty()) return files.count(path) != 0;
  std::error_code ignored;
  // On disk only regular files count, so a directory at `path` is not a file.
  return std::filesystem::is_regular_file(DiskPath(path), ignored);
}

void HeadlessLoop::Remove(HeadlessPlatform* p) {
  platforms_.erase(std::remove(platforms_.begin(), platforms_.end(), p), platforms_.end());
}

// The wait starts at `maxWaitMs` and is cut to the nearest timer of any client, and then of the
// guest.
void HeadlessLoop::RunOnce(int maxWaitMs) {
  int wait = std::max(0, maxWaitMs);
  const auto now = std::chrono::steady_clock::now();
  for (HeadlessPlatform* p : platforms_) {
    p->HoldClock(now);
    // What the ticks of the round send leaves in one write.
    p->holdSends_ = true;
    // One tick a round for each client, as the rounds have always gone: how
    // the clients' frames interleave at the server stays as it was.
    wait = std::min(wait, p->FireTimers());
    p->holdSends_ = false;
    // Everything this client's ticks sent leaves in one write.
    p->Flush();
  }
  fds_.clear();
  owners_.clear();
  // `stirred` is set when a socket was opened, closed or written since the last round, or when the
  // guest reported activity.
  bool stirred = std::exchange(guestStirred_, false);
  for (HeadlessPlatform* p : platforms_) {
    stirred |= std::exchange(p->stirred_, false);
    if (p->Fd() < 0) continue;
    fds_.push_back({p->Fd(), static_cast<short>(POLLIN | (p->WantsWrite() ? POLLOUT : 0)), 0});
    owners_.push_back(p);
  }
  // The first `own` entries belong to the clients. The guest's entries, if any, follow them.
  const std::size_t own = fds_.size();
  if (guest_.prepare) wait = std::min(wait, guest_.prepare(fds_, wait, now));
  // Rounds take microseconds: a peer outside the thread waits a few of them.
  constexpr int kMostRoundsUnlooked = 16;
  const auto awaitsWrite = [](const pollfd& f) { return (f.events & POLLOUT) != 0; };
  // Polling is skipped only when nothing stirred, the wait is zero, no socket awaits a write, and
  // fewer than 16 rounds have gone unpolled. That saves a system call per busy round.
  const bool look = stirred || wait > 0 || roundsUnlooked_ >= kMostRoundsUnlooked ||
                    std::any_of(fds_.begin(), fds_.end(), awaitsWrite);
  if (fds_.empty()) {
    // With no sockets at all, the round simply sleeps out the wait.
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  } else if (!look) {
    ++roundsUnlooked_;
    // Revents are cleared so the dispatch below finds nothing ready.
    for (pollfd& f : fds_) f.revents = 0;
  } else {
    // One wait for every socket of the thread: the clients' and the guest's.
    roundsUnlooked_ = 0;
    const int ready = ::poll(fds_.data(), fds_.size(), wait);
    // A failed poll counts as nothing ready.
    if (ready < 0) for (pollfd& f : fds_) f.revents = 0;
  }
  // Only a round that waited reads the clock again.
  const auto after = wait > 0 ? std::chrono::steady_clock::now() : now;
  // After a real wait every clock is held at the new instant before any socket is serviced.
  if (wait > 0)
    for (HeadlessPlatform* p : platforms_) p->HoldClock(after);
  // The guest sees only its own slice of the poll results.
  if (guest_.ready) guestStirred_ = guest_.ready(std::span<const pollfd>(fds_).subspan(own), after);
  for (std::size_t i = 0; i < own; ++i) {
    // POLLERR counts as both readable and writable, so a failed connect reaches the SO_ERROR check
    // in OnReady.
    if (fds_[i].revents)
      owners_[i]->OnReady(fds_[i].revents & (POLLIN | POLLHUP | POLLERR), fds_[i].revents & (POLLOUT | POLLERR));
  }
}

}  // namespace vask
