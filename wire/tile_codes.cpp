/*
 * Checks received tile codes: whether a code matches one of the hand's wildcards, and whether it
 * names a real tile.
 */
#include "wire/tile_codes.h"

namespace vask {

bool IsHun(const HunList& hun, TileCode t) {
  // Only low bytes are compared, so a flagged value 0x4015 matches wildcard 0x15. NoTile never
  // matches.
  TileCode low = t & 0xFF;
  if (low == NoTile) return false;
  for (TileCode h : hun)
    if (h != NoTile && (h & 0xFF) == low) return true;
  return false;
}

bool IsValidTile(TileCode t) {
  // For example, 0x17 is honour rank 7 and valid, 0x18 is past the honour ranks, and 0x30 has no
  // single suit bit.
  if (t > 0xFF) return false;
  int rank = TileRank(t);
  switch (TileSuit(t)) {
    case SuitHonour:
      return rank >= 1 && rank <= 7;
    case SuitBamboo:
    case SuitCharacter:
    case SuitDot:
      return rank >= 1 && rank <= 9;
    default:
      return false;
  }
}

}  // namespace vask
