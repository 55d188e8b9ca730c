// The wire's typed fields: byte order, rows that cannot leave the frame,
// and texts cut to their fields.
#include "wire/fields.h"

#include <gtest/gtest.h>

#include "wire/gbk.h"

namespace vask {
namespace {

constexpr Field<Le32> kLe32At20{20};
constexpr Field<Be32> kBe32At20{20};
constexpr Field<Le64> kLe64AtEnd{264};  // the last eight bytes
constexpr Field<Be16> kBe16At8{8};
constexpr FieldRow<U8, 4> kRowAt268{268};  // the frame's last four bytes
constexpr FieldRow<Le16, 3, 5> kSpacedRow{30};

TEST(FrameFields, NumbersKeepTheirByteOrder) {
  Frame f{};
  FrameWriter w(f);
  w.Put(kLe32At20, 0x11223344);
  EXPECT_EQ((std::array<int, 4>{f[20], f[21], f[22], f[23]}), (std::array<int, 4>{0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(FrameReader(f).Get(kBe32At20), 0x44332211u);
  w.Put(kBe16At8, 0xFFFE);  // -2 as the header writes it
  EXPECT_EQ(f[8], 0xFF);
  EXPECT_EQ(f[9], 0xFE);
  w.Put(kLe64AtEnd, 0x0102030405060708ull);
  EXPECT_EQ(f[264], 0x08);
  EXPECT_EQ(f[271], 0x01);
  EXPECT_EQ(FrameReader(f).Get(kLe64AtEnd), 0x0102030405060708ull);
  // Only the field's own bytes change.
  EXPECT_EQ(f[19], 0);
  EXPECT_EQ(f[24], 0);
}

TEST(FrameFields, ARowIndexPastItsEndReadsNothingAndWritesNothing) {
  Frame f{};
  f.fill(0xAA);
  FrameWriter w(f);
  w.Put(kRowAt268, 3, 7);
  w.Put(kRowAt268, 4, 9);
  w.Put(kRowAt268, 1000, 9);
  EXPECT_EQ(f[271], 7);
  Frame untouched{};
  untouched.fill(0xAA);
  untouched[271] = 7;
  EXPECT_EQ(f, untouched);
  const FrameReader r(f);
  EXPECT_EQ(r.Get(kRowAt268, 3), 7u);
  EXPECT_EQ(r.Get(kRowAt268, 4), 0u);
  EXPECT_EQ(r.Get(kRowAt268, static_cast<std::size_t>(-1)), 0u);
}

TEST(FrameFields, RowsStepByTheirStride) {
  Frame f{};
  FrameWriter(f).Put(kSpacedRow, 2, 0x0102);
  EXPECT_EQ(f[40], 0x02);  // 30 + 2 × 5
  EXPECT_EQ(f[41], 0x01);
  EXPECT_EQ(FrameReader(f).Get(kSpacedRow, 2), 0x0102u);
}

TEST(FrameFields, TextsEndAtTheirFirstZeroAndNeverSplitACharacter) {
  constexpr TextField kName{16, 5};
  Frame f{};
  FrameWriter w(f);
  w.PutGbk(kName, "混混混");  // three two-byte characters: two fit
  EXPECT_EQ(f[20], 0);
  EXPECT_EQ(FrameReader(f).Gbk(kName), "混混");
  w.PutBytes(kName, "abcdefgh");  // bytes are cut where the field ends
  EXPECT_EQ(FrameReader(f).Bytes(kName), "abcde");
  EXPECT_EQ(f[21], 0);
  f[18] = 0;
  EXPECT_EQ(FrameReader(f).Bytes(kName), "ab");
  f[16] = 0xE9;  // one byte a character: é
  EXPECT_EQ(FrameReader(f).Latin1(kName), "\xC3\xA9" "b");
}

TEST(FrameFields, ALastLeadByteWithoutItsPairIsCut) {
  EXPECT_EQ(CutGbk("ab\xBB\xEC", 3), "ab");
  EXPECT_EQ(CutGbk("ab\xBB", 10), "ab");
  EXPECT_EQ(CutGbk("ab\xBB\xEC", 4), "ab\xBB\xEC");
}

}  // namespace
}  // namespace vask
