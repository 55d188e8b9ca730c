/*
 * StartUp runs once at launch and either refuses or gets the first connection going. It refuses a
 * second instance, then builds the rings, window, sound, layout and social windows before it reads
 * the command line. An empty or faulty command line shows a message box and quits. Otherwise it
 * copies the parsed fields into the client's state and builds the login frame. It then connects
 * directly and opens the login gate, or starts the SOCKS5 handshake, and finally shows the window
 * under its caption.
 */
#include "core/connection/startup.h"

#include "core/client.h"
#include "core/connection/command_line.h"
#include "wire/gbk.h"
#include "core/connection/lobby_link.h"
#include "core/connection/login.h"
#include "core/connection/poll_loop.h"
#include "core/connection/proxy.h"
#include "core/handlers.h"
#include "core/social/social_input.h"
#include "core/view/layout.h"
#include "core/view/widgets.h"

namespace vask {

namespace {

// The location label is 2 points smaller for texts over 10 characters.
constexpr float kLocationFont = 10;
constexpr std::size_t kLocationLongChars = 10;

// Always returns false, so each refusal in StartUp is a single `return Refuse(...)` that has
// already shown the text and quit.
bool Refuse(Client& c, const std::string& text) {
  c.platform.MessageBox(startup_text::kTitle, text);
  QuitClient(c);
  return false;
}

// The window takes the whole screen up to 1040 × 796, from the top left.
void SizeToScreen(Client& c) {
  const ScreenSize window = MainWindowSize(c.platform.Screen());
  c.platform.PlaceMainWindow(0, 0, window.width, window.height);
}

void TakeCommandLine(Client& c, const CommandLine& cl) {
  c.table.Spectator = cl.Spectator;
  c.table.Detail[0].username = cl.Account;
  c.launch.PropAccount = cl.Account;
  c.launch.PropKey = cl.LoginKey;
  c.launch.ServerHost = cl.ServerHost;
  c.launch.ServerPort = cl.ServerPort;
  c.view.Location.text = cl.Location;
  // Counts code points, not bytes. A Chinese location of 11 characters is 33 bytes of UTF-8 but
  // counts 11 and gets the smaller font; one of 10 characters keeps size 10.
  c.view.Location.fontSize =
      Utf8ToCodePoints(cl.Location).size() > kLocationLongChars ? kLocationFont - 2 : kLocationFont;
  c.launch.ProxyType = cl.ProxyType;
  c.launch.ProxyHost = cl.ProxyHost;
  c.launch.ProxyPort = cl.ProxyPort;
  c.launch.ProxyUser = cl.ProxyUser;
  c.launch.ProxyPass = cl.ProxyPass;
  c.launch.bOwnCaption = cl.bOwnCaption;
  c.conn.LobbyTitle = cl.LobbyTitle;
  c.launch.WindowCaption = cl.WindowCaption;
  c.prop.Prop_swicth = cl.Prop_swicth;
  c.prop.PropParam = cl.PropParam;
  // Only a watcher takes the player id from the command line into view 0's record.
  if (cl.Spectator) c.players.PlayerInfo[0].PlayerId = cl.PlayerId;
}

}  // namespace

bool StartUp(Client& c, std::string_view commandLine) {
  if (!c.platform.AcquireSingleInstance(kInstanceLock)) return Refuse(c, startup_text::kAlreadyRunning);
  ResetRings(c);
  c.view.WebBrowser1.visible = false;

  SizeToScreen(c);
  // Every counted duty starts at zero with its gate shut, so the first heart beat runs nothing
  // until a gate opens.
  ClearGates(c);
  SoundStartUp(c);
  c.view.LayoutScale = ChooseLayoutScale(c.platform.Screen());
  InitPictureTables(c.pics, c.view.LayoutScale);
  InitLayout(c);
  SetUpSocialWindows(c);
  StopSeatShuffle(c);

  std::string_view line = TrimBlanks(commandLine);
  if (line.empty()) return Refuse(c, startup_text::kNoCommandLine);
  CommandLine cl = ParseCommandLine(line);
  // A field the login frame or the socket cannot take: nothing is started.
  if (!cl.problem.empty()) return Refuse(c, cl.problem);
  TakeCommandLine(c, cl);

  SetSysmsgLine(c, 0, startup_text::kConnecting);

  // The heart beat is off while the link is set up; only the direct connection below switches it
  // back on here.
  EnableTimer(c, TimerId::Bong, false);
  // Set before the proxy check: while it is true, bytes from the socket go to the receive ring
  // rather than the proxy buffer.
  c.conn.bProxyDone = true;
  c.login.LoginFrame = BuildLoginFrame(cl.Account, cl.LoginKey);
  // The login frame already carries the key, so the parsed copy is overwritten with as many zero
  // bytes as it had.
  cl.LoginKey.assign(cl.LoginKey.size(), '\0');

  // A proxy type that is neither none nor SOCKS5 opens no connection here.
  if (c.launch.ProxyType == kProxyNone) {
    c.platform.SocketConnect(c.launch.ServerHost, c.launch.ServerPort);
    EnableTimer(c, TimerId::Bong, true);
    OpenLoginGate(c);
  } else if (c.launch.ProxyType == kProxySocks5) {
    c.conn.bLoginSend = false;
    StartProxy(c);
  }
  BeginFirstLink(c);

  c.platform.ShowMainWindow(true);
  if (c.launch.bOwnCaption) {
    c.view.Caption = c.launch.WindowCaption;
  } else {
    c.view.Caption = kDefaultCaption;
    // Without a caption of its own, the lobby title from the command line is replaced by the
    // default as well.
    c.conn.LobbyTitle = kDefaultLobbyTitle;
  }
  c.platform.SetMainTitle(c.view.Caption);
  c.table.Detail[0].Mask = 0;
  c.launch.bWndProcInstalled = true;
  ++c.view.revision;
  c.platform.ViewChanged();
  return true;
}

}  // namespace vask
