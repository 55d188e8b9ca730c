/*
 * Plays the prop plug-in's treasure-chest show at a hand's end. PlayBaoXiang places closed chests
 * and a countdown label, and ChestCountdown ticks it down; the user may pick earlier through
 * MainForm_ImgProp_Click. OpenChest flies the picked chests to the centre and starts the prop
 * timer. Each ChestAnimTick then advances ShowChestCount's count-up of each view's amount. At the
 * end the opened chests fly to their seats and ShowPropSettlement takes over. State lives in
 * c.prop.chests; positions and timings come from the chest layout, whose sizes and timings
 * ChestLayoutUsable checks.
 */
#include "core/social/chests.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/client.h"
#include "wire/gbk.h"
#include "core/handlers.h"
#include "core/settle/settle_texts.h"
#include "core/settle/totals.h"
#include "core/social/chat.h"
#include "core/social/plugin_host.h"
#include "core/social/prop_texts.h"
#include "core/view/delay.h"

namespace vask {

namespace {

// The label's width is display columns times this; for example, a 10-column message is 140 wide.
constexpr float kLetterWidth = 14;  // per display column of the chest message
constexpr float kMessageHeight = 50;
constexpr float kCountLineHeight = 30;
constexpr std::uint32_t kYellow = 0xFFFF00;
// The chest messages and the count-up are read across the table.
constexpr float kChestPoints = 14;
// Pause after the final count before the label is hidden.
constexpr int kEndPauseMs = 1000;
// Timings the show runs with; beyond them the layout is taken as garbage.
constexpr int kMaxAnimTickMs = 1000;
// Upper limits ChestLayoutUsable places on the tick interval in ms and on the number of count-up
// frames.
constexpr int kMaxAnimTicks = 1000;

void Changed(Client& c) {
  ++c.view.revision;
  c.platform.ViewChanged();
}

const ChestLayout& Layout(const Client& c) { return c.prop.chestLayout; }

// A random number in [0, 1).
double Rnd(Client& c) { return static_cast<double>(c.platform.Random() & 0xFFFFFF) / 16777216.0; }

// Rnd × 4 rounded to the nearest whole number, halves to even: 0..4.
int RandomChest(Client& c) { return static_cast<int>(std::nearbyint(Rnd(c) * 4)); }

// ChestInfo holds two strings per view: the name at 2v and the '|'-separated lines at 2v + 1. A
// view has chests when either string is non-empty.
const std::string& NameOf(const Client& c, int v) { return c.prop.ChestInfo[static_cast<std::size_t>(2 * v)]; }
const std::string& LinesOf(const Client& c, int v) {
  return c.prop.ChestInfo[static_cast<std::size_t>(2 * v + 1)];
}
bool HasChests(const Client& c, int v) { return !NameOf(c, v).empty() || !LinesOf(c, v).empty(); }

// Empty pieces are kept: "a||b" gives three pieces, and empty text gives one empty piece.
std::vector<std::string> Pieces(const std::string& lines) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = lines.find('|', from);
    out.push_back(lines.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return out;
    from = bar + 1;
  }
}

// A number as the show writes it: whole values without decimals.
std::string DecimalText(double v) {
  // Whole values under 1e15 print as integers, so 250.0 becomes "250"; other values use 15
  // significant digits.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

double Amount(const Client& c, int v) { return PropAmounts(c)[static_cast<std::size_t>(v)]; }

Control* ChestImage(Client& c, int chest) {
  // An out-of-range chest index gives null, and each caller checks for it.
  if (chest < 0 || chest >= static_cast<int>(c.view.ImgProp.size())) return nullptr;
  return &c.view.ImgProp[static_cast<std::size_t>(chest)];
}

void PlaceClosedChest(Client& c, int k, bool enabled) {
  Control* img = ChestImage(c, k);
  if (!img) return;
  const ChestLayout& l = Layout(c);
  // ChestPos holds all x positions first and then all y positions, kChestSlots entries apart.
  img->x = static_cast<float>(l.ChestPos[static_cast<std::size_t>(k)]);
  img->y = static_cast<float>(l.ChestPos[static_cast<std::size_t>(k + kChestSlots)]);
  img->w = static_cast<float>(l.ChestSize[0]);
  img->h = static_cast<float>(l.ChestSize[1]);
  img->picture = kClosedChestPicture;
  img->visible = true;
  img->enabled = enabled;
  BringToFront(c.view, *img);
}

void ChestMessageFont(Client& c) {
  // The font size follows the layout scale.
  c.view.LbProp.fontSize = kChestPoints * c.view.LayoutScale;
  c.view.LbProp.bold = true;
}

void ShowLabelInFront(Client& c, const std::string& text) {
  c.view.LbProp.text = text;
  c.view.LbProp.visible = true;
  BringToFront(c.view, c.view.LbProp);
  Changed(c);
}

// One count-up line of view v: the name, the amount padded, the gold word.
std::string CountLine(const Client& c, int v, const std::string& amount) {
  // Name, then the amount right-aligned to AmountWidth columns, then the gold word.
  return c.prop.chests.ChestNames[static_cast<std::size_t>(v)] + PadLeft(amount, static_cast<std::size_t>(c.prop.chests.AmountWidth)) +
         settle_text::kGold;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // Lines are joined with newlines between them and none at the end.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

// Rejects a layout whose arrays are too short for the indexing in this file, or whose tick
// interval or frame count lies outside 1..1000. The frame check also keeps AnimLength above zero
// for the per-frame step division.
bool ChestLayoutUsable(const ChestLayout& l) {
  if (l.ChestPos.size() < kChestPosEntries || l.ChestCentre.size() < 2 || l.SeatTargets.size() < 8 ||
      l.MsgPos.size() < 2 || l.ChestTimes.size() < 2 || l.ChestSize.size() < 2 || l.OpenSize.size() < 2)
    return false;
  return l.ChestTimes[0] >= 1 && l.ChestTimes[0] <= kMaxAnimTickMs && l.ChestTimes[1] >= 1 &&
         l.ChestTimes[1] <= kMaxAnimTicks;
}

void PlayBaoXiang(Client& c) {
  ChestState& s = c.prop.chests;
  const ChestLayout& l = Layout(c);
  c.view.LbProp.text.clear();
  // kNoChest marks a view without a picked chest; every view starts that way.
  s.Prop_BaoChs.fill(kNoChest);
  bool any = false;
  for (int v = 0; v < 4; ++v) any = any || HasChests(c, v);
  // When no view has chests, the show is skipped and the settlement goes straight on.
  if (!any) return ShowPropSettlement(c);

  std::string message;
  // With own chests, the first group is clickable for the user. Otherwise each other view with
  // chests gets its own disabled group, numbered in view order among those views. For example, if
  // only views 1 and 3 have chests, they use groups 0 and 1.
  if (HasChests(c, 0)) {
    for (int k = 0; k < kChestsPerGroup; ++k) PlaceClosedChest(c, k, true);
    message = prop_text::kPickChest;
  } else {
    int group = 0;
    for (int v = 1; v < 4; ++v) {
      if (!HasChests(c, v)) continue;
      for (int k = 0; k < kChestsPerGroup; ++k) PlaceClosedChest(c, kChestsPerGroup * group + k, false);
      // The chest is drawn at random for that view now; it only opens later.
      s.Prop_BaoChs[static_cast<std::size_t>(v)] = static_cast<std::int16_t>(kChestsPerGroup * group + RandomChest(c));
      ++group;
    }
    message = prop_text::kWaitOthers;
  }
  Control& label = c.view.LbProp;
  // The label is centred on MsgPos[0] by shifting it left by half its width.
  const float w = static_cast<float>(DisplayWidth(message)) * kLetterWidth;
  label.align = TextAlign::Center;
  label.w = w;
  label.h = kMessageHeight;
  label.x = static_cast<float>(l.MsgPos[0]) - w / 2;
  label.y = static_cast<float>(l.MsgPos[1]);
  label.foreColor = kRed;
  ChestMessageFont(c);
  ShowLabelInFront(c, std::string(prop_text::kChestCountdownFirst) + "\n" + message);

  // bChestClock lets ChestCountdown run, starting from kCountdownSeconds.
  c.prop.bLabelTimed = false;
  s.bChestClock = true;
  s.ChestTick = 0;
  s.ChestSeconds = kCountdownSeconds;
}

void ChestCountdown(Client& c) {
  ChestState& s = c.prop.chests;
  // Called on every tick; a second passes only on each kTicksPerSecond-th call.
  if (++s.ChestTick < kTicksPerSecond) return;
  s.ChestTick = 0;
  --s.ChestSeconds;
  // Once a chest has been picked, the countdown just stops.
  if (s.bChestPicked) {
    s.bChestClock = false;
    return;
  }
  const std::string seconds = std::to_string(s.ChestSeconds);
  // With no own amount and no own lines the user has nothing to pick. The label asks to wait, and
  // below 3 seconds the other views' chests open.
  if (Amount(c, 0) <= 0 && LinesOf(c, 0).empty()) {
    ShowLabelInFront(c, seconds + "\n" + prop_text::kWaitPlayers);
    if (s.ChestSeconds < 3) {
      s.bChestClock = false;
      OpenChest(c, kNoChest);
    }
    return;
  }
  ShowLabelInFront(c, seconds + "\n" + prop_text::kPickChest);
  // With something of its own, the user's chest is picked at random once the count falls below 1.
  if (s.ChestSeconds < 1) {
    s.bChestClock = false;
    OpenChest(c, RandomChest(c));
  }
}

void MainForm_ImgProp_Click(Client& c, const ControlInput& in) {
  const Control* img = ChestImage(c, in.index);
  // A click counts only on an enabled chest (the user's group), while the chest show is running
  // and before any pick.
  if (!img || !img->enabled) return;
  if (c.prop.Prop_GameDllState != kPropWithChests || c.prop.chests.bChestPicked) return;
  OpenChest(c, in.index);
}

void OpenChest(Client& c, int chest) {
  ChestState& s = c.prop.chests;
  const ChestLayout& l = Layout(c);
  // kNoChest opens the chests chosen for the other views, flown one after another; any other value
  // records and flies the user's choice.
  if (chest == kNoChest) {
    for (int v = 1; v < 4; ++v)
      if (s.Prop_BaoChs[static_cast<std::size_t>(v)] != kNoChest) FlyChest(c, s.Prop_BaoChs[static_cast<std::size_t>(v)], true, v);
  } else {
    // The own chest is chosen once, by the user or by the countdown; a
    // click during the countdown's own pick must not open a second one.
    s.bChestPicked = true;
    s.Prop_BaoChs[0] = static_cast<std::int16_t>(chest);
    FlyChest(c, chest, true, 0);
  }
  if (c.prop.Prop_GameDllState == kPropWithChests) PropCall(c, [](PropPlugin& p) { p.ShowGif(1, true); });
  if (!PluginActive(c)) {
    // The plug-in went in the middle of the show: the next main-timer tick
    // settles the hand without it.
    c.prop.PropPending = true;
    return;
  }
  // The prop timer ticks every ChestTimes[0] ms for ChestTimes[1] frames. ShowChestCount(-1) sizes
  // the label and sets the per-frame steps before the first tick.
  SetTimerInterval(c, TimerId::Prop, l.ChestTimes[0]);
  s.AnimFrame = 0;
  s.bChestAnim = true;
  c.prop.bLabelTimed = false;
  s.AnimLength = l.ChestTimes[1];
  ShowChestCount(c, -1);
  EnableTimer(c, TimerId::Prop, true);
}

void FlyChest(Client& c, int chest, bool opening, int view) {
  Control* img = ChestImage(c, chest);
  if (!img) return;
  const ChestLayout& l = Layout(c);
  const float cx = static_cast<float>(l.ChestCentre[0]), cy = static_cast<float>(l.ChestCentre[1]);
  if (opening) {
    img->enabled = false;
    // first is the index of the chest's group start, from integer division by the group size; the
    // group's other visible chests are hidden.
    const int first = chest / kChestsPerGroup * kChestsPerGroup;
    for (int k = first; k < first + kChestsPerGroup; ++k) {
      Control* other = ChestImage(c, k);
      if (other && k != chest && other->visible) {
        other->visible = false;
        other->enabled = false;
      }
    }
    // MoveBao runs the whole flight before returning and handles events on each step, so the image
    // is looked up again before it is hidden.
    MoveBao(c, img->x, img->y, cx - static_cast<float>(l.ChestSize[0]) / 2, cy - static_cast<float>(l.ChestSize[1]) / 2, chest);
    if ((img = ChestImage(c, chest))) img->visible = false;
    Changed(c);
    return;
  }
  // Closing half: the open picture appears centred and flies to the view's seat target, whose x is
  // at SeatTargets[v] and y at SeatTargets[v + 4].
  img->w = static_cast<float>(l.OpenSize[0]);
  img->h = static_cast<float>(l.OpenSize[1]);
  img->x = cx - img->w / 2;
  img->y = cy - img->h / 2;
  img->picture = kOpenChestPicture;
  img->visible = true;
  Changed(c);
  const std::size_t v = static_cast<std::size_t>(view & 3);
  MoveBao(c, img->x, img->y, static_cast<float>(l.SeatTargets[v]), static_cast<float>(l.SeatTargets[v + 4]), chest);
}

bool MoveBao(Client& c, float x0, float y0, float x1, float y1, int image) {
  // The image moves in kFlightSteps equal steps, so the last step puts it at x0 + kFlightSteps·dx,
  // the target.
  const float dx = (x1 - x0) / kFlightSteps, dy = (y1 - y0) / kFlightSteps;
  for (int i = 1; i <= kFlightSteps; ++i) {
    // The window handles events while the chest flies: look it up afresh.
    Control* img = ChestImage(c, image);
    // If the image is gone during a step, the flight ends and returns false.
    if (!img) return false;
    img->x = x0 + static_cast<float>(i) * dx;
    img->y = y0 + static_cast<float>(i) * dy;
    Changed(c);
    Delay(c, kFlightStepMs);
  }
  return true;
}

void ChestAnimTick(Client& c) {
  ChestState& s = c.prop.chests;
  ++s.AnimFrame;
  // Before the last frame, each tick shows one more step of the count and re-enables the timer.
  if (s.AnimFrame < s.AnimLength) {
    ShowChestCount(c, s.AnimFrame);
    EnableTimer(c, TimerId::Prop, true);
    return;
  }
  s.bChestAnim = false;
  s.AnimFrame = 0;
  // The final frame writes the exact amounts.
  ShowChestCount(c, s.AnimLength);
  if (PluginActive(c)) PropCall(c, [](PropPlugin& p) { p.ShowGif(1, false); });
  // If the user never picked, the other views' chests fly to their seats; otherwise only the
  // user's chest does.
  if (s.Prop_BaoChs[0] == kNoChest) {
    for (int v = 1; v < 4; ++v)
      if (s.Prop_BaoChs[static_cast<std::size_t>(v)] != kNoChest) FlyChest(c, s.Prop_BaoChs[static_cast<std::size_t>(v)], false, v);
  } else {
    FlyChest(c, s.Prop_BaoChs[0], false, 0);
  }
  ShowPropSettlement(c);
  if (PluginActive(c)) {
    // A plain pause: the opened chests stay in sight before the label goes.
    c.platform.Sleep(kEndPauseMs);
    c.view.LbProp.visible = false;
    Changed(c);
  }
}

void ShowChestCount(Client& c, int frame) {
  ChestState& s = c.prop.chests;
  Control& label = c.view.LbProp;
  // Frame -1 only prepares the show: names, widths, per-frame steps and the label's size and
  // place; the label text stays empty.
  if (frame == -1) {
    int nameWidth = 0;
    for (int v = 0; v < 4; ++v) {
      s.ChestNames[static_cast<std::size_t>(v)] = NameOf(c, v);
      nameWidth = std::max(nameWidth, DisplayWidth(NameOf(c, v)));
      s.CountUp[static_cast<std::size_t>(v)] = 0;
    }
    s.NameWidth = static_cast<std::int16_t>(nameWidth);
    int lines = 0, pieces = 0;
    double top = 0;
    for (int v = 0; v < 4; ++v) {
      const double amount = Amount(c, v);
      s.CountStep[static_cast<std::size_t>(v)] = 0;
      if (amount > 0) {
        top = std::max(top, amount);
        // For example, an amount of 300 over 100 frames counts up by 3 per frame; amounts of zero
        // or less get step 0.
        s.CountStep[static_cast<std::size_t>(v)] = static_cast<float>(amount / s.AnimLength);
        // Each positive amount adds two lines of height and each piece one; with fewer than 3
        // lines the label keeps the message height.
        lines += 2;
      }
      if (!LinesOf(c, v).empty())
        for (const std::string& piece : Pieces(LinesOf(c, v))) {
          pieces = std::max(pieces, DisplayWidth(piece));
          ++lines;
        }
    }
    const float h = lines < 3 ? kMessageHeight : static_cast<float>(lines) * kCountLineHeight;
    // AmountWidth is the character count of the largest amount; for example, 12500 gives 5.
    s.AmountWidth = static_cast<std::int16_t>(DecimalText(top).size());
    // The width fits name plus amount or the widest piece, whichever is larger, plus 4 columns.
    const int columns = s.AmountWidth + s.NameWidth > pieces ? s.AmountWidth + s.NameWidth + 4 : pieces + 4;
    const float w = static_cast<float>(columns) * kLetterWidth;
    label.text.clear();
    label.x = static_cast<float>(Layout(c).MsgPos[0]) - w / 2;
    label.y = static_cast<float>(Layout(c).MsgPos[1]);
    label.w = w;
    label.h = h;
    label.align = TextAlign::Center;
    label.foreColor = kYellow;
    ChestMessageFont(c);
    label.visible = true;
    BringToFront(c.view, label);
    Changed(c);
    return;
  }
  std::vector<std::string> lines;
  if (frame < s.AnimLength) {
    for (int v = 0; v < 4; ++v) {
      const auto i = static_cast<std::size_t>(v);
      if (Amount(c, v) == 0) continue;
      // The shown value is rounded and taken before this frame's step: frame 1 shows 0, and frame
      // k shows k - 1 steps. Views with a zero amount are skipped.
      lines.push_back(CountLine(c, v, DecimalText(std::nearbyint(s.CountUp[i]))));
      s.CountUp[i] += s.CountStep[i];
    }
    return ShowLabelInFront(c, Joined(lines));
  }
  // Final frame: the exact amounts, then every piece of every view, each line also written to the
  // history; the whole block goes to the ticker uncut.
  for (int v = 0; v < 4; ++v) {
    if (Amount(c, v) == 0) continue;
    lines.push_back(CountLine(c, v, DecimalText(Amount(c, v))));
    AddHistoryLine(c, lines.back());
  }
  for (int v = 0; v < 4; ++v) {
    if (LinesOf(c, v).empty()) continue;
    for (const std::string& piece : Pieces(LinesOf(c, v))) {
      lines.push_back(piece);
      AddHistoryLine(c, piece);
    }
  }
  const std::string text = Joined(lines);
  AddTickerLine(c, text, 0);
  // The counters are reset for the next show.
  s.CountUp = {};
  s.CountStep = {};
  ShowLabelInFront(c, text);
}

}  // namespace vask
