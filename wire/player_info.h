#pragma once
// Command 20, a player's information, as a typed message.
#include <cstdint>
#include <string>

#include "wire/frame.h"

namespace vask {

// Texts are UTF-8 here; the frame carries them in GBK (the account one byte
// a character). Numbers are as the frame holds them: the reader does not
// judge them.
struct PlayerInfoMsg {
  std::string nick, face, area, level, account, title, voiceA, voiceB;
  std::uint8_t sex = 0;
  std::int64_t points = 0, credit = 0, gold = 0, playerId = 0;
  std::int64_t stat104 = 0, stat128 = 0, stat136 = 0, stat144 = 0;
  std::uint32_t logins = 0, drops = 0, wins = 0, losses = 0;
  std::uint32_t wealth = 0;
  std::uint8_t ready = 0, openHand = 0, diceDouble = 0, propFlag = 0;
};

PlayerInfoMsg ReadPlayerInfo(const Frame& f);
// Writes the payload; the header is the caller's.
void WritePlayerInfo(Frame& f, const PlayerInfoMsg& m);

}  // namespace vask
