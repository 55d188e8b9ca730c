/*
 * Builds and caches the client's pictures by numeric id. Get looks in the cache first, and ids
 * found in neither picture list give nullptr. Anything else is drawn once at the set's pixel ratio
 * and kept for the life of the set.
 */
#include "platform/qt/art/picture_art.h"

#include <algorithm>

#include "core/view/pictures.h"
#include "platform/qt/art/art_kit.h"
#include "platform/qt/art/art_parts.h"

namespace vask {

namespace {

// Picks a drawer from the range the id falls in. For example, id 240 gives 39, which becomes
// DrawTile(glyphs, 1, 3). Ids 401..410 become portraits 10..19, following 0..9 from 191..200. A
// table id in no range falls through to DrawButton.
QImage Draw(art::GlyphCache& glyphs, int id) {
  if (id >= 201 && id <= 380) return art::DrawTile(glyphs, (id - 201) / 36, (id - 201) % 36);
  if (id >= 123 && id <= 125) return art::DrawMascot(glyphs, id - 123);
  if (id >= 126 && id <= 129) return art::DrawCompass(glyphs, id - 126);
  if ((id >= 161 && id <= 176) || (id >= 600 && id <= 605)) return art::DrawDie(id);
  if (id >= 183 && id <= 190) return art::DrawClaimWord(glyphs, id);
  if (id >= 191 && id <= 200) return art::DrawPortrait(id - 191);
  if (id >= 401 && id <= 410) return art::DrawPortrait(id - 391);
  if ((id >= 420 && id <= 428) || (id >= 440 && id <= 442)) return art::DrawSpeech(glyphs, id);
  return art::DrawButton(glyphs, id);
}

}  // namespace

PictureArt::PictureArt(double pixelsPerUnit)
    : pixelsPerUnit_(pixelsPerUnit), glyphs_(std::make_unique<art::GlyphCache>()) {}

PictureArt::~PictureArt() = default;

const QImage* PictureArt::Get(int id) const {
  auto it = images_.find(id);
  if (it != images_.end()) return &it->second;
  const auto& all = AllPictureIds();
  const auto& windows = WindowPictureIds();
  // A table id goes through Draw. Any other id must be in the window list; it is then split by
  // kSoundRowPic and kClosePic into speak box, sound row and band button.
  const bool table = std::find(all.begin(), all.end(), id) != all.end();
  if (!table && std::find(windows.begin(), windows.end(), id) == windows.end()) return nullptr;
  // The resolution object is built from pixelsPerUnit_ before drawing and lives until the image is
  // stored.
  art::DrawingResolution resolution(pixelsPerUnit_);
  art::GlyphCache& glyphs = *glyphs_;
  QImage image = table                 ? Draw(glyphs, id)
                 : id < kSoundRowPic ? art::DrawSpeakBox(glyphs, id - kSpeakBoxPic)
                 : id < kClosePic    ? art::DrawSoundRow(glyphs, id - kSoundRowPic)
                                     : art::DrawBandButton(id);
  // unordered_map keeps elements in place when it grows, so the returned pointer stays valid as
  // later ids are added.
  return &images_.emplace(id, std::move(image)).first->second;
}

}  // namespace vask
