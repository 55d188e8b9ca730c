#include "wire/frame.h"

#include "wire/commands.h"

namespace vask {

using namespace frame_offset;

std::int16_t DecodeValue(int cmd, std::uint8_t high, std::uint8_t low) {
  switch (cmd) {
    case static_cast<int>(Cmd::SettleItem):
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
    case static_cast<int>(Cmd::Wildcards):
      // The server keeps this below 32768; a larger value would not fit the
      // record, so the sign bit is dropped rather than wrapping negative.
      return static_cast<std::int16_t>((high & 0x7F) << 8 | low);
    default:
      return low;
  }
}

namespace {
// The header's fields but its four values, which the two readers read
// each their own way.
MsgInfo HeaderFields(const Frame& f) {
  MsgInfo r;
  r.cmd = f[kCmd];
  r.ext5 = f[kExt5];
  r.seat = f[kSeat] & 0x0F;
  r.ext7 = f[kExt7];
  return r;
}
}  // namespace

MsgInfo DecodeHeader(const Frame& f) {
  MsgInfo r = HeaderFields(f);
  for (std::size_t i = 0; i < 4; ++i) r.value[i] = DecodeValue(r.cmd, f[kValues + 2 * i], f[kValues + 2 * i + 1]);
  return r;
}

MsgInfo DecodeRequest(const Frame& f) {
  MsgInfo r = HeaderFields(f);
  for (std::size_t i = 0; i < 4; ++i)
    r.value[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(f[kValues + 2 * i] << 8 | f[kValues + 2 * i + 1]));
  return r;
}

Frame EncodeHeader(const MsgInfo& r) {
  Frame f{};
  auto cmd = static_cast<std::uint16_t>(r.cmd);
  f[kCmdHigh] = static_cast<std::uint8_t>(cmd >> 8);
  f[kCmd] = static_cast<std::uint8_t>(cmd & 0xFF);
  f[kExt5] = r.ext5;
  f[kSeat] = r.seat;
  f[kExt7] = r.ext7;
  for (std::size_t i = 0; i < 4; ++i) {
    auto v = static_cast<std::uint16_t>(r.value[i]);
    f[kValues + 2 * i] = static_cast<std::uint8_t>(v >> 8);
    f[kValues + 2 * i + 1] = static_cast<std::uint8_t>(v & 0xFF);
  }
  return f;
}

MsgInfo Record(int cmd, std::uint8_t seat, int v0, int v1, int v2, int v3) {
  MsgInfo m;
  m.cmd = static_cast<std::int16_t>(cmd);
  m.seat = seat;
  m.value = {static_cast<std::int16_t>(v0), static_cast<std::int16_t>(v1), static_cast<std::int16_t>(v2),
             static_cast<std::int16_t>(v3)};
  return m;
}

}  // namespace vask
