#pragma once
// Every command number of the game protocol, named once.
#include <cstdint>

namespace vask {

// The register of commands. The comment names the client's file of the
// handler (received) or of the sender (sent), under core/; the client's
// dispatcher maps each to On<Name>. The practice server's side of each is
// in server/table/.
enum class Cmd : std::uint8_t {
  Deal = 1,            // received: game/deal.cpp
  Discard = 2,         // both: game/turns.cpp (received), game/operations.cpp (sent)
  SeatName = 3,        // received: connection/seating.cpp
  HandStart = 4,       // received: game/deal.cpp
  Draw = 5,            // received: game/turns.cpp
  Turn = 6,            // received: game/turns.cpp
  Claim = 7,           // both: game/claims.cpp (received), game/operations.cpp (sent)
  HandResult = 9,      // received: settle/totals.cpp
  Wildcards = 14,      // received: game/deal.cpp
  Reveal = 15,         // received: game/turns.cpp
  TableState = 16,     // both: connection/table_state_msgs.cpp (received), ready/leave (sent)
  SettleItem = 17,     // received: settle/settlement.cpp
  Login = 18,          // both: connection/login.cpp
  Chat = 19,           // both: social/chat.cpp
  PlayerInfo = 20,     // received: connection/player_records.cpp
  PlayerLeaves = 21,   // received: connection/table_state_msgs.cpp
  LeaveNotice = 22,    // received: connection/leaving.cpp
  Ready = 23,          // received: connection/player_records.cpp
  KeepAlive = 24,      // sent: connection/keepalive.cpp
  PullSit = 26,        // both: settle/settlement.cpp
  Relogin = 28,        // sent: connection/reconnect.cpp
  ReloginAnswer = 29,  // received: connection/reconnect.cpp
  Restore = 40,        // received: game/restore.cpp
  GameParams = 41,     // received: connection/table_state_msgs.cpp
  PropA = 44,          // received: social/plugin_host.cpp
  PropB = 45,          // both: social/plugin_host.cpp
  PropScore = 46,      // received: social/plugin_host.cpp
  OwnGold = 91,        // received: connection/player_records.cpp
  OtherGold = 92,      // received: connection/player_records.cpp
};

// Commands 1..92 are routed; everything else takes the default handler.
inline constexpr int kHighestRoutedCmd = 92;

}  // namespace vask
