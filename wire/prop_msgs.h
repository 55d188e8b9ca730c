#pragma once
// The frames our prop plug-in and the practice server exchange (they ride
// on commands the table client passes to the plug-in unread). Requests
// go out as command 45 (value(0) names the request), the bank's answers and
// the table's prop news come back as command 44, the scores of a hand as
// command 46. Numbers in payloads are little-endian.
#include <array>
#include <cstdint>

#include "wire/fields.h"

namespace vask::props {

inline constexpr std::uint8_t kCmdNews = 44;     // server: bank state, a prop used
inline constexpr std::uint8_t kCmdRequest = 45;  // client: a request
inline constexpr std::uint8_t kCmdScores = 46;   // server: the hand's prop scores

// value(0) of a request.
inline constexpr int kAskBank = 1;
inline constexpr int kDeposit = 2;   // payload: amount, 8 bytes
inline constexpr int kWithdraw = 3;  // payload: amount, 8 bytes
inline constexpr int kBuy = 4;       // value(1): the prop
inline constexpr int kUse = 5;       // value(1): the prop

// value(0) of a news frame.
inline constexpr int kBankState = 1;  // value(1): answer; payload: bank, gold, counts
inline constexpr int kPropUsed = 2;   // seat byte: who; value(1): the prop

// value(1) of a bank state: how the request went.
inline constexpr int kDone = 0;
inline constexpr int kNoGold = 1;      // not enough gold on the table
inline constexpr int kNoSavings = 2;   // not enough in the bank
inline constexpr int kNoProp = 3;      // no such prop, or none left
inline constexpr int kNotNow = 4;      // not while a hand is played
inline constexpr int kAlreadyUsed = 5; // one prop of a kind per hand

// The props, by number (value(1)).
enum class Prop : std::uint8_t { Key = 0, Double = 1, Horn = 2 };
inline constexpr int kPropKinds = 3;
// What a prop costs from the bank.
inline constexpr std::array<std::int64_t, kPropKinds> kPropPrice{500, 300, 100};

inline constexpr std::uint8_t kWhyWon = 1;
inline constexpr std::uint8_t kWhyKey = 2;
inline constexpr std::uint8_t kWhyDoubled = 4;

// Payloads.
namespace layout {
inline constexpr Field<Le64> kAmount{16};   // requests 2 and 3
inline constexpr Field<Le64> kBank{16};     // bank state
inline constexpr Field<Le64> kGold{24};
inline constexpr FieldRow<U8, kPropKinds> kCounts{32};  // one byte per prop
// Scores: per absolute seat, 12 bytes from 16 + 12 × seat.
inline constexpr FieldRow<Le32, 4, 12> kScoreAmount{16};  // signed
inline constexpr FieldRow<U8, 4, 12> kScoreChest{20};     // 1: the seat opens a chest
inline constexpr FieldRow<U8, 4, 12> kScoreWhy{21};       // the kWhy bits
}  // namespace layout

// A request (command 45) or a news frame (command 44) without payload.
Frame MakeFrame(std::uint8_t cmd, std::uint8_t seat, int v0 = 0, int v1 = 0);
// The full 16-bit value i of a frame.
int ValueOf(const Frame& f, int i);

// A deposit or withdrawal and its amount.
Frame AmountRequest(std::uint8_t seat, int what, std::int64_t amount);
std::int64_t RequestAmount(const Frame& f);

struct BankState {
  int answer = kDone;
  std::int64_t bank = 0;
  std::int64_t gold = 0;
  std::array<int, kPropKinds> counts{};
};
Frame BankStateFrame(const BankState& s);
BankState ReadBankState(const Frame& f);

struct ScoreShare {
  std::int32_t amount = 0;
  bool chest = false;
  std::uint8_t why = 0;
};
using Scores = std::array<ScoreShare, 4>;  // by absolute seat
Frame ScoresFrame(const Scores& s);
Scores ReadScores(const Frame& f);

}  // namespace vask::props
