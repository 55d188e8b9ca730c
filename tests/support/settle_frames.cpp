/*
 * Builds the server frames that the settlement tests play: the hand result (command 9), each
 * seat's settlement (command 17) and the pull or sit answer (command 26). Each frame starts from
 * ServerFrame and has its fields written at fixed byte offsets. Settle fills a SettleSpec with
 * default items, a test may then change it, and SettleFrame lays it out. Texts are written as GBK
 * and cut to the room of their field.
 */
#include "support/settle_frames.h"

#include <cstdlib>

#include "wire/gbk.h"
#include "support/frames.h"

namespace vask::test {

namespace {

// Writes all eight bytes, low byte first; a negative value passed in after a cast goes out as its
// two's complement bytes.
void PutLE(Frame& f, std::size_t at, std::uint64_t v) {
  for (std::size_t i = 0; i < 8; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Copies at most `room` bytes and writes no terminator; a shorter text leaves the frame's later
// bytes as they were.
void PutGbk(Frame& f, std::size_t at, std::size_t room, const std::string& utf8) {
  const std::string gbk = Utf8ToGbk(utf8);
  for (std::size_t i = 0; i < gbk.size() && i < room; ++i) f[at + i] = static_cast<std::uint8_t>(gbk[i]);
}

}  // namespace

Frame HandResultFrame(std::uint8_t mask, const HandResultSpec& r) {
  // value(1) = 1: the total travels as two's complement.
  Frame f = ServerFrame(9, mask, {0, 1, 0, 0});
  PutLE(f, 16, static_cast<std::uint64_t>(r.seatTotal));
  // The subtotal is sent as a sign byte (1 for zero or more) followed by its magnitude at byte 26.
  f[25] = r.subtotal < 0 ? 0 : 1;
  PutLE(f, 26, static_cast<std::uint64_t>(std::llabs(r.subtotal)));
  f[35] = r.cap ? 1 : 0;
  f[36] = r.drawn ? 1 : 0;
  PutGbk(f, 46, 20, r.winnerTitle);
  return f;
}

Frame SettleFrame(std::uint8_t mask, const SettleSpec& s) {
  Frame f = ServerFrame(17, mask);
  std::size_t header = 0, more = 0;
  // The first four items fill the id/value pairs at bytes 8–15, the next twelve fill 117–140, and
  // any item after sixteen is dropped. Each id and value is cut to one byte, so a value of 255
  // arrives as 0xFF.
  for (const auto& [id, value] : s.items) {
    if (header < 4) {
      f[8 + 2 * header] = static_cast<std::uint8_t>(id);
      f[9 + 2 * header] = static_cast<std::uint8_t>(value);
      ++header;
    } else if (more < 12) {
      f[117 + 2 * more] = static_cast<std::uint8_t>(id);
      f[118 + 2 * more] = static_cast<std::uint8_t>(value);
      ++more;
    }
  }
  // Only the magnitude is written here; the sign travels in item 3's value byte, which Settle
  // sets.
  PutLE(f, 16, static_cast<std::uint64_t>(std::llabs(s.handResult)));
  PutGbk(f, 24, 16, s.level);
  for (std::size_t k = 0; k < 4; ++k) f[40 + k] = s.kongPaid[k];
  // The two magnitudes are written big-endian, high byte first.
  f[86] = static_cast<std::uint8_t>(s.winMagnitude >> 8);
  f[87] = static_cast<std::uint8_t>(s.winMagnitude & 0xFF);
  f[88] = static_cast<std::uint8_t>(s.secondMagnitude >> 8);
  f[89] = static_cast<std::uint8_t>(s.secondMagnitude & 0xFF);
  PutU32(f, 90, s.roomStake);
  for (std::size_t j = 0; j < 4; ++j) f[94 + j] = s.winFlags[j];
  return f;
}

SettleSpec Settle(int winStakes, std::int64_t handResult, std::uint32_t stake) {
  SettleSpec s;
  // Item 2 first, the currency, then item 3 whose value byte (frame byte
  // 13) carries the sign of the hand result.
  s.items = {{2, winStakes > 0 ? 1 : 0}, {14, 1}, {3, handResult < 0 ? 0 : 1}};
  // For example, Settle(-2, -20) gives the items {2,0}, {14,1}, {3,0} and winMagnitude 2.
  s.winMagnitude = std::abs(winStakes);
  s.handResult = handResult;
  s.roomStake = stake;
  return s;
}

Frame PullSitFrame(std::uint8_t mask, int kind, bool yes) { return ServerFrame(26, mask, {0, kind, 0, yes ? 1 : 0}); }

}  // namespace vask::test
