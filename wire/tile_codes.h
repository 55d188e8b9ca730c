#pragma once
// Tile codes as the wire carries them: suit bit in bits 4..7, rank in bits
// 0..3, 0 for no tile.
#include <array>
#include <cstdint>

namespace vask {

using TileCode = std::uint16_t;
inline constexpr TileCode NoTile = 0;

inline constexpr int SuitHonour = 1;     // 字
inline constexpr int SuitBamboo = 2;     // 条
inline constexpr int SuitCharacter = 4;  // 万
inline constexpr int SuitDot = 8;        // 筒

inline constexpr int kTilesInSet = 136;

constexpr int TileSuit(TileCode t) { return (t >> 4) & 0x0F; }
constexpr int TileRank(TileCode t) { return t & 0x0F; }
constexpr TileCode MakeTile(int suit, int rank) {
  return static_cast<TileCode>(((suit & 0x0F) << 4) | (rank & 0x0F));
}
// Only the low byte carries the tile.
constexpr TileCode TileOf(int received) { return static_cast<TileCode>(received & 0xFF); }

// The wildcards of the hand: ascending, empty entries (0) at the end.
using HunList = std::array<TileCode, 4>;
bool IsHun(const HunList& hun, TileCode t);
// True when a received code names a real tile of the set.
bool IsValidTile(TileCode t);

}  // namespace vask
