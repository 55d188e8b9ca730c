// The wire's typed messages: what one side writes, the other reads back;
// the requests carry their flags; the login frame sits where the server
// looks for it.
#include <gtest/gtest.h>

#include "wire/chat_text.h"
#include "wire/commands.h"
#include "wire/login_msgs.h"
#include "wire/ops.h"
#include "wire/play_msgs.h"
#include "wire/player_info.h"
#include "wire/prop_msgs.h"
#include "wire/settle_msgs.h"

namespace vask {
namespace {

// Every field gets its own non-zero value, so a swapped or missing offset shows up in the
// read-back; the gold is above 32 bits, so all eight Le64 bytes must travel.
TEST(WireMessages, APlayerRecordReadsBackAsWritten) {
  PlayerInfoMsg m;
  m.nick = "小明";
  m.face = "w3";
  m.area = "本地";
  m.level = "新手";
  m.account = "bob";
  m.title = "练习";
  m.voiceA = "28";
  m.voiceB = "50";
  m.sex = 1;
  m.points = -5;
  m.credit = 1;
  m.gold = 123456789012;
  m.playerId = 3;
  m.stat104 = 104;
  m.stat128 = 128;
  m.stat136 = 136;
  m.stat144 = 144;
  m.logins = 1;
  m.drops = 2;
  m.wins = 3;
  m.losses = 4;
  m.wealth = 10;
  m.ready = 1;
  m.openHand = 1;
  m.diceDouble = 1;
  m.propFlag = 1;
  // The frame starts all zero, so each text field ends at the first byte its text does not fill.
  Frame f{};
  WritePlayerInfo(f, m);
  const PlayerInfoMsg back = ReadPlayerInfo(f);
  EXPECT_EQ(back.nick, m.nick);
  EXPECT_EQ(back.face, m.face);
  EXPECT_EQ(back.area, m.area);
  EXPECT_EQ(back.level, m.level);
  EXPECT_EQ(back.account, m.account);
  EXPECT_EQ(back.title, m.title);
  EXPECT_EQ(back.voiceA, m.voiceA);
  EXPECT_EQ(back.voiceB, m.voiceB);
  EXPECT_EQ(back.points, m.points);
  EXPECT_EQ(back.gold, m.gold);
  EXPECT_EQ(back.playerId, m.playerId);
  EXPECT_EQ((std::array{back.stat104, back.stat128, back.stat136, back.stat144}), (std::array<std::int64_t, 4>{104, 128, 136, 144}));
  EXPECT_EQ((std::array{back.logins, back.drops, back.wins, back.losses, back.wealth}),
            (std::array<std::uint32_t, 5>{1, 2, 3, 4, 10}));
  EXPECT_EQ((std::array{back.sex, back.ready, back.openHand, back.diceDouble, back.propFlag}),
            (std::array<std::uint8_t, 5>{1, 1, 1, 1, 1}));
  // As the client reads them: the gold at 96, the account at 168.
  EXPECT_EQ(f[96], static_cast<std::uint8_t>(123456789012 & 0xFF));
  EXPECT_EQ(f[168], 'b');
}

TEST(WireMessages, SettlementAndResultReadBackAsWritten) {
  SettleItemMsg s;
  // Header pair 2 spans bytes 12 and 13, and its value byte 13 is the byte kResultSign reads, so
  // writing 0 there is what makes resultSign 0 below.
  s.headerPairs[0] = {kItemWin, 1};
  s.headerPairs[2] = {kItemResultSign, 0};
  s.morePairs[11] = {16, 200};
  s.handResult = 4000;
  s.level = "高手";
  s.kongPaid = {1, 1, 0, 0};
  s.winAmount = 32767;
  s.secondAmount = 7;
  s.roomStake = 0x01020304;
  s.winFlags = {9, 8, 7, 6};
  Frame f{};
  WriteSettleItem(f, s);
  const SettleItemMsg b = ReadSettleItem(f);
  EXPECT_EQ(b.headerPairs[0].id, kItemWin);
  EXPECT_EQ(b.resultSign, 0);
  EXPECT_EQ(b.morePairs[11].value, 200);
  EXPECT_EQ(f[139], 16);  // the last extra pair's id: 117 + 2 × 11
  EXPECT_EQ(b.handResult, 4000u);
  EXPECT_EQ(b.level, "高手");
  EXPECT_EQ(b.kongPaid, s.kongPaid);
  EXPECT_EQ(b.winAmount, 32767);
  EXPECT_EQ(b.secondAmount, 7);
  EXPECT_EQ(b.roomStake, 0x01020304u);
  EXPECT_EQ(f[90], 1);  // big-endian
  EXPECT_EQ(b.winFlags, s.winFlags);

  HandResultMsg r;
  // This is stored as the 64-bit two's complement of -250, and the full Le64 width carries it
  // back, so the signed cast recovers -250.
  r.seatTotal = static_cast<std::uint64_t>(-250);
  r.subtotalSign = 0;
  r.subtotal = 250;
  r.drawnHand = 1;
  r.winnerTitle = "雀神";
  Frame g{};
  WriteHandResult(g, r);
  const HandResultMsg rb = ReadHandResult(g);
  EXPECT_EQ(static_cast<std::int64_t>(rb.seatTotal), -250);
  EXPECT_EQ(rb.subtotal, 250u);
  EXPECT_EQ(rb.drawnHand, 1);
  EXPECT_EQ(rb.winnerTitle, "雀神");
  // A title padded with spaces reads without them.
  for (std::size_t i = 46; i < 66; ++i) g[i] = ' ';
  g[50] = 'A';
  EXPECT_EQ(ReadHandResult(g).winnerTitle, "A");
}

TEST(WireMessages, GoldRestoreAndDealReadBackAsWritten) {
  Frame f{};
  // The sign travels as its own byte, so the magnitude comes back unsigned as 77.
  WriteGoldChange(f, {true, 77, "carol"});
  const GoldChangeMsg g = ReadGoldChange(f);
  EXPECT_TRUE(g.loss);
  EXPECT_EQ(g.magnitude, 77u);
  EXPECT_EQ(g.account, "carol");

  Frame r{};
  // The shown and concealed tiles are written as (kind, tile) byte pairs, at most 24 pairs in all.
  RestoreMsg m{{0x11, 0x11, 0x11}, {0x23, 0x00, 0x81}};
  WriteRestore(r, m);
  const RestoreMsg back = ReadRestore(r);
  EXPECT_EQ(back.shown, m.shown);
  EXPECT_EQ(back.concealed, m.concealed);
  // More tiles than the pairs hold are cut, never written past them.
  RestoreMsg many;
  // There are 40 tiles against 24 pairs; a read-back count of 24 shows the surplus was dropped.
  many.concealed.assign(40, 0x12);
  Frame full{};
  WriteRestore(full, many);
  EXPECT_EQ(ReadRestore(full).concealed.size(), 24u);
  EXPECT_EQ(full[64], 0);  // 16 + 48: past the last pair

  Frame d{};
  // Tile i sits at 16 + 2i as a little-endian 16-bit number. So 0x29, the second tile, puts 0x29
  // at byte 18 and its high byte 0 at byte 19.
  WriteDealTiles(d, {0x11, 0x29, 0x47, 0x85});
  EXPECT_EQ(d[18], 0x29);
  EXPECT_EQ(d[19], 0);
  EXPECT_EQ(ReadDealTiles(d, 4), (std::vector<TileCode>{0x11, 0x29, 0x47, 0x85}));
  // A count of 200 is capped at the row's twelve slots, and a negative count yields no tiles.
  EXPECT_EQ(ReadDealTiles(d, 200).size(), 12u);
  EXPECT_TRUE(ReadDealTiles(d, -1).empty());
}

TEST(WireMessages, RequestsCarryTheirFlagsAndNoTileStaysZero) {
  // A tile from the hand sets value(1) to 1, and the request adds the flag 0x4000 to the tile;
  // RequestTile strips it again.
  const MsgInfo discard = DiscardRequest(4, 0x25, true);
  EXPECT_EQ(discard.cmd, static_cast<int>(Cmd::Discard));
  EXPECT_EQ(discard.seat, 4);
  EXPECT_EQ(discard.value[1], 1);
  EXPECT_EQ(discard.value[3], 0x4025);
  EXPECT_EQ(RequestTile(discard.value[3]), 0x25);

  // A real claim tile carries 0x2000, so 0x37 becomes 0x2037, while NoTile slots and omitted ones
  // stay 0.
  const MsgInfo kong = ClaimRequest(2, OpBuGang, NoTile, NoTile, 0x37);
  EXPECT_EQ(kong.value, (std::array<std::int16_t, 4>{OpBuGang, 0, 0, 0x2037}));
  EXPECT_EQ(ClaimRequest(2, OpPass).value, (std::array<std::int16_t, 4>{OpPass, 0, 0, 0}));

  // Byte 3 is the command's low byte and byte 6 the seat. Byte 15 is the low byte of value(3),
  // which is set to 1.
  const Frame ready = EncodeHeader(ReadyRequest(8));
  EXPECT_EQ(ready[3], static_cast<int>(Cmd::TableState));
  EXPECT_EQ(ready[6], 8);
  EXPECT_EQ(ready[15], 1);
  // DecodeRequest reads all four values as full 16-bit numbers: the kind in value(1) and 1 for yes
  // in value(3).
  EXPECT_EQ(DecodeRequest(EncodeHeader(PullSitAnswer(1, pull_kind::kSitReply, true))).value,
            (std::array<std::int16_t, 4>{0, pull_kind::kSitReply, 0, 1}));
}

TEST(WireMessages, TheLoginFrameHoldsAccountKeyAndReloginId) {
  Frame f = BuildLoginFrame("alice", std::string(300, 'k'));
  EXPECT_EQ(f[3], static_cast<int>(Cmd::Login));
  // Byte 14 is also the high byte of header value(3).
  EXPECT_EQ(f[14], 1);  // the server reads the login flag here
  // The id is written little-endian at 268, past the server tag at 260 and 261. So 0xD4 lands at
  // 268 and byte 260 stays 0.
  SetReloginId(f, 0xA1B2C3D4);
  // The test switches the command byte so that ReadLoginRequest reports a re-login.
  f[3] = static_cast<std::uint8_t>(Cmd::Relogin);
  const LoginRequestMsg m = ReadLoginRequest(f);
  EXPECT_TRUE(m.relogin);
  EXPECT_EQ(m.account, "alice");
  EXPECT_EQ(m.key, std::string(228, 'k'));  // cut where the server tag starts
  EXPECT_EQ(m.reloginId, 0xA1B2C3D4u);
  EXPECT_EQ(f[260], 0);
  EXPECT_EQ(f[268], 0xD4);
}

TEST(WireMessages, ChatTextAndPropFramesAndScores) {
  Frame f{};
  PackChatGbk(f, std::string("ab\xBB", 3));  // a lead byte without its pair
  // The writer's cut already dropped the unpaired 0xBB, so only "ab" is in the frame.
  EXPECT_EQ(ChatGbkOf(f), "ab");
  // The four GBK bytes of the two characters overwrite "ab" from byte 16. The marker at 236 to 239
  // lies outside the 200-byte text field and stays 0.
  PackChatText(f, "你好");
  EXPECT_EQ(UnpackChatText(f), "你好");
  EXPECT_FALSE(IsPropChatFrame(f));
  // Bytes 236 to 239 read big-endian as 0, 0, 1, 4, which is 0x104, one of the two prop markers.
  f[239] = 4;
  f[238] = 1;  // 260, big-endian
  EXPECT_TRUE(IsPropChatFrame(f));

  props::Scores scores;
  // Only seat 3 is set, so seat 0 shows that an unset seat comes back with chest false.
  scores[3] = {-120, true, props::kWhyKey};
  const props::Scores back = props::ReadScores(props::ScoresFrame(scores));
  EXPECT_EQ(back[3].amount, -120);
  EXPECT_TRUE(back[3].chest);
  EXPECT_EQ(back[3].why, props::kWhyKey);
  EXPECT_FALSE(back[0].chest);
  // Bank and gold get different values, so a swap of the two would fail the checks.
  const props::BankState bank = props::ReadBankState(props::BankStateFrame({props::kNoGold, 600, 400, {1, 0, 2}}));
  EXPECT_EQ(bank.answer, props::kNoGold);
  EXPECT_EQ(bank.bank, 600);
  EXPECT_EQ(bank.gold, 400);
  EXPECT_EQ(bank.counts, (std::array<int, 3>{1, 0, 2}));
  EXPECT_EQ(props::RequestAmount(props::AmountRequest(1, props::kDeposit, 5000)), 5000);
}

}  // namespace
}  // namespace vask
