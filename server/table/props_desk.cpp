/*
 * Keeps each account's bank and prop counts, answers the prop plug-in's requests, and draws the
 * chest shares when a hand ends. Accounts are created on first lookup through the map's
 * operator[], so a new name starts with the default PropAccount. OnRequest changes the account and
 * returns a reply. The caller applies goldChange, sends toSeat to the asker and toAll to the
 * table. A Key or Double use sets inUse, which stays set until Chests reads it and clears it, so
 * uses must be made before Chests runs for that hand.
 */
#include "server/table/props_desk.h"


namespace vask::server {

namespace {

// The chest gold is drawn uniformly from 50 to 300, both ends included.
constexpr std::int64_t kChestMin = 50;
constexpr std::int64_t kChestMax = 300;
// Deposits and withdrawals keep to amounts a table can hold.
constexpr std::int64_t kMaxMove = 1'000'000'000;
// A Buy is refused once a count reaches this, so no account holds more than 99 of one prop.
constexpr int kMaxCount = 99;

std::int64_t AmountOf(const Frame& f) { return props::RequestAmount(f); }

// The prop value must pass this before it indexes counts, inUse or the price table.
bool ValidProp(int p) { return p >= 0 && p < props::kPropKinds; }

}  // namespace

// The frame reports the answer, the bank, the gold passed in and the counts, and it carries the
// server tag like every other server frame.
Frame PropsDesk::BankState(const std::string& account, std::int64_t gold, int answer) {
  const PropAccount& a = accounts_[account];
  Frame f = props::BankStateFrame({answer, a.bank, gold, a.counts});
  f[frame_offset::kServerTag] = kServerTag[0];
  f[frame_offset::kServerTag + 1] = kServerTag[1];
  return f;
}

PropReply PropsDesk::OnRequest(const std::string& account, std::uint8_t mask, std::int64_t gold, bool handInPlay,
                               const Frame& request) {
  PropAccount& a = accounts_[account];
  PropReply reply;
  // Value 0 of the request picks the action and value 1 picks the prop. The answer stays kDone
  // unless a branch refuses, and every refusing branch leaves the account as it was.
  const int what = props::ValueOf(request, 0);
  const int prop = props::ValueOf(request, 1);
  int answer = props::kDone;
  switch (what) {
    case props::kAskBank:
      break;
    case props::kDeposit:
    case props::kWithdraw: {
      const std::int64_t amount = AmountOf(request);
      // While a hand is in play, moves are refused before the amount is even looked at.
      if (handInPlay) {
        answer = props::kNotNow;
      } else if (amount <= 0 || amount > kMaxMove) {
        // A zero, negative or over-limit amount gets the shortage answer for its direction.
        answer = what == props::kDeposit ? props::kNoGold : props::kNoSavings;
      } else if (what == props::kDeposit) {
        if (amount > gold) {
          answer = props::kNoGold;
        } else {
          // For example, with 500 gold a deposit of 200 adds 200 to the bank and sets goldChange
          // to -200, and the bank state then shows 300 gold.
          a.bank += amount;
          reply.goldChange = -amount;
        }
      } else if (amount > a.bank) {
        answer = props::kNoSavings;
      } else {
        a.bank -= amount;
        reply.goldChange = amount;
      }
      break;
    }
    case props::kBuy:
      // Props are paid for from the bank, never from the gold on the table.
      if (!ValidProp(prop) || a.counts[static_cast<std::size_t>(prop)] >= kMaxCount) {
        answer = props::kNoProp;
      } else if (a.bank < props::kPropPrice[static_cast<std::size_t>(prop)]) {
        answer = props::kNoSavings;
      } else {
        a.bank -= props::kPropPrice[static_cast<std::size_t>(prop)];
        ++a.counts[static_cast<std::size_t>(prop)];
      }
      break;
    case props::kUse: {
      if (!ValidProp(prop) || a.counts[static_cast<std::size_t>(prop)] < 1) {
        answer = props::kNoProp;
        break;
      }
      const auto p = static_cast<std::size_t>(prop);
      // The key and the double card count for the hand's end; the horn
      // only tells the table.
      if (static_cast<props::Prop>(prop) != props::Prop::Horn) {
        if (a.inUse[p]) {
          answer = props::kAlreadyUsed;
          break;
        }
        a.inUse[p] = true;
      }
      --a.counts[p];
      Frame news = props::MakeFrame(props::kCmdNews, mask, props::kPropUsed, prop);
      news[frame_offset::kServerTag] = kServerTag[0];
      news[frame_offset::kServerTag + 1] = kServerTag[1];
      reply.toAll.push_back(news);
      break;
    }
    default:
      answer = props::kNoProp;
      break;
  }
  // The gold shown is the gold after the move, so the seat sees its new total at once.
  reply.toSeat.push_back(BankState(account, gold + reply.goldChange, answer));
  return reply;
}

std::array<ChestShare, 4> PropsDesk::Chests(const std::array<std::string, 4>& accounts, int winner, std::mt19937& rng) {
  std::array<ChestShare, 4> shares{};
  std::uniform_int_distribution<std::int64_t> gold(kChestMin, kChestMax);
  for (std::size_t s = 0; s < 4; ++s) {
    // A seat with no account name keeps a zero share and touches no account.
    if (accounts[s].empty()) continue;
    PropAccount& a = accounts_[accounts[s]];
    ChestShare& share = shares[s];
    if (static_cast<int>(s) == winner) share.why |= props::kWhyWon;
    if (a.inUse[static_cast<std::size_t>(props::Prop::Key)]) share.why |= props::kWhyKey;
    // A chest opens only for the winner or for a seat with a Key in use. A Double alone adds
    // nothing.
    share.chest = share.why != 0;
    if (share.chest) {
      // For example, a draw of 120 with a Double in use becomes 240 and sets kWhyDoubled.
      share.amount = gold(rng);
      if (a.inUse[static_cast<std::size_t>(props::Prop::Double)]) {
        share.amount *= 2;
        share.why |= props::kWhyDoubled;
      }
    }
    // Uses are cleared for every seat that has an account, whether or not a chest opened, so an
    // unused Double is spent.
    a.inUse = {};
  }
  return shares;
}

Frame PropsDesk::ScoresFrame(const std::array<ChestShare, 4>& shares) {
  props::Scores scores;
  for (std::size_t s = 0; s < 4; ++s)
    scores[s] = {static_cast<std::int32_t>(static_cast<std::uint32_t>(shares[s].amount)), shares[s].chest, shares[s].why};
  Frame f = props::ScoresFrame(scores);
  f[frame_offset::kServerTag] = kServerTag[0];
  f[frame_offset::kServerTag + 1] = kServerTag[1];
  return f;
}

}  // namespace vask::server
