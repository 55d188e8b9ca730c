/*
 * Books a hand's totals. OnHandResult stores each seat's signed total, subtotal and cap flag as
 * its result message arrives, and holds departures and the plug-in's end frames. ShowTotalsPanel
 * then writes the score columns from the kept SettledHand: subtotal and doubling lines, total,
 * winner title, prop lines and the final amount. It moves gold, points, wins, losses and running
 * totals by each seat's hand result, and releases the departure hold. StartHandTotals resets the
 * per-hand seen flags and keeps the wealth caption. The helpers saturate wire and gold values
 * instead of letting them wrap.
 */
#include "core/settle/totals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/client.h"
#include "wire/gbk.h"
#include "core/connection/ready_clock.h"
#include "core/game/seats.h"
#include "core/handlers.h"
#include "core/settle/score_windows.h"
#include "core/settle/settle_texts.h"
#include "core/view/buttons.h"
#include "core/view/widgets.h"
#include "wire/settle_msgs.h"

namespace vask {

namespace st = settle_text;

namespace {

// Largest colour ColourOf accepts; a digit string is rejected as soon as its value passes this,
// which also keeps the accumulator from growing without bound.
constexpr std::uint32_t kMaxColour = 0xFFFFFF;
// A prop line's last eight characters are tried as a colour; a shorter line is shown whole.
constexpr std::size_t kColourChars = 8;
// Widths in characters for PadLeft: the hand number in the hero list and each seat's grade line.
constexpr std::size_t kNumWidth = 12, kGradeWidth = 9;

// Totals beyond 32 bits lie outside the protocol: they are capped.
std::int32_t Clamp32(std::int64_t v) {
  // For example, 3000000000 becomes 2147483647 and -3000000000 becomes -2147483648.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Negation that cannot overflow: INT32_MIN has no positive counterpart and becomes INT32_MAX; for
// example, -5 becomes 5.
std::int32_t Negate32(std::int32_t v) { return v == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -v; }

std::int64_t ToInt64(double v) {
  // NaN fails v == v, so a NaN sum gives 0 instead of an undefined conversion.
  if (!(v == v)) return 0;
  // Values at the edge of the int64 range are saturated before the cast, because converting an
  // out-of-range double to an integer is undefined.
  if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// Adds a possibly fractional amount through double. A result below zero is replaced by floor, so
// gold stops at 0 and points at 1; for example, points 3 plus -10 gives -7, stored as 1.
void AddGold(std::int64_t& gold, double amount, std::int64_t floor) {
  gold = ToInt64(static_cast<double>(gold) + amount);
  if (gold < 0) gold = floor;
}

// Win and loss counters stop at INT32_MAX instead of wrapping.
void Count(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

// The colour a prop line ends with: eight characters of decimal digits or
// "&H" and hexadecimal digits, 0..0xFFFFFF; nothing else is a colour.
bool ColourOf(const std::u32string& tail, std::uint32_t& colour) {
  // Spaces are skipped, and any non-ASCII character rejects the whole tail.
  std::string t;
  for (char32_t ch : tail)
    if (ch != U' ') {
      if (ch > 0x7F) return false;
      t += static_cast<char>(ch);
    }
  if (t.empty()) return false;
  int base = 10;
  // The &H prefix switches to hex only when something follows it; for example, "&H00FF00" reads as
  // 0x00FF00 = 65280, while a bare "&H" stays base 10 and fails on '&'.
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
    base = 16;
    t = t.substr(2);
  }
  std::uint64_t v = 0;
  for (char ch : t) {
    int d = -1;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    else if (base == 16 && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    else if (base == 16 && ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    if (d < 0) return false;
    v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // For example, the decimal tail "16777216" passes through 1677721 and fails on its last digit,
    // since 16777216 exceeds 0xFFFFFF.
    if (v > kMaxColour) return false;
  }
  colour = static_cast<std::uint32_t>(v);
  return true;
}

}  // namespace

// Appends seat i's prop text to its score column, between blank lines. Each '|' piece becomes a
// line, and a colour found in a piece's tail sets the column's text colour, so a later piece
// overrides an earlier one. The prop amount goes to the hand result, gold and running total only
// when text exists. Amount and text are cleared either way, so they cannot be applied twice.
void AppendPropLines(Client& c, int i) {
  TotalsState& t = c.settle.totals;
  ListControl& col = ScoreState(c, i);
  std::string text = t.PropScoreText[i];
  if (!text.empty()) {
    col.items.push_back("");
    std::size_t start = 0;
    while (true) {
      const std::size_t bar = text.find('|', start);
      // Splitting is on bytes, which is sound because '|' never occurs inside a UTF-8 sequence;
      // each piece is decoded so that the eight-character tail counts characters, not bytes.
      const std::u32string piece = Utf8ToCodePoints(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      std::u32string shown = piece;
      if (piece.size() >= kColourChars) {
        std::uint32_t colour = 0;
        if (ColourOf(piece.substr(piece.size() - kColourChars), colour)) col.foreColor = BgrToRgb(colour);
        shown = piece.substr(0, piece.size() - kColourChars);
      }
      col.items.push_back(CodePointsToUtf8(shown));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    col.items.push_back("");
    PlayerRecord& p = c.players.PlayerInfo[i];
    c.settle.store.HandResult[i] += t.PropAmount[i];
    AddGold(p.Gold, t.PropAmount[i], 0);
    t.RunningTotal[i] += t.PropAmount[i];
  }
  t.PropAmount[i] = 0;
  t.PropScoreText[i].clear();
}

// Right-aligns the text to width, counting code points; text already that wide is returned
// unchanged, never cut.
std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t n = Utf8ToCodePoints(text).size();
  return n >= width ? text : std::string(width - n, ' ') + text;
}

// One seat's result message. It is dropped unless the sender's low nibble is a seat mask and the
// own seat is known. Totals are saturated to 32 bits, and their sign comes from separate flags
// (value[1] for the total, subtotalSign for the subtotal), where 0 means negative. Once all four
// seats are seen, the latest message's winner title is kept and the flags reset.
void OnHandResult(Client& c, MsgInfo& info) {
  const std::uint8_t nibble = info.seat & 0x0F;
  if (!IsSeatMask(nibble) || c.table.OwnMask() == 0) return;
  // Results are stored by view position relative to the own seat, not by wire seat.
  const int v = ViewPos(c.table.OwnMask(), nibble);
  const HandResultMsg r = ReadHandResult(c.conn.Msg);
  TotalsState& t = c.settle.totals;
  std::int32_t total = Clamp32(static_cast<std::int64_t>(r.seatTotal));
  // For example, seatTotal 120 with value[1] equal to 0 is stored as -120.
  if (info.value[1] == 0) total = Negate32(total);
  c.table.Detail[v].SeatTotal = total;
  std::int32_t sub = Clamp32(static_cast<std::int64_t>(r.subtotal));
  if (r.subtotalSign == 0) sub = Negate32(sub);
  t.Subtotal[v] = sub;
  t.CapFlag[v] = r.capFlag == 1 ? 1 : 0;
  // Every message overwrites the drawn-hand flag, so the last seat's message decides it.
  c.settle.store.DrawnHand = r.drawnHand == 1 ? 1 : 0;
  t.ResultSeen[v] = true;
  if (std::all_of(t.ResultSeen.begin(), t.ResultSeen.end(), [](bool b) { return b; })) {
    t.WinnerTitle = r.winnerTitle;
    t.ResultSeen.fill(false);
  }
  // A departure waits until the hand is shown, and so do the plug-in's
  // frames of the hand's end.
  c.conn.bHoldCmd21 = true;
  c.conn.bHoldFrame1 = c.conn.bHoldFrame2 = true;
}

// Resetting the seen flags keeps a partial set from an earlier hand from completing early. The
// wealth caption is copied only while wealth doubling is on, because the table label may change
// before the panel shows.
void StartHandTotals(Client& c) {
  TotalsState& t = c.settle.totals;
  t.ResultSeen.fill(false);
  t.WealthText = c.table.WealthDouble != 0 ? c.view.lbwealth.text : "";
}

// Builds the panel in passes so the four columns line up. The first pass writes the optional
// subtotal and doubling lines. The second writes the totals block, with n[i] marking each
// separator. Then comes the winner row, then the prop lines and final amounts, and finally blank
// lines that align the separators.
void ShowTotalsPanel(Client& c) {
  TableState& table = c.table;
  SettlementStore& s = c.settle.store;
  SettledHand& hand = s.hand;
  TotalsState& t = c.settle.totals;
  ViewModel& view = c.view;
  // Currency word per seat: item kItemCurrency equal to 1 selects the gold word, and any other
  // value the gold-bar word.
  auto unit = [&](int i) { return s.SettleItem[i][kItemCurrency] == 1 ? st::kGold : st::kGoldBars; };

  HeroNum(c).items.push_back(PadLeft(std::to_string(hand.HandNo), kNumWidth));
  // Without a kept winner, the last seat with a positive hand result becomes the winner; if no
  // result is positive, the winner stays -1.
  if (hand.WinnerView < 0)
    for (int i = 0; i < 4; ++i)
      if (s.HandResult[i] > 0) hand.WinnerView = static_cast<std::int16_t>(i);
  table.WinnerView = hand.WinnerView;

  const bool wealth = hand.WealthDouble != 0;
  for (int i = 0; i < 4; ++i) {
    // With both doublings off no seat gets these lines, so the loop stops at the first seat.
    if (!hand.DiceDouble && !wealth) break;
    auto& col = ScoreState(c, i).items;
    col.push_back(st::kSubtotal + std::to_string(t.Subtotal[i]) + st::kGold);
    if (hand.DiceDouble) col.push_back(st::kDiceDoubling + hand.DiceText);
    if (wealth) col.push_back(st::kWealthDoubling + t.WealthText);
  }

  std::array<std::size_t, 4> n{};
  std::size_t N = 0;
  for (int i = 0; i < 4; ++i) {
    PlayerRecord& p = c.players.PlayerInfo[i];
    const double r = s.HandResult[i];
    // Running total, gold and points all take the same hand result; gold floors at 0 and points at
    // 1.
    t.RunningTotal[i] += r;
    AddGold(p.Gold, r, 0);
    // A zero result counts as a win only when the seat total is positive; for example, result 0
    // with total -20 counts a loss.
    if (r > 0 || (r == 0 && hand.SeatTotal[i] > 0)) Count(p.Wins);
    else Count(p.Losses);
    AddGold(p.Points, r, 1);
    auto& col = ScoreState(c, i).items;
    col.push_back(st::kSeparator);
    // n[i] is the separator's index plus one; N is the largest such value over all columns.
    n[i] = col.size();
    N = std::max(N, n[i]);
    col.push_back("");
    col.push_back(st::kTotal + std::to_string(hand.SeatTotal[i]) + unit(i));
    col.push_back("");
    col.push_back(t.CapFlag[i] == 1 ? st::kFlexibleCap : "");
  }
  for (int i = 0; i < 4; ++i) {
    auto& col = ScoreState(c, i).items;
    // Winners get the title and every other seat a single space, so this row exists in every
    // column.
    col.push_back(s.HandResult[i] > 0 ? t.WinnerTitle : " ");
    col.push_back("");
  }
  for (int i = 0; i < 4; ++i) {
    ListControl& col = ScoreState(c, i);
    // The colour is reset before the prop lines, which may set a new one.
    col.foreColor = 0;
    AppendPropLines(c, i);
    const PlayerRecord& p = c.players.PlayerInfo[i];
    view.Cash[i].text = std::to_string(p.Gold) + unit(i);
    const std::string result = FormatAmount(s.HandResult[i]);
    col.items.push_back(st::kFinal + result + unit(i));
    // The same final line also goes to score column i + 4.
    ScoreState(c, i + 4).items.push_back(st::kFinal + result + unit(i));
    HeroGrade(c, i).items.push_back(PadLeft(result, kGradeWidth) + unit(i));
    HeroSum(c, i).text = FormatAmount(t.RunningTotal[i]) + unit(i);
    // Blank lines above the separator bring every column's separator to
    // the same row.
    const auto at = col.items.begin() + static_cast<std::ptrdiff_t>(n[i] - 1);
    // Each separator moves to index N. For example, with n = 5 and N = 7, three blanks go in at
    // index 4 and move the separator to 7, while the deepest column gets one blank.
    col.items.insert(at, N - n[i] + 1, "");
  }

  for (int i = 0; i < 4; ++i) {
    const ScoreSeatRec& seat = c.settle.records.ScoreSeat[i];
    ScoreId(c, i).text = seat.Nick;
    if (!seat.PicIndex.empty()) {
      // atoi gives 0 for non-numeric text; only indices 0..19 choose a portrait, and any other
      // value leaves the picture as it was.
      const int k = std::atoi(seat.PicIndex.c_str());
      if (k >= 0 && k < 20) PutPicture(c, c.pics.PortraitPics[static_cast<std::size_t>(k)], ScoreTou(c, i));
    }
  }
  // While the main window is minimized the score window is not shown, but the records still scroll
  // and the results file is still written.
  if (!c.platform.MainWindowMinimized()) ShowScoreWindow(c);
  ScrollRecordsToEnd(c);

  SetSysmsgLines(c, st::kPressContinue, st::kStartsIn15);
  // These steps end the hand state: button 2 off, hand buttons enabled, table out of game, and the
  // held departure let through.
  c.widgets.ButtonState[2] = false;
  EnableHandButtons(c);
  table.bInGame = false;
  c.life.bTableCleared = false;
  c.conn.bHoldCmd21 = false;
  // The hand is over: the turn clock gives the countdown to the ready clock.
  c.conn.bClock = false;
  // Spectators get no ready countdown.
  if (!table.Spectator) StartReadyClock(c, kNextHandSeconds);
  WriteResultsFile(c, hand.HandNo);
  PropAfterShow(c);
  // Bumping revision tells the view layer to redraw.
  ++view.revision;
  c.platform.ViewChanged();
}

}  // namespace vask
