// Draws the game's icon at build time: a standing tile with the wildcard's
// character on the table's green, written as a PNG of the given size.
//
//   vask-icon OUT.png SIZE
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstring>

#include "platform/qt/art/art_kit.h"

namespace {

const char* kUsage =
    "usage: vask-icon OUT.png SIZE\n"
    "Draws the Vask mahjong icon (a wildcard tile on the table's green) as a\n"
    "SIZE x SIZE PNG (16 to 1024 pixels).\n"
    "example:\n"
    "  vask-icon vask-mahjong.png 256\n";

void Draw(QImage& img) {
  const double s = img.width();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // The cloth: a rounded square, lit from the top.
  const QRectF cloth(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
  QLinearGradient felt(cloth.topLeft(), cloth.bottomLeft());
  felt.setColorAt(0, QColor(34, 128, 84));
  felt.setColorAt(1, QColor(12, 72, 46));
  p.setPen(QPen(QColor(6, 40, 26), s / 64));
  p.setBrush(felt);
  p.drawRoundedRect(cloth, s * 0.16, s * 0.16);

  // The tile: its green back shows below the ivory face, as a standing
  // tile's does at the table.
  const QRectF back(s * 0.23, s * 0.14, s * 0.54, s * 0.74);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(back.translated(s * 0.025, s * 0.03), s * 0.07, s * 0.07);
  p.setBrush(QColor(20, 110, 70));
  p.drawRoundedRect(back, s * 0.07, s * 0.07);
  const QRectF face = back.adjusted(0, 0, 0, -s * 0.07);
  QLinearGradient ivory(face.topLeft(), face.bottomRight());
  ivory.setColorAt(0, QColor(255, 253, 240));
  ivory.setColorAt(1, QColor(226, 218, 190));
  p.setPen(QPen(QColor(150, 140, 110), s / 128));
  p.setBrush(ivory);
  p.drawRoundedRect(face, s * 0.07, s * 0.07);

  // The wildcard's character, in the tiles' brush face, filling the face.
  QFont font = vask::art::FontOf(vask::art::Face::Brush, face.height() * 0.62, true);
  QPainterPath glyph;
  glyph.addText(0, 0, font, QString::fromUtf8("混"));
  const QRectF box = glyph.boundingRect();
  if (!box.isEmpty()) {
    const double k = std::min(face.width() * 0.8 / box.width(), face.height() * 0.8 / box.height());
    QTransform t;
    t.translate(face.center().x(), face.center().y());
    t.scale(k, k);
    t.translate(-box.center().x(), -box.center().y());
    p.setPen(QPen(QColor(90, 0, 0), s / 256));
    p.setBrush(QColor(196, 20, 28));
    p.drawPath(t.map(glyph));
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return std::fputs(kUsage, stdout), 0;
  if (argc != 3) return std::fputs(kUsage, stderr), 2;
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 1024) return std::fputs(kUsage, stderr), 2;
  // Drawn at build time, where there may be no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  Draw(img);
  if (!img.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "vask-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
