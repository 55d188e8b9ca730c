#pragma once
// Tile names and picture-face addressing (the codes are the wire's).
#include <array>
#include <cstdint>
#include <string>

#include "wire/ops.h"
#include "wire/tile_codes.h"

namespace vask {

inline constexpr int kWallSideLength = 34;
inline constexpr int kFaceEntries = 180;
inline constexpr int kOwnHandFaceSet = 4;
inline constexpr int kRedDragon = 0x15;

// 0..3 = log2 of the suit bit: honours 0, bamboo 1, characters 2, dots 3.
int SuitIndex(int suitBit);
// Voice files exchange characters and dots: 1, 2, 4 (dots), 8 (characters).
int SoundSuit(int suitBit);
// "东风" .. "白板", "3条", "5万", "9筒"; empty for anything else.
std::string TileName(int rank, int suitBit);
// 36 × face set + 9 × suit index + rank − 1.
int TileFaceIndex(int faceSet, int suitBit, int rank);
inline int TileFaceIndex(int faceSet, TileCode t) { return TileFaceIndex(faceSet, TileSuit(t), TileRank(t)); }
// The two face-down entries of each set.
inline int StandingBackFace(int faceSet) { return 36 * faceSet + 7; }
inline int LyingBackFace(int faceSet) { return 36 * faceSet + 8; }

}  // namespace vask
