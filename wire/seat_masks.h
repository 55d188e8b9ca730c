#pragma once
// Seats on the wire: one bit per absolute seat (1, 2, 4, 8 for seats 0..3).
#include <cstdint>

namespace vask {

// Number of right shifts until the value is below 2 (0 → 0, 8 → 3).
int SeatIndex(std::uint8_t mask);
// 2 to the power index (index 0..7).
std::uint8_t SeatMask(int index);
// True for exactly one of the bits 1, 2, 4, 8.
bool IsSeatMask(std::uint8_t mask);

}  // namespace vask
