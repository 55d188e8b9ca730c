/*
 * Implements the test platform around a virtual millisecond clock, `now`, which moves only when a
 * test calls Advance or RunTicks, or when the client pumps events or sleeps. Timers fire one at a
 * time in due order through FireNext, and each is rescheduled one interval after it fires. The
 * socket is scripted: ServerSends fills `inbox` for the client's SocketRead, and the client's
 * writes pile up in `sent` until SentFrames cuts them into frames. Files live in the `files` map,
 * and most outward calls leave a readable string in `calls` for CallMade and SoundCalls to check.
 * Events reach the client only after SetEvents has been given a listener.
 */
#include "platform/fake/fake_platform.h"

#include <algorithm>

namespace vask {

FakePlatform::FakePlatform() = default;

// A timer restarts only when it is newly enabled or its interval changes. For example, enabling 50
// ms at now=100 makes it due at 150, and the same call again at now=120 keeps 150, so a repeated
// call does not push it back. A zero or negative interval is scheduled 1 ms on. Disabling leaves
// `due` untouched.
void FakePlatform::SetTimer(TimerId timer, int intervalMs, bool enabled) {
  FakeTimer& t = timers[static_cast<std::size_t>(timer)];
  bool restart = enabled && (!t.enabled || t.interval != intervalMs);
  t.interval = intervalMs;
  t.enabled = enabled;
  if (restart) t.due = now + static_cast<std::uint32_t>(std::max(intervalMs, 1));
}

// Ties between timers go to the lowest index, because the comparison is strict. The clock moves
// forward to the due time but never back for an overdue timer. The timer is rescheduled before
// OnTimer runs, so a SetTimer call inside the handler has the last word.
bool FakePlatform::FireNext(std::uint32_t until) {
  int best = -1;
  for (std::size_t i = 0; i < timers.size(); ++i) {
    const FakeTimer& t = timers[i];
    if (t.enabled && t.due <= until && (best < 0 || t.due < timers[best].due)) best = static_cast<int>(i);
  }
  if (best < 0) return false;
  FakeTimer& t = timers[best];
  now = std::max(now, t.due);
  t.due = now + static_cast<std::uint32_t>(std::max(t.interval, 1));
  if (events_) events_->OnTimer(static_cast<TimerId>(best));
  return true;
}

// A handler may pump events and move `now` past `until`. The final max then keeps the clock where
// the handler left it instead of rewinding it. Quit stops the firing between two timers.
void FakePlatform::Advance(int ms) {
  std::uint32_t until = now + static_cast<std::uint32_t>(ms);
  while (!quit && FireNext(until)) {
  }
  now = std::max(now, until);
}

// The callback is moved out and cleared before it runs, so a pump made from inside it does not run
// it a second time. After it, 5 ms of virtual time pass and any timers due in them fire.
void FakePlatform::PumpEvents() {
  if (duringPump) {
    auto once = std::move(duringPump);
    duringPump = nullptr;
    once();
  }
  // Event pumping while a handler waits: a little virtual time passes.
  std::uint32_t until = now + 5;
  while (!quit && FireNext(until)) {
  }
  now = std::max(now, until);
}

// The bytes wait in `inbox` until the client takes them with SocketRead, in pieces of any size.
void FakePlatform::ServerSends(std::span<const std::uint8_t> bytes) {
  inbox.insert(inbox.end(), bytes.begin(), bytes.end());
  if (events_) events_->OnSocketData();
}

void FakePlatform::ServerCloses() {
  socketState = 0;
  calls.push_back("ServerClosed");
  if (events_) events_->OnSocketClosed();
}

// Only whole frames are returned, and `sent` is left as it is. With 2.5 frames' worth of bytes
// written, two frames come back.
std::vector<Frame> FakePlatform::SentFrames() const {
  std::vector<Frame> frames;
  for (std::size_t at = 0; at + kFrameSize <= sent.size(); at += kFrameSize) {
    Frame f;
    std::copy_n(sent.begin() + static_cast<std::ptrdiff_t>(at), kFrameSize, f.begin());
    frames.push_back(f);
  }
  return frames;
}

// rfind at position 0 matches only a string that starts with `prefix`, so "Sound" matches
// "SoundPlay(a,once)".
bool FakePlatform::CallMade(const std::string& prefix) const {
  return std::any_of(calls.begin(), calls.end(),
                     [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

void FakePlatform::SocketConnect(const std::string& host, std::uint16_t port) {
  connectedHost = host;
  connectedPort = port;
  // Connecting until the test connects it (Connect) or refuses it.
  socketState = refuseConnections ? 0 : kSocketConnecting;
  calls.push_back("SocketConnect(" + host + ":" + std::to_string(port) + ")");
}

// `closedAt` lets a test measure how long the client waits before reconnecting.
void FakePlatform::SocketClose() {
  socketState = 0;
  closedAt = now;
  calls.push_back("SocketClose");
}

// Takes up to `most` bytes from the front. An empty inbox gives an empty vector.
std::vector<std::uint8_t> FakePlatform::SocketRead(std::size_t most) {
  const auto n = static_cast<std::ptrdiff_t>(std::min(most, inbox.size()));
  std::vector<std::uint8_t> out(inbox.begin(), inbox.begin() + n);
  inbox.erase(inbox.begin(), inbox.begin() + n);
  return out;
}

// One time is recorded per call, not per frame, so a call that writes several frames adds one
// entry.
void FakePlatform::SocketSend(std::span<const std::uint8_t> bytes) {
  sent.insert(sent.end(), bytes.begin(), bytes.end());
  sendTimes.push_back(now);
}

bool FakePlatform::WindowExists(const std::string& title) {
  return std::find(existingWindows.begin(), existingWindows.end(), title) != existingWindows.end();
}

std::vector<std::uint32_t> FakePlatform::PostedTo(const std::string& title) const {
  std::vector<std::uint32_t> out;
  for (const Post& p : posts)
    if (p.title == title) out.push_back(p.msg);
  return out;
}

// The post is recorded even when no such window exists. The result tells the caller whether the
// window was there.
bool FakePlatform::PostToWindow(const std::string& title, std::uint32_t msg, std::int64_t wparam,
                                std::int64_t lparam) {
  posts.push_back({title, msg});
  calls.push_back("PostToWindow(" + title + "," + std::to_string(msg) + "," + std::to_string(wparam) + "," +
                  std::to_string(lparam) + ")");
  return WindowExists(title);
}

void FakePlatform::RestoreWindow(const std::string& title) { calls.push_back("RestoreWindow(" + title + ")"); }
void FakePlatform::MinimizeWindow(const std::string& title) { calls.push_back("MinimizeWindow(" + title + ")"); }
void FakePlatform::SetMainTitle(const std::string& title) { calls.push_back("SetMainTitle(" + title + ")"); }
void FakePlatform::ShowMainWindow(bool visible) {
  calls.push_back(std::string("ShowMainWindow(") + (visible ? "true" : "false") + ")");
}
void FakePlatform::PlaceMainWindow(int x, int y, int width, int height) {
  calls.push_back("PlaceMainWindow(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
                  "," + std::to_string(height) + ")");
}
void FakePlatform::MinimizeMainWindow() {
  mainMinimized = true;
  calls.push_back("MinimizeMainWindow");
}
void FakePlatform::RestoreMainWindow() {
  mainMinimized = false;
  calls.push_back("RestoreMainWindow");
}

// The first call wins and every later call fails, until a test clears `singleInstanceTaken`.
bool FakePlatform::AcquireSingleInstance(const std::string& name) {
  calls.push_back("AcquireSingleInstance(" + name + ")");
  if (singleInstanceTaken) return false;
  singleInstanceTaken = true;
  return true;
}

// `quit` ends the timer loops in Advance and PumpEvents after the current timer.
void FakePlatform::Quit() {
  quit = true;
  calls.push_back("Quit");
}

void FakePlatform::MessageBox(const std::string& title, const std::string& text) {
  calls.push_back("MessageBox(" + title + "," + text + ")");
}

// Reads are cut to `most`. `largestRead` lets a test check that the client never asked for more
// than a bound.
std::optional<std::string> FakePlatform::ReadFile(const std::string& path, std::size_t most) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  const std::string out = it->second.substr(0, most);
  largestRead = std::max(largestRead, out.size());
  fileBytesRead += out.size();
  return out;
}

bool FakePlatform::WriteFile(const std::string& path, const std::string& bytes) {
  files[path] = bytes;
  fileBytesWritten += bytes.size();
  return true;
}

// A missing file is created by the map's operator[], so appending never fails.
bool FakePlatform::AppendFile(const std::string& path, const std::string& bytes) {
  files[path] += bytes;
  fileBytesWritten += bytes.size();
  return true;
}

std::optional<std::uint64_t> FakePlatform::FileSize(const std::string& path) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  return it->second.size();
}

// An offset at or past the end gives an empty string, not nullopt. Only a missing file gives
// nullopt.
std::optional<std::string> FakePlatform::ReadFileAt(const std::string& path, std::uint64_t offset, std::size_t most) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  std::string out = offset < it->second.size() ? it->second.substr(static_cast<std::size_t>(offset), most) : "";
  fileBytesRead += out.size();
  return out;
}

bool FakePlatform::RemoveFile(const std::string& path) { return files.erase(path) != 0; }

// The low 8 bits of the state are dropped, so results run from 0 to 16777215.
std::uint32_t FakePlatform::Random() {
  // A fixed linear congruential sequence keeps tests repeatable.
  randomState = randomState * 1103515245u + 12345u;
  return randomState >> 8;
}

bool FakePlatform::SoundInit() {
  calls.push_back("SoundInit");
  return !soundDeviceFails;
}

// A failing device is reported before the unplayable list is consulted.
SoundResult FakePlatform::SoundPlay(const std::string& path, bool loop) {
  calls.push_back("SoundPlay(" + path + "," + (loop ? "loop" : "once") + ")");
  if (soundDeviceFails) return SoundResult::DeviceFailed;
  if (std::find(unplayableSounds.begin(), unplayableSounds.end(), path) != unplayableSounds.end())
    return SoundResult::Unplayable;
  return SoundResult::Played;
}

bool FakePlatform::SoundStop() {
  calls.push_back("SoundStop");
  return !soundDeviceFails;
}

bool FakePlatform::SoundVolume(int volume) {
  calls.push_back("SoundVolume(" + std::to_string(volume) + ")");
  return !soundDeviceFails;
}

std::vector<std::string> FakePlatform::SoundCalls() const {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.rfind("Sound", 0) == 0) out.push_back(c);
  return out;
}

// With no factory set, every plugin fails to load.
std::unique_ptr<PropPlugin> FakePlatform::LoadPlugin(const std::string& path) {
  calls.push_back("LoadPlugin(" + path + ")");
  return pluginFactory ? pluginFactory(path) : nullptr;
}

void FakePlatform::WebNavigate(int pane, const std::string& url) {
  calls.push_back("WebNavigate(" + std::to_string(pane) + "," + url + ")");
}
void FakePlatform::OpenInBrowser(const std::string& url) { calls.push_back("OpenInBrowser(" + url + ")"); }

}  // namespace vask
