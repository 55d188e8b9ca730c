// Plays a seeded practice game of four table bots in one thread and prints
// every frame the server sends and receives, one line each: the link, the
// direction and the 272 bytes in hex. A watcher follows one player from the
// second hand on. Two builds that write the same frames
// print the same transcript, so a change of the code that must not change
// the wire is checked by comparing the two.
//
//   wire_transcript SEED HANDS > transcript.txt
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "bots/practice_game.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wire_transcript SEED HANDS\n");
    return 2;
  }
  const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const int hands = std::atoi(argv[2]);
  vask::bots::PracticeGame game(seed, vask::bots::Strength::Steady, 0);
  if (!game.Started()) return 1;
  std::string line;
  game.Server().SetFrameTap([&](vask::server::LinkId link, bool toClient, const vask::Frame& f) {
    static const char* hex = "0123456789abcdef";
    line = std::to_string(link) + (toClient ? " > " : " < ");
    for (std::uint8_t b : f) {
      line.push_back(hex[b >> 4]);
      line.push_back(hex[b & 15]);
    }
    std::puts(line.c_str());
  });
  if (!game.StartRest()) return 1;
  // A watcher joins after the first hand, so the frames that restore and
  // follow a watched table are in the transcript too.
  // The bots wait until it is in, so it joins at the same point every run.
  if (!game.PlayHands(std::min(hands, 1), 120)) return 1;
  game.HoldBots(true);
  if (!game.AddWatcher(1 + seed % 4) || !game.RunUntil([&] { return game.ServerTable().Watchers() == 1; }, 20))
    return 1;
  for (int i = 0; i < 50; ++i) game.Round(1);
  game.HoldBots(false);
  if (!game.PlayHands(hands, 120)) {
    std::fprintf(stderr, "the game stalled:\n%s", game.Describe().c_str());
    return 1;
  }
  return 0;
}
