// The theme icons against the window's icon they are made from.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QXmlStreamReader>
#include <cstdlib>
#include <string>
#include <vector>

#include "icons/IconSet.h"

namespace morvik::icons {
namespace {

// ARGB32 keeps colour and alpha unmultiplied, so pixels can be compared exactly. An icon that
// fails to load comes back as a null image, which the size check in the first test catches.
QImage windowIcon() { return QImage(QStringLiteral(MORVIK_ICON_XPM), "XPM").convertToFormat(QImage::Format_ARGB32); }

// Eight digits, alpha first, so a failed comparison reads as a colour: qRgba(10, 20, 30, 255)
// gives ff0a141e, and a fully transparent black keeps its zeros as 00000000.
std::string hex(QRgb c) { return QString::number(c, 16).rightJustified(8, QLatin1Char('0')).toStdString(); }

// Mean of one channel over the image.
double mean(const QImage& image, int (*channel)(QRgb)) {
  // A double keeps the division below from truncating. The image must not be empty, or the result
  // is 0/0.
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += channel(image.pixel(x, y));
  return sum / (image.width() * image.height());
}

TEST(IconSet, EverySizeShowsTheDrawing) {
  const QImage drawing = windowIcon();
  // The loops below have 32 written into their arithmetic, so a drawing of another size has to
  // stop the test here.
  ASSERT_EQ(drawing.size(), QSize(32, 32));
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const QImage icon = resampled(drawing, size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // An output pixel that lies wholly inside one pixel of the drawing has its
    // colour: at whole multiples, every one of them.
    int whole = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // First and last drawing column that output column x covers. The -1 keeps a right edge
        // that falls exactly on a boundary from counting the next column. At size 48, x = 0 gives
        // 0 and 0, x = 1 gives 0 and 1 (a blend), x = 2 gives 1 and 1. At 16 and 24 every pixel
        // spans two columns, so only the averages below test those sizes.
        const int x0 = x * 32 / size, x1 = ((x + 1) * 32 - 1) / size;
        const int y0 = y * 32 / size, y1 = ((y + 1) * 32 - 1) / size;
        if (x0 != x1 || y0 != y1) continue;
        ++whole;
        ASSERT_EQ(hex(icon.pixel(x, y)), hex(drawing.pixel(x0, y0))) << "at " << x << "," << y;
      }
    }
    if (size % 32 == 0) {
      EXPECT_EQ(whole, size * size);
    }
    // Blending only moves colour about: the average colour stays the drawing's.
    using Channel = int (*)(QRgb);
    // Rounding a channel to the nearest whole number moves it by at most a half, and so the mean
    // too.
    for (const Channel channel : {Channel{qRed}, Channel{qGreen}, Channel{qBlue}, Channel{qAlpha}})
      EXPECT_NEAR(mean(icon, channel), mean(drawing, channel), 0.5);
  }
}

TEST(IconSet, HalfSizeAveragesEachBlockOfFour) {
  const QImage drawing = windowIcon();
  const QImage icon = resampled(drawing, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int sum[3] = {0, 0, 0};
      for (const QPoint p :
           {QPoint(2 * x, 2 * y), QPoint(2 * x + 1, 2 * y), QPoint(2 * x, 2 * y + 1), QPoint(2 * x + 1, 2 * y + 1)}) {
        sum[0] += qRed(drawing.pixel(p));
        sum[1] += qGreen(drawing.pixel(p));
        sum[2] += qBlue(drawing.pixel(p));
      }
      const QRgb got = icon.pixel(x, y);
      // Comparing four times the result with the sum avoids fractions. Rounding to nearest is off
      // by at most 0.5, hence 2 after scaling: a sum of 101 gives 25, and 100 differs by 1.
      EXPECT_LE(std::abs(qRed(got) * 4 - sum[0]), 2) << x << "," << y;
      EXPECT_LE(std::abs(qGreen(got) * 4 - sum[1]), 2) << x << "," << y;
      EXPECT_LE(std::abs(qBlue(got) * 4 - sum[2]), 2) << x << "," << y;
    }
  }
}

// The SVG read back as XML and its rectangles painted square by square: every pixel
// of the drawing exactly once, in its colour, and nothing else.
struct Painted {
  QImage image;
  int overlaps = 0;
  std::string error;
};

Painted paintSvg(const QString& svgText, QSize size) {
  Painted out{QImage(size, QImage::Format_ARGB32), 0, {}};
  out.image.fill(Qt::transparent);
  std::vector<int> hits(static_cast<size_t>(size.width() * size.height()), 0);
  QXmlStreamReader xml(svgText);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect")) continue;
    const auto a = xml.attributes();
    // toInt gives 0 for a missing or fractional value, so a rectangle without a whole width or
    // height paints nothing and shows up as a wrong pixel.
    const int x = a.value(QLatin1String("x")).toInt(), y = a.value(QLatin1String("y")).toInt();
    const int w = a.value(QLatin1String("width")).toInt(), h = a.value(QLatin1String("height")).toInt();
    QColor fill(a.value(QLatin1String("fill")).toString());
    if (a.hasAttribute(QLatin1String("fill-opacity")))
      fill.setAlpha(qRound(a.value(QLatin1String("fill-opacity")).toDouble() * 255));
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        // Skipping the square also keeps the index into hits in range.
        if (i < 0 || j < 0 || i >= size.width() || j >= size.height()) {
          out.error = "rectangle outside the grid";
          continue;
        }
        const int at = j * size.width() + i;
        // The count is read before it is raised, so the first painting of a square is free and
        // each later one adds an overlap.
        if (hits[static_cast<size_t>(at)]++) ++out.overlaps;
        // Replaces the pixel instead of blending, so a translucent fill keeps its exact alpha.
        out.image.setPixel(i, j, fill.rgba());
      }
  }
  if (xml.hasError()) out.error = xml.errorString().toStdString();
  return out;
}

TEST(IconSet, SvgIsTheDrawingSquareBySquare) {
  // Two equal neighbours that may merge, one translucent pixel and three left transparent, which
  // must read back as 00000000.
  QImage translucent(3, 2, QImage::Format_ARGB32);
  translucent.fill(Qt::transparent);
  translucent.setPixel(0, 0, qRgba(10, 20, 30, 255));
  translucent.setPixel(1, 0, qRgba(10, 20, 30, 255));
  translucent.setPixel(2, 1, qRgba(200, 100, 0, 128));
  struct Case {
    const char* what;
    QImage drawing;
  } cases[] = {{"window icon", windowIcon()}, {"transparent and translucent pixels", translucent}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = svg(c.drawing);
    EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(c.drawing.width()).arg(c.drawing.height())));
    const Painted p = paintSvg(text, c.drawing.size());
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.overlaps, 0);
    for (int y = 0; y < c.drawing.height(); ++y)
      for (int x = 0; x < c.drawing.width(); ++x)
        EXPECT_EQ(hex(p.image.pixel(x, y)), hex(c.drawing.pixel(x, y))) << "at " << x << "," << y;
  }
  // Merged into rectangles, not one square per pixel.
  EXPECT_LT(svg(windowIcon()).count(QStringLiteral("<rect")), 150);
}

}  // namespace
}  // namespace morvik::icons
