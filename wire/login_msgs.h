#pragma once
// Commands 18 and 28 from the client: the login and the re-login frame.
#include <cstdint>
#include <string>
#include <string_view>

#include "wire/frame.h"

namespace vask {

// The login frame (command 18) with the lobby's account and key, cut to
// their fields; no server tag, re-login id 0.
Frame BuildLoginFrame(std::string_view account, std::string_view key);
// Turns a login frame into the re-login (command 28) naming the last game
// start, or back into the first login (id 0).
void SetReloginId(Frame& f, std::uint32_t reloginId);

struct LoginRequestMsg {
  bool relogin = false;  // command 28
  std::string account;   // the bytes as sent
  std::string key;
  std::uint32_t reloginId = 0;
};
LoginRequestMsg ReadLoginRequest(const Frame& f);

}  // namespace vask
