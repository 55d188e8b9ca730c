/*
 * Runs a practice server and four table bots in one thread: the server's sockets join the bots'
 * poll loop as its guest, so one RunOnce serves both sides. Round is one poll followed by each
 * bot's look and act; RunUntil and PlayHands repeat rounds until a condition holds or a deadline
 * passes. Bots may be started at once or later through StartRest, and watchers join the same loop.
 * HandMatchesServer, HandsText and Describe set a bot's view beside the server's state to diagnose
 * a stuck or diverging hand.
 */
#include "bots/practice_game.h"

#include <algorithm>
#include <chrono>

#include "core/connection/reconnect.h"
#include "core/connection/startup.h"
#include "core/game/operations.h"

namespace vask::bots {

namespace {

// Sorts a copy, so the caller's order is untouched and the same tiles in any order print alike, as
// space-separated hex codes.
std::string TilesText(server::Tiles tiles) {
  std::sort(tiles.begin(), tiles.end());
  std::ostringstream out;
  out << std::hex;
  for (TileCode t : tiles) out << static_cast<int>(t) << " ";
  return out.str();
}

}  // namespace

// Gives all four seats the same strength; startNow is how many bots start at once.
PracticeGame::PracticeGame(std::uint32_t seed, Strength strength, int startNow)
    : PracticeGame(seed, {strength, strength, strength, strength}, startNow) {}

// Starts all four bots at once.
PracticeGame::PracticeGame(std::uint32_t seed, const std::array<Strength, 4>& strengths)
    : PracticeGame(seed, strengths, 4) {}

// Port 0 lets the server take any free port, read back through Port(). started_ turns false if the
// server fails to start or any bot's Start fails, and no further bots are then made.
PracticeGame::PracticeGame(std::uint32_t seed, const std::array<Strength, 4>& strengths, int startNow) {
  server::HostOptions options;
  options.net.port = 0;
  options.table.seed = seed;
  options.log = &log_;
  host_ = std::make_unique<server::Host>(options);
  std::string error;
  started_ = host_->Start(&error);
  // The server's sockets are waited for in the clients' poll: one wait a round.
  loop_.SetGuest({[this](std::vector<pollfd>& fds, int wait, auto now) { return host_->PrepareWait(wait, fds, now); },
                  [this](std::span<const pollfd> fds, auto now) { return host_->AfterWait(fds, now); }});
  for (int i = 0; i < 4 && started_; ++i) {
    BotOptions o;
    o.account = "bot" + std::to_string(i + 1);
    o.port = host_->Port();
    o.thinkMs = 0;
    o.warp = true;
    o.seed = seed + static_cast<std::uint32_t>(i);
    o.strength = strengths[static_cast<std::size_t>(i)];
    players_.push_back(std::make_unique<TableBot>(o));
    loop_.Add(&players_.back()->Platform());
    // Bots from startNow on are made and polled but not started; StartRest starts them later.
    if (i < startNow) started_ = players_.back()->Start();
  }
  // Where StartRest resumes; clipped to 4, since only four bots are ever made.
  startedCount_ = std::min(startNow, 4);
}

// busy is true while either ring holds at least one whole frame waiting to be read or sent.
TableWatcher::TableWatcher(std::uint32_t seed) : platform(seed, true), client(platform) {
  platform.busy = [this] {
    return client.conn.RecvBuf.Unread() >= kFrameSize || client.conn.SendBuf.Unread() >= kFrameSize;
  };
}

// Watchers get seeds from 100 up and accounts watcher1, watcher2 and so on; if StartUp fails
// nothing is kept and nullptr is returned.
TableWatcher* PracticeGame::AddWatcher(std::int64_t playerId) {
  auto w = std::make_unique<TableWatcher>(static_cast<std::uint32_t>(100 + watchers_.size()));
  const std::string account = "watcher" + std::to_string(watchers_.size() + 1);
  if (!StartUp(w->client, WatcherCommandLine(account, playerId, "127.0.0.1", host_->Port()))) return nullptr;
  loop_.Add(&w->platform);
  watchers_.push_back(std::move(w));
  return watchers_.back().get();
}

// Starts the waiting bots in seat order and stops at the first failure, leaving startedCount_ on
// that bot so a later call retries it.
bool PracticeGame::StartRest() {
  for (; startedCount_ < static_cast<int>(players_.size()); ++startedCount_)
    if (!players_[static_cast<std::size_t>(startedCount_)]->Start()) return false;
  return true;
}

void PracticeGame::Round(int waitMs, const std::function<void(TableBot&)>& look) {
  // One poll round serves the server and every bot and watcher.
  loop_.RunOnce(waitMs);
  for (auto& p : players_) {
    // look sees each bot before it acts, unless botsHeld_ is set, in which case the bots only
    // receive.
    if (look) look(*p);
    if (!botsHeld_) p->Act();
  }
}

bool PracticeGame::RunUntil(const std::function<bool()>& done, double seconds,
                            const std::function<void(TableBot&)>& look) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The clock is looked at every few rounds: a round takes microseconds.
  for (unsigned rounds = 0; !done(); ++rounds) {
    // Checked on rounds 0, 32, 64 and so on, so up to 31 rounds may run past the deadline; done is
    // tested before each round, so a condition already met returns true at once.
    if (rounds % 32 == 0 && std::chrono::steady_clock::now() > end) return false;
    // A wait of 0: the poll returns immediately, so rounds run flat out.
    Round(0, look);
  }
  return true;
}

bool PracticeGame::PlayHands(int hands, double seconds, const std::function<void(TableBot&)>& look) {
  // Counts hands on the server's table, not on any bot, so a hand counts once the server has ended
  // it.
  return RunUntil([&] { return host_->GetTable().HandsPlayed() >= hands; }, seconds, look);
}

int PracticeGame::SeatOf(const TableBot& p) const {
  for (int s = 0; s < 4; ++s)
    if (host_->GetTable().Seat(s).profile.account == p.Options().account) return s;
  return -1;
}

std::optional<bool> PracticeGame::HandMatchesServer(TableBot& p) const {
  Client& c = p.GetClient();
  const server::Hand* hand = host_->GetTable().CurrentHand();
  const int seat = SeatOf(p);
  // Compares only when the bot must discard and the server waits on that seat, with no unread
  // bytes and a connected socket: at other times the two views may differ only because a frame is
  // still in transit.
  if (!hand || seat < 0 || !c.table.MustDiscard || !OwnDiscardDue(c) || !hand->Waiting(seat)) return std::nullopt;
  if (c.conn.RecvBuf.Unread() != 0 || p.Platform().SocketState() != kSocketConnected) return std::nullopt;
  server::Tiles mine = OwnHand(c.table), theirs = hand->SeatTilesOf(seat).hand;
  std::sort(mine.begin(), mine.end());
  std::sort(theirs.begin(), theirs.end());
  // Both sorted, since the client's slot order need not match the server's.
  return mine == theirs;
}

std::string PracticeGame::HandsText(TableBot& p) const {
  const server::Hand* hand = host_->GetTable().CurrentHand();
  const int seat = SeatOf(p);
  if (!hand || seat < 0) return "no hand";
  return "client " + TilesText(OwnHand(p.GetClient().table)) + "/ server " + TilesText(hand->SeatTilesOf(seat).hand);
}

std::string PracticeGame::Describe() {
  std::ostringstream out;
  const server::Table& table = host_->GetTable();
  if (const server::Hand* h = table.CurrentHand()) {
    out << "server: phase=" << static_cast<int>(h->CurrentPhase()) << " turn=" << h->TurnSeat() << " waiting=";
    for (int s = 0; s < 4; ++s) out << h->Waiting(s) << "/" << h->Offers(s) << " ";
  } else {
    out << "server: between hands, ready=";
    for (int s = 0; s < 4; ++s) out << table.Seat(s).ready;
  }
  out << "\n";
  for (auto& p : players_) {
    Client& c = p->GetClient();
    out << p->Options().account << " seat=" << SeatOf(*p) << " socket=" << p->Platform().SocketState()
        << " live=" << c.conn.bTableLive << " inGame=" << c.table.bInGame << " must=" << c.table.MustDiscard
        << " panel=" << c.table.PanelState << " hand=" << c.table.Detail[0].HandCount
        << " quit=" << p->Platform().quit << " \"" << p->Platform().lastMessage << "\""
        << " reconnects=" << p->Reconnects() << " dialog=" << ReconnectDialogShown(c)
        << " start=" << c.view.AnNiu[2].visible << c.view.AnNiu[2].enabled << " offers=";
    // The five operation offers, in button order.
    for (int b = 0; b < 5; ++b) out << c.table.OpOffer[b];
    out << "\n";
  }
  return out.str();
}

}  // namespace vask::bots
