#pragma once
// The board's pictures as PNG files, made fast. A board picture has a handful of
// colours and, enlarged, every row repeated: it is written with a palette, each
// row of a block as "the same as the row above" (all zeros after the filter) and
// the first as the difference from its left neighbour, deflated at zlib's fastest
// level. A general encoder spends nearly all of an export's time on a picture like
// this trying filters and compressing hard; the pixels read back are the same.

#include <QImage>
#include <string>

#include "render/ViewTransform.h"

namespace morvik {

// `picture` transformed by `t` (every pixel a zoom x zoom block, mirrored for the
// solder side), as PNG file bytes, without making the transformed picture. Any
// 32-bit picture; more than 256 colours are written as plain RGB.
std::string pngOfTransformed(const QImage& picture, const ViewTransform& t);

}  // namespace morvik
