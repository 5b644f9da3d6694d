// The PNG files of board pictures read back by Qt's own reader: the pixels of the
// transformed picture, whatever its colours and size.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <random>
#include <string>

#include "render/PngEncoder.h"
#include "render/ViewTransform.h"

namespace morvik {
namespace {

QImage decoded(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "png");
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage picture(int width, int height, int colours, uint32_t seed) {
  std::mt19937 rng(seed);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Runs of one colour, as a board picture has them, from a set of `colours`.
      const auto c = static_cast<uint32_t>(rng() % 4 == 0 ? rng() % static_cast<unsigned long>(colours) : 0);
      image.setPixel(x, y,
                     x > 0 && c == 0 ? image.pixel(x - 1, y) : qRgb(int(c * 37 % 256), int(c % 256), int(c / 256)));
    }
  return image;
}

TEST(PngEncoder, ReadsBackAsTheTransformedPicture) {
  struct Case {
    const char* name;
    QImage image;
    ViewTransform t;
  };
  const Case cases[] = {
      {"a few colours", picture(80, 39, 9, 1), {1, false}},
      {"a few colours, zoom 4", picture(80, 39, 9, 2), {4, false}},
      {"a few colours, zoom 3, mirrored", picture(81, 40, 9, 3), {3, true}},
      {"a full palette", picture(64, 64, 256, 4), {2, false}},
      {"more colours than a palette holds", picture(64, 64, 5000, 5), {2, true}},
      {"one pixel", picture(1, 1, 2, 6), {8, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string png = pngOfTransformed(c.image, c.t);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(decoded(png) == transformedPicture(c.image, c.t));
  }
}

}  // namespace
}  // namespace morvik
