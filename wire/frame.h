#pragma once
// The 272-byte frame both sides exchange, its header, and the message
// record a frame decodes into.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vask {

inline constexpr std::size_t kFrameSize = 272;
using Frame = std::array<std::uint8_t, kFrameSize>;

// Byte offsets of the header, the same in every frame.
namespace frame_offset {
inline constexpr std::size_t kCmdHigh = 2;
inline constexpr std::size_t kCmd = 3;
inline constexpr std::size_t kExt5 = 5;
inline constexpr std::size_t kSeat = 6;
inline constexpr std::size_t kExt7 = 7;
inline constexpr std::size_t kValues = 8;  // four big-endian 16-bit values
inline constexpr std::size_t kPayload = 16;
inline constexpr std::size_t kServerTag = 260;  // two bytes
}  // namespace frame_offset

// The decoded message record (MsgInfo). `seat` is the frame's seat mask;
// the client's handlers may overwrite it with a view position.
struct MsgInfo {
  std::int16_t cmd = 0;
  std::uint8_t ext5 = 0;
  std::uint8_t seat = 0;
  std::uint8_t ext7 = 0;
  std::array<std::int16_t, 4> value{};
};

// A server frame as the client reads it: the header and the four values by
// the per-command rule (17 signed 16-bit, 14 unsigned 15-bit, others the
// low byte).
MsgInfo DecodeHeader(const Frame& frame);
std::int16_t DecodeValue(int cmd, std::uint8_t high, std::uint8_t low);

// A client frame as the server reads it: every value the full 16-bit
// two's complement number the client wrote.
MsgInfo DecodeRequest(const Frame& frame);

// Encodes a record into a frame (no payload, no server tag).
Frame EncodeHeader(const MsgInfo& record);
// The record of a frame without payload.
MsgInfo Record(int cmd, std::uint8_t seat, int v0 = 0, int v1 = 0, int v2 = 0, int v3 = 0);

}  // namespace vask
