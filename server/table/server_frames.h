#pragma once
// The frames the server writes and the requests it reads, through the
// wire's layouts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/commands.h"
#include "wire/frame.h"
#include "wire/login_msgs.h"
#include "wire/ops.h"
#include "wire/play_msgs.h"
#include "wire/tile_codes.h"

namespace vask::server {

// Login answer (value(3) of command 18; 29 uses 1 and anything else).
enum class LoginVerdict : int { BadLogin = 0, Accepted = 1, NoSeat = 2 };

// Two bytes every server frame carries in 260..261; the client echoes them.
inline constexpr std::array<std::uint8_t, 2> kServerTag{0x56, 0x4B};

// A player as the server describes it in command 20. Texts are UTF-8; the
// frame carries them in GBK.
struct PlayerProfile {
  std::string account;
  std::string nick;
  std::string face = "m1";
  bool male = true;
  std::string area = "本地";
  std::int64_t points = 0;
  std::int64_t credit = 1;
  std::int64_t gold = 0;
  std::string level = "新手";
  int logins = 1;
  int drops = 0;
  int wins = 0;
  int losses = 0;
  std::string title = "练习";
  std::int64_t playerId = 0;
};

// A frame from a client: every value as the full 16-bit number it sent.
struct ClientFrame {
  int cmd = 0;
  std::uint8_t mask = 0;
  std::array<int, 4> value{};
  Frame raw{};
};
ClientFrame ReadClientFrame(const Frame& f);

using LoginRequest = LoginRequestMsg;
// nullopt for a frame that is no usable login: empty or unprintable account,
// unprintable key.
std::optional<LoginRequest> ReadLogin(const Frame& f);

namespace frames {

Frame Make(Cmd cmd, std::uint8_t seat, int v0 = 0, int v1 = 0, int v2 = 0, int v3 = 0);

Frame LoginAnswer(LoginVerdict verdict, int timeoutLimit, int halfTurnLimit);
Frame ReloginAnswer(bool accepted);
Frame SeatName(std::uint8_t mask, const std::string& account);
// `nibble`: 15 for the receiver's own record, 0 for a player not yet placed,
// else the player's seat mask.
Frame PlayerInfo(std::uint8_t nibble, const PlayerProfile& p, bool ready, bool propsAllowed);
Frame TableWaiting();
Frame GameStart(std::uint8_t dealerMask, std::uint32_t reloginId);
Frame Ready(const std::string& account);
Frame PlayerLeaves(const std::string& account);
// A departure of nobody: no seat changes, and every client at a table that
// has just filled starts its ready countdown (10 s), which declares the
// player ready when it runs out.
Frame ReadyCountdown();
Frame HandStart(std::uint8_t dealerMask, const std::array<int, 4>& dice);
Frame Wildcards(int die0, int die1, const std::array<TileCode, 3>& codes);
Frame Deal(std::uint8_t mask, const std::vector<TileCode>& tiles);
Frame Draw(std::uint8_t mask, TileCode tile);
Frame Turn(std::uint8_t mask, int offers, int seconds);
Frame Discard(std::uint8_t mask, TileCode tile, bool fromHand);
Frame ClaimResult(std::uint8_t mask, int op, const std::array<TileCode, 3>& tiles,
                  const std::array<std::uint8_t, 4>& winCode = {});
Frame Reveal(std::uint8_t mask, const std::array<TileCode, 3>& tiles);
Frame PullSit(std::uint8_t mask, int kind, bool yes);
Frame GameParams(std::uint8_t dealerMask, int diceSum0, int diceSum1, int special, TileCode indicator);
// The receiver's own gold changed by `delta` (command 91), and another
// player's (command 92, found by account).
Frame OwnGold(std::int64_t delta);
Frame OtherGold(const std::string& account, std::int64_t delta);

struct HandResultInfo {
  std::int64_t seatTotal = 0;
  std::int64_t subtotal = 0;
  bool drawn = false;
  std::string winnerTitle;
};
Frame HandResult(std::uint8_t mask, const HandResultInfo& r);

struct SettlementInfo {
  int winAmount = 0;           // stakes; positive for the winner
  std::int64_t handResult = 0;  // gold
  std::string level;
  int exposedKongs = 0;        // each one is paid
  int roomStake = 0;
  std::array<std::uint8_t, 4> winFlags{};
};
Frame Settlement(std::uint8_t mask, const SettlementInfo& s);

struct RestoreInfo {
  int riverCount = 0;
  int frontUsed = 0;
  int backUsed = 0;
  std::vector<TileCode> shown;
  std::vector<TileCode> concealed;  // NoTile for tiles the receiver may not see
};
Frame Restore(std::uint8_t mask, const RestoreInfo& r);

// A chat line relayed from `senderMask` (0 for a server notice). `text` is
// GBK, already checked.
Frame Chat(std::uint8_t senderMask, const std::array<int, 4>& values, const std::string& gbkText);

}  // namespace frames

}  // namespace vask::server
