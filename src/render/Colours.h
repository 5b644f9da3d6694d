#pragma once
// The named colours of the board picture.

#include <QRgb>

namespace morvik::colours {

constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb grey = qRgb(128, 128, 128);
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb green = qRgb(0, 128, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb purple = qRgb(128, 0, 128);

// Only the view options paint these, so they stand apart from everything above:
// the holes of the net under the pointer, and the rings around a shorted part's legs.
constexpr QRgb cyan = qRgb(0, 255, 255);
constexpr QRgb orange = qRgb(255, 128, 0);
constexpr QRgb magenta = qRgb(255, 0, 255);

}  // namespace morvik::colours
