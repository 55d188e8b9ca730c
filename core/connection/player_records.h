#pragma once
// The players at the table: one record per view position from the player
// information frame (command 20), readiness and gold changes.
#include <array>
#include <cstdint>
#include <string>

#include "core/connection/protocol.h"
#include "wire/fields.h"

namespace vask {

struct Client;

struct PlayerRecord {
  std::string Nick;
  std::string Face;  // portrait name, "m1" when the frame has none
  std::uint8_t Sex = 0;  // not 0: male
  std::string Area;
  std::int64_t Points = 0;
  std::int64_t Credit = 0;
  std::int64_t Gold = 0;
  std::int64_t Stat104 = 0;
  std::string LevelText;
  std::int64_t Stat128 = 0, Stat136 = 0, Stat144 = 0;
  std::int32_t Logins = 0, Drops = 0;
  std::int32_t Wins = 0, Losses = 0;
  std::string Account;  // one byte per character
  std::string Title;
  std::string VoiceCodeA, VoiceCodeB;
  std::int16_t VoiceKind = 0;
  std::int64_t PlayerId = 0;
  bool OpenHand = false;
};

// NamesReceived of a table whose names and player records are all in.
inline constexpr int kTableComplete = 5;

struct PlayerRecords {
  std::array<PlayerRecord, 4> PlayerInfo{};  // by view position
  // Seat-name frames counted (1..4, then 0), then the player records that
  // follow while NamesCounting; 5 once the table's set is complete.
  std::int16_t NamesReceived = 0;
  bool NamesCounting = false;
  std::int16_t OthersSeated = 0;  // players placed at views 1..3
  std::array<std::int32_t, 4> WealthList{};  // each view's wealth multiple
  // A watcher keeps the first three player frames (a slot is free while
  // its command byte is 0).
  std::array<Frame, 3> WatcherSlots{};
};

// Reads a player information frame. Impossible numbers are clamped: gold,
// counts and the wealth multiple are never negative.
PlayerRecord ReadPlayerRecord(const Frame& f);
// A wealth multiple, never negative.
std::int32_t ReadWealth(const FrameReader& r, Field<Le32> field);

// The smallest positive entry of WealthList, 0 when none is.
std::int32_t SmallestWealth(const PlayerRecords& p);
// The wealth badge after WealthList changed: the smallest entry when the
// table has wealth doubling, else hidden.
void RefreshWealthBadge(Client& c);

// Empties the seat of view v: ready marker, portrait, labels, the account
// and the player record.
void ClearSeatView(Client& c, int v);
// Shows the seat of view v from its player record: portrait, "[title] nick",
// gold and level.
void DrawSeatLabels(Client& c, int v);

inline constexpr const char* kGoldSuffix = "金币";
inline constexpr const char* kGameStartsSoon = "游戏将在15秒内开始";

}  // namespace vask
