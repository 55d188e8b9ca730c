#include "core/settle/records.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/client.h"
#include "core/connection/ini_file.h"
#include "core/settle/score_windows.h"

namespace vask {

namespace {

// A hand shows far fewer lines; a hand-edited count beyond this is capped
// so that a damaged file cannot swell the window.
constexpr long kMaxStoredLines = 200;

std::string Section(int hand) { return "juNum:" + std::to_string(hand); }
std::string NameKey(int i) { return "name( " + std::to_string(i) + " )"; }
std::string PicKey(int i) { return "PicIndex( " + std::to_string(i) + " )"; }
std::string CountKey(int j) { return "count( " + std::to_string(j) + " )"; }
std::string LineKey(int j, int k) { return CountKey(j) + "( " + std::to_string(k) + " )"; }
std::string ColourKey(int i) { return CountKey(i) + " ForeColor"; }

// A line break inside a value would end the key's line in the file.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The leading decimal number of a value, as the stored numbers are read;
// nothing when it does not start with one.
std::optional<long> NumberOf(const std::string& text) {
  long v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  if (b != e && *b == '+') ++b;
  auto [end, ec] = std::from_chars(b, e, v);
  if (ec != std::errc{} || end == b) return std::nullopt;
  return v;
}

std::string Lookup(const std::map<std::string, std::string>& section, std::string key) {
  auto it = section.find(IniNameKey(std::move(key)));
  return it == section.end() ? "" : it->second;
}

constexpr std::size_t kTailBytes = 64;

// The index of the file's bytes as they are now.
ResultsIndex IndexOf(const std::string& bytes) {
  ResultsIndex index;
  index.known = true;
  index.size = bytes.size();
  index.tail = bytes.substr(bytes.size() - std::min(bytes.size(), kTailBytes));
  const auto headers = IniSectionHeaders(bytes);
  for (std::size_t h = 0; h < headers.size(); ++h) {
    const std::uint64_t end = h + 1 < headers.size() ? headers[h + 1].offset : ResultsIndex::kToEnd;
    const std::string name = IniNameKey(headers[h].name);
    if (index.sections.emplace(name, ResultsIndex::Range{headers[h].offset, end}).second && h + 1 == headers.size())
      index.last = name;
  }
  return index;
}

// Whether the file is still as this client left it: same length, same
// last bytes (a file removed or never written has length 0).
bool StillAsWritten(Platform& p, const std::string& path, const ResultsIndex& index) {
  if (!index.known) return false;
  const std::uint64_t size = p.FileSize(path).value_or(0);
  if (size != index.size) return false;
  if (index.tail.empty()) return true;
  return p.ReadFileAt(path, size - index.tail.size(), index.tail.size()) == index.tail;
}

// The index, from the file itself when it changed under the client.
ResultsIndex& CurrentIndex(Client& c, const std::string& path) {
  ResultsIndex& index = c.settle.records.index;
  if (!StillAsWritten(c.platform, path, index)) index = IndexOf(c.platform.ReadFile(path, kWholeFile).value_or(""));
  return index;
}

}  // namespace

std::string ResultsFilePath(Client& c) { return JoinPath(c.platform.ClientDirectory(), kResultsFile); }

void RecordScoreSeat(Client& c, int view, const std::string& nick, int portraitIndex) {
  if (view < 0 || view > 3) return;
  ScoreSeatRec& seat = c.settle.records.ScoreSeat[view];
  seat.Nick = nick;
  seat.PicIndex = std::to_string(portraitIndex);
  HeroId(c, view).text = nick;
  if (portraitIndex >= 0 && portraitIndex < 20)
    PutPicture(c, c.pics.PortraitPics[static_cast<std::size_t>(portraitIndex)], HeroTou(c, view));
}

// Every key of a hand's records with its value, in the file's order (the
// keys are distinct).
template <typename Add>
void ForEachRecordKey(Client& c, Add add) {
  for (int i = 0; i < 4; ++i) {
    const ScoreSeatRec& seat = c.settle.records.ScoreSeat[i];
    add(NameKey(i), OneLine(seat.Nick));
    add(PicKey(i), seat.PicIndex);
  }
  for (int j = 0; j < 8; ++j) {
    const auto& lines = ScoreState(c, j).items;
    add(CountKey(j), std::to_string(lines.size()));
    for (std::size_t k = 0; k < lines.size(); ++k) add(LineKey(j, static_cast<int>(k)), OneLine(lines[k]));
  }
  for (int i = 0; i < 4; ++i) add(ColourKey(i), std::to_string(RgbToBgr(ScoreId(c, i).foreColor)));
}

void WriteResultsFile(Client& c, int hand) {
  const std::string path = ResultsFilePath(c);
  ResultsIndex& index = CurrentIndex(c, path);
  const std::string name = IniNameKey(Section(hand));
  if (index.sections.count(name)) {
    // The same hand again (a new visit's numbers): its keys are replaced
    // in place, which takes the whole file.
    std::vector<std::pair<std::string, std::string>> keys;
    ForEachRecordKey(c, [&](std::string key, std::string value) { keys.emplace_back(std::move(key), std::move(value)); });
    classIniFile(c.platform, path).WriteIniKeys(Section(hand), keys);
    index = {};
    return;
  }
  // A new section goes at the end, the file before it untouched, so a hand
  // costs the same at the end of a long visit as at its start.
  IniSectionText section(Section(hand));
  ForEachRecordKey(c, [&](const std::string& key, const std::string& value) { section.Add(key, value); });
  const std::string gap = !index.tail.empty() && index.tail.back() != '\n' ? "\r\n" : "";
  const std::string added = gap + section.Text();
  // A file that cannot be written costs the record of this hand only.
  if (!c.platform.AppendFile(path, added)) {
    index = {};
    return;
  }
  const std::uint64_t header = index.size + gap.size();
  if (index.last) index.sections[*index.last].end = header;
  index.sections.emplace(name, ResultsIndex::Range{header, ResultsIndex::kToEnd});
  index.last = name;
  index.size += added.size();
  const std::string tail = index.tail + added;
  index.tail = tail.substr(tail.size() - std::min(tail.size(), kTailBytes));
}

void ShowRecordedHand(Client& c, int hand) {
  if (hand == 0) return;
  const std::string path = ResultsFilePath(c);
  // Only the hand's own section is read.
  std::map<std::string, std::string> section;
  const ResultsIndex& index = CurrentIndex(c, path);
  if (auto it = index.sections.find(IniNameKey(Section(hand))); it != index.sections.end()) {
    const auto [begin, end] = it->second;
    const std::size_t length = end == ResultsIndex::kToEnd ? kWholeFile : static_cast<std::size_t>(end - begin);
    section = IniSectionKeys(c.platform.ReadFileAt(path, begin, length).value_or(""));
  }
  for (int i = 0; i < 4; ++i) {
    ScoreId(c, i).text = Lookup(section, NameKey(i));
    // A stored index outside the portraits leaves the portrait as it is.
    if (auto k = NumberOf(Lookup(section, PicKey(i))); k && *k >= 0 && *k < 20)
      PutPicture(c, c.pics.PortraitPics[static_cast<std::size_t>(*k)], ScoreTou(c, i));
  }
  // The final lines too: a hand that cannot be read must not show the
  // last one's final scores.
  for (int j = 0; j < 8; ++j) ScoreState(c, j).items.clear();
  bool complete = true;
  for (int j = 0; j < 8 && complete; ++j) {
    const std::string count = Lookup(section, CountKey(j));
    if (count.empty()) {
      complete = false;
      break;
    }
    const long n = std::clamp(NumberOf(count).value_or(0), 0L, kMaxStoredLines);
    auto& lines = ScoreState(c, j).items;
    lines.assign(static_cast<std::size_t>(n), " ");
    for (long k = 0; k < n; ++k) {
      const std::string line = Lookup(section, LineKey(j, static_cast<int>(k)));
      // The file drops blanks around a value; an empty line keeps its row.
      lines[static_cast<std::size_t>(k)] = line.empty() ? " " : line;
    }
  }
  if (complete)
    for (int i = 0; i < 4; ++i) {
      const auto colour = NumberOf(Lookup(section, ColourKey(i))).value_or(0);
      if (colour >= 0 && colour <= 0xFFFFFF) ScoreId(c, i).foreColor = BgrToRgb(static_cast<std::uint32_t>(colour));
    }
  ++c.view.revision;
  c.platform.ViewChanged();
}

void ForgetHandRecords(Client& c) {
  const std::string path = ResultsFilePath(c);
  if (c.platform.FileExists(path)) c.platform.RemoveFile(path);
  c.settle.records.index = {};
  for (int j = 0; j < 8; ++j) ScoreState(c, j).items.clear();
  HeroNum(c).items.clear();
  for (int i = 0; i < 4; ++i) {
    HeroGrade(c, i).items.clear();
    HeroSum(c, i).text.clear();
  }
  c.view.Score.visible = c.view.Hero.visible = false;
  ++c.view.revision;
}

}  // namespace vask
