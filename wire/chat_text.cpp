/*
 * Moves chat text between UTF-8 and the GBK text field of a command-19 frame. It also reads the
 * big-endian marker at byte 236, which decides whether the frame belongs to the prop plug-in.
 */
#include "wire/chat_text.h"

#include "wire/gbk.h"
#include "wire/layouts.h"

namespace vask {

namespace ch = layout::chat;

std::size_t PackChatText(Frame& f, std::string_view text) {
  std::string gbk;
  // The text is cut by code points before encoding, so no GBK character is split.
  for (char32_t p : Utf8ToCodePoints(FirstChars(text, kChatMaxChars))) AppendGbk(gbk, p);
  // 100 characters of at most two bytes each always fit; the cut is a guard.
  const std::size_t n = std::min(gbk.size(), ch::kText.width);
  FrameWriter(f).PutBytes(ch::kText, gbk);
  return n;
}

void PackChatGbk(Frame& f, std::string_view gbk) { FrameWriter(f).PutGbkBytes(ch::kText, gbk); }

std::string UnpackChatText(const Frame& f) { return FrameReader(f).Gbk(ch::kText); }

std::string ChatGbkOf(const Frame& f) {
  const std::string bytes = FrameReader(f).Bytes(ch::kText);
  // Passing the text's own length makes CutGbk drop only an unpaired final lead byte.
  return std::string(CutGbk(bytes, bytes.size()));
}

std::uint32_t PropMarker(const Frame& f) { return static_cast<std::uint32_t>(FrameReader(f).Get(ch::kPropMarker)); }

bool IsPropChatFrame(const Frame& f) {
  const std::uint32_t m = PropMarker(f);
  return m == ch::kPropMarkerA || m == ch::kPropMarkerB;
}

}  // namespace vask
