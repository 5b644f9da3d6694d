#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "base/FileError.h"
#include "mrvtool/Commands.h"
#include "mrvtool/OpenedBoard.h"
#include "render/BoardRenderer.h"

namespace morvik {

namespace {

// Every pixel becomes a scale x scale block, so the picture keeps its exact geometry
// and colours (no smoothing).
QImage enlarged(const QImage& image, int scale) {
  if (scale == 1) return image;
  QImage big(image.width() * scale, image.height() * scale, image.format());
  for (int y = 0; y < big.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y / scale));
    auto* dst = reinterpret_cast<QRgb*>(big.scanLine(y));
    for (int x = 0; x < big.width(); ++x) dst[x] = src[x / scale];
  }
  return big;
}

}  // namespace

int runRender(const Invocation& inv) {
  const auto state = openProject(inv.project);
  QImage picture;
  drawit(*state, picture);
  picture = picture.convertToFormat(QImage::Format_RGB32);
  picture = enlarged(picture, inv.scale);
  if (inv.solderSide) picture = picture.mirrored(true, false);

  QImageWriter writer(QFile::decodeName(inv.output.c_str()), "png");
  if (!writer.write(picture))
    throw FileError("Cannot write \"" + inv.output + "\". " + writer.errorString().toStdString());
  return 0;
}

}  // namespace morvik
