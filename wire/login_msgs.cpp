/*
 * Builds the client's login frame by setting the command byte and then writing the flag, account
 * and key fields through a FrameWriter. SetReloginId later writes the re-login id into that same
 * frame, and ReadLoginRequest reads all of these fields back.
 */
#include "wire/login_msgs.h"

#include "wire/commands.h"
#include "wire/layouts.h"

namespace vask {

namespace lg = layout::login;

Frame BuildLoginFrame(std::string_view account, std::string_view key) {
  Frame f{};
  f[frame_offset::kCmd] = static_cast<std::uint8_t>(Cmd::Login);
  FrameWriter w(f);
  // The server reads the login flag from byte 14.
  w.Put(lg::kFlag, 1);
  w.PutBytes(lg::kAccount, account);
  w.PutBytes(lg::kKey, key);
  return f;
}

void SetReloginId(Frame& f, std::uint32_t reloginId) { FrameWriter(f).Put(lg::kReloginId, reloginId); }

LoginRequestMsg ReadLoginRequest(const Frame& f) {
  const FrameReader r(f);
  LoginRequestMsg m;
  // relogin is true only when the command byte equals Cmd::Relogin. Any other command reads as a
  // first login, with whatever id the frame holds.
  m.relogin = f[frame_offset::kCmd] == static_cast<int>(Cmd::Relogin);
  m.account = r.Bytes(lg::kAccount);
  m.key = r.Bytes(lg::kKey);
  m.reloginId = static_cast<std::uint32_t>(r.Get(lg::kReloginId));
  return m;
}

}  // namespace vask
