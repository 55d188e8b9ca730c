/*
 * Works out, as bit sets of wire ops, what a seat may do with a discard or on its own turn, checks
 * a chow request against the hand, and picks which of several claims on one discard goes through.
 * Offers come from tile counts in the hand and the meld list. ClaimRank puts a win over kong and
 * pung and those over chow, and Distance breaks ties by playing order after the discarder.
 * WinningClaim judges the answered claims, and CouldBeat tells whether a seat yet to answer could
 * still change that result.
 */
#include "server/rules/claims.h"

#include <algorithm>

#include "server/rules/win.h"

namespace vask::server {

namespace {

// For a 5 of bamboo, a hand holding 3 and 4, 4 and 6, or 6 and 7 of bamboo qualifies.
bool HasRunWith(const Tiles& hand, TileCode discard) {
  int k = KindOf(discard);
  if (!IsNumberKind(k)) return false;
  int rank = RankOfKind(k);
  auto has = [&](int offset) {
    int r = rank + offset;
    // The rank bounds keep kind + offset inside the suit: a rank 8 with offset 2 gives 10 and is
    // rejected instead of reaching the next suit.
    return r >= 1 && r <= 9 && CountOf(hand, TileOfKind(k + offset)) > 0;
  };
  return (has(-2) && has(-1)) || (has(-1) && has(1)) || (has(1) && has(2));
}

// Pass joins only a real offer; 0 stays 0, meaning the seat is not asked.
int WithPass(int offers) { return offers ? offers | OpPass : 0; }

}  // namespace

int DiscardOffers(const SeatTiles& seat, TileCode discard, bool nextSeat, bool canReplace, const HunList& hun) {
  int offers = 0;
  int copies = CountOf(seat.hand, discard);
  if (WinsWith(seat.hand, discard, hun)) offers |= OpHu;
  // Three copies also give pung below, so a seat holding three is offered both.
  if (copies >= 3 && canReplace) offers |= OpMingGang;
  if (copies >= 2) offers |= OpPeng;
  if (nextSeat && HasRunWith(seat.hand, discard)) offers |= OpChi;
  return WithPass(offers);
}

int TurnOffers(const SeatTiles& seat, bool mayWin, bool canReplace, const HunList& hun) {
  int offers = 0;
  if (mayWin && IsCompleteHand(seat.hand, hun)) offers |= OpHu;
  if (canReplace) {
    // Duplicate tiles set the same bits again, which changes nothing.
    for (TileCode t : seat.hand) {
      if (CanConcealedKong(seat.hand, t)) offers |= OpAnGang;
      if (CanAddedKong(seat, t)) offers |= OpBuGang;
    }
  }
  return WithPass(offers);
}

std::optional<std::array<TileCode, 2>> ChowFromHand(const Tiles& hand, TileCode discard,
                                                    const std::array<TileCode, 3>& sent) {
  Tiles rest(sent.begin(), sent.end());
  // The sent tiles must hold the discard; the other two are the hand's part.
  if (!RemoveOne(rest, discard)) return std::nullopt;
  std::array<int, 3> kinds{KindOf(rest[0]), KindOf(rest[1]), KindOf(discard)};
  std::sort(kinds.begin(), kinds.end());
  // Dividing by 9 names the number block: 7, 8 and 9 of dots are kinds 24, 25 and 26, all in block
  // 2, while an honour kind such as 27 gives block 3.
  if (!IsNumberKind(kinds[0]) || kinds[0] / 9 != kinds[2] / 9) return std::nullopt;
  if (kinds[1] != kinds[0] + 1 || kinds[2] != kinds[0] + 2) return std::nullopt;
  Tiles left = hand;
  // A copy of the hand is used so the check never changes the seat's tiles.
  if (!RemoveOne(left, rest[0]) || !RemoveOne(left, rest[1])) return std::nullopt;
  return std::array<TileCode, 2>{rest[0], rest[1]};
}

bool CanConcealedKong(const Tiles& hand, TileCode t) { return CountOf(hand, t) >= 4; }

bool CanAddedKong(const SeatTiles& seat, TileCode t) {
  if (CountOf(seat.hand, t) < 1) return false;
  return std::any_of(seat.melds.begin(), seat.melds.end(),
                     [&](const Meld& m) { return m.kind == MeldKind::Pung && m.Tile() == t; });
}

int ClaimRank(int op) {
  switch (op) {
    case OpHu: return 3;
    case OpMingGang:
    case OpPeng: return 2;
    case OpChi: return 1;
    default: return 0;
  }
}

// Double modulo keeps the result in 0..3 for negative differences: discarder 3 and seat 0 give 1.
int Distance(int discarder, int seat) { return ((seat - discarder) % 4 + 4) % 4; }

namespace {
bool Beats(int discarder, const Claim& a, const Claim& b) {
  if (ClaimRank(a.op) != ClaimRank(b.op)) return ClaimRank(a.op) > ClaimRank(b.op);
  return Distance(discarder, a.seat) < Distance(discarder, b.seat);
}

int BestRankOffered(int offers) {
  int best = 0;
  for (int op : {OpHu, OpMingGang, OpPeng, OpChi})
    if (offers & op) best = std::max(best, ClaimRank(op));
  return best;
}
}  // namespace

std::optional<Claim> WinningClaim(int discarder, const std::vector<Claim>& claims) {
  std::optional<Claim> best;
  for (const Claim& c : claims) {
    // Passes and unknown ops never compete.
    if (ClaimRank(c.op) == 0) continue;
    // Only a strictly better claim replaces the best, though equal rank and distance can only come
    // from one seat.
    if (!best || Beats(discarder, c, *best)) best = c;
  }
  return best;
}

bool CouldBeat(int discarder, int seat, int offers, const std::optional<Claim>& best) {
  int rank = BestRankOffered(offers);
  if (rank == 0) return false;
  if (!best) return true;
  int bestRank = ClaimRank(best->op);
  // Judged by the seat's strongest offer: a seat at distance 2 offered pung, not yet answered, can
  // still beat a chow from distance 1.
  return rank > bestRank || (rank == bestRank && Distance(discarder, seat) < Distance(discarder, best->seat));
}

}  // namespace vask::server
