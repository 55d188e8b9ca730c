/*
 * Converts the messages that end a hand between frames and typed structs, using the hand_result,
 * settle_item and gold layouts. Most fields pass through as raw magnitudes and sign bytes. Only
 * the winner title is reshaped on reading. The settlement item's pairs are spread over two byte
 * rows as id and value.
 */
#include "wire/settle_msgs.h"

#include <algorithm>

#include "wire/gbk.h"
#include "wire/layouts.h"

namespace vask {

namespace hr = layout::hand_result;
namespace si = layout::settle_item;
namespace gc = layout::gold;

HandResultMsg ReadHandResult(const Frame& f) {
  const FrameReader r(f);
  HandResultMsg m;
  m.seatTotal = r.Get(hr::kSeatTotal);
  m.subtotalSign = static_cast<std::uint8_t>(r.Get(hr::kSubtotalSign));
  m.subtotal = r.Get(hr::kSubtotal);
  m.capFlag = static_cast<std::uint8_t>(r.Get(hr::kCapFlag));
  m.drawnHand = static_cast<std::uint8_t>(r.Get(hr::kDrawnHand));
  // The title is taken as raw bytes from the frame so that zero bytes can become spaces before GBK
  // conversion. A title "AB" followed by two zero bytes becomes "AB  ", which is then trimmed to
  // "AB".
  std::string gbk(reinterpret_cast<const char*>(f.data() + hr::kWinnerTitle.at), hr::kWinnerTitle.width);
  std::replace(gbk.begin(), gbk.end(), '\0', ' ');
  const std::string text = GbkToUtf8(gbk);
  const auto b = text.find_first_not_of(' ');
  // A title of only spaces or zero bytes leaves b at npos and winnerTitle empty. Otherwise the
  // substring runs from the first to the last non-space character.
  if (b != std::string::npos) m.winnerTitle = text.substr(b, text.find_last_not_of(' ') - b + 1);
  return m;
}

void WriteHandResult(Frame& f, const HandResultMsg& m) {
  FrameWriter w(f);
  w.Put(hr::kSeatTotal, m.seatTotal);
  w.Put(hr::kSubtotalSign, m.subtotalSign);
  w.Put(hr::kSubtotal, m.subtotal);
  w.Put(hr::kCapFlag, m.capFlag);
  w.Put(hr::kDrawnHand, m.drawnHand);
  w.PutGbk(hr::kWinnerTitle, m.winnerTitle);
}

SettleItemMsg ReadSettleItem(const Frame& f) {
  const FrameReader r(f);
  auto u8 = [](std::uint64_t v) { return static_cast<std::uint8_t>(v); };
  SettleItemMsg m;
  for (std::size_t p = 0; p < m.headerPairs.size(); ++p)
    m.headerPairs[p] = {u8(r.Get(si::kHeaderPairs, 2 * p)), u8(r.Get(si::kHeaderPairs, 2 * p + 1))};
  for (std::size_t p = 0; p < m.morePairs.size(); ++p)
    m.morePairs[p] = {u8(r.Get(si::kMorePairs, 2 * p)), u8(r.Get(si::kMorePairs, 2 * p + 1))};
  m.resultSign = u8(r.Get(si::kResultSign));
  m.handResult = r.Get(si::kHandResult);
  m.level = r.Gbk(si::kLevel);
  // One index covers the same seat slot in both four-entry rows.
  for (std::size_t k = 0; k < 4; ++k) {
    m.kongPaid[k] = u8(r.Get(si::kKongPaid, k));
    m.winFlags[k] = u8(r.Get(si::kWinFlags, k));
  }
  // The two amounts keep only their low 16 bits and roomStake its low 32 bits, matching the
  // struct's fields.
  m.winAmount = static_cast<std::uint16_t>(r.Get(si::kWinAmount));
  m.secondAmount = static_cast<std::uint16_t>(r.Get(si::kSecondAmount));
  m.roomStake = static_cast<std::uint32_t>(r.Get(si::kRoomStake));
  return m;
}

void WriteSettleItem(Frame& f, const SettleItemMsg& m) {
  FrameWriter w(f);
  for (std::size_t p = 0; p < m.headerPairs.size(); ++p) {
    w.Put(si::kHeaderPairs, 2 * p, m.headerPairs[p].id);
    w.Put(si::kHeaderPairs, 2 * p + 1, m.headerPairs[p].value);
  }
  for (std::size_t p = 0; p < m.morePairs.size(); ++p) {
    w.Put(si::kMorePairs, 2 * p, m.morePairs[p].id);
    w.Put(si::kMorePairs, 2 * p + 1, m.morePairs[p].value);
  }
  w.Put(si::kHandResult, m.handResult);
  w.PutGbk(si::kLevel, m.level);
  for (std::size_t k = 0; k < 4; ++k) {
    w.Put(si::kKongPaid, k, m.kongPaid[k]);
    w.Put(si::kWinFlags, k, m.winFlags[k]);
  }
  w.Put(si::kWinAmount, m.winAmount);
  w.Put(si::kSecondAmount, m.secondAmount);
  w.Put(si::kRoomStake, m.roomStake);
}

GoldChangeMsg ReadGoldChange(const Frame& f) {
  const FrameReader r(f);
  // Any nonzero sign byte sets loss, and the account is read byte for byte as Latin-1.
  return {r.Get(gc::kSign) != 0, r.Get(gc::kMagnitude), r.Latin1(gc::kAccount)};
}

void WriteGoldChange(Frame& f, const GoldChangeMsg& m) {
  FrameWriter w(f);
  // A loss writes the sign byte as 1, and a gain writes it as 0.
  w.Put(gc::kSign, m.loss ? 1 : 0);
  w.Put(gc::kMagnitude, m.magnitude);
  w.PutBytes(gc::kAccount, m.account);
}

}  // namespace vask
