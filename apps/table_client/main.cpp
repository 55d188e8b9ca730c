// The table client: started by the lobby with its command line.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "core/client.h"
#include "core/connection/startup.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/table_window.h"

namespace {

const char* kUsage =
    "usage: table-client 'ACCOUNT$KEY$HOST$PORT$LOCATION$0$$0$$$1$LOBBY$CAPTION$PROPS$N$'\n"
    "The Vask table client: one seat at a four-player mahjong table with\n"
    "wildcard tiles (混). The lobby starts it with one argument of fifteen\n"
    "fields, each ended by \"$\":\n"
    "  1 account       2 login key      3 game server's address   4 its port\n"
    "  5 location shown on the table\n"
    "  6..10 the proxy: type (0 none, 5 SOCKS5), address, port, user, password\n"
    "  11 1: the window takes the caption of field 13\n"
    "  12 the lobby window's title, where the client finds the lobby\n"
    "  13 the table window's caption    14 1 allows the prop plug-in, 0 not\n"
    "  15 the number handed to the plug-in\n"
    "A watcher's line is five fields and the watched player's number,\n"
    "without the final \"$\". One client runs per TMPDIR. The client finds its\n"
    "plug-in in plugin/tools/ of its folder and its sounds in ../common/;\n"
    "VASK_CLIENT_DIR names another folder to use as its own (where it also\n"
    "keeps info.vask and reads chat.txt).\n"
    "  --help          show this text\n"
    "example (the lobby's own line for a practice game):\n"
    "  table-client 'player$practice$127.0.0.1$7300$本地练习$0$$0$$$1$Vask山庄$Vask牌桌$1$0$'\n";

}  // namespace

int main(int argc, char** argv) {
  // No command line of the lobby's starts with a dash: help needs no display.
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) return std::fputs(kUsage, stdout), 0;
  QApplication app(argc, argv);
  vask::QtPlatform platform;
  vask::Client client(platform);
  platform.AttachView(&client.view);
  platform.SetUnattended(qEnvironmentVariableIsSet("VASK_UNATTENDED"));
  // The lobby hands over one argument; a line split by a shell is joined again.
  const std::string line = QCoreApplication::arguments().mid(1).join(' ').toStdString();
  if (!vask::StartUp(client, line)) return 1;
  // The start-up benchmark times the process from exec to its first
  // painted table: it ends there.
  if (qEnvironmentVariableIsSet("VASK_QUIT_AFTER_FIRST_PAINT")) {
    auto* painted = new QTimer(&app);
    QObject::connect(painted, &QTimer::timeout, &app, [&] {
      if (platform.Window()->Paints() > 0) app.quit();
    });
    painted->start(1);
  }
  return app.exec();
}
