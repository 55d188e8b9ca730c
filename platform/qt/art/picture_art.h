#pragma once
// The client's own picture set, drawn with QPainter: every picture id of the
// tables at its drawn size, each drawn the first time it is asked for, so
// that start-up draws only what the first table shows.
#include <QImage>
#include <memory>
#include <unordered_map>

namespace vask {

namespace art {
class GlyphCache;
}

class PictureArt {
 public:
  // Pictures (ARGB32_Premultiplied) at `pixelsPerUnit` pixels per unit of
  // their drawn size (the screen's pixel ratio).
  explicit PictureArt(double pixelsPerUnit = 1);
  ~PictureArt();

  // The picture with that id, drawn now if it was not yet; nullptr for an
  // id without a picture. The pointer stays valid for the set's life.
  const QImage* Get(int id) const;

 private:
  double pixelsPerUnit_;
  mutable std::unique_ptr<art::GlyphCache> glyphs_;
  mutable std::unordered_map<int, QImage> images_;
};

}  // namespace vask
