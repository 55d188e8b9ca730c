// The headless platform's files: kept in memory, or on disk below a folder
// of its own. Both answer every file operation alike.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/headless/headless_platform.h"

namespace vask::test {
namespace {

TEST(HeadlessFiles, OnDiskAndInMemoryAnswerAlike) {
  const char* tmp = std::getenv("TMPDIR");
  // TMPDIR is used only when it is set and non-empty, otherwise /tmp. mkdtemp replaces the XXXXXX
  // in place and returns null on failure.
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vask-files-XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  // Only disk is given a folder; without one the platform keeps its files in memory.
  HeadlessPlatform memory, disk;
  disk.filesDirectory = folder;
  const std::string path = disk.ClientDirectory() + "/info.vask";
  using Step = std::function<std::string(Platform&)>;
  // The brackets tell an empty read apart from no file at all.
  auto shown = [](const std::optional<std::string>& s) { return s ? "[" + *s + "]" : std::string("none"); };
  // The steps change the file and depend on their order. The appends leave 27 bytes: the first
  // block of 16 bytes, then [juNum:2] with its line end (11 bytes). So 5 bytes at offset 11 are
  // a=1 with its line end, and the read from 16 is the second block.
  const std::pair<const char*, Step> steps[] = {
      {"missing", [&](Platform& p) { return shown(p.ReadFile(path, kWholeFile)) + std::to_string(p.FileExists(path)); }},
      {"size of missing", [&](Platform& p) { return std::to_string(p.FileSize(path).has_value()); }},
      {"append creates", [&](Platform& p) { return std::to_string(p.AppendFile(path, "[juNum:1]\r\na=1\r\n")); }},
      {"append adds", [&](Platform& p) { return std::to_string(p.AppendFile(path, "[juNum:2]\r\n")); }},
      {"whole", [&](Platform& p) { return shown(p.ReadFile(path, kWholeFile)); }},
      {"first bytes", [&](Platform& p) { return shown(p.ReadFile(path, 4)); }},
      {"size", [&](Platform& p) { return std::to_string(p.FileSize(path).value_or(0)); }},
      {"middle", [&](Platform& p) { return shown(p.ReadFileAt(path, 11, 5)); }},
      {"past the end", [&](Platform& p) { return shown(p.ReadFileAt(path, 99, 5)); }},
      {"to the end", [&](Platform& p) { return shown(p.ReadFileAt(path, 16, kWholeFile)); }},
      {"replace", [&](Platform& p) { return std::to_string(p.WriteFile(path, "x")) + shown(p.ReadFile(path, kWholeFile)); }},
      {"remove", [&](Platform& p) { return std::to_string(p.RemoveFile(path)) + std::to_string(p.FileExists(path)); }},
      {"remove again", [&](Platform& p) { return std::to_string(p.RemoveFile(path)); }},
  };
  // Each step runs on disk first and then in memory, and the two answers must be the same text.
  for (const auto& [what, step] : steps) EXPECT_EQ(step(disk), step(memory)) << what;
  EXPECT_TRUE(disk.files.empty());  // nothing of the disk's kept in memory
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vask::test
