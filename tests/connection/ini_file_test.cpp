/*
 * Checks the INI reader and writer on the fake platform's in-memory files. GetIniKey, WriteIniKey,
 * DelIniKey and DelIniSec all work on the file named at construction: values are stored as GBK and
 * returned as UTF-8, and missing files, sections or keys read as empty. WriteIniKeys must give
 * byte for byte the file that the same writes made one by one would give. IniSectionText must
 * build the same text as NewIniSection. JoinPath is checked for how it joins a folder and a file
 * name.
 */
#include "core/connection/ini_file.h"

#include <gtest/gtest.h>

#include "wire/gbk.h"
#include "platform/fake/fake_platform.h"

namespace vask {
namespace {

// Every fixture test uses /client/chat.txt, which starts absent in the fake platform's file map.
class IniFileTest : public ::testing::Test {
 protected:
  FakePlatform platform;
  classIniFile ini{platform, "/client/chat.txt"};
};

// Trailing separators of the folder and leading ones of the file name are dropped, both '/' and
// '\\'. The parts are then joined with one '/', even after a Windows folder: "C:\\game\\" and
// "\\info.vask" give "C:\\game/info.vask".
TEST(JoinPath, ExactlyOneSeparator) {
  const struct {
    const char* dir;
    const char* file;
    const char* joined;
  } cases[] = {
      {"/client", "chat.txt", "/client/chat.txt"},
      {"/client/", "/info.vask", "/client/info.vask"},
      {"C:\\game\\", "\\info.vask", "C:\\game/info.vask"},
      {"/client//", "\\\\chat.txt", "/client/chat.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.dir, c.file), c.joined);
}

// A missing file, a missing section and a missing key in a section that exists all read as "".
// Only the last lookup finds a value.
TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty) {
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
  platform.files["/client/chat.txt"] = "[other]\r\nnum=3\r\n";
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
  EXPECT_EQ(ini.GetIniKey("other", "missing"), "");
  EXPECT_EQ(ini.GetIniKey("other", "num"), "3");
}

// The file is GBK and mixes '\n' lines with a ';' comment. Spaces and tabs around keys and values
// are trimmed, "num = 3 " reads "3", and section names match regardless of case. Key 2 is absent
// and reads empty.
TEST_F(IniFileTest, ReadsAUsersPhraseFileInGbk) {
  // num=3 with keys 1 and 3 only: the second phrase is empty.
  platform.files["/client/chat.txt"] =
      Utf8ToGbk("; my phrases\n[chat]\nnum = 3 \n1=快点出牌吧  \n3=\t下次再玩\n");
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "3");
  EXPECT_EQ(ini.GetIniKey("chat", "1"), "快点出牌吧");
  EXPECT_EQ(ini.GetIniKey("chat", "2"), "");
  EXPECT_EQ(ini.GetIniKey("CHAT", "3"), "下次再玩") << "names ignore case";
}

// Writing an existing key replaces its value, and keys of a new section go into it without
// disturbing the first section. The stored bytes hold the GBK form of the text and not its UTF-8
// form. Trailing spaces written with the value do not come back on reading.
TEST_F(IniFileTest, WritesGbkAndReadsBack) {
  ASSERT_TRUE(ini.WriteIniKey("juNum:1", "name( 0 )", "张三"));
  ASSERT_TRUE(ini.WriteIniKey("juNum:1", "name( 1 )", "李四  "));
  ASSERT_TRUE(ini.WriteIniKey("juNum:2", "count( 0 )", "5"));
  ASSERT_TRUE(ini.WriteIniKey("juNum:1", "name( 0 )", "王五"));  // replaced
  EXPECT_EQ(ini.GetIniKey("juNum:1", "name( 0 )"), "王五");
  EXPECT_EQ(ini.GetIniKey("juNum:1", "name( 1 )"), "李四");
  EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 0 )"), "5");
  const std::string& bytes = platform.files["/client/chat.txt"];
  EXPECT_NE(bytes.find(Utf8ToGbk("王五")), std::string::npos) << "stored as GBK";
  EXPECT_EQ(bytes.find("王五"), std::string::npos);
  // Section order and other keys survive.
  EXPECT_LT(bytes.find("[juNum:1]"), bytes.find("[juNum:2]"));
}

// DelIniKey reports whether it removed something, so a second delete of the same key returns
// false. DelIniSec removes every key of section "a" and leaves "b" alone.
TEST_F(IniFileTest, DeletesKeysAndSections) {
  ini.WriteIniKey("a", "x", "1");
  ini.WriteIniKey("a", "y", "2");
  ini.WriteIniKey("b", "x", "3");
  EXPECT_TRUE(ini.DelIniKey("a", "x"));
  EXPECT_FALSE(ini.DelIniKey("a", "x"));
  EXPECT_EQ(ini.GetIniKey("a", "x"), "");
  EXPECT_EQ(ini.GetIniKey("a", "y"), "2");
  EXPECT_TRUE(ini.DelIniSec("a"));
  EXPECT_EQ(ini.GetIniKey("a", "y"), "");
  EXPECT_EQ(ini.GetIniKey("b", "x"), "3");
}

// A 1500-byte value is cut to kIniValueMax bytes. A NUL inside a value is dropped, so "a\0b" reads
// "ab". Only the first '=' splits key from value, so "eq=a=b" reads "a=b".
TEST_F(IniFileTest, ValuesAreCutAndCleaned) {
  std::string nul = "a";
  nul.push_back('\0');
  nul += "b";
  platform.files["/client/chat.txt"] = "[s]\nlong=" + std::string(1500, 'x') + "\nnul=" + nul + "\neq=a=b\n";
  EXPECT_EQ(ini.GetIniKey("s", "long").size(), kIniValueMax);
  EXPECT_EQ(ini.GetIniKey("s", "nul"), "ab");
  EXPECT_EQ(ini.GetIniKey("s", "eq"), "a=b");
}

// An 0xFF at the end of a line is dropped, like a lead byte with no follower. A lone 0x81 at the
// end of the file also reads as "". Neither read fails.
TEST_F(IniFileTest, BrokenGbkReadsWithoutHarm) {
  platform.files["/client/chat.txt"] = std::string("[chat]\n1=ok\xFF\n2=\x81");
  EXPECT_EQ(ini.GetIniKey("chat", "1"), "ok");
  EXPECT_EQ(ini.GetIniKey("chat", "2"), "");
}

}  // namespace
}  // namespace vask

namespace vask {
namespace {

// Many keys in one write act as one WriteIniKey after the other.
TEST_F(IniFileTest, ManyKeysInOneWriteActAsSingleWrites) {
  // The file uses CRLF lines and blank lines between sections. The key in it is "Name" while the
  // writes use "name", so the two must be taken as the same key.
  const std::string before = "[a]\r\nx=1\r\n\r\n[juNum:1]\r\nName=old\r\nkeep=yes\r\n\r\n[b]\r\ny=2\r\n";
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"name", "新"}, {"count( 0 )", "2"}, {"count( 0 )( 0 )", "一"}, {"count( 0 )", "3"}};
  platform.files["/client/one.txt"] = before;
  platform.files["/client/many.txt"] = before;
  // Two copies of the same file: one receives the writes singly, the other in one WriteIniKeys
  // call, and their final bytes must be equal.
  classIniFile one(platform, "/client/one.txt"), many(platform, "/client/many.txt");
  for (const auto& [k, v] : pairs) one.WriteIniKey("juNum:1", k, v);
  many.WriteIniKeys("juNum:1", pairs);
  EXPECT_EQ(platform.files["/client/many.txt"], platform.files["/client/one.txt"]);
  // The section is looked up as "JUNUM:1", so the lookup ignores case. Its four keys are name,
  // keep, count( 0 ) and count( 0 )( 0 ), because the duplicate and the case-differing name
  // collapse.
  const auto section = many.GetIniSection("JUNUM:1");
  EXPECT_EQ(section.at("name"), "新");
  EXPECT_EQ(section.at("count( 0 )"), "3");
  EXPECT_EQ(section.at("keep"), "yes");
  EXPECT_EQ(section.size(), 4u);
  EXPECT_EQ(many.GetIniKey("b", "y"), "2");
  // A new section goes to the end.
  many.WriteIniKeys("juNum:2", {{"k", "v"}});
  EXPECT_EQ(many.GetIniSection("juNum:2").at("k"), "v");
}

// A section built key by key from distinct keys has the lines a new
// section of WriteIniKeys has.
TEST(IniSectionText, IsTheNewSectionOfDistinctKeys) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"name( 0 )", "玩家一"}, {"count( 0 )", "2"}, {"count( 0 )( 0 )", "初始：9830金币"},
      {"count( 0 )( 1 )", ""}, {"键", "a\xF0\x9F\x98\x80" "b"}, {" padded ", " x "}};
  IniSectionText text("juNum:7");
  for (const auto& [key, value] : pairs) text.Add(key, value);
  EXPECT_EQ(text.Text(), NewIniSection("juNum:7", pairs));
  // With no keys, the text is only the header line, with the section name in GBK and a CRLF
  // ending.
  EXPECT_EQ(IniSectionText("段").Text(), "[\xB6\xCE]\r\n");
}

}  // namespace
}  // namespace vask
