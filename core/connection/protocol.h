#pragma once
// The client's transport numbers; the frame, its fields and the command
// register are the wire's.
#include <cstddef>

#include "wire/commands.h"
#include "wire/frame.h"

namespace vask {

inline constexpr std::size_t kRingFrames = 128;
inline constexpr std::size_t kRingSize = kFrameSize * kRingFrames;  // 34816
inline constexpr std::size_t kProxyBufSize = 1024;

// The socket state meaning "connected".
inline constexpr int kSocketConnected = 7;
inline constexpr int kSocketConnecting = 6;

}  // namespace vask
