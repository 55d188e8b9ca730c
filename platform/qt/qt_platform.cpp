/*
 * Implements Platform on Qt: a QElapsedTimer clock, one QTimer per TimerId, a QTcpSocket,
 * window_link for lobby messages, QFile and QSaveFile for files, QSoundEffect for sound and
 * QLibrary for plug-ins. The constructor connects each Qt signal to the matching PlatformEvents
 * call. Each forwarder checks events_, so signals that arrive before SetEvents are dropped.
 * Restore and minimise packets from the lobby are handled here and never reach the core. Other
 * processes can reach this window only after SetMainTitle starts the endpoint listening.
 */
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLockFile>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <cmath>
#include <cstdio>

#include "core/connection/protocol.h"
#include "platform/qt/table_window.h"
#include "platform/qt/web_pane.h"

namespace vask {

namespace {
// Twice the client's receive ring: enough to keep it fed between ticks.
constexpr qint64 kSocketBufferBytes = 2 * static_cast<qint64>(kRingSize);
}  // namespace

// The clock starts here, so TickCount counts milliseconds from construction.
QtPlatform::QtPlatform(QObject* parent) : QObject(parent), window_(std::make_unique<TableWindow>()) {
  clock_.start();
  window_->SetInputSink([this](const InputEvent& e) {
    if (events_) events_->OnInput(e);
  });
  window_->SetWindowStateSink([this](bool minimized) {
    if (events_) events_->OnMainWindowState(minimized);
  });
  // Each timer captures its own index i, so its timeout reports the TimerId at that position in
  // timers_.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    auto* t = new QTimer(this);
    t->setTimerType(Qt::PreciseTimer);
    connect(t, &QTimer::timeout, this, [this, i] {
      if (events_) events_->OnTimer(static_cast<TimerId>(i));
    });
    timers_[i] = t;
  }
  connect(&socket_, &QTcpSocket::connected, this, [this] {
    if (events_) events_->OnSocketConnected();
  });
  // What the client has no room for waits in the kernel: TCP holds a
  // flooding server back instead of this process's memory.
  socket_.setReadBufferSize(kSocketBufferBytes);
  connect(&socket_, &QTcpSocket::readyRead, this, [this] {
    if (events_) events_->OnSocketData();
  });
  connect(&socket_, &QTcpSocket::disconnected, this, [this] {
    if (events_) events_->OnSocketClosed();
  });
  for (int pane : {1, 2})
    connect(window_->Pane(pane), &WebPane::Loaded, this, [this, pane](bool ok) {
      if (events_) events_->OnWebPaneLoaded(pane, ok);
    });
  window_->onClose = [this] {
    if (events_) events_->OnMainWindowClose();
  };
  // Only Post packets go to the core as window messages.
  connect(&endpoint_, &window_link::Endpoint::Received, this, [this](const window_link::Packet& p) {
    switch (p.kind) {
      case window_link::Kind::Post:
        if (events_) events_->OnWindowMessage(p.msg, p.wparam, p.lparam);
        break;
      case window_link::Kind::Restore: RestoreMainWindow(); break;
      case window_link::Kind::Minimize: MinimizeMainWindow(); break;
    }
  });
}

// abort drops the connection at once and discards any bytes still waiting to be sent.
QtPlatform::~QtPlatform() { socket_.abort(); }

void QtPlatform::AttachView(const ViewModel* view) { window_->SetView(view); }


// elapsed() is cut to 32 bits, so the count wraps after 2^32 ms, about 49.7 days.
std::uint32_t QtPlatform::TickCount() { return static_cast<std::uint32_t>(clock_.elapsed()); }

LocalTime QtPlatform::Now() {
  QDateTime t = QDateTime::currentDateTime();
  return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
          t.time().second()};
}

// A timer already running at the same interval is left alone, so re-enabling it does not push back
// its next timeout. A changed interval restarts the countdown.
void QtPlatform::SetTimer(TimerId timer, int intervalMs, bool enabled) {
  QTimer* t = timers_[static_cast<std::size_t>(timer)];
  if (!enabled) {
    t->stop();
    return;
  }
  if (!t->isActive() || t->interval() != intervalMs) t->start(intervalMs);
}

void QtPlatform::PumpEvents() {
  // Handles what is pending, else waits for the next event, a millisecond
  // at most: a handler's animation must not spin a core while it waits.
  QTimer::singleShot(1, Qt::PreciseTimer, this, [] {});
  // The empty one-shot timer is the event that ends this wait when nothing else comes.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtPlatform::Sleep(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// The old connection, whether pending or open, is dropped first, so each call starts a fresh
// attempt.
void QtPlatform::SocketConnect(const std::string& host, std::uint16_t port) {
  socket_.abort();
  socket_.connectToHost(QString::fromStdString(host), port);
}

void QtPlatform::SocketClose() { socket_.abort(); }

int QtPlatform::SocketState() {
  // The client's numbering: 7 is connected.
  switch (socket_.state()) {
    case QAbstractSocket::ConnectedState: return 7;
    case QAbstractSocket::HostLookupState: return 5;
    case QAbstractSocket::ConnectingState: return 6;
    case QAbstractSocket::ClosingState: return 8;
    // Unconnected, bound and listening states all read as 0.
    default: return 0;
  }
}

// Returns fewer than `most` bytes when fewer are buffered, and an empty vector when none are.
std::vector<std::uint8_t> QtPlatform::SocketRead(std::size_t most) {
  QByteArray bytes = socket_.read(static_cast<qint64>(most));
  return {bytes.begin(), bytes.end()};
}

void QtPlatform::SocketSend(std::span<const std::uint8_t> bytes) {
  // The bytes go into QTcpSocket's write buffer and are sent as the event loop runs.
  socket_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

bool QtPlatform::WindowExists(const std::string& title) { return window_link::Exists(title); }

bool QtPlatform::PostToWindow(const std::string& title, std::uint32_t msg, std::int64_t wparam,
                              std::int64_t lparam) {
  // The packet carries this endpoint's name along with the message.
  return window_link::Send(title, {window_link::Kind::Post, msg, wparam, lparam, endpoint_.Name()});
}

void QtPlatform::RestoreWindow(const std::string& title) {
  window_link::Send(title, {window_link::Kind::Restore, 0, 0, 0, endpoint_.Name()});
}

void QtPlatform::MinimizeWindow(const std::string& title) {
  window_link::Send(title, {window_link::Kind::Minimize, 0, 0, 0, endpoint_.Name()});
}

void QtPlatform::SetMainTitle(const std::string& title) {
  window_->setWindowTitle(QString::fromStdString(title));
  // Listen is called on each title change, so the window is reached by its latest title.
  endpoint_.Listen(title);
}

void QtPlatform::PlaceMainWindow(int x, int y, int width, int height) {
  window_->move(x, y);
  window_->resize(width, height);
}

bool QtPlatform::MainWindowMinimized() { return window_->isMinimized(); }

void QtPlatform::ShowMainWindow(bool visible) { window_->setVisible(visible); }

void QtPlatform::MinimizeMainWindow() { window_->showMinimized(); }

void QtPlatform::RestoreMainWindow() {
  window_->showNormal();
  BringMainWindowToTop();
}

void QtPlatform::BringMainWindowToTop() {
  window_->raise();
  window_->activateWindow();
}

void QtPlatform::DragMainWindow() { window_->BeginDrag(); }

void QtPlatform::ViewChanged() { window_->ViewChanged(); }

ScreenSize QtPlatform::Screen() {
  QScreen* s = QGuiApplication::primaryScreen();
  // With no primary screen, the default ScreenSize is returned: 1024 by 768.
  if (!s) return {};
  QRect r = s->geometry();
  return {r.width(), r.height()};
}

bool QtPlatform::AcquireSingleInstance(const std::string& name) {
  // Once a lock is held, later calls return true without touching the file.
  static QLockFile* lock = nullptr;  // held for the life of the process
  if (lock) return true;
  QString path = QDir::temp().filePath(QString::fromStdString(name) + ".lock");
  auto* candidate = new QLockFile(path);
  candidate->setStaleLockTime(0);
  // tryLock(0) does not wait; if another holder has the file, the candidate is deleted and false
  // returned.
  if (!candidate->tryLock(0)) {
    delete candidate;
    return false;
  }
  lock = candidate;
  return true;
}

// Queued, so the exit happens on the event loop after Quit has returned to the core.
void QtPlatform::Quit() { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection); }

void QtPlatform::MessageBox(const std::string& title, const std::string& text) {
  // When unattended, the message goes to stderr instead of blocking on a modal box.
  if (unattended_) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return;
  }
  QMessageBox::warning(window_.get(), QString::fromStdString(title), QString::fromStdString(text));
}

std::string QtPlatform::ClientDirectory() {
  // An installed client's own folder is not the user's to write: the
  // launcher gives it a folder of the user's (info.vask, chat.txt) whose
  // plugin/ and ../common lead back to the installed files.
  const QString own = qEnvironmentVariable("VASK_CLIENT_DIR");
  // An unset or empty variable falls back to the executable's folder.
  return (own.isEmpty() ? QCoreApplication::applicationDirPath() : own).toStdString();
}

std::optional<std::string> QtPlatform::ReadFile(const std::string& path, std::size_t most) {
  QFile f(QString::fromStdString(path));
  // A file that cannot be opened gives nullopt, while an empty file gives an empty string.
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = most == kWholeFile ? f.readAll() : f.read(static_cast<qint64>(most));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool QtPlatform::WriteFile(const std::string& path, const std::string& bytes) {
  // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
  // cancels, leaving the old file as it was.
  QSaveFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool QtPlatform::RemoveFile(const std::string& path) { return QFile::remove(QString::fromStdString(path)); }

bool QtPlatform::FileExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

bool QtPlatform::AppendFile(const std::string& path, const std::string& bytes) {
  QFile f(QString::fromStdString(path));
  // Append mode creates a missing file. flush pushes Qt's buffer to the system, so a false result
  // may come after part of the bytes was written.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  return f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) && f.flush();
}

std::optional<std::uint64_t> QtPlatform::FileSize(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  // Directories count as missing.
  if (!info.exists() || !info.isFile()) return std::nullopt;
  return static_cast<std::uint64_t>(info.size());
}

std::optional<std::string> QtPlatform::ReadFileAt(const std::string& path, std::uint64_t offset, std::size_t most) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // An offset at or past the end gives an empty string, not nullopt. With a 10-byte file, offset 4
  // and most 100, left is 6 and 6 bytes are read.
  if (offset >= static_cast<std::uint64_t>(f.size())) return std::string();
  if (!f.seek(static_cast<qint64>(offset))) return std::nullopt;
  const qint64 left = f.size() - static_cast<qint64>(offset);
  const QByteArray bytes = f.read(most == kWholeFile ? left : std::min<qint64>(left, static_cast<qint64>(most)));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::uint32_t QtPlatform::Random() { return QRandomGenerator::global()->generate(); }

namespace {

// A RIFF wave file, judged by its first twelve bytes.
bool IsWaveFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(12);
  // A file shorter than twelve bytes fails the size check before the tags are compared.
  return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

}  // namespace

bool QtPlatform::SoundInit() {
  // No default audio output means the device failed. The effect is created only once and reused by
  // later calls.
  if (QMediaDevices::defaultAudioOutput().isNull()) return false;
  if (!effect_) effect_ = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
  return true;
}

SoundResult QtPlatform::SoundPlay(const std::string& path, bool loop) {
  if (!effect_) return SoundResult::DeviceFailed;
  // The earlier sound is stopped before anything else, so even an unplayable file silences it.
  effect_->stop();
  const QString file = QString::fromStdString(path);
  if (!IsWaveFile(file)) {
    // The source is cleared so a later play cannot restart the previous file.
    effect_->setSource(QUrl());
    return SoundResult::Unplayable;
  }
  effect_->setSource(QUrl::fromLocalFile(file));
  effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
  effect_->setVolume(1.0f);
  effect_->play();  // starts once loaded
  return SoundResult::Played;
}

bool QtPlatform::SoundStop() {
  if (!effect_) return false;
  effect_->stop();
  return true;
}

bool QtPlatform::SoundVolume(int volume) {
  if (!effect_) return false;
  // Hundredths of a decibel below full volume, as a linear factor.
  const double decibels = (volume - 3000) / 100.0;
  effect_->setVolume(static_cast<float>(std::pow(10.0, decibels / 20.0)));
  return true;
}

std::unique_ptr<PropPlugin> QtPlatform::LoadPlugin(const std::string& path) {
  QLibrary library(QString::fromStdString(path));
  // A QLibrary going out of scope does not unload the library, so the plug-in's code stays loaded
  // after this returns.
  if (!library.load()) return nullptr;
  auto factory = reinterpret_cast<PropPluginFactory>(library.resolve(kPropFactorySymbol));
  if (!factory) return nullptr;
  // Any exception from the plug-in's factory becomes nullptr instead of reaching the core.
  try {
    return std::unique_ptr<PropPlugin>(factory());
  } catch (...) {
    return nullptr;
  }
}

std::intptr_t QtPlatform::MainWindowHandle() {
  QWidget* main = window_.get();
  // The table window's QWidget pointer, passed as an integer.
  return reinterpret_cast<std::intptr_t>(main);
}

void QtPlatform::WebNavigate(int pane, const std::string& url) {
  WebPane* target = window_->Pane(pane);
  // A pane number that Pane resolves to null is ignored.
  if (!target) return;
  target->Navigate(QString::fromStdString(url));
}

void QtPlatform::OpenInBrowser(const std::string& url) {
  QUrl u(QString::fromStdString(url));
  // Only http and https URLs are handed to the desktop; any other scheme is ignored.
  if (u.scheme() == "http" || u.scheme() == "https") QDesktopServices::openUrl(u);
}

}  // namespace vask
