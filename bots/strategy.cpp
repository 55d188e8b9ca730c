/*
 * Makes a table bot's choices from the client's table state alone. OwnHand reads the bot's tiles
 * out of its seat slots; ChooseDiscardSlot scores each hand slot and returns the lowest, with
 * strength choosing the scoring; ChooseClaim picks which offered button to press. ParseStrength
 * maps the option text to a strength.
 */
#include "bots/strategy.h"

#include <algorithm>

#include "core/game/operations.h"
#include "server/rules/keep_value.h"
#include "server/rules/win.h"

namespace vask::bots {

namespace {

bool IsWild(const TableState& t, TileCode tile) { return IsHun(t.HunTiles, tile); }

// The number of kinds that would complete the hand (3k + 1 tiles).
int Waits(const server::Tiles& hand, const HunList& hun) {
  // Tries every one of kKinds kinds as the next tile.
  int waits = 0;
  for (int k = 0; k < server::kKinds; ++k)
    if (server::WinsWith(hand, server::TileOfKind(k), hun)) ++waits;
  return waits;
}

}  // namespace

bool ParseStrength(std::string_view text, Strength* out) {
  if (text == "novice") *out = Strength::Novice;
  else if (text == "steady") *out = Strength::Steady;
  else if (text == "sharp") *out = Strength::Sharp;
  else return false;
  return true;
}

server::Tiles OwnHand(const TableState& t) {
  const SeatRec& own = t.Detail[0];
  server::Tiles hand;
  // Walks HandStart up to HandStart plus HandCount, clipped to the seat's slots, skipping negative
  // indices and empty slots.
  for (int s = own.HandStart; s < own.HandStart + own.HandCount && s < kSlotsPerSeat; ++s)
    if (s >= 0 && own.Slots[s].Tile != NoTile) hand.push_back(own.Slots[s].Tile);
  return hand;
}

// Strict < keeps the earliest slot on a tie; returns -1 when no slot holds a tile with an image.
int ChooseDiscardSlot(const TableState& t, Strength s, std::uint32_t random) {
  const SeatRec& own = t.Detail[0];
  const server::Tiles hand = OwnHand(t);
  const server::KindCounts counts = server::CountKinds(hand);
  const int first = std::max<int>(own.HandStart, 0);
  const int end = std::min<int>(own.HandStart + own.HandCount, kSlotsPerSeat);
  int best = -1;
  long bestScore = 0;
  for (int slot = first; slot < end; ++slot) {
    const TileCode tile = own.Slots[slot].Tile;
    // Slots without an image are not offered for discard.
    if (tile == NoTile || own.Slots[slot].Img < 0) continue;
    long score;
    if (s == Strength::Novice) {
      // Anything but a wildcard, more or less at random.
      score = IsWild(t, tile) ? 1000 : static_cast<long>((random >> (slot % 16)) % 7);
    } else {
      score = IsWild(t, tile) ? (1L << 20) : server::KeepValue(counts, tile);
      if (s == Strength::Sharp && !IsWild(t, tile)) {
        server::Tiles rest = hand;
        server::RemoveOne(rest, tile);
        // Each wait left after discarding this tile lowers its score by 16: of two tiles with
        // equal keep value, one leaving 3 waits scores 48 lower and goes first.
        score -= 16L * Waits(rest, t.HunTiles);
      }
    }
    if (best < 0 || score < bestScore) best = slot, bestScore = score;
  }
  return best;
}

int ChooseClaim(const TableState& t, Strength s) {
  // A button counts as offered only when its OpOffer is 2.
  const auto offered = [&](int button) { return t.OpOffer[button] == 2; };
  if (!offered(kChowButton) && !offered(kPungButton) && !offered(kKongButton) && !offered(kWinButton))
    return offered(kPassButton) ? kPassButton : -1;
  if (offered(kWinButton)) return kWinButton;
  // Novice passes on every claim but a win.
  if (s == Strength::Novice) return kPassButton;
  if (offered(kKongButton)) return kKongButton;
  if (offered(kPungButton)) return kPungButton;
  if (offered(kChowButton)) {
    // A chow that would break a pair costs more than it brings.
    const server::Tiles hand = OwnHand(t);
    const int kind = server::KindOf(t.LastDiscard);
    if (kind < 0 || !server::IsNumberKind(kind)) return kPassButton;
    const int rank = server::RankOfKind(kind);
    // For a discarded 5 this checks 3, 4, 6 and 7; holding two of any of them passes.
    for (int o : {-2, -1, 1, 2}) {
      const int r = rank + o;
      if (r >= 1 && r <= 9 && server::CountOf(hand, server::TileOfKind(kind + o)) >= 2) return kPassButton;
    }
    return kChowButton;
  }
  return kPassButton;
}

}  // namespace vask::bots
