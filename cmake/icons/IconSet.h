#pragma once
// The theme icons made from the window's icon, a 32 x 32 pixel drawing: the sizes a
// desktop looks up, and the same drawing as an SVG.

#include <QImage>
#include <QString>

namespace morvik::icons {

// The square drawing at size x size pixels, every output pixel the average of the part of
// the drawing it covers: whole multiples stay crisp, and smaller or fractional sizes
// blend only where a pixel of the drawing is cut.
QImage resampled(const QImage& drawing, int size);

// The drawing as one square per pixel, those of a colour merged into rectangles, on
// a grid of its own size; fully transparent pixels are left out.
QString svg(const QImage& drawing);

}  // namespace morvik::icons
