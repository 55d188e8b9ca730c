/*
 * Plays one seat from the frames the table sends. It learns its own mask when a seat name matches
 * its account, and tracks its concealed hand, its pungs and the last discard by others. It answers
 * turns through Decide. Ready is sent at most once per wait: when the table waits, and again after
 * the fourth settlement item of a hand.
 */
#include "server/house_bots/house_bot.h"

#include <algorithm>

#include "server/rules/keep_value.h"
#include "wire/fields.h"
#include "wire/frame.h"
#include "wire/layouts.h"
#include "server/house_bots/client_frames.h"
#include "server/rules/claims.h"
#include "server/rules/wildcards.h"
#include "server/table/server_frames.h"

namespace vask::server {

HouseBot::HouseBot(std::string account, std::string key) : account_(std::move(account)), key_(std::move(key)) {}

Frame HouseBot::LoginFrame() const { return client_frames::Login(account_, key_); }

Frame HouseBot::ReloginFrame() const { return client_frames::Relogin(account_, key_, reloginId_); }

std::vector<Frame> HouseBot::OnFrame(const Frame& f) {
  MsgInfo m = DecodeHeader(f);
  // While the mask is still 0, no frame counts as its own.
  bool mine = mask_ != 0 && m.seat == mask_;
  // Only the low byte of a value is a tile code.
  auto tile = [](int v) { return static_cast<TileCode>(v & 0xFF); };
  switch (static_cast<Cmd>(m.cmd)) {
    case Cmd::SeatName:
      if (FrameReader(f).Bytes(layout::seat_name::kName) == account_) mask_ = m.seat;
      return {};
    case Cmd::TableState:
      if (m.value[3] == table_kind::kWaiting) return Ready();
      if (m.value[3] == table_kind::kGameStart)
        reloginId_ = static_cast<std::uint32_t>(FrameReader(f).Get(layout::table_state::kReloginId));
      return {};
    case Cmd::GameParams:
      hand_.clear();
      pungs_.clear();
      return {};
    case Cmd::Restore:
      if (mine) Restore(f);
      return {};
    case Cmd::HandStart:
      // Lets Ready send again for the next wait between hands.
      readySent_ = false;
      hand_.clear();
      pungs_.clear();
      settlements_ = 0;
      return {};
    case Cmd::Wildcards:
      hun_ = WildcardsOf(tile(m.value[3]));
      return {};
    case Cmd::Deal:
      for (TileCode t : ReadDealTiles(f, m.value[1])) hand_.push_back(t);
      return {};
    case Cmd::Draw:
      if (mine) hand_.push_back(tile(m.value[3]));
      return {};
    case Cmd::Discard:
      // Only others' discards are kept, since only those can be claimed in Decide.
      if (!mine) lastDiscard_ = tile(m.value[3]);
      return {};
    case Cmd::Claim:
      if (mine) ApplyOwnResult(m.value[0], tile(m.value[1]), tile(m.value[2]), tile(m.value[3]));
      return {};
    case Cmd::Turn:
      if (mine) return Decide(m.value[0]);
      return {};
    case Cmd::PullSit:
      if (!mine) return {};
      // Both a pull question and a sit question are declined.
      if (m.value[1] == pull_kind::kAskPull) return {client_frames::PullAnswer(mask_, pull_kind::kPullReply, false)};
      if (m.value[1] == pull_kind::kAskSit) return {client_frames::PullAnswer(mask_, pull_kind::kSitReply, false)};
      return {};
    case Cmd::SettleItem:
      // One settlement item arrives per seat, so the fourth ends the hand: counts 1, 2 and 3
      // return nothing, and the fourth resets the count and readies.
      if (++settlements_ < 4) return {};
      settlements_ = 0;
      ++handsSettled_;
      return Ready();
    default:
      return {};
  }
}

void HouseBot::Restore(const Frame& f) {
  hand_.clear();
  pungs_.clear();
  const RestoreMsg tiles = ReadRestore(f);
  const Tiles& shown = tiles.shown;
  hand_ = tiles.concealed;
  // Melds come three by three, a kong with its fourth tile after them.
  for (std::size_t i = 0; i + 2 < shown.size();) {
    bool same = shown[i] == shown[i + 1] && shown[i] == shown[i + 2];
    bool kong = same && i + 3 < shown.size() && shown[i + 3] == shown[i];
    if (same && !kong) pungs_.push_back(shown[i]);
    i += kong ? 4 : 3;
  }
}

std::vector<Frame> HouseBot::Ready() {
  if (readySent_) return {};
  readySent_ = true;
  return {client_frames::Ready(mask_)};
}

void HouseBot::ApplyOwnResult(int op, TileCode t1, TileCode t2, TileCode t3) {
  switch (op) {
    case OpChi: {
      // The claimed discard is one of the three; the other two leave the hand.
      Tiles used{t1, t2, t3};
      RemoveOne(used, lastDiscard_);
      for (TileCode t : used) RemoveOne(hand_, t);
      break;
    }
    case OpPeng:
      RemoveCopies(hand_, t1, 2);
      // Recorded so a later drawn copy can extend it to a kong.
      pungs_.push_back(t1);
      break;
    case OpMingGang:
      RemoveCopies(hand_, t2, 3);
      break;
    case OpAnGang:
      RemoveCopies(hand_, t2, 4);
      break;
    case OpBuGang:
      RemoveOne(hand_, t3);
      // The extended pung is now a kong and can no longer be extended.
      RemoveOne(pungs_, t3);
      break;
    default:
      break;
  }
}

std::vector<Frame> HouseBot::Decide(int offers) {
  offers &= 0xFF;
  if (offers & OpHu) return {client_frames::Claim(mask_, OpHu)};
  // Holding 14 tiles, or 11 after one meld, leaves a remainder of 2 and means the bot must act
  // after drawing. Any other size means it is reacting to a discard.
  bool ownTurn = hand_.size() % 3 == 2;
  if (ownTurn) {
    if (offers & OpAnGang)
      for (TileCode t : hand_)
        if (CanConcealedKong(hand_, t)) return {client_frames::Claim(mask_, OpAnGang, t, t, t)};
    if (offers & OpBuGang)
      for (TileCode t : pungs_)
        if (CountOf(hand_, t) > 0) return {client_frames::Claim(mask_, OpBuGang, NoTile, NoTile, t)};
    return DiscardOne();
  }
  TileCode d = lastDiscard_;
  if (offers & OpMingGang) return {client_frames::Claim(mask_, OpMingGang, d, d, d)};
  if ((offers & OpPeng) && !IsHun(hun_, d)) return {client_frames::Claim(mask_, OpPeng, d, d, d)};
  if ((offers & OpChi) && !IsHun(hun_, d)) {
    int k = KindOf(d);
    // Tries the three runs that hold the discard: rank 5 tries 3-4, then 4-6, then 6-7. The 1..9
    // check keeps runs from crossing suits.
    for (int low = -2; low <= 0; ++low) {
      std::vector<TileCode> two;
      for (int o = low; o < low + 3; ++o) {
        if (o == 0) continue;
        int r = RankOfKind(k) + o;
        TileCode t = r >= 1 && r <= 9 ? TileOfKind(k + o) : NoTile;
        // Only single tiles: breaking a pair costs more than the chow gains.
        if (t != NoTile && CountOf(hand_, t) == 1 && !IsHun(hun_, t)) two.push_back(t);
      }
      // The claim carries the two own tiles first and the discard last.
      if (two.size() == 2) return {client_frames::Claim(mask_, OpChi, two[0], two[1], d)};
    }
  }
  return {client_frames::Claim(mask_, OpPass)};
}

std::vector<Frame> HouseBot::DiscardOne() {
  if (hand_.empty()) return {};
  TileCode t = ChooseDiscard();
  // Discarding the tile just drawn, which was the last one added, is sent with fromHand false.
  bool fromHand = t != hand_.back();
  RemoveOne(hand_, t);
  return {client_frames::Discard(mask_, t, fromHand)};
}

TileCode HouseBot::ChooseDiscard() const {
  TileCode best = hand_.back();
  // Any real value beats this start. Wildcards weigh 1 << 20, so they lose to every lower keep
  // value, and on ties the first tile in the hand wins.
  int bestValue = 1 << 30;
  const KindCounts counts = CountKinds(hand_);
  for (TileCode t : hand_) {
    int v = IsHun(hun_, t) ? (1 << 20) : KeepValue(counts, t);
    if (v < bestValue) {
      bestValue = v;
      best = t;
    }
  }
  return best;
}

}  // namespace vask::server
