#pragma once
// The payloads of play, typed: the deal's tiles (command 1), a restored
// seat's tiles (command 40), and the requests a player sends (discard,
// claim, readiness, pull and sit answers, keep-alive, leaving).
#include <cstdint>
#include <vector>

#include "wire/frame.h"
#include "wire/tile_codes.h"

namespace vask {

// Command 1: the `count` tile codes of the deal, each the low byte of its
// 16-bit field.
std::vector<TileCode> ReadDealTiles(const Frame& f, int count);
void WriteDealTiles(Frame& f, const std::vector<TileCode>& tiles);

// Command 40: the seat's tiles by kind, in frame order (not judged).
struct RestoreMsg {
  std::vector<TileCode> shown;      // the melds' tiles
  std::vector<TileCode> concealed;  // the hand; NoTile for one the receiver may not see
};
RestoreMsg ReadRestore(const Frame& f);
// Writes the shown tiles, then the concealed ones, as far as the pairs go.
void WriteRestore(Frame& f, const RestoreMsg& m);

// Command 14's value(0): the two dice that find the indicator tile, the
// first in the high byte.
constexpr int PackWildcardDice(int die0, int die1) { return (die0 & 0xFF) << 8 | (die1 & 0xFF); }
constexpr int FirstWildcardDie(std::int16_t value0) { return static_cast<std::uint16_t>(value0) >> 8; }
constexpr int SecondWildcardDie(std::int16_t value0) { return static_cast<std::uint16_t>(value0) & 0xFF; }

// The records of the requests, with the sender's own seat mask.
MsgInfo DiscardRequest(std::uint8_t mask, TileCode tile, bool fromHand);
// A claim's tiles carry the claim flag; a pass or a win carries none.
MsgInfo ClaimRequest(std::uint8_t mask, int op, TileCode t1 = NoTile, TileCode t2 = NoTile, TileCode t3 = NoTile);
MsgInfo ReadyRequest(std::uint8_t mask);
MsgInfo LeaveRequest(std::uint8_t mask);
MsgInfo KeepAliveRequest(std::uint8_t mask);
// kind: 2 answers a pull question, 6 a sit question.
MsgInfo PullSitAnswer(std::uint8_t mask, int kind, bool yes);

// Command 26, value(1): the pull-the-dealer and sit exchange.
namespace pull_kind {
inline constexpr int kPullAnswered = 0;  // server: a non-dealer's answer
inline constexpr int kAskPull = 1;       // server: ask a non-dealer
inline constexpr int kPullReply = 2;     // client: answer to kAskPull
inline constexpr int kAskSit = 5;        // server: ask the dealer
inline constexpr int kSitReply = 6;      // client: answer to kAskSit
inline constexpr int kSitAnswered = 7;   // server: the dealer's answer
}  // namespace pull_kind

// Command 16, value(3): the table's state.
namespace table_kind {
inline constexpr int kWaiting = 0;
inline constexpr int kPlayersGone = 1;
inline constexpr int kGameStart = 2;
inline constexpr int kShortOfGold = 3;  // and above
}  // namespace table_kind

}  // namespace vask
