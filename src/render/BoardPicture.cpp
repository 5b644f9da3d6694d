#include "render/BoardPicture.h"

#include <QBuffer>
#include <QImageWriter>
#include <memory>

#include "base/FileError.h"
#include "render/BoardRenderer.h"
#include "render/ViewTransform.h"

namespace morvik {

QImage boardPicture(const BoardState& state, int scale, bool solderSide) {
  // A copy: the window's own state keeps its tool, pending end and pointer.
  auto away = std::make_unique<BoardState>(state);
  away->tool = Talkatresz{};
  away->firstcol = -1;
  away->firstrow = -1;
  away->mousex = kPointerAway;
  away->mousey = kPointerAway;
  QImage picture;
  drawit(*away, picture);
  return transformedPicture(picture, ViewTransform{scale, solderSide});
}

std::string pngBytes(const QImage& picture) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(picture)) throw FileError("Cannot make a PNG picture. " + writer.errorString().toStdString());
  return buffer.data().toStdString();
}

}  // namespace morvik
