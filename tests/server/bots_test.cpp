// Four in-process bots play whole games against the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "server/table_fixture.h"

namespace vask::server::test {
namespace {

// Declaration order matters: results writes into log, and table is built with out and results, so
// those must be declared before it.
struct BotTable {
  RecordingOutbox out;
  std::ostringstream log;
  ResultsLog results{log};
  HouseBots bots{1};
  Table table;
  std::vector<LinkId> links;
  Millis now = 0;

  // The outbox is handed the bots, and four bots join at time zero; links keeps their ids in
  // joining order.
  explicit BotTable(TableOptions o) : table(std::move(o), out, &results) {
    out.bots = &bots;
    for (int i = 1; i <= 4; ++i) links.push_back(bots.Add("bot" + std::to_string(i), table, now));
  }
  // Each step moves the clock one unit, lets the table act on the new time, then lets the bots
  // answer.
  void Step() {
    ++now;
    table.Tick(now);
    bots.Pump(table, now);
  }
};

// What each bot believes it holds is what the table holds for its seat.
void ExpectBotsAgree(const BotTable& t) {
  const Hand* hand = t.table.CurrentHand();
  // No hand, or the Questions phase, leaves nothing to compare; busy bots are skipped.
  if (!hand || hand->CurrentPhase() == Hand::Phase::Questions) return;
  for (LinkId link : t.links) {
    if (!t.bots.Idle(link)) continue;
    const HouseBot* bot = t.bots.Bot(link);
    int seat = t.table.SeatOfLink(link);
    ASSERT_GE(seat, 0);
    // Both sides are sorted because only the tiles held must match, not their order.
    Tiles mine = bot->Hand(), server = hand->SeatTilesOf(seat).hand;
    std::sort(mine.begin(), mine.end());
    std::sort(server.begin(), server.end());
    ASSERT_EQ(mine, server) << bot->Account() << " at seat " << seat;
  }
}

TEST(Bots, FourBotsPlayManyHandsThatAllSumToZero) {
  TableOptions o;
  o.seed = 2024;
  BotTable t(o);
  // The step cap ends a game that stalls; HasFatalFailure stops the loop after a failed ASSERT in
  // the helper.
  for (int i = 0; i < 200000 && t.table.HandsPlayed() < 60; ++i) {
    t.Step();
    ExpectBotsAgree(t);
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(t.table.HandsPlayed(), 60);
  std::istringstream lines(t.log.str());
  std::string line;
  int count = 0, wins = 0;
  std::int64_t totals = 0;
  // Each log line is one hand; a line without " winner=-1 " counts as a won hand.
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_NE(line.find(" sum=0"), std::string::npos) << line;
    wins += line.find(" winner=-1 ") == std::string::npos;
  }
  EXPECT_EQ(count, 60);
  EXPECT_GT(wins, 10);  // the bots do win hands
  for (int s = 0; s < 4; ++s) totals += t.table.Seat(s).total;
  EXPECT_EQ(totals, 0);
}

TEST(Bots, TheSameSeedPlaysTheSameGame) {
  // Plays at most five hands and returns the results log, so equal seeds must give equal text.
  auto play = [](std::uint32_t seed) {
    TableOptions o;
    o.seed = seed;
    BotTable t(o);
    for (int i = 0; i < 100000 && t.table.HandsPlayed() < 5; ++i) t.Step();
    return t.log.str();
  };
  std::string a = play(7);
  EXPECT_EQ(a, play(7));
  EXPECT_NE(a, play(8));
}

}  // namespace
}  // namespace vask::server::test
