/*
 * Scores how much a tile holds a hand together from counts by kind: 4 per further copy, 2 per
 * neighbour one rank off, 1 per neighbour two off, plus 1 for ranks 2 to 8.
 */
#include "server/rules/keep_value.h"

namespace vask::server {

int KeepValue(const Tiles& hand, TileCode tile) { return KeepValue(CountKinds(hand), tile); }

int KeepValue(const KindCounts& hand, TileCode tile) {
  const int kind = KindOf(tile);
  if (kind < 0) return -1;
  const auto copies = [&](int k) { return hand[static_cast<std::size_t>(k)]; };
  // With dots 4, 5, 5 and 7, a 5 scores 4 + 2 + 1 + 1 = 8.
  int value = 4 * (copies(kind) - 1);
  if (IsNumberKind(kind)) {
    const int rank = RankOfKind(kind);
    for (int o : {-2, -1, 1, 2}) {
      const int r = rank + o;
      if (r >= 1 && r <= 9 && copies(kind + o) > 0) value += (o == 1 || o == -1) ? 2 : 1;
    }
    if (rank != 1 && rank != 9) ++value;
  }
  return value;
}

}  // namespace vask::server
