/*
 * Tests the claim rules: what a discard or a seat's own turn offers, whether a chow's tiles are
 * valid, which of several claims wins, and whether an answer still pending could change the
 * winner. Each offer test builds a SeatTiles of hand tiles and melds and compares the returned bit
 * set of Op flags exactly.
 */
#include "server/rules/claims.h"

#include <gtest/gtest.h>

namespace vask::server {
namespace {

// None of these tiles occur in the hands below, so no result here depends on them.
const HunList kHun{0x22, 0x23, 0x24, 0};

// The third argument is true for the seat next after the discarder and the fourth says whether a
// replacement tile is left; with nothing to claim, not even a pass is offered.
TEST(DiscardOffers, OnlyTheNextSeatMayChow) {
  SeatTiles s{{0x44, 0x46, 0x81, 0x81, 0x81, 0x15, 0x16, 0x17, 0x11, 0x12, 0x13, 0x14, 0x87}, {}};
  EXPECT_EQ(DiscardOffers(s, 0x45, true, true, kHun), OpChi | OpPass);
  EXPECT_EQ(DiscardOffers(s, 0x45, false, true, kHun), 0);
  EXPECT_EQ(DiscardOffers(s, 0x81, false, true, kHun), OpMingGang | OpPeng | OpPass);
  // No replacement tile left: the kong is not offered.
  EXPECT_EQ(DiscardOffers(s, 0x81, false, false, kHun), OpPeng | OpPass);
}

// Four hand tiles and one pung: the discard completes the hand, and the next seat may also chow
// it.
TEST(DiscardOffers, WinWhenTheDiscardCompletesTheHand) {
  SeatTiles s{{0x41, 0x42, 0x11, 0x11}, {Meld{MeldKind::Pung, {0x15, 0x15, 0x15}}, Meld{}, Meld{}}};
  EXPECT_EQ(DiscardOffers(s, 0x43, false, true, kHun), OpHu | OpPass);
  EXPECT_EQ(DiscardOffers(s, 0x43, true, true, kHun), OpHu | OpChi | OpPass);
}

// Four 0x41 give a concealed kong and the 0x15 matches the pung for an added kong; with the second
// flag false nothing is offered at all.
TEST(TurnOffers, ConcealedAndAddedKongs) {
  SeatTiles s{{0x41, 0x41, 0x41, 0x41, 0x15}, {Meld{MeldKind::Pung, {0x15, 0x15, 0x15}}}};
  EXPECT_EQ(TurnOffers(s, true, true, kHun), OpAnGang | OpBuGang | OpPass);
  EXPECT_EQ(TurnOffers(s, true, false, kHun), 0);
}

// The call takes the hand, the discard and the three chosen tiles.
TEST(ChowFromHand, NeedsARunOfTheHandsTiles) {
  Tiles hand{0x43, 0x44, 0x46};
  EXPECT_TRUE(ChowFromHand(hand, 0x45, {0x43, 0x44, 0x45}));
  EXPECT_TRUE(ChowFromHand(hand, 0x45, {0x44, 0x46, 0x45}));
  EXPECT_FALSE(ChowFromHand(hand, 0x45, {0x46, 0x47, 0x45}));  // no 7 in hand
  EXPECT_FALSE(ChowFromHand(hand, 0x45, {0x43, 0x44, 0x44}));  // the discard is missing
  EXPECT_FALSE(ChowFromHand(hand, 0x45, {0x43, 0x46, 0x45}));  // not a run
  EXPECT_FALSE(ChowFromHand({0x48, 0x49}, 0x81, {0x48, 0x49, 0x81}));  // across suits
}

// A claim set from one discard and the seat expected to take it, or none when no claim should win.
struct PriorityCase {
  const char* name;
  int discarder;
  std::vector<Claim> claims;
  std::optional<int> seat;
};

class Priority : public ::testing::TestWithParam<PriorityCase> {};

// Ties go to the first claimer counting on from the discarder: for discarder 2, the order is 3, 0,
// 1, so seat 0 beats seat 1; for discarder 1 it is 2, 3, 0, so seat 3 beats seat 0.
TEST_P(Priority, WinOverKongAndPungOverChowThenNearest) {
  const PriorityCase& c = GetParam();
  std::optional<Claim> won = WinningClaim(c.discarder, c.claims);
  ASSERT_EQ(won.has_value(), c.seat.has_value()) << c.name;
  if (won) {
    EXPECT_EQ(won->seat, *c.seat) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Claims, Priority,
    ::testing::Values(PriorityCase{"win beats pung", 0, {{1, OpPeng}, {2, OpHu}}, 2},
                      PriorityCase{"win beats kong", 0, {{3, OpHu}, {1, OpMingGang}}, 3},
                      PriorityCase{"pung beats chow", 0, {{1, OpChi}, {3, OpPeng}}, 3},
                      PriorityCase{"kong ties with pung, nearest wins", 2, {{1, OpPeng}, {0, OpMingGang}}, 0},
                      PriorityCase{"two wins: nearest after the discarder", 3, {{2, OpHu}, {1, OpHu}}, 1},
                      PriorityCase{"two wins wrapping around", 1, {{0, OpHu}, {3, OpHu}}, 3},
                      PriorityCase{"passes never win", 0, {{1, OpPass}, {2, OpPass}}, std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// From discarder 0, seat 1 comes before seat 2 and seat 3 after it, so a pung by seat 1 would
// outrank seat 2's but seat 3's would not. A chow ranks below any pung, and with no claim held yet
// any offer could still win.
TEST(CouldBeat, StopsWaitingWhenNoAnswerCanChangeTheResult) {
  std::optional<Claim> pungBySeat2 = Claim{2, OpPeng};
  EXPECT_TRUE(CouldBeat(0, 3, OpHu | OpPass, pungBySeat2));
  EXPECT_TRUE(CouldBeat(0, 1, OpPeng | OpPass, pungBySeat2));   // nearer
  EXPECT_FALSE(CouldBeat(0, 3, OpPeng | OpPass, pungBySeat2));  // farther
  EXPECT_FALSE(CouldBeat(0, 1, OpChi | OpPass, pungBySeat2));
  EXPECT_TRUE(CouldBeat(0, 1, OpChi | OpPass, std::nullopt));
}

}  // namespace
}  // namespace vask::server
