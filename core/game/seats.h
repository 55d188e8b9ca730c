#pragma once
// Absolute seats and view positions on screen (the masks are the wire's).
#include <cstdint>
#include <string>

#include "wire/seat_masks.h"

namespace vask {

// View positions: 0 own seat (bottom), 1 left, 2 top, 3 right.
inline constexpr int kViewOwn = 0;
inline constexpr int kViewLeft = 1;
inline constexpr int kViewTop = 2;
inline constexpr int kViewRight = 3;

// (SeatIndex(own) + 4 − SeatIndex(mask)) mod 4.
int ViewPos(std::uint8_t ownMask, std::uint8_t mask);
// The seat mask shown at view position v.
std::uint8_t MaskOfView(std::uint8_t ownMask, int view);
// The wind character of absolute seat index 0..3: "南", "西", "北", "东".
std::string SeatWind(int seatIndex);

}  // namespace vask
