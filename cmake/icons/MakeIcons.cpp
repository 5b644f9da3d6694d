// Build-time helper: makes the theme icons from the window's icon (an XPM compiled
// into the editor), so the window, the menu and the package show one design.
//   morvik_icons IN.xpm OUTDIR SIZE...
// writes OUTDIR/<SIZE>x<SIZE>/apps/morvik.png for each size and
// OUTDIR/scalable/apps/morvik.svg.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "icons/IconSet.h"

namespace {

bool makeFolder(const QString& path) { return QDir().mkpath(QFileInfo(path).path()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: morvik_icons IN.xpm OUTDIR SIZE...\n");
    return 2;
  }
  const QImage drawing(QString::fromLocal8Bit(argv[1]), "XPM");
  if (drawing.isNull()) {
    std::fprintf(stderr, "morvik_icons: cannot read \"%s\"\n", argv[1]);
    return 1;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString png = QStringLiteral("%1/%2x%2/apps/morvik.png").arg(out).arg(size);
    if (size < 1 || !makeFolder(png) || !morvik::icons::resampled(drawing, size).save(png, "PNG")) {
      std::fprintf(stderr, "morvik_icons: cannot write \"%s\"\n", qPrintable(png));
      return 1;
    }
  }
  const QString svgPath = out + QStringLiteral("/scalable/apps/morvik.svg");
  QFile svg(svgPath);
  if (!makeFolder(svgPath) || !svg.open(QIODevice::WriteOnly) || svg.write(morvik::icons::svg(drawing).toUtf8()) < 0) {
    std::fprintf(stderr, "morvik_icons: cannot write \"%s\"\n", qPrintable(svgPath));
    return 1;
  }
  return 0;
}
