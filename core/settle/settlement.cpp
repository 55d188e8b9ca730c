#include "core/settle/settlement.h"

#include <algorithm>

#include "core/client.h"
#include "wire/settle_msgs.h"
#include "core/game/seats.h"
#include "core/handlers.h"
#include "core/social/sound.h"
#include "core/view/pull_choice.h"

namespace vask {

namespace {

constexpr int kMaxMagnitude = 32767;

std::int16_t ItemValue(std::uint8_t v) { return static_cast<std::int16_t>(v <= 128 ? v : v - 256); }

void TakePair(SettlementStore& s, int seat, std::uint8_t id, std::uint8_t value) {
  if (id < 1 || id > 16) return;
  s.SettleItem[seat][id] = ItemValue(value);
}

// Item 1 and 0 of an amount item mean "for" and "against" the seat.
void SignAmount(std::int16_t& item, std::uint16_t magnitude) {
  // The protocol keeps magnitudes below 32768; a larger one is capped.
  const int m = std::min<int>(magnitude, kMaxMagnitude);
  if (item == 1) item = static_cast<std::int16_t>(m);
  else if (item == 0) item = static_cast<std::int16_t>(-m);
}

// Stakes of 2^31 and more lie outside the protocol: capped.
std::int32_t RoomStakeOf(std::uint32_t v) { return static_cast<std::int32_t>(std::min<std::uint32_t>(v, 0x7FFFFFFF)); }

// The message about a seat the table does not have is not used.
int SeatOfMessage(const Client& c, std::uint8_t mask) {
  const std::uint8_t nibble = mask & 0x0F;
  if (!IsSeatMask(nibble) || c.table.OwnMask() == 0) return -1;
  return ViewPos(c.table.OwnMask(), nibble);
}

void HandEnds(Client& c) {
  if (PluginActive(c)) return PropHandEnd(c);
  BuildSettlementText(c);
  ShowTotalsPanel(c);
}

}  // namespace

void OnSettleItem(Client& c, MsgInfo& info) {
  const int s = SeatOfMessage(c, info.seat);
  if (s < 0) return;
  SettlementStore& st = c.settle.store;
  const SettleItemMsg item = ReadSettleItem(c.conn.Msg);
  // A seat reported twice in a hand counts once: the later message wins,
  // and the hand waits for every seat rather than showing a stale column.
  if (!st.Reported[s]) {
    st.Reported[s] = true;
    ++st.SettleCount;
  }
  for (const auto& [id, value] : item.morePairs) TakePair(st, s, id, value);
  for (const auto& [id, value] : item.headerPairs) TakePair(st, s, id, value);
  SignAmount(st.SettleItem[s][kItemWin], item.winAmount);
  SignAmount(st.SettleItem[s][kItemSecondWin], item.secondAmount);
  st.RoomStake = RoomStakeOf(item.roomStake);
  for (std::size_t j = 0; j < 4; ++j) st.WinFlags[s][j] = item.winFlags[j];
  for (std::size_t k = 1; k <= 4; ++k) st.KongPaid[s][k] = item.kongPaid[k - 1];
  // As a double, like the totals it is added to; a magnitude beyond 2^53
  // rounds as the sum did byte by byte.
  double result = 0;
  for (int i = 56; i >= 0; i -= 8) result = result * 256 + static_cast<double>((item.handResult >> i) & 0xFF);
  st.HandResult[s] = item.resultSign == 0 ? -result : result;
  PlayerRecord& player = c.players.PlayerInfo[s];
  player.LevelText = item.level;
  c.view.Level[s].text = player.LevelText;
  ++c.view.revision;
  c.platform.ViewChanged();

  if (st.SettleCount < 4) return;
  st.SettleCount = 0;
  st.Reported.fill(false);
  KeepSettledHand(c);
  HandEnds(c);
}

void KeepSettledHand(Client& c) {
  const TableState& t = c.table;
  SettledHand& h = c.settle.store.hand;
  for (int v = 0; v < 4; ++v) {
    h.IsDealer[v] = t.Detail[v].IsDealer;
    h.SeatTotal[v] = t.Detail[v].SeatTotal;
    h.Cash[v] = c.view.Cash[v].text;
  }
  h.KongRecord = t.KongRecord;
  h.HunTiles = t.HunTiles;
  h.ShovelFlag = t.ShovelFlag;
  h.DiceDouble = t.DiceDouble;
  h.DiceText = c.view.lblDifen.text;
  h.WealthDouble = t.WealthDouble;
  h.WinnerView = t.WinnerView;
  h.HandNo = t.HandNo;
}

void OnPullSit(Client& c, MsgInfo& info) {
  const int s = SeatOfMessage(c, info.seat);
  if (s < 0) return;
  SettlementStore& st = c.settle.store;
  const bool yes = info.value[3] == 1;
  switch (info.value[1]) {
    case pull_kind::kPullAnswered:
      if (s > 0) c.widgets.MarkerTicks[s] = kMarkerTicks;
      if (!yes) return;
      st.PullState[s] = st.PullState[s] == kPulledOnce ? kPulledTwice : kPulledOnce;
      ShowSeatMarker(c, s, st.PullState[s] == kPulledOnce ? SeatMarker::Pull : SeatMarker::PullAgain);
      if (s != 0) PlaySeatVoice(c, s, st.PullState[s] == kPulledOnce ? voice::kPull : voice::kPullAgain);
      return;
    case pull_kind::kSitAnswered:
      if (s > 0) c.widgets.MarkerTicks[s] = kMarkerTicks;
      if (!yes) return;
      st.PullState[s] = kDealerSat;
      st.SatDealerView = s;
      ShowSeatMarker(c, s, SeatMarker::Sit);
      if (s != 0) PlaySeatVoice(c, s, voice::kSit);
      return;
    // The watched player's question is not the watcher's to answer.
    case pull_kind::kAskPull:
      if (s == 0 && !c.table.Spectator) ShowPullChoice(c);
      return;
    case pull_kind::kAskSit:
      if (s == 0 && !c.table.Spectator) ShowSitChoice(c);
      return;
    default:
      return;
  }
}

void LiveTableDuty(Client& c) { PullSitTick(c); }

void StartHandSettlement(Client& c, int dealerView) {
  SettlementStore& st = c.settle.store;
  st.SettleCount = 0;
  st.Reported.fill(false);
  for (auto& items : st.SettleItem) items[kItemPerHand] = 0;
  if (st.SatDealerView != dealerView) st.SatDealerView = kNoView;
  for (int v = 0; v < 4; ++v) {
    if (v == st.SatDealerView) continue;
    st.PullState[v] = kNotPulled;
    st.SitFlag[v] = 0;
  }
  c.widgets.PullCount = 0;
  StartHandTotals(c);
}

void ForgetSatDealer(Client& c) { c.settle.store.SatDealerView = kNoView; }

}  // namespace vask
