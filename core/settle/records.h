#pragma once
// The records of the visit: who sat where for the score window, and the
// results file "info.vask" that keeps every hand's score window so that the
// record window can show it again.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vask {

struct Client;

struct ScoreSeatRec {
  std::string Nick;
  std::string PicIndex;  // the portrait index as text, "" when none
};

// Where the results file's sections are, as this client last wrote it, so
// that a hand's records are appended and read back without reading the
// whole file. The file's length and last bytes tell whether someone else
// changed it since; then it is read whole once again.
struct ResultsIndex {
  bool known = false;
  std::uint64_t size = 0;
  std::string tail;  // the file's last bytes
  struct Range {
    std::uint64_t begin = 0;  // the header line
    std::uint64_t end = 0;    // the next header, or kToEnd
  };
  static constexpr std::uint64_t kToEnd = ~std::uint64_t{0};
  std::map<std::string, Range> sections;  // by name as names compare; the first of repeated ones
  std::optional<std::string> last;  // the section that runs to the end of the file, if it is one of `sections`
};

struct RecordsState {
  std::array<ScoreSeatRec, 4> ScoreSeat{};  // per view
  ResultsIndex index;
};

inline constexpr const char* kResultsFile = "info.vask";

// The results file beside the client.
std::string ResultsFilePath(Client& c);
// Remembers the player at view v for the score window and the record
// window's header.
void RecordScoreSeat(Client& c, int view, const std::string& nick, int portraitIndex);
// Writes the score window of hand `hand` as section "juNum:<hand>": a new
// section is appended to the file, one already there is rewritten in place.
void WriteResultsFile(Client& c, int hand);
// Loads hand `hand` from the results file into the score window (nothing
// for hand 0). A missing or damaged file shows what can be read.
void ShowRecordedHand(Client& c, int hand);
// The visit is over: the results file is deleted and both windows are
// emptied and hidden.
void ForgetHandRecords(Client& c);

}  // namespace vask
