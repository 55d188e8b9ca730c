/*
 * Tests of ByteRing, a circular byte buffer with a capacity fixed at construction that always
 * leaves one slot empty, so a ring of 8 holds at most 7 unread bytes. A block write goes in whole
 * or not at all. Reads move a read position that can be saved and set back, and Peek reads without
 * moving it.
 */
#include "core/connection/rings.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vask {
namespace {

TEST(ByteRing, WrapsAndKeepsOneByteFree) {
  ByteRing ring(8);
  std::vector<std::uint8_t> five(5);
  std::iota(five.begin(), five.end(), 1);
  ASSERT_TRUE(ring.PutAll(five));
  std::vector<std::uint8_t> out(4);
  ring.Take(out);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // Write across the end of the buffer.
  ASSERT_TRUE(ring.PutAll(std::vector<std::uint8_t>{6, 7, 8, 9, 10, 11}));
  // After five bytes go in and four come out, one byte (5) is left. Six more make 7, with the
  // write position at (5 + 6) % 8 = 3, just behind the read position 4.
  EXPECT_EQ(ring.Unread(), 7u);
  EXPECT_EQ(ring.Free(), 0u);
  EXPECT_FALSE(ring.Put(12));
  EXPECT_FALSE(ring.PutAll(std::vector<std::uint8_t>{12}));
  std::vector<std::uint8_t> all(7);
  ring.Take(all);
  EXPECT_EQ(all, (std::vector<std::uint8_t>{5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(ring.Unread(), 0u);
}

// Block copies at every start position and length: the bytes come back in
// order and the positions move as byte by byte.
TEST(ByteRing, EveryStartAndLengthComesBackInOrder) {
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t n = 0; n < 8; ++n) {
      ByteRing ring(8);
      ring.SetReadPos(start);
      // With no unread bytes kept, the write position meets the read position, so the empty ring
      // begins at start, as the WritePos check below expects.
      ring.KeepUnread(0);
      std::vector<std::uint8_t> in;
      for (std::size_t k = 0; k < n; ++k) in.push_back(static_cast<std::uint8_t>(100 + k));
      ASSERT_TRUE(ring.PutAll(in)) << start << " " << n;
      EXPECT_EQ(ring.WritePos(), (start + n) % 8) << start << " " << n;
      EXPECT_EQ(ring.Unread(), n);
      // At is given positions past the end, such as 9 for start 6 and k 3, and is expected to read
      // them wrapped.
      for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(ring.At(start + k), in[k]) << start << " " << n << " " << k;
      std::vector<std::uint8_t> out(n);
      ring.Take(out);
      EXPECT_EQ(out, in) << start << " " << n;
      EXPECT_EQ(ring.ReadPos(), ring.WritePos());
    }
  }
}

TEST(ByteRing, PutAllIsAllOrNothing) {
  // A ring of 4 holds 3 bytes, so after one byte only 2 are free and the block of 3 is refused
  // without writing any of it.
  ByteRing ring(4);
  ASSERT_TRUE(ring.Put(1));
  EXPECT_FALSE(ring.PutAll(std::vector<std::uint8_t>{2, 3, 4}));
  EXPECT_EQ(ring.Unread(), 1u);
}

TEST(ByteRing, PeekDoesNotAdvanceAndSetReadPosRewinds) {
  ByteRing ring(16);
  ring.PutAll(std::vector<std::uint8_t>{1, 2, 3});
  std::vector<std::uint8_t> out(2);
  ring.Peek(out);
  EXPECT_EQ(ring.Unread(), 3u);
  std::size_t at = ring.ReadPos();
  ring.Take(out);
  // Setting back the saved position brings the two taken bytes back as unread.
  ring.SetReadPos(at);
  EXPECT_EQ(ring.Unread(), 3u);
}

}  // namespace
}  // namespace vask
