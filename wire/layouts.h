#pragma once
// Where each command keeps its payload, by command number. Numbers are
// little-endian unless a field says big-endian; texts end at their first 0
// byte.
//
// Commands that carry nothing but the header's four values:
//   2 discard: value(1) 1 when the tile came from the hand, not the draw;
//     value(3) the tile (a request's carries kDiscardFlag, ops.h)
//   4 hand start (and the payload below): the dealer's mask in the seat
//     byte, value(0..3) the four dice
//   5 draw: value(3) the tile
//   6 turn (and the countdown below): value(0) the offers (OpType bits)
//   7 claim (and the win code below): value(0) the OpType, values 1..3 the
//     tiles (a request's carry kClaimTileFlag)
//   14 wildcards: value(0) the two dice (play_msgs.h), values 1..3 the codes
//   15 reveal: values 1..3 three tiles of the seat's hand
//   16 table state: value(3) the kind (table_kind, play_msgs.h)
//   18 login answer: value(0) the time-outs allowed, value(1) half a turn's
//     seconds, value(3) the verdict
//   24 keep-alive; 26 pull and sit: value(1) the kind (pull_kind), value(3)
//     1 for yes; 29 re-login answer: value(3) 1 when accepted
//   41 game parameters: the dealer's mask, value(0) and value(1) the dice
//     sums, value(2) a special tile, value(3) the wildcard indicator
// Commands 44 to 46 belong to the prop plug-in (prop_msgs.h).
#include "wire/fields.h"

namespace vask::layout {

// Command 1, deal: up to twelve tile codes (value(1) says how many).
namespace deal {
inline constexpr FieldRow<Le16, 12> kTiles{16};
}

// Command 3, a seat's name: one byte a character.
namespace seat_name {
inline constexpr TextField kName{16, 16};
}

// Command 4, start of a hand: not 0 when the dice double the stakes.
namespace hand_start {
inline constexpr Field<U8> kDiceDouble{16};
}

// Command 6, the turn: the countdown in seconds.
namespace turn {
inline constexpr Field<U8> kCountdown{100};
}

// Command 7, a claim result; a win carries the server's four-byte code.
namespace claim {
inline constexpr FieldRow<U8, 4> kWinCode{16};
}

// Command 9, a seat's result of the hand.
namespace hand_result {
inline constexpr Field<Le64> kSeatTotal{16};     // two's complement; value(1) 0 negates it
inline constexpr Field<U8> kSubtotalSign{25};    // 0: the subtotal counts against the seat
inline constexpr Field<Le64> kSubtotal{26};      // magnitude
inline constexpr Field<U8> kCapFlag{35};
inline constexpr Field<U8> kDrawnHand{36};
inline constexpr TextField kWinnerTitle{46, 20};  // GBK, padded with 0 or spaces
}

// Command 16, table state: the wealth multiple of a waiting table (kind 0)
// and the id a re-login names (kind 2, game start).
namespace table_state {
inline constexpr Field<Le32> kWealth{16};
inline constexpr Field<Le32> kReloginId{268};
}

// Command 17, one settlement item of a seat.
namespace settle_item {
// (item id, value) byte pairs: four in the header's values, twelve more.
inline constexpr FieldRow<U8, 8> kHeaderPairs{8};
inline constexpr FieldRow<U8, 24> kMorePairs{117};
// The value byte of the third header pair: 0 when the hand result is a loss.
inline constexpr Field<U8> kResultSign{13};
inline constexpr Field<Le64> kHandResult{16};  // magnitude
inline constexpr TextField kLevel{24, 16};     // GBK, up to eight characters
inline constexpr FieldRow<U8, 4> kKongPaid{40};
inline constexpr Field<Be16> kWinAmount{86};     // magnitude
inline constexpr Field<Be16> kSecondAmount{88};  // magnitude
inline constexpr Field<Be32> kRoomStake{90};
inline constexpr FieldRow<U8, 4> kWinFlags{94};
}

// Commands 18 and 28 from the client, login and re-login; command 18 from
// the server carries the advert page with its answer.
namespace login {
inline constexpr Field<U8> kFlag{14};  // 1: a login with the lobby's key
inline constexpr TextField kAccount{16, 16};
inline constexpr TextField kKey{32, 228};
inline constexpr Field<Le32> kReloginId{268};
inline constexpr TextField kAdPage{16, 100};
}

// Command 19, chat: GBK text; a frame whose marker is one of the two prop
// markers belongs to the prop plug-in and carries no text.
namespace chat {
inline constexpr TextField kText{16, 200};
inline constexpr Field<Be32> kPropMarker{236};
inline constexpr std::uint32_t kPropMarkerA = 272;
inline constexpr std::uint32_t kPropMarkerB = 260;
}

// Command 20, a player's information.
namespace player_info {
inline constexpr TextField kNick{16, 32};  // GBK
inline constexpr TextField kFace{48, 16};  // portrait name
inline constexpr Field<U8> kSex{64};       // not 0: male
inline constexpr TextField kArea{72, 8};
inline constexpr Field<Le64> kPoints{80};
inline constexpr Field<Le64> kCredit{88};
inline constexpr Field<Le64> kGold{96};
inline constexpr Field<Le64> kStat104{104};
inline constexpr TextField kLevel{112, 16};
inline constexpr Field<Le64> kStat128{128};
inline constexpr Field<Le64> kStat136{136};
inline constexpr Field<Le64> kStat144{144};
inline constexpr Field<Le32> kLogins{152};
inline constexpr Field<Le32> kDrops{156};
inline constexpr Field<Le32> kWins{160};
inline constexpr Field<Le32> kLosses{164};
inline constexpr TextField kAccount{168, 16};  // one byte a character
inline constexpr TextField kTitle{184, 24};
inline constexpr Field<U8> kReady{208};        // 1: ready for the next hand
// Unused by the players' records: a server that lets a watcher see the
// watched player's concealed tiles sets it in that player's record.
inline constexpr Field<U8> kOpenHand{209};
inline constexpr TextField kVoiceA{210, 8};
inline constexpr TextField kVoiceB{218, 8};
inline constexpr Field<Le64> kPlayerId{226};
inline constexpr Field<Le32> kWealth{234};
inline constexpr Field<U8> kDiceDouble{238};
inline constexpr Field<U8> kPropFlag{255};  // not 0: no prop plug-in at this table
}

// Command 21, a player leaves the table (named by account). A departure of
// nobody with the short flag starts the ready countdown of a filled table.
namespace player_leaves {
inline constexpr TextField kAccount{16, 16};
inline constexpr Field<U8> kShifted{8};     // 1: the name's first byte was sent one higher
inline constexpr Field<U8> kShortReady{11};  // 1: the short ready countdown
}

// Command 22, the notice that another player has left: GBK text.
namespace leave_notice {
inline constexpr TextField kText{16, 200};
}

// Command 23, a player is ready (value(3) 1), named by account.
namespace ready {
inline constexpr TextField kAccount{16, 16};
}

// Command 40, one seat's share of a restored table: (kind, tile) byte
// pairs; ext7 holds the river's length.
namespace restore {
inline constexpr FieldRow<U8, 48> kPairs{16};
inline constexpr std::size_t kPairCount = 24;
inline constexpr std::uint8_t kShown = 0x20;      // kind: a tile of a meld
inline constexpr std::uint8_t kConcealed = 0x10;  // kind: a tile of the hand
}

// Commands 91 (own gold) and 92 (another player's gold, by account).
namespace gold {
inline constexpr Field<U8> kSign{16};  // not 0: the change is a loss
inline constexpr Field<Le64> kMagnitude{17};
inline constexpr TextField kAccount{25, 17};
}

}  // namespace vask::layout
