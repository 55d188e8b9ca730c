#pragma once
// Sectioned text files ("[section]" then "key=value" lines) in GBK: the
// player's quick phrases and the hand records of the visit.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace vask {

inline constexpr std::size_t kIniValueMax = 1023;

// Joins a directory and a file name with exactly one separator, dropping
// separators ('\' or '/') at the end of the directory and the start of the name.
std::string JoinPath(const std::string& dir, const std::string& file);

// A section header of a file: its name as written (GBK, blanks trimmed)
// and the byte offset of its line.
struct IniHeader {
  std::string name;
  std::size_t offset = 0;
};
// Every section header of a file's bytes, in order.
std::vector<IniHeader> IniSectionHeaders(std::string_view bytes);
// A name as sections and keys compare (ASCII lower case).
std::string IniNameKey(std::string name);
// The lines WriteIniKeys adds at the end for a section the file lacks,
// line break included ("[section]" first).
std::string NewIniSection(const std::string& section, const std::vector<std::pair<std::string, std::string>>& pairs);
// The same lines for keys the writer knows to be distinct (a section of its
// own making), added one by one without the merging of repeated keys.
class IniSectionText {
 public:
  explicit IniSectionText(std::string_view section);
  void Add(std::string_view key, std::string_view value);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
// The keys of a section as GetIniSection gives them, read from the
// section's own bytes (its header line, then its body).
std::map<std::string, std::string> IniSectionKeys(std::string_view sectionBytes);

class classIniFile {
 public:
  // `readLimit` bounds what the reading operations take from the start of
  // the file (whole lines only); the writing ones always read it whole.
  explicit classIniFile(Platform& platform, std::string fileName = {}, std::size_t readLimit = kWholeFile)
      : platform_(platform), INIFileName(std::move(fileName)), readLimit_(readLimit) {}

  // Creates file, section or key as needed. The file is written whole and
  // then replaces the old one, so it is never left half written.
  bool WriteIniKey(const std::string& section, const std::string& key, const std::string& value);
  // The value, at most 1023 characters, blanks trimmed, NULs dropped; "" when
  // the file, section or key is missing.
  std::string GetIniKey(const std::string& section, const std::string& key) const;
  // Many keys of one section in one write of the file: as WriteIniKey for
  // each pair in order, but the file is read and replaced only once.
  bool WriteIniKeys(const std::string& section, const std::vector<std::pair<std::string, std::string>>& pairs);
  // Every key of a section with its value as GetIniKey gives it, the key
  // in ASCII lower case (names compare without case); the first of
  // repeated keys wins. Empty when the file or section is missing.
  std::map<std::string, std::string> GetIniSection(const std::string& section) const;
  bool DelIniKey(const std::string& section, const std::string& key);
  bool DelIniSec(const std::string& section);

 private:
  std::optional<std::string> ReadForLookup() const;

  Platform& platform_;

 public:
  std::string INIFileName;

 private:
  std::size_t readLimit_;
};

}  // namespace vask
