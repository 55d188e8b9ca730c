/*
 * Implements the frame reader and writer. Numbers are assembled byte by byte in either order, and
 * texts run to their field's width or first 0 byte, with GBK cut on character boundaries.
 */
#include "wire/fields.h"

#include <algorithm>
#include <span>

#include "wire/gbk.h"

namespace vask {

namespace {

// Returns the offset of the first 0 byte, or the field's end when the field is full.
std::size_t TextEnd(const Frame& f, TextField field) {
  std::size_t end = field.at;
  while (end < field.at + field.width && f[end] != 0) ++end;
  return end;
}

}  // namespace

std::uint64_t FrameReader::Number(std::size_t at, std::size_t width, bool bigEndian) const {
  std::uint64_t v = 0;
  // Shifts in the most significant byte first, so big-endian bytes 01 02 give 0x0102;
  // little-endian reads the same bytes from the last address back.
  for (std::size_t i = 0; i < width; ++i) v = v << 8 | f_[bigEndian ? at + i : at + width - 1 - i];
  return v;
}

std::string FrameReader::Gbk(TextField field) const {
  // The whole width is passed, because GbkToUtf8 stops at the first 0 itself.
  return GbkToUtf8(std::span<const std::uint8_t>(f_.data() + field.at, field.width));
}

std::string FrameReader::Latin1(TextField field) const {
  return Latin1ToUtf8(std::span<const std::uint8_t>(f_.data() + field.at, TextEnd(f_, field) - field.at));
}

std::string FrameReader::Bytes(TextField field) const {
  return std::string(reinterpret_cast<const char*>(f_.data() + field.at), TextEnd(f_, field) - field.at);
}

void FrameWriter::Number(std::size_t at, std::size_t width, bool bigEndian, std::uint64_t v) {
  for (std::size_t i = 0; i < width; ++i)
    f_[bigEndian ? at + width - 1 - i : at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::string_view CutGbk(std::string_view gbk, std::size_t width) {
  std::size_t n = 0;
  while (n < gbk.size()) {
    std::size_t step = static_cast<std::uint8_t>(gbk[n]) >= 0x80 ? 2 : 1;
    // With "ab\xBB" and width 3, the 0xBB lead needs 2 bytes from offset 2, and 4 > 3, so the
    // result is "ab".
    if (n + step > width || n + step > gbk.size()) break;
    n += step;
  }
  return gbk.substr(0, n);
}

void FrameWriter::PutGbk(TextField field, std::string_view utf8) { PutGbkBytes(field, Utf8ToGbk(utf8)); }

void FrameWriter::PutGbkBytes(TextField field, std::string_view gbk) { PutBytes(field, CutGbk(gbk, field.width)); }

void FrameWriter::PutBytes(TextField field, std::string_view bytes) {
  const std::size_t n = std::min(field.width, bytes.size());
  std::copy_n(bytes.begin(), n, f_.begin() + static_cast<std::ptrdiff_t>(field.at));
}

}  // namespace vask
