#pragma once
// A platform without a window, for clients that no person watches (the
// practice bots, the soak test, the hands-per-second benchmark): real TCP to
// the server, files kept in memory, no sound, no lobby.
//
// Its clock is the real one plus a lead: with `warp` on, whenever the
// client has work queued (`busy` says so) the clock jumps straight to the
// next timer instead of waiting for it, so the client runs as fast as the
// processor allows; while it only waits for the server, time runs real, so
// its timeouts mean what they say.
#include <poll.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vask {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::uint32_t seed = 1, bool warp = false);
  ~HeadlessPlatform() override;

  // The client has queued work (frames to decode or to send).
  std::function<bool()> busy;
  bool quit = false;
  std::string lobbyTitle = "Vask山庄";
  std::uint32_t lastPost = 0;  // the latest message to the lobby
  std::map<std::string, std::string> files;
  // When set, files live on disk below this folder instead of in `files`
  // (a long visit's results file would otherwise grow in memory).
  std::string filesDirectory;
  // Where LoadPlugin gets a prop plug-in from; none unless a test gives one.
  std::function<std::unique_ptr<PropPlugin>(const std::string&)> pluginFactory;

  // The network fails under the client: the socket closes as if the line
  // had dropped, and the client is told.
  void DropConnection() { CloseSocket(true); }

  // The loop's side ---------------------------------------------------------
  int Fd() const { return fd_; }
  bool WantsWrite() const { return state_ == kConnecting || !outbox_.empty(); }
  // The socket is ready to read and/or write (from poll).
  void OnReady(bool readable, bool writable);
  // Fires every timer that is due (after a warp jump when busy); returns the
  // milliseconds until the next one is due in real time (0 while busy).
  int FireTimers();
  // Reads the real clock once and gives that reading to every TickCount
  // until the next HoldClock: a loop's round looks at the clock once, not
  // at every timer and every move. Waiting for events reads it again.
  void HoldClock(std::chrono::steady_clock::time_point now);

  // Platform ------------------------------------------------------------------
  void SetEvents(PlatformEvents* events) override { events_ = events; }
  std::uint32_t TickCount() override;
  LocalTime Now() override;
  void SetTimer(TimerId timer, int intervalMs, bool enabled) override;
  void PumpEvents() override;
  void Sleep(int ms) override;
  void SocketConnect(const std::string& host, std::uint16_t port) override;
  void SocketClose() override;
  int SocketState() override { return state_ == kOpen ? kSocketConnected : 0; }
  std::vector<std::uint8_t> SocketRead(std::size_t most) override;
  void SocketSend(std::span<const std::uint8_t> bytes) override;
  // The lobby exists as far as the client can tell: it quits without one.
  bool WindowExists(const std::string& title) override { return title == lobbyTitle; }
  bool PostToWindow(const std::string& title, std::uint32_t msg, std::int64_t, std::int64_t) override {
    if (title != lobbyTitle) return false;
    lastPost = msg;
    return true;
  }
  void RestoreWindow(const std::string&) override {}
  void MinimizeWindow(const std::string&) override {}
  void SetMainTitle(const std::string&) override {}
  void PlaceMainWindow(int, int, int, int) override {}
  bool MainWindowMinimized() override { return false; }
  void ShowMainWindow(bool) override {}
  void MinimizeMainWindow() override {}
  void RestoreMainWindow() override {}
  void ViewChanged() override {}
  ScreenSize Screen() override { return {1280, 1024}; }
  bool AcquireSingleInstance(const std::string&) override { return true; }
  void Quit() override { quit = true; }
  void MessageBox(const std::string& title, const std::string& text) override;
  std::string ClientDirectory() override { return "/client"; }
  std::optional<std::string> ReadFile(const std::string& path, std::size_t most) override;
  bool WriteFile(const std::string& path, const std::string& bytes) override;
  bool RemoveFile(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool AppendFile(const std::string& path, const std::string& bytes) override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
  std::optional<std::string> ReadFileAt(const std::string& path, std::uint64_t offset, std::size_t most) override;
  std::uint32_t Random() override { return random_(); }
  // No sound device: the client turns its effects off and plays on silently.
  bool SoundInit() override { return false; }
  SoundResult SoundPlay(const std::string&, bool) override { return SoundResult::DeviceFailed; }
  bool SoundStop() override { return false; }
  bool SoundVolume(int) override { return false; }
  std::unique_ptr<PropPlugin> LoadPlugin(const std::string& path) override {
    return pluginFactory ? pluginFactory(path) : nullptr;
  }
  void WebNavigate(int, const std::string&) override {}
  void OpenInBrowser(const std::string&) override {}

  // The last message box, for whoever runs the bot.
  std::string lastMessage;

 private:
  enum SocketPhase { kClosed, kConnecting, kOpen };
  struct Timer {
    int interval = 0;
    bool enabled = false;
    std::uint32_t due = 0;
  };
  std::uint32_t RealMs() const;
  // Milliseconds from `now` to the earliest enabled timer (negative when it
  // is overdue); empty when no timer runs.
  std::optional<std::int32_t> MsToNextTimer(std::uint32_t now) const;
  // Keeps nextDue_ (the earliest due of the enabled timers) after a change.
  void FindNextDue();
  // How far a warped clock moves while a handler pumps events.
  std::uint32_t WarpStep() const;
  void Flush();
  friend class HeadlessLoop;
  bool holdSends_ = false;  // the loop writes the outbox once the round's ticks are done
  bool stirred_ = true;     // wrote to, opened or closed the socket since the loop last looked
  std::string DiskPath(const std::string& path) const { return filesDirectory + "/" + path; }
  void CloseSocket(bool tellClient);

  PlatformEvents* events_ = nullptr;
  bool warp_;
  std::uint32_t lead_ = 0;  // how far the clock is ahead of real time
  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
  bool clockHeld_ = false;
  std::uint32_t heldMs_ = 0;  // the real clock as last held
  std::array<Timer, static_cast<std::size_t>(TimerId::kCount)> timers_{};
  std::optional<std::uint32_t> nextDue_;
  std::mt19937 random_;
  int fd_ = -1;
  SocketPhase state_ = kClosed;
  std::vector<std::uint8_t> inbox_;
  std::vector<std::uint8_t> outbox_;
};

// Runs any number of headless clients in one thread. Their clocks are held
// for a round (from one RunOnce to the next).
class HeadlessLoop {
 public:
  // Sockets of another part of the same thread (a practice server), waited
  // for in the same poll as the clients'.
  struct Guest {
    // Adds its sockets; returns the longest it may wait (at most `wait`).
    // `now` is the round's clock.
    std::function<int(std::vector<pollfd>&, int wait, std::chrono::steady_clock::time_point now)> prepare;
    // After the wait, with its sockets as poll left them and the clock;
    // returns whether it wrote to, shut or closed a socket.
    std::function<bool(std::span<const pollfd>, std::chrono::steady_clock::time_point now)> ready;
  };

  void Add(HeadlessPlatform* p) { platforms_.push_back(p); }
  void Remove(HeadlessPlatform* p);
  void SetGuest(Guest guest) { guest_ = std::move(guest); }
  // One round: fires every due timer, waits at most maxWaitMs for the
  // network (one poll for every socket), then serves the guest and every
  // client socket. A round that would not wait skips the poll while no
  // socket of the thread was written, shut or closed since the last one:
  // after a poll every socket has been read dry, so in a thread talking to
  // itself nothing new can have come. Sockets of other threads and processes
  // are looked at within a few rounds all the same.
  void RunOnce(int maxWaitMs);

 private:
  std::vector<HeadlessPlatform*> platforms_;
  Guest guest_;
  std::vector<pollfd> fds_;
  std::vector<HeadlessPlatform*> owners_;
  bool guestStirred_ = true;
  int roundsUnlooked_ = 0;
};

}  // namespace vask
