// The lobby: the command line it gives the client, and what it shows of it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "apps/lobby/lobby_window.h"

namespace vask::lobby {
namespace {

LobbySettings Practice(QString key) {
  LobbySettings s;
  s.title = "LobbyTest" + QString::number(QCoreApplication::applicationPid());
  s.host = "127.0.0.1";
  s.port = 7300;
  s.account = "player";
  s.key = std::move(key);
  s.location = "本地练习";
  s.caption = "Vask牌桌";
  s.props = true;
  return s;
}

TEST(LobbyCommandLine, CarriesTheKeyToTheClientAndShowsItMasked) {
  struct Case {
    const char* key;
    int watch;
    const char* line;
    const char* shown;
  };
  const Case cases[] = {
      {"s3cret", 0, "player$s3cret$127.0.0.1$7300$本地练习$0$$0$$$1$%1$Vask牌桌$1$0$",
       "player$******$127.0.0.1$7300$本地练习$0$$0$$$1$%1$Vask牌桌$1$0$"},
      // A "$" in the key: its tail must not show as a field of its own.
      {"ab$cd", 0, "player$ab$cd$127.0.0.1$7300$本地练习$0$$0$$$1$%1$Vask牌桌$1$0$",
       "player$******$127.0.0.1$7300$本地练习$0$$0$$$1$%1$Vask牌桌$1$0$"},
      {"", 0, "player$$127.0.0.1$7300$本地练习$0$$0$$$1$%1$Vask牌桌$1$0$",
       "player$******$127.0.0.1$7300$本地练习$0$$0$$$1$%1$Vask牌桌$1$0$"},
      // A watcher's key asks to watch; masked like any key.
      {"s3cret", 2, "player$watch:2$127.0.0.1$7300$本地练习$2", "player$******$127.0.0.1$7300$本地练习$2"},
  };
  for (const Case& c : cases) {
    LobbySettings s = Practice(QString::fromUtf8(c.key));
    s.watch = c.watch;
    EXPECT_EQ(ClientCommandLine(s), QString::fromUtf8(c.line).arg(s.title)) << c.key;
    EXPECT_EQ(ShownCommandLine(s), QString::fromUtf8(c.shown).arg(s.title)) << c.key;
  }
}

// Every text the window shows: its labels and its log.
QStringList Shown(const QWidget& w) {
  QStringList texts{w.windowTitle()};
  for (const QLabel* l : w.findChildren<QLabel*>()) texts << l->text();
  for (const QListWidget* list : w.findChildren<QListWidget*>())
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

TEST(LobbyWindow, NeverShowsTheKeyOfTheClientItStarts) {
  // The lobby's endpoint lives in a folder of this test's own.
  QTemporaryDir tmp;
  const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray savedTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", tmp.path().toLocal8Bit());
  {
    LobbySettings s = Practice("k3y-of-the-visit");
    // A program that starts and ends at once stands in for the client.
    s.client = QStandardPaths::findExecutable("true");
    ASSERT_FALSE(s.client.isEmpty());
    LobbyWindow window(s);
    ASSERT_TRUE(window.StartClient());
    // Until the stand-in has ended, so its exit is logged too.
    QElapsedTimer t;
    t.start();
    while (!Shown(window).join('\n').contains("客户端已退出") && t.elapsed() < 30000) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    const QString all = Shown(window).join('\n');
    EXPECT_TRUE(all.contains("已启动客户端：player$******$127.0.0.1$7300$")) << all.toStdString();
    EXPECT_FALSE(all.contains("k3y")) << all.toStdString();
  }
  hadTmp ? qputenv("TMPDIR", savedTmp) : qunsetenv("TMPDIR");
}

}  // namespace
}  // namespace vask::lobby
