/*
 * Builds each request a client sends as a whole frame: most are a header-encoded request record
 * from the wire helpers. A relogin is a login frame with its command byte swapped and an id added,
 * and a chat appends its text after the record.
 */
#include "server/house_bots/client_frames.h"

#include "wire/chat_text.h"
#include "wire/commands.h"
#include "wire/login_msgs.h"
#include "wire/play_msgs.h"

namespace vask::server::client_frames {

Frame Login(const std::string& account, const std::string& key) { return BuildLoginFrame(account, key); }

Frame Relogin(const std::string& account, const std::string& key, std::uint32_t reloginId) {
  Frame f = BuildLoginFrame(account, key);
  // The login layout is reused as is; only the command and the relogin id differ.
  f[frame_offset::kCmd] = static_cast<std::uint8_t>(Cmd::Relogin);
  SetReloginId(f, reloginId);
  return f;
}

Frame Ready(std::uint8_t mask) { return EncodeHeader(ReadyRequest(mask)); }
Frame Leave(std::uint8_t mask) { return EncodeHeader(LeaveRequest(mask)); }
Frame KeepAlive(std::uint8_t mask) { return EncodeHeader(KeepAliveRequest(mask)); }

Frame Discard(std::uint8_t mask, TileCode tile, bool fromHand) {
  return EncodeHeader(DiscardRequest(mask, tile, fromHand));
}

Frame Claim(std::uint8_t mask, int op, TileCode t1, TileCode t2, TileCode t3) {
  return EncodeHeader(ClaimRequest(mask, op, t1, t2, t3));
}

Frame PullAnswer(std::uint8_t mask, int kind, bool yes) { return EncodeHeader(PullSitAnswer(mask, kind, yes)); }

Frame Chat(std::uint8_t mask, const std::string& gbkText, std::uint8_t to) {
  // The record's values are the mask, 0, and the recipient (0 by default), and the GBK text is
  // packed after the header.
  Frame f = EncodeHeader(Record(static_cast<int>(Cmd::Chat), mask, 0, to));
  PackChatGbk(f, gbkText);
  return f;
}

}  // namespace vask::server::client_frames
