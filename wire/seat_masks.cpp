/*
 * Converts between one-bit seat masks and seat numbers, and tests whether a byte is a mask for one
 * of seats 0 to 3.
 */
#include "wire/seat_masks.h"

namespace vask {

int SeatIndex(std::uint8_t mask) {
  int i = 0;
  while (mask >= 2) {
    mask >>= 1;
    ++i;
  }
  return i;
}

// index & 7 keeps the shift within 0..7, so 9 gives mask 2.
std::uint8_t SeatMask(int index) { return static_cast<std::uint8_t>(1u << (index & 7)); }

bool IsSeatMask(std::uint8_t mask) { return mask == 1 || mask == 2 || mask == 4 || mask == 8; }

}  // namespace vask
