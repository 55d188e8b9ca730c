#pragma once
// The messages that end a hand and move gold, typed: command 9 (a seat's
// result), command 17 (a seat's settlement item), commands 91 and 92 (a
// change of gold).
#include <array>
#include <cstdint>
#include <string>

#include "wire/frame.h"

namespace vask {

// Settlement item ids of command 17.
inline constexpr int kItemWin = 2;         // 1: the win amount counts for the seat, 0: against it
inline constexpr int kItemResultSign = 3;  // 0: the hand result is a loss
inline constexpr int kItemSecondWin = 6;   // a second amount, signed the same way
inline constexpr int kItemCurrency = 14;   // 1: the totals are in gold coins

struct HandResultMsg {
  std::uint64_t seatTotal = 0;  // two's complement
  std::uint8_t subtotalSign = 0;
  std::uint64_t subtotal = 0;   // magnitude
  std::uint8_t capFlag = 0;
  std::uint8_t drawnHand = 0;
  // Read: the title with 0 bytes taken as spaces and the spaces around it
  // cut. Written as GBK.
  std::string winnerTitle;
};
HandResultMsg ReadHandResult(const Frame& f);
void WriteHandResult(Frame& f, const HandResultMsg& m);

struct SettleItemMsg {
  struct Pair {
    std::uint8_t id = 0;
    std::uint8_t value = 0;
  };
  std::array<Pair, 4> headerPairs{};  // in the header's values
  std::array<Pair, 12> morePairs{};
  std::uint8_t resultSign = 0;  // the third header pair's value
  std::uint64_t handResult = 0;  // magnitude
  std::string level;
  std::array<std::uint8_t, 4> kongPaid{};
  std::uint16_t winAmount = 0, secondAmount = 0;  // magnitudes
  std::uint32_t roomStake = 0;
  std::array<std::uint8_t, 4> winFlags{};
};
SettleItemMsg ReadSettleItem(const Frame& f);
// Writes the header pairs into the values and the payload.
void WriteSettleItem(Frame& f, const SettleItemMsg& m);

struct GoldChangeMsg {
  bool loss = false;
  std::uint64_t magnitude = 0;
  std::string account;  // command 92 only
};
GoldChangeMsg ReadGoldChange(const Frame& f);
void WriteGoldChange(Frame& f, const GoldChangeMsg& m);

}  // namespace vask
