// A long visit: four table bots play 1000 hands against the practice server
// in one thread. Reports the processor time a hand takes (the median of the
// 40 hands up to there) and the process's resident memory at hands 50, 200
// and 1000, so that a cost growing with the visit
// (the results file, lists kept per hand) shows. Goal: hand 1000 within
// 10 % of hand 50, memory flat.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bots/practice_game.h"

namespace vask::bots {
namespace {

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The processor time the process has taken: other programs on the machine
// move it far less than the clock on the wall.
double CpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The median of the hand times in the window ending at a hand: one hand
// slowed by another program on the machine does not move it.
double MedianMs(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

void BM_LongVisit(benchmark::State& state) {
  constexpr int kHands = 1000, kWindow = 40;
  constexpr int kMarks[] = {50, 200, 1000};
  // Each bot keeps its files in a folder of its own, as the real client
  // keeps them beside itself: held in memory they would grow with the visit.
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/vask-visit-XXXXXX";
  if (!::mkdtemp(dir.data())) return state.SkipWithError("no temporary folder");
  const std::filesystem::path root(dir.data());
  for (auto _ : state) {
    PracticeGame game(99, Strength::Steady);
    if (!game.Started()) return state.SkipWithError("the practice game did not start");
    for (std::size_t i = 0; i < game.Players().size(); ++i) {
      const auto folder = root / ("bot" + std::to_string(i + 1));
      std::filesystem::create_directories(folder);
      game.Players()[i]->Platform().filesDirectory = folder.string();
    }
    std::vector<double> times;
    double last = CpuMs();
    for (int hand = 1; hand <= kHands; ++hand) {
      if (!game.PlayHands(hand, 30)) return state.SkipWithError("a hand did not end");
      const double now = CpuMs();
      times.push_back(now - last);
      last = now;
      for (int mark : kMarks) {
        if (hand != mark) continue;
        const std::string at = std::to_string(mark);
        state.counters["ms_hand" + at] =
            MedianMs(std::vector<double>(times.end() - std::min<std::ptrdiff_t>(kWindow, hand - 1), times.end()));
        state.counters["MB_hand" + at] = ResidentMB();
      }
    }
    std::uintmax_t bytes = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root))
      if (f.is_regular_file()) bytes += f.file_size();
    state.counters["files_kB"] = static_cast<double>(bytes) / 1024;
  }
  std::filesystem::remove_all(root);
  // What stays per hand: the record window's lines and the server's log.
  state.counters["kB_per_hand_after_200"] =
      (state.counters["MB_hand1000"] - state.counters["MB_hand200"]) * 1024 / (1000 - 200);
  state.counters["hand1000_vs_50_pct"] =
      100.0 * (state.counters["ms_hand1000"] / std::max(1e-9, static_cast<double>(state.counters["ms_hand50"])) - 1);
}
BENCHMARK(BM_LongVisit)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace vask::bots
