// The lobby: a window the table client finds by its title. It starts the
// client for a game server and carries the window messages both ways.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include "apps/lobby/lobby_window.h"

namespace {

// Printed by --help above the option list.
const char* kDescription =
    "The Vask lobby: the window the table client belongs to. It starts the\n"
    "table client for a game server, logs what the client tells it and sends\n"
    "the client the lobby's orders from its buttons; the two find each other\n"
    "by the lobby window's title. Closing the lobby closes the table.\n"
    "\n"
    "Example (a practice server on this machine with the prop plug-in):\n"
    "  lobby --host 127.0.0.1 --port 7300 --account player --props";

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  parser.addHelpOption();
  // Each option with a default makes parser.value return that default when the option is absent.
  const QCommandLineOption title("title", "The lobby window's title (default Vask山庄).", "title", "Vask山庄");
  const QCommandLineOption host("host", "The game server's address (default 127.0.0.1).", "host", "127.0.0.1");
  const QCommandLineOption port("port", "The game server's port (default 7300).", "port", "7300");
  const QCommandLineOption account("account", "The player's account (default player).", "account", "player");
  const QCommandLineOption key("key", "The login key for this visit (default practice); never shown.", "key", "practice");
  const QCommandLineOption location("location", "The location shown on the table (default 本地练习).", "text", "本地练习");
  const QCommandLineOption caption("caption", "The client window's caption (default Vask牌桌).", "caption", "Vask牌桌");
  // No default value here; the path beside the lobby is worked out once the application exists.
  const QCommandLineOption client("client", "The table client program (default: table-client beside the lobby).",
                                  "path");
  const QCommandLineOption noClient("no-client", "Do not start the client.");
  const QCommandLineOption props("props", "Allow the prop plug-in (bank, props, treasure chests).");
  const QCommandLineOption watch("watch", "Start the client as a watcher of the player at this seat (1..4).", "seat");
  parser.addOptions({title, host, port, account, key, location, caption, client, noClient, props, watch});
  {
    // Options first, under an application without windows: --help and bad
    // options are answered (and end the program) where no display is.
    QCoreApplication options(argc, argv);
    parser.process(options);
  }
  // The widget application is created only after the option-only application is gone.
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("lobby");

  vask::lobby::LobbySettings s;
  s.title = parser.value(title);
  s.host = parser.value(host);
  bool portOk = false;
  // "abc" leaves portOk false and "70000" fails the range check; both end with exit code 2.
  s.port = parser.value(port).toInt(&portOk);
  if (!portOk || s.port < 1 || s.port > 65535) {
    qCritical("lobby: --port needs a number from 1 to 65535");
    return 2;
  }
  s.account = parser.value(account);
  s.key = parser.value(key);
  s.location = parser.value(location);
  s.caption = parser.value(caption);
  s.client = parser.isSet(client) ? parser.value(client)
                                  : QDir(QCoreApplication::applicationDirPath()).filePath("table-client");
  s.startClient = !parser.isSet(noClient);
  s.props = parser.isSet(props);
  // Without --watch, watch stays 0 and the client plays instead of watching.
  if (parser.isSet(watch)) {
    bool watchOk = false;
    s.watch = parser.value(watch).toInt(&watchOk);
    if (!watchOk || s.watch < 1 || s.watch > 4) {
      qCritical("lobby: --watch needs a seat from 1 to 4");
      return 2;
    }
  }

  vask::lobby::LobbyWindow window(s);
  window.show();
  // The return value is not checked; a failed start is only logged and the lobby keeps running.
  if (s.startClient) window.StartClient();
  return app.exec();
}
