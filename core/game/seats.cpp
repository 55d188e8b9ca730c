#include "core/game/seats.h"

namespace vask {

int ViewPos(std::uint8_t ownMask, std::uint8_t mask) {
  // Masks above 8 (bad input) still give a view position in 0..3.
  return ((SeatIndex(ownMask) - SeatIndex(mask)) % 4 + 4) % 4;
}

std::uint8_t MaskOfView(std::uint8_t ownMask, int view) {
  return SeatMask((SeatIndex(ownMask) - (view & 3) + 4) % 4);
}

std::string SeatWind(int seatIndex) {
  static constexpr const char* kWinds[] = {"南", "西", "北", "东"};
  return kWinds[seatIndex & 3];
}

}  // namespace vask
