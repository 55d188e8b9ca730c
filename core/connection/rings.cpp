#include "core/connection/rings.h"

#include <algorithm>
#include <cstring>

namespace vask {

bool ByteRing::Put(std::uint8_t byte) {
  std::size_t next = (write_ + 1) % buf_.size();
  if (next == read_) return false;
  buf_[write_] = byte;
  write_ = next;
  return true;
}

bool ByteRing::PutAll(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > Free()) return false;
  if (bytes.empty()) return true;  // an empty span may have no data to copy from
  // At most two block copies: up to the end of the buffer, then from 0.
  const std::size_t first = std::min(bytes.size(), buf_.size() - write_);
  std::memcpy(buf_.data() + write_, bytes.data(), first);
  std::memcpy(buf_.data(), bytes.data() + first, bytes.size() - first);
  write_ = (write_ + bytes.size()) % buf_.size();
  return true;
}

void ByteRing::Peek(std::span<std::uint8_t> out) const {
  if (out.empty()) return;
  // At most two contiguous pieces: up to the end of the buffer, then from 0.
  std::size_t first = std::min(out.size(), buf_.size() - read_);
  std::memcpy(out.data(), buf_.data() + read_, first);
  if (first < out.size()) std::memcpy(out.data() + first, buf_.data(), out.size() - first);
}

void ByteRing::Take(std::span<std::uint8_t> out) {
  Peek(out);
  read_ = (read_ + out.size()) % buf_.size();
}

}  // namespace vask
