/*
 * Writes a picture as PNG bytes, enlarged and mirrored on the fly, so that the enlarged picture is
 * never held whole. The colours are collected first, because their count decides between one
 * palette index and three RGB bytes per pixel, and with that the header and the row size. Each
 * source row is then expanded, filtered and passed to one zlib stream, whose collected output
 * becomes a single IDAT chunk. Chunks are appended in file order: header, palette if there is one,
 * data, end.
 */
#include "render/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/FileError.h"

namespace morvik {
namespace {

constexpr int kMostPaletteColours = 256;

void putBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xffu));
}

// The length counts only the data, while the checksum covers the type and the data. Its start is
// kept as an offset and turned into a pointer after the appends, since these may move the buffer.
void putChunk(std::string& out, const char (&type)[5], const std::string& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  const auto* crcFrom = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  putBigEndian(out, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), crcFrom, static_cast<uInt>(4 + data.size()))));
}

// The picture's colours in the order met, or none when there are more than a palette holds.
std::vector<QRgb> paletteOf(const QImage& picture) {
  std::vector<QRgb> palette;
  QRgb last = 0;
  bool any = false;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // The top byte is forced to opaque here and again when rows are written, so every later
      // palette lookup finds its colour.
      const QRgb p = row[x] | 0xff000000u;
      if (any && p == last) continue;
      any = true;
      last = p;
      if (std::find(palette.begin(), palette.end(), p) != palette.end()) continue;
      // A 257th colour would not fit a one-byte index; the empty result makes the caller write
      // RGB.
      if (palette.size() == kMostPaletteColours) return {};
      palette.push_back(p);
    }
  }
  return palette;
}

class Deflater {
 public:
  Deflater() {
    if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) throw FileError(msg("png.noMemory"));
  }
  ~Deflater() { deflateEnd(&stream_); }
  // zlib's internal state belongs to one stream, and a copy would end it twice.
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Exactly one call, the final one, may pass `last`: it finishes the stream.
  void add(const uint8_t* data, size_t size, bool last) {
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      std::array<Bytef, 1 << 16> chunk;
      stream_.next_out = chunk.data();
      stream_.avail_out = static_cast<uInt>(chunk.size());
      status = deflate(&stream_, flush);
      if (status == Z_STREAM_ERROR) throw FileError(msg("png.compressionFailed"));
      // A full buffer may mean more output is waiting, so the loop goes round again; when
      // finishing, it runs until zlib reports the stream's end.
      out_.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream_.avail_out);
    } while (stream_.avail_out == 0 || (last && status != Z_STREAM_END));
  }
  std::string& result() { return out_; }

 private:
  z_stream stream_{};
  std::string out_;
};

}  // namespace

std::string pngOfTransformed(const QImage& given, const ViewTransform& t) {
  const QImage picture = given.format() == QImage::Format_RGB32 || given.format() == QImage::Format_ARGB32
                             ? given
                             : given.convertToFormat(QImage::Format_RGB32);
  const int zoom = std::max(t.zoom, 1);
  const int width = picture.width() * zoom;
  const int height = picture.height() * zoom;
  const std::vector<QRgb> palette = paletteOf(picture);
  const bool indexed = !palette.empty();
  const size_t bytesPerPixel = indexed ? 1 : 3;
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header, static_cast<uint32_t>(height));
  // The lengths are given because the strings contain zero bytes.
  header += indexed ? std::string("\x08\x03\x00\x00\x00", 5) : std::string("\x08\x02\x00\x00\x00", 5);
  putChunk(out, "IHDR", header);
  if (indexed) {
    std::string colours;
    for (const QRgb c : palette) {
      colours.push_back(static_cast<char>(qRed(c)));
      colours.push_back(static_cast<char>(qGreen(c)));
      colours.push_back(static_cast<char>(qBlue(c)));
    }
    putChunk(out, "PLTE", colours);
  }

  // One picture row gives `zoom` rows of the file: the first filtered by its left
  // neighbour, the others as the row above, so all zeros.
  std::vector<uint8_t> pixels(rowBytes);
  std::vector<uint8_t> first(rowBytes + 1);
  const std::vector<uint8_t> repeat = [&] {
    std::vector<uint8_t> r(rowBytes + 1, 0);
    r[0] = 2;  // Up
    return r;
  }();
  first[0] = 1;  // Sub
  Deflater deflater;
  QRgb lastColour = 0;
  uint8_t lastIndex = 0;
  bool known = false;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    uint8_t* p = pixels.data();
    for (int x = 0; x < picture.width(); ++x) {
      // Mirrored, a row 4 pixels wide is read as 3, 2, 1, 0.
      const QRgb c = src[t.mirrored ? picture.width() - 1 - x : x] | 0xff000000u;
      if (indexed) {
        // Neighbouring pixels often share a colour, so the last lookup is reused, across rows too.
        if (!known || c != lastColour) {
          lastIndex = static_cast<uint8_t>(std::find(palette.begin(), palette.end(), c) - palette.begin());
          lastColour = c;
          known = true;
        }
        std::fill_n(p, zoom, lastIndex);
        p += zoom;
      } else {
        for (int k = 0; k < zoom; ++k) {
          *p++ = static_cast<uint8_t>(qRed(c));
          *p++ = static_cast<uint8_t>(qGreen(c));
          *p++ = static_cast<uint8_t>(qBlue(c));
        }
      }
    }
    // Indices 5 5 2 2 become 5 0 253 0: differences wrap modulo 256. In RGB each byte is compared
    // with the same channel, three bytes back.
    for (size_t i = 0; i < rowBytes; ++i)
      first[i + 1] = static_cast<uint8_t>(pixels[i] - (i >= bytesPerPixel ? pixels[i - bytesPerPixel] : 0));
    const bool lastRow = y == picture.height() - 1;
    deflater.add(first.data(), first.size(), lastRow && zoom == 1);
    for (int k = 1; k < zoom; ++k) deflater.add(repeat.data(), repeat.size(), lastRow && k == zoom - 1);
  }
  // Without rows no call above has finished the stream.
  if (picture.height() == 0) deflater.add(nullptr, 0, true);
  putChunk(out, "IDAT", deflater.result());
  putChunk(out, "IEND", std::string());
  return out;
}

}  // namespace morvik
