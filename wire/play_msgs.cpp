/*
 * Converts play payloads between frames and typed values. Deal tiles are an indexed row of fields,
 * a restored seat is a run of (kind, tile) byte pairs, and each outgoing request is a header
 * record built by Record from the sender's seat mask and its values. Readers and writers use the
 * same layout entries, so pairs written by WriteRestore read back through the same kind check.
 */
#include "wire/play_msgs.h"

#include <algorithm>

#include "wire/commands.h"
#include "wire/layouts.h"
#include "wire/ops.h"

namespace vask {

namespace rs = layout::restore;

std::vector<TileCode> ReadDealTiles(const Frame& f, int count) {
  const FrameReader r(f);
  std::vector<TileCode> tiles;
  // count is clamped to 0..12, so a negative count yields an empty vector and a count of 20 reads
  // only 12 entries. Each entry keeps only its low byte through TileOf.
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::clamp(count, 0, 12)); ++i)
    tiles.push_back(TileOf(static_cast<int>(r.Get(layout::deal::kTiles, i))));
  return tiles;
}

void WriteDealTiles(Frame& f, const std::vector<TileCode>& tiles) {
  FrameWriter w(f);
  for (std::size_t i = 0; i < tiles.size(); ++i) w.Put(layout::deal::kTiles, i, tiles[i]);
}

RestoreMsg ReadRestore(const Frame& f) {
  const FrameReader r(f);
  RestoreMsg m;
  for (std::size_t i = 0; i < rs::kPairCount; ++i) {
    // Only the high nibble of the kind byte decides. A pair whose masked kind matches neither
    // kShown nor kConcealed is skipped, so it adds no tile.
    const auto kind = static_cast<std::uint8_t>(r.Get(rs::kPairs, 2 * i) & 0xF0);
    const auto tile = static_cast<TileCode>(r.Get(rs::kPairs, 2 * i + 1));
    if (kind == rs::kShown) m.shown.push_back(tile);
    if (kind == rs::kConcealed) m.concealed.push_back(tile);
  }
  return m;
}

void WriteRestore(Frame& f, const RestoreMsg& m) {
  FrameWriter w(f);
  std::size_t pair = 0;
  // put advances pair on each call, so the shown tiles take the first pairs and the concealed
  // tiles follow them. Pairs past the last one written keep what the frame already held.
  auto put = [&](std::uint8_t kind, TileCode t) {
    w.Put(rs::kPairs, 2 * pair, kind);
    w.Put(rs::kPairs, 2 * pair + 1, static_cast<std::uint8_t>(t));
    ++pair;
  };
  for (TileCode t : m.shown) put(rs::kShown, t);
  for (TileCode t : m.concealed) put(rs::kConcealed, t);
}

MsgInfo DiscardRequest(std::uint8_t mask, TileCode tile, bool fromHand) {
  // fromHand becomes 1 or 0. The tile goes last with the discard flag added, so tile 0x15 is sent
  // as 0x4015.
  return Record(static_cast<int>(Cmd::Discard), mask, 0, fromHand ? 1 : 0, 0, DiscardTileCode(tile));
}

MsgInfo ClaimRequest(std::uint8_t mask, int op, TileCode t1, TileCode t2, TileCode t3) {
  // NoTile stays 0, so an empty slot carries no claim flag, while a real tile such as 0x23 becomes
  // 0x2023.
  auto flagged = [](TileCode t) { return t == NoTile ? 0 : ClaimTileCode(t); };
  return Record(static_cast<int>(Cmd::Claim), mask, op, flagged(t1), flagged(t2), flagged(t3));
}

// Ready and leave share the table-state command. Ready sets the last value to 1, while leave
// passes none of the values.
MsgInfo ReadyRequest(std::uint8_t mask) { return Record(static_cast<int>(Cmd::TableState), mask, 0, 0, 0, 1); }
MsgInfo LeaveRequest(std::uint8_t mask) { return Record(static_cast<int>(Cmd::TableState), mask); }
MsgInfo KeepAliveRequest(std::uint8_t mask) { return Record(static_cast<int>(Cmd::KeepAlive), mask); }

MsgInfo PullSitAnswer(std::uint8_t mask, int kind, bool yes) {
  return Record(static_cast<int>(Cmd::PullSit), mask, 0, kind, 0, yes ? 1 : 0);
}

}  // namespace vask
