// The table client from exec to its first painted table: the real program
// started as the lobby starts it (offscreen unless QT_QPA_PLATFORM says
// otherwise), ending once it has painted.
// Covers process start, dynamic linking, Qt's and the fonts' set-up, the
// pictures the first table needs and the first paint.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "bench/qt/own_temp_folder.h"
#include "platform/qt/lobby_ipc.h"

namespace vask {
namespace {

void BM_ExecToFirstPaint(benchmark::State& state) {
  OwnTempFolder folder;
  if (folder.path.empty()) return state.SkipWithError("no temporary folder");
  const std::string title = OwnLobbyTitle();
  window_link::Endpoint lobby;  // the client starts only while its lobby is there
  if (!lobby.Listen(title)) return state.SkipWithError("no lobby endpoint");
  const QString client = QCoreApplication::applicationDirPath() + "/table-client";
  // No server on port 9: the table is shown while the client tries to connect.
  const QString line = QString::fromStdString("bench$practice$127.0.0.1$9$本地练习$0$$0$$$1$" + title + "$Vask牌桌$0$0$");
  for (auto _ : state) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VASK_QUIT_AFTER_FIRST_PAINT", "1");
    env.insert("VASK_UNATTENDED", "1");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(client, {line});
    if (!process.waitForStarted(10000)) return state.SkipWithError("the client did not start");
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
      QCoreApplication::processEvents();
      process.waitForFinished(1);
    }
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
      process.kill();
      process.waitForFinished();
      return state.SkipWithError("the client did not paint its table and end");
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_ExecToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace vask
