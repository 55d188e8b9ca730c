#pragma once
// Taking a frame out of the receive ring and queueing frames to send; the
// frame and its codec are the wire's.
#include "core/connection/protocol.h"
#include "wire/chat_text.h"
#include "wire/frame.h"

namespace vask {

struct Client;

// Takes one frame out of the receive ring into Msg and Rinfo, and appends
// a seat name (command 3) to SeatName. Needs at least 272 unread bytes.
void GetMsg(Client& c);
// Queues a record as a frame. Returns false, queueing nothing, when the send
// ring has no room for a whole frame (frames not yet sent are never
// overwritten) or when a chat record has no text.
bool SendMsg(Client& c, const MsgInfo& record);
// Queues a frame made by the prop plug-in, stamped with the server tag.
bool SendRawMsg(Client& c, const Frame& frame);

}  // namespace vask
