#pragma once
// Operation types and how a request carries its tiles.
#include <cstdint>

#include "wire/tile_codes.h"

namespace vask {

// The offer bits of command 6, the request types and the result types of
// command 7.
enum OpType : int {
  OpPass = 1,
  OpChi = 4,
  OpPeng = 8,
  OpMingGang = 16,
  OpAnGang = 32,
  OpBuGang = 64,
  OpHu = 128,
};
inline constexpr int kKongOps = OpMingGang | OpAnGang | OpBuGang;

// A discard request's tile (value(3) of command 2) carries this bit, a
// claim request's tiles (values 1..3 of command 7) the other.
inline constexpr int kDiscardFlag = 0x4000;
inline constexpr int kClaimTileFlag = 0x2000;

constexpr std::int16_t DiscardTileCode(TileCode t) { return static_cast<std::int16_t>((t & 0x0FFF) | kDiscardFlag); }
constexpr std::int16_t ClaimTileCode(TileCode t) { return static_cast<std::int16_t>((t & 0x0FFF) | kClaimTileFlag); }
// The tile of a request value: the flags live above the low byte.
constexpr TileCode RequestTile(int value) { return static_cast<TileCode>(value & 0xFF); }

}  // namespace vask
