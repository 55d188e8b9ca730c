#pragma once
// Command 19: chat text, and the marker that makes a chat frame the prop
// plug-in's.
#include <cstdint>
#include <string>
#include <string_view>

#include "wire/frame.h"

namespace vask {

// An outgoing line keeps at most this many characters.
inline constexpr std::size_t kChatMaxChars = 100;

// Packs chat text (UTF-8) as GBK from byte 16: at most 100 characters, so
// at most 200 bytes. Returns the number of bytes written.
std::size_t PackChatText(Frame& frame, std::string_view utf8);
// Text that is GBK already, cut to the field without splitting a character.
void PackChatGbk(Frame& frame, std::string_view gbk);
// The chat text as UTF-8.
std::string UnpackChatText(const Frame& frame);
// The chat text's GBK bytes: up to the first 0, without a last lead byte
// that has no second byte.
std::string ChatGbkOf(const Frame& frame);

std::uint32_t PropMarker(const Frame& frame);
bool IsPropChatFrame(const Frame& frame);

}  // namespace vask
