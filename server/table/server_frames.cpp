/*
 * Turns raw frames from clients into request structs and builds every frame the server sends. Each
 * builder starts from Make, which packs the command, the seat mask and four values into a header
 * and stamps the two server tag bytes. Builders that need more than the header then write their
 * extra fields into fixed layout slots. Numbers that the wire cannot hold are clamped, split into
 * sign and magnitude, or cut short to fit a field.
 */
#include "server/table/server_frames.h"

#include <algorithm>

#include "wire/chat_text.h"
#include "wire/fields.h"
#include "wire/layouts.h"
#include "wire/player_info.h"
#include "wire/settle_msgs.h"

namespace vask::server {

namespace {

// Accounts and keys are printable ASCII without spaces.
bool Printable(const std::string& s) {
  // Control characters, spaces and bytes at or above 0x7F all fail. With a signed char, high bytes
  // are negative and fail the lower bound.
  return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 0x21 && ch <= 0x7E; });
}

// Gives the absolute value as unsigned, so -250 becomes 250. The sign always travels separately.
std::uint64_t Magnitude(std::int64_t v) { return static_cast<std::uint64_t>(v < 0 ? -v : v); }

}  // namespace

ClientFrame ReadClientFrame(const Frame& f) {
  const MsgInfo m = DecodeRequest(f);
  ClientFrame c;
  c.cmd = m.cmd;
  // The decoded seat field is kept as the mask, and the original frame is kept in raw for handlers
  // that read more than the four values.
  c.mask = m.seat;
  for (std::size_t i = 0; i < 4; ++i) c.value[i] = m.value[i];
  c.raw = f;
  return c;
}

std::optional<LoginRequest> ReadLogin(const Frame& f) {
  int cmd = f[frame_offset::kCmd];
  if (cmd != static_cast<int>(Cmd::Login) && cmd != static_cast<int>(Cmd::Relogin)) return std::nullopt;
  LoginRequest m = ReadLoginRequest(f);
  // The account must be non-empty as well as printable, while the key only has to be printable.
  if (!Printable(m.account) || !Printable(m.key) || m.account.empty()) return std::nullopt;
  return m;
}

namespace frames {

Frame Make(Cmd cmd, std::uint8_t seat, int v0, int v1, int v2, int v3) {
  Frame f = EncodeHeader(Record(static_cast<int>(cmd), seat, v0, v1, v2, v3));
  f[frame_offset::kServerTag] = kServerTag[0];
  f[frame_offset::kServerTag + 1] = kServerTag[1];
  return f;
}

Frame LoginAnswer(LoginVerdict verdict, int timeoutLimit, int halfTurnLimit) {
  // The two limits go in values 0 and 1 and the verdict goes in value 3.
  return Make(Cmd::Login, 0, timeoutLimit, halfTurnLimit, 0, static_cast<int>(verdict));
}

Frame ReloginAnswer(bool accepted) { return Make(Cmd::ReloginAnswer, 0, 0, 0, 0, accepted ? 1 : 0); }

Frame SeatName(std::uint8_t mask, const std::string& account) {
  Frame f = Make(Cmd::SeatName, mask);
  FrameWriter(f).PutBytes(layout::seat_name::kName, account);
  return f;
}

Frame PlayerInfo(std::uint8_t nibble, const PlayerProfile& p, bool ready, bool propsAllowed) {
  Frame f = Make(Cmd::PlayerInfo, nibble);
  PlayerInfoMsg m;
  m.nick = p.nick;
  m.face = p.face;
  m.sex = p.male ? 1 : 0;
  m.area = p.area;
  m.points = p.points;
  m.credit = p.credit;
  // Negative gold is sent as 0.
  m.gold = std::max<std::int64_t>(p.gold, 0);
  m.level = p.level;
  m.logins = static_cast<std::uint32_t>(p.logins);
  m.drops = static_cast<std::uint32_t>(p.drops);
  m.wins = static_cast<std::uint32_t>(p.wins);
  m.losses = static_cast<std::uint32_t>(p.losses);
  m.account = p.account;
  m.title = p.title;
  m.ready = ready ? 1 : 0;
  m.playerId = p.playerId;
  // The flag is inverted: 0 means props are allowed and 1 means they are not.
  m.propFlag = propsAllowed ? 0 : 1;
  WritePlayerInfo(f, m);
  return f;
}

Frame TableWaiting() { return Make(Cmd::TableState, 0, 0, 0, 0, table_kind::kWaiting); }

Frame GameStart(std::uint8_t dealerMask, std::uint32_t reloginId) {
  Frame f = Make(Cmd::TableState, dealerMask, 0, 0, 0, table_kind::kGameStart);
  FrameWriter(f).Put(layout::table_state::kReloginId, reloginId);
  return f;
}

Frame Ready(const std::string& account) {
  Frame f = Make(Cmd::Ready, 0, 0, 0, 0, 1);
  FrameWriter(f).PutBytes(layout::ready::kAccount, account);
  return f;
}

Frame PlayerLeaves(const std::string& account) {
  Frame f = Make(Cmd::PlayerLeaves, 0);
  FrameWriter(f).PutBytes(layout::player_leaves::kAccount, account);
  return f;
}

Frame ReadyCountdown() {
  // This uses the same command as PlayerLeaves, but it sets the short-ready field instead of
  // writing an account.
  Frame f = Make(Cmd::PlayerLeaves, 0);
  FrameWriter(f).Put(layout::player_leaves::kShortReady, 1);
  return f;
}

Frame HandStart(std::uint8_t dealerMask, const std::array<int, 4>& d) {
  return Make(Cmd::HandStart, dealerMask, d[0], d[1], d[2], d[3]);
}

Frame Wildcards(int die0, int die1, const std::array<TileCode, 3>& codes) {
  return Make(Cmd::Wildcards, 0, PackWildcardDice(die0, die1), codes[0], codes[1], codes[2]);
}

Frame Deal(std::uint8_t mask, const std::vector<TileCode>& tiles) {
  // Tiles past the layout's capacity are dropped, and the count actually written goes in value 1.
  const std::size_t n = std::min<std::size_t>(tiles.size(), layout::deal::kTiles.kCount);
  Frame f = Make(Cmd::Deal, mask, 0, static_cast<int>(n));
  WriteDealTiles(f, std::vector<TileCode>(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(n)));
  return f;
}

Frame Draw(std::uint8_t mask, TileCode tile) { return Make(Cmd::Draw, mask, 0, 0, 0, tile); }

Frame Turn(std::uint8_t mask, int offers, int seconds) {
  Frame f = Make(Cmd::Turn, mask, offers);
  // The countdown must fit one byte, so 300 is sent as 255 and -1 as 0.
  FrameWriter(f).Put(layout::turn::kCountdown, static_cast<std::uint8_t>(std::clamp(seconds, 0, 255)));
  return f;
}

Frame Discard(std::uint8_t mask, TileCode tile, bool fromHand) {
  return Make(Cmd::Discard, mask, 0, fromHand ? 1 : 0, 0, tile);
}

Frame ClaimResult(std::uint8_t mask, int op, const std::array<TileCode, 3>& t,
                  const std::array<std::uint8_t, 4>& winCode) {
  Frame f = Make(Cmd::Claim, mask, op, t[0], t[1], t[2]);
  FrameWriter w(f);
  // All four win code bytes are written to their indexed slots, after the op and the three tiles
  // in the header.
  for (std::size_t k = 0; k < winCode.size(); ++k) w.Put(layout::claim::kWinCode, k, winCode[k]);
  return f;
}

Frame Reveal(std::uint8_t mask, const std::array<TileCode, 3>& t) {
  return Make(Cmd::Reveal, mask, 0, t[0], t[1], t[2]);
}

Frame PullSit(std::uint8_t mask, int kind, bool yes) { return Make(Cmd::PullSit, mask, 0, kind, 0, yes ? 1 : 0); }

Frame GameParams(std::uint8_t dealerMask, int diceSum0, int diceSum1, int special, TileCode indicator) {
  return Make(Cmd::GameParams, dealerMask, diceSum0, diceSum1, special, indicator);
}

Frame OwnGold(std::int64_t delta) {
  Frame f = Make(Cmd::OwnGold, 0);
  // Own gold carries no account name. Both gold frames send a negative flag and the magnitude.
  WriteGoldChange(f, {delta < 0, Magnitude(delta), ""});
  return f;
}

Frame OtherGold(const std::string& account, std::int64_t delta) {
  Frame f = Make(Cmd::OtherGold, 0);
  WriteGoldChange(f, {delta < 0, Magnitude(delta), account});
  return f;
}

Frame HandResult(std::uint8_t mask, const HandResultInfo& r) {
  // The total travels as two's complement with value(1) = 1; the subtotal as
  // a magnitude with its sign byte.
  Frame f = Make(Cmd::HandResult, mask, 0, 1);
  HandResultMsg m;
  m.seatTotal = static_cast<std::uint64_t>(r.seatTotal);
  // The subtotal sign is 0 for a negative value and 1 for zero or more.
  m.subtotalSign = r.subtotal < 0 ? 0 : 1;
  m.subtotal = Magnitude(r.subtotal);
  m.drawnHand = r.drawn ? 1 : 0;
  m.winnerTitle = r.winnerTitle;
  WriteHandResult(f, m);
  return f;
}

Frame Settlement(std::uint8_t mask, const SettlementInfo& s) {
  Frame f = Make(Cmd::SettleItem, mask);
  SettleItemMsg m;
  auto flag = [](bool b) { return static_cast<std::uint8_t>(b ? 1 : 0); };
  // The win flag is set only for a positive winAmount, and the result sign flag is set for zero or
  // more.
  m.headerPairs[0] = {kItemWin, flag(s.winAmount > 0)};
  m.headerPairs[1] = {kItemCurrency, 1};
  m.headerPairs[2] = {kItemResultSign, flag(s.handResult >= 0)};
  m.handResult = Magnitude(s.handResult);
  m.level = s.level;
  // One paid mark is written per exposed kong, up to four. For example, 2 kongs mark slots 0 and
  // 1.
  for (int k = 0; k < std::min(s.exposedKongs, 4); ++k) m.kongPaid[static_cast<std::size_t>(k)] = 1;
  // The win amount must fit 16 bits, so -40000 is sent as 32767. A negative room stake is sent as
  // 0.
  m.winAmount = static_cast<std::uint16_t>(std::min(std::abs(s.winAmount), 32767));
  m.roomStake = static_cast<std::uint32_t>(std::max(s.roomStake, 0));
  m.winFlags = s.winFlags;
  WriteSettleItem(f, m);
  return f;
}

Frame Restore(std::uint8_t mask, const RestoreInfo& r) {
  // The front count goes in value 1, and value 3 counts down from 135 by the back tiles used, so 4
  // used gives 131.
  Frame f = Make(Cmd::Restore, mask, 0, r.frontUsed, 0, 135 - r.backUsed);
  // The river count is clamped into one spare header byte.
  f[frame_offset::kExt7] = static_cast<std::uint8_t>(std::clamp(r.riverCount, 0, 255));
  WriteRestore(f, {r.shown, r.concealed});
  return f;
}

Frame Chat(std::uint8_t senderMask, const std::array<int, 4>& v, const std::string& gbkText) {
  Frame f = Make(Cmd::Chat, senderMask, v[0], v[1], v[2], v[3]);
  // The text is packed as it is given, already in GBK, after the sender mask and four values.
  PackChatGbk(f, gbkText);
  return f;
}

}  // namespace frames
}  // namespace vask::server
