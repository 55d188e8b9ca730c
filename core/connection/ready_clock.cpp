#include "core/connection/ready_clock.h"

#include <string>

#include "core/client.h"
#include "core/handlers.h"
#include "core/settle/score_windows.h"
#include "core/view/reset.h"
#include "core/view/widgets.h"
#include "wire/play_msgs.h"

namespace vask {

namespace {
constexpr int kRedFrom = 5;  // the last seconds show red
}  // namespace

void SendReady(Client& c) {
  SendMsg(c, ReadyRequest(c.table.OwnMask()));
}

void DeclareReady(Client& c) {
  ViewModel& v = c.view;
  PutPicture(c, c.pics.ButtonPics[6], v.AnNiu[2]);
  c.widgets.ButtonState[2] = true;
  c.conn.bReadyClock = false;
  v.Time_Img.visible = v.Number.visible = false;
  CloseScoreWindow(c);
  if (!c.life.bTableCleared) {
    ClearTable(c);
    ResetTable(c);
    ResetSeats(c);
  }
  SendReady(c);
  StartShuffleIfPending(c);
}

void StartReadyClock(Client& c, int seconds) {
  c.conn.bReadyClock = true;
  c.conn.ReadyTick = 0;
  c.table.Countdown = static_cast<std::int16_t>(seconds);
  ViewModel& v = c.view;
  v.Number.text = std::to_string(c.table.Countdown);
  v.Number.foreColor = kGreen;
  v.Time_Img.visible = v.Number.visible = true;
  BringToFront(v, v.Time_Img);
  BringToFront(v, v.Number);
  c.platform.ViewChanged();
}

void ReadyClockDuty(Client& c) {
  TableState& t = c.table;
  ViewModel& v = c.view;
  if (t.Countdown >= 1) {
    --t.Countdown;
    v.Number.text = std::to_string(t.Countdown);
    v.Number.foreColor = t.Countdown <= kRedFrom ? kRed : kGreen;
    // A table reset meanwhile (the seating of a table that has just
    // filled) hides the clock; the countdown still runs, so it shows.
    v.Time_Img.visible = v.Number.visible = true;
    ++v.revision;
    c.platform.ViewChanged();
    return;
  }
  DeclareReady(c);
  // Unlike the start button, the countdown marks the table cleared.
  c.life.bTableCleared = true;
  ++v.revision;
  c.platform.ViewChanged();
}

}  // namespace vask
