/*
 * These handlers react to the server's table messages: table state (command 16), a player leaving
 * (21) and game parameters (41). OnTableState picks its case by value[3]; any kind at or above
 * short-of-gold counts as short of gold. bTableFresh links the cases. Game start and each
 * departure set it, and the next waiting message or departure clears it to run its one-time setup.
 * A departure of the own seat, or of the own account, ends the client. Each public handler
 * finishes by bumping the view revision so the platform redraws.
 */
#include "core/connection/table_state_msgs.h"

#include <algorithm>

#include "core/client.h"
#include "core/connection/leaving.h"
#include "core/connection/lobby_link.h"
#include "core/connection/login.h"
#include "core/connection/player_records.h"
#include "core/game/seats.h"
#include "core/handlers.h"
#include "core/view/buttons.h"
#include "core/view/clock.h"
#include "core/view/reset.h"
#include "core/view/widgets.h"
#include "wire/fields.h"
#include "wire/layouts.h"

namespace vask {

namespace {

namespace pl = layout::player_leaves;
constexpr const char* kPropConfig = "newvask.xml";

void Changed(Client& c) {
  ++c.view.revision;
  c.platform.ViewChanged();
}

// A watcher's view ends with every departure.
void EndWatchIfWatching(Client& c) {
  if (!c.table.Spectator) return;
  c.platform.MessageBox(c.view.Caption, table_text::kWatchEnded);
  QuitClient(c);
}

// The seats a players-gone or short-of-gold message is about: the bits
// clear in its nibble.
std::uint8_t SeatsConcerned(std::uint8_t nibble) { return static_cast<std::uint8_t>(~nibble & 0x0F); }

bool OwnSeatIn(const Client& c, std::uint8_t seats) { return (seats & c.table.OwnMask()) != 0; }

const std::string& NickOfSeat(const Client& c, int seatIndex) {
  // The absolute seat index is turned into the view position seen from the own seat, so the record
  // read is the one drawn there.
  return c.players.PlayerInfo[ViewPos(c.table.OwnMask(), SeatMask(seatIndex))].Nick;
}

void ForgetWealthOf(Client& c, int v) {
  // The multiple is forgotten only on a table with wealth doubling, but the badge is refreshed
  // either way.
  if (c.table.WealthDouble != 0) c.players.WealthList[v] = 0;
  RefreshWealthBadge(c);
}

void ClearOtherSeats(Client& c, bool forgetWealth) {
  // Views 1..3 only; the own view 0 is never cleared here.
  for (int v = 1; v < 4; ++v) {
    ClearSeatView(c, v);
    if (!forgetWealth) continue;
    if (PluginActive(c)) PropCall(c, [v](PropPlugin& p) { p.ClearUser(v); });
    ForgetWealthOf(c, v);
  }
}

void StartReadyCountdown(Client& c, bool shortWait) {
  c.conn.bReadyClock = true;
  c.conn.ReadyTick = 0;
  // 1 second when the boss key has hidden the window, else 10 for a short wait or 15. Unlike
  // StartReadyClock it does not signal the platform; the caller's Changed does.
  c.table.Countdown = c.table.bBossHidden ? 1 : shortWait ? 10 : 15;
  ViewModel& v = c.view;
  v.Number.text = std::to_string(c.table.Countdown);
  v.Number.foreColor = kGreen;
  v.Time_Img.visible = v.Number.visible = true;
  BringToFront(v, v.Time_Img);
  BringToFront(v, v.Number);
}

void TableWaiting(Client& c, MsgInfo& info) {
  // Only the first waiting message after a fresh flag places the clock and the shuffle widgets and
  // may start the seat shuffle.
  if (c.life.bTableFresh) {
    c.life.bTableFresh = false;
    c.table.bInGame = false;
    if (!c.table.Spectator) {
      c.widgets.ShuffleTable = (info.value[1] & 0xFF) == 1;
      PlaceClock(c, 0, false);
      PlaceShuffleWidgets(c);
      if ((info.value[2] & 0xFF) == 1) StartSeatShuffle(c);
    }
  }
  if (c.table.WealthDouble != 0) {
    // Read only while doubling is on, so a received 0 turns it off until something sets it again.
    // Values are clamped to fit 16 bits: 40000 becomes 32767.
    std::int32_t wealth = ReadWealth(FrameReader(c.conn.Msg), layout::table_state::kWealth);
    c.table.WealthDouble = static_cast<std::int16_t>(std::min<std::int32_t>(wealth, 32767));
  }
  // A multiple of 0 has no badge.
  if (c.table.WealthDouble != 0) ShowWealth(c, c.table.WealthDouble);
  else c.view.Imgwealth.visible = c.view.lbwealth.visible = false;
  // The table waits for the players to declare themselves ready: the start
  // button must be usable, or a table whose seat names came last would
  // wait for ever.
  if (!c.table.bInGame && !c.table.Spectator) {
    c.widgets.ButtonState[2] = false;
    EnableHandButtons(c);
  }
}

void GameStart(Client& c, MsgInfo& info) {
  c.view.Zhuang.text = DealerWind(info.seat);
  for (SeatRec& seat : c.table.Detail)
    if (seat.Mask != 0 && seat.Mask == info.seat) {
      seat.IsDealer = true;
      break;
    }
  if (c.platform.MainWindowMinimized() && !c.table.bBossHidden) {
    c.platform.RestoreMainWindow();
    MinimizeLobby(c);
    // Restoring the window may have quit the client; nothing more is done then.
    if (c.conn.bQuitting) return;
  }
  c.login.ReLoginId = static_cast<std::uint32_t>(FrameReader(c.conn.Msg).Get(layout::table_state::kReloginId));
  c.view.ImgShuffle.visible = c.view.LblShuffle.visible = c.view.WebBrowser2.visible = false;
  c.life.bTableFresh = true;
}

void PlayersGone(Client& c, MsgInfo& info) {
  // All four bits set leaves no seat concerned.
  if (info.seat == 15) return;
  c.conn.bReadyClock = false;
  c.table.bInGame = false;
  c.life.bTableBroken = true;
  const std::uint8_t seats = SeatsConcerned(info.seat);
  int highest = 3;
  while (highest > 0 && !(seats & SeatMask(highest))) --highest;
  if (c.table.OwnMask() != 0 && SeatMask(highest) == c.table.OwnMask()) {
    UnloadGameDll(c);
    c.platform.SocketClose();
    return QuitClient(c);
  }
  c.life.bTableCleared = false;
  std::string list;
  for (int s = 0; s < 4; ++s) {
    if (!(seats & SeatMask(s))) continue;
    list += NickOfSeat(c, s) + ",";
    // The seated count drops once per seat named, never below 0; each nick keeps a trailing comma
    // for the lines below.
    if (c.players.OthersSeated > 0) --c.players.OthersSeated;
  }
  ClearOtherSeats(c, false);
  SetSysmsgLines(c, list + table_text::kLeftGameBang + ClockText(c), list + table_text::kPleaseRestart);
  ShowOtherExit(c, std::string(table_text::kPlayer) + list + table_text::kGameOver);
  c.platform.SocketClose();
  LeaveTable(c);
  EndWatchIfWatching(c);
}

void ShortOfGold(Client& c, MsgInfo& info) {
  c.table.bInGame = false;
  HideShuffleNotice(c);
  const std::uint8_t seats = SeatsConcerned(info.seat);
  const bool own = OwnSeatIn(c, seats);
  std::string list;
  for (int s = 0; s < 4; ++s) {
    // The own seat is left out of the list and its username is added last, so it is named once.
    if (!(seats & SeatMask(s)) || SeatMask(s) == c.table.OwnMask()) continue;
    if (!list.empty()) list += "，";
    list += NickOfSeat(c, s);
  }
  std::string text = table_text::kPlayer + list;
  if (own) text += (list.empty() ? "" : "，") + c.table.Detail[0].username;
  SetSysmsgLine(c, 0, text + table_text::kShortOfGoldLine);
  c.conn.bReadyClock = false;
  if (own) {
    c.life.bTableBroken = true;
    // The own bit in value[1] chooses the change-room text over the allowance text.
    bool changeRoom = (info.value[1] & c.table.OwnMask()) != 0;
    ShowOtherExit(c, changeRoom ? table_text::kOwnGoldChangeRoom : table_text::kOwnGoldAllowance);
    UnloadAfterShow(c);
    // The client leaves the table itself, for good.
    c.conn.bLoginSend = c.conn.bWatchLink = false;
    c.login.g_bCanRecon = false;
    EnableTimer(c, TimerId::Bong, false);
    c.platform.SocketClose();
    ClearOtherSeats(c, true);
    EnableTimer(c, TimerId::KeepAlive, false);
    LeaveTable(c);
  }
  // These repeat the clears above so the state holds on both paths.
  c.conn.bReadyClock = false;
  c.table.bInGame = false;
  c.life.bTableCleared = false;
  EndWatchIfWatching(c);
}

}  // namespace

std::string DealerWind(std::uint8_t seatMask) { return SeatWind(SeatIndex(seatMask) & 3); }

std::string ClockText(Client& c) {
  LocalTime t = c.platform.Now();
  return std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

void OnTableState(Client& c, MsgInfo& info) {
  const int kind = info.value[3];
  if (kind == table_kind::kWaiting) TableWaiting(c, info);
  else if (kind == table_kind::kGameStart) GameStart(c, info);
  else if (kind == table_kind::kPlayersGone) PlayersGone(c, info);
  else if (kind >= table_kind::kShortOfGold) ShortOfGold(c, info);
  Changed(c);
}

void OnPlayerLeaves(Client& c, MsgInfo&) {
  Frame f = c.conn.Msg;
  // With the shift flag at 1 the account's first byte is one too high and is stepped back; a zero
  // first byte is left as it is, and the name reads empty.
  if (FrameReader(f).Get(pl::kShifted) == 1 && f[pl::kAccount.at] != 0) --f[pl::kAccount.at];
  const std::string name = FrameReader(f).Latin1(pl::kAccount);
  HideShuffleNotice(c);
  // An empty name matches no one, neither the own account nor any view.
  if (!name.empty() && name == c.table.Detail[0].username) return QuitClient(c);

  // Every view whose username matches is cleared, not only the first.
  for (int v = 1; v < 4 && !name.empty(); ++v) {
    if (c.table.Detail[v].username != name) continue;
    if (c.players.OthersSeated > 0) --c.players.OthersSeated;
    c.life.bTableCleared = false;
    std::string nick = c.players.PlayerInfo[v].Nick;
    ClearSeatView(c, v);
    SetSysmsgLines(c, nick + table_text::kLeftGame + ClockText(c), "");
    if (PluginActive(c)) PropCall(c, [v](PropPlugin& p) { p.ClearUser(v); });
    ForgetWealthOf(c, v);
  }
  // Re-registers the plug-in's seats only once per hand start, at the first departure after it.
  if (PluginActive(c) && c.table.HandSeen && c.life.bPropResetPending) {
    c.life.bPropResetPending = false;
    for (int v = 1; v < 4; ++v) {
      PropCall(c, [v](PropPlugin& p) { p.rec_state(v, false, 2); });
      c.view.Tou[v].visible = true;
    }
    PropCall(c, [](PropPlugin& p) { p.Ainit(kPropConfig); });
  }
  // Every seat mask is dropped, so seats are unknown until the server places them again.
  for (SeatRec& seat : c.table.Detail) seat.Mask = 0;
  if (c.life.bTableFresh) {
    c.life.bTableFresh = false;
    c.table.bInGame = false;
    c.life.bTableCleared = false;
    c.widgets.ButtonState[2] = false;
    if (!c.table.Spectator) StartReadyCountdown(c, FrameReader(f).Get(pl::kShortReady) == 1);
  }
  // Set again at every departure, so a later departure restarts the countdown unless a waiting
  // message clears the flag first.
  c.life.bTableFresh = true;
  if (!TimerEnabled(c, TimerId::KeepAlive)) EnableTimer(c, TimerId::KeepAlive, true);
  Changed(c);
  EndWatchIfWatching(c);
}

void OnGameParams(Client& c, MsgInfo& info) {
  ViewModel& v = c.view;
  c.widgets.ButtonState[2] = true;
  ClearTable(c);
  ResetTable(c);
  ResetRound(c);
  c.life.bTableCleared = true;
  for (int i = 0; i < 3; ++i) {
    v.AnNiu[i].enabled = false;
    // The three buttons take the pictures at odd indices 1, 3 and 5 while disabled.
    PutPicture(c, c.pics.ButtonPics[static_cast<std::size_t>(2 * i + 1)], v.AnNiu[i]);
  }
  v.Zhuang.text = DealerWind(info.seat);
  v.Host.visible = v.Zhuang.visible = true;
  BringToFront(v, v.Zhuang);
  // The dealer's mask and the two dice sums are kept in TableLife for later use.
  c.life.DealerSeat = info.seat;
  c.life.DealerDice0 = info.value[0];
  c.life.DealerDice1 = info.value[1];
  c.table.IncrementalRedraw = info.value[2];
  c.table.HunIndicator = static_cast<TileCode>(info.value[3]);
  Changed(c);
}

}  // namespace vask
