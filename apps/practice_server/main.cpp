// practice-server: a game server for the table client, for playing and
// testing on one machine.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "server/net/host.h"

namespace {

// Set by the signal handler and read by host.Run, which returns once it is true.
std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

const char* kUsage =
    "usage: practice-server [options]\n"
    "The Vask practice server: a game server for four-player mahjong with\n"
    "wildcard tiles, for playing and testing on one machine. Table clients\n"
    "(the lobby's table client, table-bots) play at its table.\n"
    "  --port N           TCP port (default 7300; 0 picks a free one)\n"
    "  --listen ADDR      IPv4 address to listen on (default 127.0.0.1)\n"
    "  --seed N           seed of the walls and dice (default: random, printed)\n"
    "  --log FILE         append one line per hand to FILE\n"
    "  --bots N           fill N seats with the server's own bots (default 0)\n"
    "  --bot-delay MS     how long a bot waits before it acts (default 600)\n"
    "  --ready-pause MS   a bot's shortest pause before it is ready for a hand;\n"
    "                     each pause is MS to 2*MS, shorter once the people are\n"
    "                     ready (default 6000; 0 at once)\n"
    "  --ready-wait MS    declare a connected player ready the server waited\n"
    "                     for this long (default 45000)\n"
    "  --turn-seconds N   the countdown of a turn (default 15)\n"
    "  --stake N          room stake in gold (default 10)\n"
    "  --no-pull          skip the pull and sit questions before the deal\n"
    "  --props            allow the prop plug-in: bank, props, treasure chests\n"
    "  --help             show this text\n"
    "example:\n"
    "  practice-server --port 7300 --bots 3 --props --log results.log\n";

// Parses the whole text as a base-10 number within lo..hi. Empty text, trailing characters such as
// "12x" and out-of-range values fail and leave out untouched; "7300" with 0..65535 stores 7300.
bool ReadNumber(const char* text, long lo, long hi, long* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!text[0] || *end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using vask::server::HostOptions;
  HostOptions options;
  options.net.port = 7300;
  // A random seed by default, printed at start and written to the log, so a run can be repeated
  // with --seed.
  options.table.seed = std::random_device{}();
  options.botReadyPause = 6000;
  std::string logPath;

  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument; an option given last gets "", which the number options and --log
    // reject.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    long n = 0;
    bool ok = true;
    if (arg == "--port") {
      ok = ReadNumber(value(), 0, 65535, &n);
      // The value is stored even when parsing failed, but the program exits just below in that
      // case.
      options.net.port = static_cast<std::uint16_t>(n);
    } else if (arg == "--listen") {
      options.net.address = value();
    } else if (arg == "--seed") {
      // The range covers every 32-bit unsigned seed.
      ok = ReadNumber(value(), 0, 0xFFFFFFFFL, &n);
      options.table.seed = static_cast<std::uint32_t>(n);
    } else if (arg == "--log") {
      logPath = value();
      ok = !logPath.empty();
    } else if (arg == "--bots") {
      ok = ReadNumber(value(), 0, 4, &n);
      options.bots = static_cast<int>(n);
    } else if (arg == "--bot-delay") {
      ok = ReadNumber(value(), 0, 60000, &n);
      options.botDelay = n;
    } else if (arg == "--ready-pause") {
      ok = ReadNumber(value(), 0, 60000, &n);
      options.botReadyPause = n;
    } else if (arg == "--ready-wait") {
      ok = ReadNumber(value(), 1000, 600000, &n);
      options.table.readyWait = n;
    } else if (arg == "--turn-seconds") {
      ok = ReadNumber(value(), 3, 30, &n);
      options.table.hand.turnSeconds = static_cast<int>(n);
    } else if (arg == "--stake") {
      ok = ReadNumber(value(), 1, 1000000, &n);
      options.table.roomStake = static_cast<int>(n);
    } else if (arg == "--no-pull") {
      options.table.hand.pullDealer = false;
    } else if (arg == "--props") {
      options.table.propsAllowed = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      // Any unrecognised argument ends the program with the usage text.
      ok = false;
    }
    if (!ok) {
      std::cerr << "practice-server: bad option " << arg << "\n" << kUsage;
      return 2;
    }
  }

  std::ofstream logFile;
  if (!logPath.empty()) {
    // Opened for appending, so earlier runs' lines stay; each run begins with a seed line.
    logFile.open(logPath, std::ios::app);
    if (!logFile) {
      std::cerr << "practice-server: cannot write " << logPath << "\n";
      return 1;
    }
    logFile << "# practice-server seed=" << options.table.seed << "\n";
    // The host writes through this pointer; logFile lives until main returns, after Run.
    options.log = &logFile;
  }

  vask::server::Host host(options);
  std::string error;
  if (!host.Start(&error)) {
    std::cerr << "practice-server: " << error << "\n";
    return 1;
  }
  // Handlers go in only after Start succeeds, so a failed start exits with the default handling.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The actual port comes from the host, since --port 0 lets it pick a free one.
  std::cout << "practice-server listening on " << options.net.address << ":" << host.Port() << " seed "
            << options.table.seed << std::endl;
  host.Run(g_stop);
  return 0;
}
