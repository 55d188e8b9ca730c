#pragma once
// Typed fields of a frame and the reader and writer that use them.
//
// A field knows where it starts, how wide it is and how its bytes make a
// number. Fields are made only at compile time, and one that would reach
// past the frame's end does not compile, so no read or write through a
// field can leave the frame. A row of fields is indexed at run time: an
// index past the row reads 0 and writes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "wire/frame.h"

namespace vask {

// How the bytes of a number are ordered.
template <std::size_t Width, bool BigEndian>
struct Coding {
  static constexpr std::size_t kWidth = Width;
  static constexpr bool kBigEndian = BigEndian;
};
using U8 = Coding<1, false>;
using Le16 = Coding<2, false>;
using Le32 = Coding<4, false>;
using Le64 = Coding<8, false>;
using Be16 = Coding<2, true>;
using Be32 = Coding<4, true>;

namespace field_detail {
// Not a constant expression: a field that calls it does not compile.
inline void PastTheFrame() {}
consteval void CheckFits(std::size_t at, std::size_t width) {
  if (at + width > kFrameSize || width == 0) PastTheFrame();
}
}  // namespace field_detail

// One number of `C::kWidth` bytes at `at`.
template <class C>
struct Field {
  std::size_t at;
  consteval explicit Field(std::size_t offset) : at(offset) { field_detail::CheckFits(offset, C::kWidth); }
};

// `N` numbers from `at`, each `Stride` bytes after the one before.
template <class C, std::size_t N, std::size_t Stride = C::kWidth>
struct FieldRow {
  static_assert(Stride >= C::kWidth && N > 0);
  static constexpr std::size_t kCount = N;
  std::size_t at;
  consteval explicit FieldRow(std::size_t offset) : at(offset) {
    field_detail::CheckFits(offset, Stride * (N - 1) + C::kWidth);
  }
};

// Text of at most `width` bytes from `at`, ending at the first 0 byte.
struct TextField {
  std::size_t at;
  std::size_t width;
  consteval TextField(std::size_t offset, std::size_t bytes) : at(offset), width(bytes) {
    field_detail::CheckFits(offset, bytes);
  }
};

class FrameReader {
 public:
  explicit FrameReader(const Frame& frame) : f_(frame) {}

  template <class C>
  std::uint64_t Get(Field<C> field) const {
    return Number(field.at, C::kWidth, C::kBigEndian);
  }
  template <class C, std::size_t N, std::size_t S>
  std::uint64_t Get(FieldRow<C, N, S> row, std::size_t index) const {
    return index < N ? Number(row.at + index * S, C::kWidth, C::kBigEndian) : 0;
  }
  // GBK text, as UTF-8.
  std::string Gbk(TextField field) const;
  // One byte a character (accounts, seat names), as UTF-8.
  std::string Latin1(TextField field) const;
  // The bytes as they are.
  std::string Bytes(TextField field) const;
  const Frame& frame() const { return f_; }

 private:
  std::uint64_t Number(std::size_t at, std::size_t width, bool bigEndian) const;
  const Frame& f_;
};

class FrameWriter {
 public:
  explicit FrameWriter(Frame& frame) : f_(frame) {}

  template <class C>
  void Put(Field<C> field, std::uint64_t v) {
    Number(field.at, C::kWidth, C::kBigEndian, v);
  }
  template <class C, std::size_t N, std::size_t S>
  void Put(FieldRow<C, N, S> row, std::size_t index, std::uint64_t v) {
    if (index < N) Number(row.at + index * S, C::kWidth, C::kBigEndian, v);
  }
  // UTF-8 text as GBK, cut to the field without splitting a character.
  void PutGbk(TextField field, std::string_view utf8);
  // Text that is GBK already, cut the same way.
  void PutGbkBytes(TextField field, std::string_view gbk);
  // Bytes as they are, cut to the field.
  void PutBytes(TextField field, std::string_view bytes);

 private:
  void Number(std::size_t at, std::size_t width, bool bigEndian, std::uint64_t v);
  Frame& f_;
};

// The longest start of a GBK text that fits `width` bytes without splitting
// a character (a lead byte at the very end has no pair and is dropped).
std::string_view CutGbk(std::string_view gbk, std::size_t width);

}  // namespace vask
