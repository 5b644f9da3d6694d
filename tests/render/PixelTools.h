#pragma once
// Reading a rendered picture in tests: colours of single pixels, and whether a
// colour shows anywhere in a region.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <string>

namespace morvik::test {

inline QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

inline int countIn(const QImage& image, const QRect& region, QRgb colour) {
  int n = 0;
  const QRect r = region.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (at(image, x, y) == (colour | 0xff000000u)) ++n;
  return n;
}

// True when every pixel of the region is `colour`.
inline bool allIn(const QImage& image, const QRect& region, QRgb colour) {
  const QRect r = region.intersected(image.rect());
  return countIn(image, r, colour) == r.width() * r.height();
}

inline bool sameIn(const QImage& a, const QImage& b, const QRect& region) {
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (at(a, x, y) != at(b, x, y)) return false;
  return true;
}

inline std::string colourName(QRgb c) {
  return "(" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c)) + ")";
}

}  // namespace morvik::test
