#include "core/connection/frame.h"

#include <cstring>

#include "core/client.h"
#include "wire/fields.h"
#include "wire/layouts.h"
#include "wire/seat_masks.h"

namespace vask {

using namespace frame_offset;

void GetMsg(Client& c) {
  ConnectionState& s = c.conn;
  s.RecvBuf.Take(s.Msg);
  s.Rinfo = DecodeHeader(s.Msg);
  if (s.Rinfo.cmd == static_cast<int>(Cmd::SeatName))
    s.SeatName[SeatIndex(s.Rinfo.seat) & 3] += FrameReader(s.Msg).Latin1(layout::seat_name::kName);
}

namespace {

bool QueueFrame(Client& c, Frame& f) {
  ConnectionState& s = c.conn;
  // A watcher plays no part: its frames would carry the watched player's
  // seat. Only the keep-alive leaves it (the leave frame is written
  // directly to the socket).
  if (c.table.Spectator && (f[kCmd] != static_cast<int>(Cmd::KeepAlive) || f[kCmdHigh] != 0)) return false;
  f[kServerTag] = s.ServerTag[0];
  f[kServerTag + 1] = s.ServerTag[1];
  if (!s.SendBuf.PutAll(f)) {
    // The ring holds frames not yet sent: refuse this one rather than
    // overwrite them, and count it.
    ++s.SendRefused;
    return false;
  }
  s.bSendPending = true;
  s.SendTick = 0;
  return true;
}

}  // namespace

bool SendMsg(Client& c, const MsgInfo& record) {
  Frame f = EncodeHeader(record);
  if (record.cmd == static_cast<int>(Cmd::Chat)) {
    if (c.conn.ChatText.empty()) return false;
    PackChatText(f, c.conn.ChatText);
    c.conn.ChatText.clear();
  }
  return QueueFrame(c, f);
}

bool SendRawMsg(Client& c, const Frame& frame) {
  Frame f = frame;
  return QueueFrame(c, f);
}

}  // namespace vask
