/*
 * Builds and reads the prop plug-in's frames. Each frame starts as a header record that MakeFrame
 * encodes through EncodeHeader, and its payload is then written through a FrameWriter at the
 * offsets in props::layout. The readers take the same fields back and read the header's values
 * through DecodeRequest.
 */
#include "wire/prop_msgs.h"

namespace vask::props {

Frame MakeFrame(std::uint8_t cmd, std::uint8_t seat, int v0, int v1) { return EncodeHeader(Record(cmd, seat, v0, v1)); }

// i & 3 keeps the index within the four values, so 5 reads value 1 and -1 reads value 3.
int ValueOf(const Frame& f, int i) { return DecodeRequest(f).value[static_cast<std::size_t>(i & 3)]; }

Frame AmountRequest(std::uint8_t seat, int what, std::int64_t amount) {
  Frame f = MakeFrame(kCmdRequest, seat, what);
  // The amount is written as its unsigned bit pattern. RequestAmount casts it back, so a negative
  // amount survives the round trip.
  FrameWriter(f).Put(layout::kAmount, static_cast<std::uint64_t>(amount));
  return f;
}

std::int64_t RequestAmount(const Frame& f) { return static_cast<std::int64_t>(FrameReader(f).Get(layout::kAmount)); }

Frame BankStateFrame(const BankState& s) {
  Frame f = MakeFrame(kCmdNews, 0, kBankState, s.answer);
  FrameWriter w(f);
  w.Put(layout::kBank, static_cast<std::uint64_t>(s.bank));
  w.Put(layout::kGold, static_cast<std::uint64_t>(s.gold));
  // Each count is cut to one byte, so a count of 300 would be written as 44.
  for (std::size_t p = 0; p < s.counts.size(); ++p) w.Put(layout::kCounts, p, static_cast<std::uint8_t>(s.counts[p]));
  return f;
}

BankState ReadBankState(const Frame& f) {
  const FrameReader r(f);
  BankState s;
  s.answer = ValueOf(f, 1);
  s.bank = static_cast<std::int64_t>(r.Get(layout::kBank));
  s.gold = static_cast<std::int64_t>(r.Get(layout::kGold));
  for (std::size_t p = 0; p < s.counts.size(); ++p) s.counts[p] = static_cast<int>(r.Get(layout::kCounts, p));
  return s;
}

Frame ScoresFrame(const Scores& scores) {
  Frame f = MakeFrame(kCmdScores, 0);
  FrameWriter w(f);
  for (std::size_t s = 0; s < scores.size(); ++s) {
    w.Put(layout::kScoreAmount, s, static_cast<std::uint32_t>(scores[s].amount));
    w.Put(layout::kScoreChest, s, scores[s].chest ? 1 : 0);
    w.Put(layout::kScoreWhy, s, scores[s].why);
  }
  return f;
}

Scores ReadScores(const Frame& f) {
  const FrameReader r(f);
  Scores scores;
  for (std::size_t s = 0; s < scores.size(); ++s) {
    // The four bytes are read unsigned and then cast to int32, so 0xFFFFFFF6 gives -10.
    scores[s].amount = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Get(layout::kScoreAmount, s)));
    // Any nonzero chest byte reads as true.
    scores[s].chest = r.Get(layout::kScoreChest, s) != 0;
    scores[s].why = static_cast<std::uint8_t>(r.Get(layout::kScoreWhy, s));
  }
  return scores;
}

}  // namespace vask::props
