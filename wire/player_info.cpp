/*
 * Maps command 20's payload to PlayerInfoMsg and back, one field at a time through
 * layout::player_info. Texts go through the reader's GBK and Latin-1 helpers. Numbers go through
 * small lambdas that narrow each raw field value to the struct's type. Reading and writing take
 * the fields in the same order from the same layout entries, so a change to a field's place or
 * width reaches both directions.
 */
#include "wire/player_info.h"

#include "wire/layouts.h"

namespace vask {

namespace pi = layout::player_info;

PlayerInfoMsg ReadPlayerInfo(const Frame& f) {
  const FrameReader r(f);
  // i64 reinterprets the eight raw bytes as signed, so a field of all ones reads as -1. u32 and u8
  // keep only the low bits the struct holds.
  auto i64 = [&](Field<Le64> field) { return static_cast<std::int64_t>(r.Get(field)); };
  auto u32 = [&](Field<Le32> field) { return static_cast<std::uint32_t>(r.Get(field)); };
  auto u8 = [&](Field<U8> field) { return static_cast<std::uint8_t>(r.Get(field)); };
  PlayerInfoMsg m;
  m.nick = r.Gbk(pi::kNick);
  m.face = r.Gbk(pi::kFace);
  m.sex = u8(pi::kSex);
  m.area = r.Gbk(pi::kArea);
  m.points = i64(pi::kPoints);
  m.credit = i64(pi::kCredit);
  m.gold = i64(pi::kGold);
  m.stat104 = i64(pi::kStat104);
  m.level = r.Gbk(pi::kLevel);
  m.stat128 = i64(pi::kStat128);
  m.stat136 = i64(pi::kStat136);
  m.stat144 = i64(pi::kStat144);
  m.logins = u32(pi::kLogins);
  m.drops = u32(pi::kDrops);
  m.wins = u32(pi::kWins);
  m.losses = u32(pi::kLosses);
  // The account is read as Latin-1, one byte per character, unlike the GBK texts around it.
  m.account = r.Latin1(pi::kAccount);
  m.title = r.Gbk(pi::kTitle);
  m.ready = u8(pi::kReady);
  m.openHand = u8(pi::kOpenHand);
  m.voiceA = r.Gbk(pi::kVoiceA);
  m.voiceB = r.Gbk(pi::kVoiceB);
  m.playerId = i64(pi::kPlayerId);
  m.wealth = u32(pi::kWealth);
  m.diceDouble = u8(pi::kDiceDouble);
  m.propFlag = u8(pi::kPropFlag);
  return m;
}

void WritePlayerInfo(Frame& f, const PlayerInfoMsg& m) {
  FrameWriter w(f);
  // Signed numbers are written as the same bits in unsigned form, so -1 goes out as all ones and
  // i64 reads it back as -1.
  auto u64 = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
  w.PutGbk(pi::kNick, m.nick);
  w.PutGbk(pi::kFace, m.face);
  w.Put(pi::kSex, m.sex);
  w.PutGbk(pi::kArea, m.area);
  w.Put(pi::kPoints, u64(m.points));
  w.Put(pi::kCredit, u64(m.credit));
  w.Put(pi::kGold, u64(m.gold));
  w.Put(pi::kStat104, u64(m.stat104));
  w.PutGbk(pi::kLevel, m.level);
  w.Put(pi::kStat128, u64(m.stat128));
  w.Put(pi::kStat136, u64(m.stat136));
  w.Put(pi::kStat144, u64(m.stat144));
  w.Put(pi::kLogins, m.logins);
  w.Put(pi::kDrops, m.drops);
  w.Put(pi::kWins, m.wins);
  w.Put(pi::kLosses, m.losses);
  // Accounts are plain ASCII: written byte for byte.
  w.PutBytes(pi::kAccount, m.account);
  w.PutGbk(pi::kTitle, m.title);
  w.Put(pi::kReady, m.ready);
  w.Put(pi::kOpenHand, m.openHand);
  w.PutGbk(pi::kVoiceA, m.voiceA);
  w.PutGbk(pi::kVoiceB, m.voiceB);
  w.Put(pi::kPlayerId, u64(m.playerId));
  w.Put(pi::kWealth, m.wealth);
  w.Put(pi::kDiceDouble, m.diceDouble);
  w.Put(pi::kPropFlag, m.propFlag);
}

}  // namespace vask
