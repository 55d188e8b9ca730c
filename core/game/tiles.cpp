/*
 * Turns a suit bit and rank into a suit index, a voice-file suit, a display name and a
 * picture-face index; the face index is built on the suit index.
 */
#include "core/game/tiles.h"

#include "core/game/seats.h"

namespace vask {

int SuitIndex(int suitBit) { return SeatIndex(static_cast<std::uint8_t>(suitBit)); }

int SoundSuit(int suitBit) {
  if (suitBit == SuitCharacter) return SuitDot;
  if (suitBit == SuitDot) return SuitCharacter;
  return suitBit;
}

std::string TileName(int rank, int suitBit) {
  static constexpr const char* kHonours[] = {"东风", "南风", "西风", "北风", "红中", "发财", "白板"};
  switch (suitBit) {
    case SuitHonour:
      return rank >= 1 && rank <= 7 ? kHonours[rank - 1] : "";
    case SuitBamboo:
      return std::to_string(rank) + "条";
    case SuitCharacter:
      return std::to_string(rank) + "万";
    case SuitDot:
      return std::to_string(rank) + "筒";
    default:
      return "";
  }
}

// Each face set spans 36 entries, nine per suit index. For face set 1 and 5 dots: 36 + 27 + 4 =
// 67.
int TileFaceIndex(int faceSet, int suitBit, int rank) {
  return 36 * faceSet + 9 * SuitIndex(suitBit) + rank - 1;
}

}  // namespace vask
