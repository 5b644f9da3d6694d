/*
 * Scales a drawing to other sizes and writes it as SVG text. The two functions are independent:
 * each first converts its input to a pixel format it can read directly, so the caller's image is
 * never changed. Scaling works on whole-number blocks, and the SVG is built by greedily covering
 * the drawing with rectangles.
 */
#include "icons/IconSet.h"

#include <QColor>
#include <QTextStream>
#include <numeric>
#include <vector>

namespace morvik::icons {

QImage resampled(const QImage& drawing, int size) {
  // Premultiplied channels already carry their alpha as weight, so transparent pixels do not tint
  // the average at an edge.
  const QImage src = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Blown up to a common multiple by repeating pixels, then averaged down in
  // blocks: the exact share each source pixel has in each output pixel.
  const int common = std::lcm(src.width(), size);
  // From 32 to 48 pixels the common size is 96, so up is 3 and down is 2: output column 1 covers
  // enlarged columns 2 and 3, which are source columns 0 and 1.
  const int up = common / src.width();
  const int down = common / size;
  QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      long sum[4] = {0, 0, 0, 0};
      for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < down; ++bx) {
          const QRgb p = src.pixel((x * down + bx) / up, (y * down + by) / up);
          sum[0] += qAlpha(p);
          sum[1] += qRed(p);
          sum[2] += qGreen(p);
          sum[3] += qBlue(p);
        }
      }
      const long n = static_cast<long>(down) * down;
      // Adding half the divisor rounds to nearest: a sum of 510 over 4 samples gives 128.
      const auto avg = [n](long s) { return static_cast<int>((s + n / 2) / n); };
      out.setPixel(x, y, qRgba(avg(sum[1]), avg(sum[2]), avg(sum[3]), avg(sum[0])));
    }
  }
  return out.convertToFormat(QImage::Format_ARGB32);
}

QString svg(const QImage& drawing) {
  const QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
  const int w = src.width();
  const int h = src.height();
  std::vector<bool> done(static_cast<size_t>(w) * static_cast<size_t>(h), false);
  const auto taken = [&](int x, int y) {
    return done[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  };

  QString text;
  QTextStream s(&text);
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
    << ' ' << h << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb colour = src.pixel(x, y);
      if (taken(x, y) || qAlpha(colour) == 0) continue;
      // As wide as the run of this colour, then as deep as that run repeats.
      int right = x + 1;
      while (right < w && !taken(right, y) && src.pixel(right, y) == colour) ++right;
      int bottom = y + 1;
      for (;; ++bottom) {
        if (bottom == h) break;
        bool same = true;
        for (int i = x; i < right && same; ++i) same = !taken(i, bottom) && src.pixel(i, bottom) == colour;
        if (!same) break;
      }
      for (int j = y; j < bottom; ++j)
        for (int i = x; i < right; ++i)
          done[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)] = true;
      s << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << right - x << "\" height=\"" << bottom - y
        << "\" fill=\"" << QColor(colour).name(QColor::HexRgb) << '"';
      // The hex colour drops alpha, so it is written separately: 128 becomes 0.502.
      if (qAlpha(colour) != 255) s << " fill-opacity=\"" << QString::number(qAlpha(colour) / 255.0, 'f', 3) << '"';
      s << "/>\n";
    }
  }
  s << "</svg>\n";
  return text;
}

}  // namespace morvik::icons
