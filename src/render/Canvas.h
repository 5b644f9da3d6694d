#pragma once
// A drawing surface over a QImage that keeps a current pen, brush and font which
// every operation uses until they are changed, the way the board and component
// drawings expect to hand state on to one another.
//
// Pixel conventions: a box (x1, y1)-(x2, y2) covers pixels x1..x2-1 and y1..y2-1;
// boxes given in reverse order are the same box. A 1-pixel line covers P up to,
// not including, Q; a wider pen strokes its width centred on the segment with
// round ends, so coinciding ends give a disc as wide as the pen. Nothing is
// antialiased, so every pixel is exactly one of the colours in use.
//
// Coordinates are 64-bit so that callers can compute hole positions from any
// 32-bit record without overflow; whatever falls outside the image is clipped.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QString>
#include <cstdint>

#include "render/DrawingSurface.h"

namespace morvik {

class Canvas final : public DrawingSurface {
 public:
  // Starts a new picture on `image`: white throughout, black pen 1 pixel wide,
  // solid white brush, the default font regular and black. The image keeps its
  // size and format; it is painted until the canvas is destroyed.
  explicit Canvas(QImage& image);
  // Goes on drawing on `image` as it stands, starting from `state`.
  Canvas(QImage& image, const CanvasState& state);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The DejaVu Sans built into Morvik (regular and bold), whatever fonts the
  // machine has; always 11 pixels high (8 points at 96 dpi), never smoothed.
  static QFont defaultFont();

  void setPen(QRgb colour, int width) override;
  void setBrushSolid(QRgb colour) override;
  void setBrushClear() override;
  void setFontColour(QRgb colour) override;
  void setFontBold(bool bold) override;
  const CanvasState& state() const { return state_; }

  // Outline in the pen, interior filled with the brush.
  void rectangle(const Box& box);
  // The ellipse inscribed in the box, outline in the pen, filled with the brush.
  void ellipse(const Box& box) override;
  // The box filled with the brush, no outline.
  void fill(const Box& box) override;
  void line(Coord x1, Coord y1, Coord x2, Coord y2) override;
  // Top-left corner of the text at (x, y); a solid brush first fills the box
  // the text takes (its advance by the font's height).
  void text(Coord x, Coord y, const QString& s) override;
  void mirroredText(Coord x, Coord y, const QString& s) override;
  Coord textWidth(const QString& s) override;

 private:
  Canvas(QImage& image, const CanvasState& state, bool clear);
  void strokeWide(Coord x1, Coord y1, Coord x2, Coord y2);
  void applyPen();
  void applyBrush();
  void applyFont();

  QImage& image_;
  QPainter painter_;
  CanvasState state_;
  QFont font_;
  QFontMetrics regularMetrics_;
  QFontMetrics boldMetrics_;
};

}  // namespace morvik
