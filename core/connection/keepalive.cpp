#include "core/client.h"
#include "core/handlers.h"
#include "wire/play_msgs.h"

namespace vask {

// The server drops a link that stays silent; one frame every five seconds.
void TimerKeepAlive_Timer(Client& c) {
  SendMsg(c, KeepAliveRequest(c.table.OwnMask()));
}

}  // namespace vask
