/*
 * Keeps the plug-in's picture of the table and the bank, and turns both the user's actions and the
 * server's frames into requests queued for the client. Seats are kept by view position (0 is the
 * own seat), and server seat masks are mapped onto those positions. Bank and prop frames update
 * the bank fields, and prop-use news becomes a label plus a notice. Hand-end scores are buffered
 * until TakeScores collects them once. Each change that a window shows ends in Changed().
 */
#include "plugin/prop_model.h"

#include "plugin/plugin_texts.h"

namespace vask::props {

namespace {

// A timed label in the middle of the table: three seconds, yellow, centred.
constexpr std::array<std::int32_t, 4> kLabelRect{420, 40, 302, 300};
constexpr std::array<std::int32_t, 5> kLabelStyle{100, 30, 14, 0x00FFFF, 2};

// Counts how often the mask halves before it drops below 2, so each mask maps to its highest set
// bit's index: 8 goes 4, 2, 1 and gives 3. Masks 0 and 1 give 0, and the result wraps into 0..3.
int SeatIndexOf(int mask) {
  int i = 0;
  while (mask >= 2) mask /= 2, ++i;
  return i & 3;
}

std::string PropName(int prop) {
  // An out-of-range prop gives an empty name, not an array read.
  return prop >= 0 && prop < kPropKinds ? text::kPropNames[static_cast<std::size_t>(prop)] : "";
}

const char* AnswerText(int answer) {
  switch (answer) {
    case kDone: return text::kDone;
    case kNoGold: return text::kNoGold;
    case kNoSavings: return text::kNoSavings;
    case kNotNow: return text::kNotNow;
    case kAlreadyUsed: return text::kAlreadyUsed;
    // Any answer code without its own text, kNoProp included, shows the no-prop text.
    default: return text::kNoProp;
  }
}

std::string AmountText(std::int64_t v) { return std::to_string(v); }

}  // namespace

void PropModel::SetSeat(int view, int mask, const std::string& account, const std::string& nick, bool male,
                        int portrait) {
  // The view is masked to 0..3, so any int indexes the array.
  SeatInfo& s = seats[static_cast<std::size_t>(view & 3)];
  // Tested before `present` is set, so the bank is asked only the first time the own seat fills.
  // The mask is stored before AskBank so the request carries it.
  const bool firstOwn = view == 0 && !s.present;
  s.present = true;
  s.mask = mask;
  s.account = account;
  s.nick = nick;
  s.male = male;
  s.portrait = portrait;
  if (firstOwn) AskBank();
  Changed();
}

void PropModel::ClearSeat(int view) {
  seats[static_cast<std::size_t>(view & 3)] = SeatInfo{};
  Changed();
}

int PropModel::ViewOfMask(int mask) const {
  for (int v = 0; v < 4; ++v)
    if (seats[static_cast<std::size_t>(v)].present && seats[static_cast<std::size_t>(v)].mask == mask) return v;
  // Used for a mask no present seat holds: the view is the own seat index minus the mask's, taken
  // mod 4. Own mask 1 (index 0) and mask 4 (index 2) give (-2 % 4 + 4) % 4 = 2. The double mod
  // keeps negative differences in 0..3.
  return ((SeatIndexOf(OwnMask(*this)) - SeatIndexOf(mask)) % 4 + 4) % 4;
}

void PropModel::Send(const Frame& f) {
  PluginRequest r;
  // Kind 2 carries a frame, 0 a notice text and 1 a timed label.
  r.PluginKind = 2;
  r.PluginFrame.assign(f.begin(), f.end());
  requests.push_back(std::move(r));
}

void PropModel::Notice(const std::string& t) {
  PluginRequest r;
  r.PluginKind = 0;
  r.PluginText = t;
  requests.push_back(std::move(r));
}

void PropModel::Label(const std::string& t) {
  PluginRequest r;
  r.PluginKind = 1;
  r.PluginText = t;
  // The client's table is smaller on a small screen.
  const double s = layout == 2 ? 0.78125 : 1.0;
  // On layout 2 each value shrinks to 78.125% and is truncated: 420 becomes 328.
  for (std::int32_t v : kLabelRect) r.PluginRect.push_back(static_cast<std::int32_t>(v * s));
  r.PluginStyle.assign(kLabelStyle.begin(), kLabelStyle.end());
  requests.push_back(std::move(r));
}

void PropModel::AskBank() { Send(MakeFrame(kCmdRequest, static_cast<std::uint8_t>(OwnMask(*this)), kAskBank)); }

void PropModel::Deposit(std::int64_t amount) {
  Frame f = AmountRequest(static_cast<std::uint8_t>(OwnMask(*this)), kDeposit, amount);
  Send(f);
}

void PropModel::Withdraw(std::int64_t amount) {
  Frame f = AmountRequest(static_cast<std::uint8_t>(OwnMask(*this)), kWithdraw, amount);
  Send(f);
}

void PropModel::Buy(int prop) { Send(MakeFrame(kCmdRequest, static_cast<std::uint8_t>(OwnMask(*this)), kBuy, prop)); }

void PropModel::Use(int prop) { Send(MakeFrame(kCmdRequest, static_cast<std::uint8_t>(OwnMask(*this)), kUse, prop)); }

void PropModel::HandStarts() {
  for (SeatInfo& s : seats) s.using_ = {};
  scoresReady_ = false;
  Changed();
}

void PropModel::OnFrame(const Frame& f) {
  switch (f[frame_offset::kCmd]) {
    case kCmdNews:
      // News frames tell bank state and prop use apart by value 0; other news is ignored.
      if (ValueOf(f, 0) == kBankState) return OnBankState(f);
      if (ValueOf(f, 0) == kPropUsed) return OnPropUsed(f);
      return;
    case kCmdScores:
      return OnScores(f);
    default:
      return;
  }
}

void PropModel::OnBankState(const Frame& f) {
  bankKnown = true;
  const BankState state = ReadBankState(f);
  bank = state.bank;
  gold = state.gold;
  // Copies counts element by element, as many as `counts` holds.
  for (std::size_t p = 0; p < counts.size(); ++p) counts[p] = state.counts[p];
  status = AnswerText(state.answer);
  Changed();
}

void PropModel::OnPropUsed(const Frame& f) {
  const int prop = ValueOf(f, 1);
  if (prop < 0 || prop >= kPropKinds) return;
  // Only the low four bits of the seat byte are the seat mask.
  const int view = ViewOfMask(f[frame_offset::kSeat] & 0x0F);
  SeatInfo& s = seats[static_cast<std::size_t>(view)];
  s.using_[static_cast<std::size_t>(prop)] = true;
  const std::string who = s.nick.empty() ? std::string("?") : s.nick;
  // The horn gets its own sentence without the prop name; other props read as nick, "used", then
  // the name.
  const std::string line = static_cast<Prop>(prop) == Prop::Horn ? who + text::kHorn : who + text::kUsed + PropName(prop);
  Label(line);
  Notice(line);
  Changed();
}

void PropModel::OnScores(const Frame& f) {
  HandScores s;
  const Scores scores = ReadScores(f);
  for (int seat = 0; seat < 4; ++seat) {
    // Server seat s has mask 1 << s and is stored under its view position.
    const auto [amount, chest, why] = scores[static_cast<std::size_t>(seat)];
    const int view = ViewOfMask(1 << seat);
    const auto v = static_cast<std::size_t>(view);
    // Seats without a chest or with no positive amount keep an empty text and amount 0.
    if (!chest || amount <= 0) continue;
    s.amounts[v] = amount;
    s.texts[v] = std::string(text::kChestReward) + AmountText(amount) + text::kGold + text::kScoreColour;
    const std::string& nick = seats[v].nick;
    // chestInfo holds two entries per view: the nick with its ending, then the reasons.
    s.chestInfo[2 * v] = (nick.empty() ? std::string("?") : nick) + text::kNameEnd;
    std::string lines = (why & kWhyWon) ? text::kWonChest : text::kKeyChest;
    // Reasons are joined by "|", for example the won chest followed by the doubled one.
    if (why & kWhyDoubled) lines += std::string("|") + text::kDoubled;
    s.chestInfo[2 * v + 1] = lines;
  }
  scores_ = std::move(s);
  // No Changed() is called here; the scores wait until TakeScores picks them up.
  scoresReady_ = true;
}

bool PropModel::TakeScores(HandScores& out) {
  if (!scoresReady_) return false;
  out = scores_;
  // Cleared so the same scores are handed out only once. HandStarts also drops scores nobody took.
  scoresReady_ = false;
  return true;
}

}  // namespace vask::props
