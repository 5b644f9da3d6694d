#pragma once
// What a component drawing needs from the surface it draws on: a current pen,
// brush and font that stay in force until changed, and the shapes drawn with them.
// The canvas paints through QPainter; the fast board composition records the same
// calls as pixel runs so that it can replay them under any clip.

#include <QRgb>
#include <QString>
#include <cstdint>

namespace morvik {

using Coord = int64_t;

struct Box {
  Coord x1 = 0;
  Coord y1 = 0;
  Coord x2 = 0;
  Coord y2 = 0;
};

struct CanvasState {
  QRgb penColour = 0;
  int penWidth = 1;
  bool brushClear = false;  // a clear brush paints nothing
  QRgb brushColour = 0;     // meaningful only for a solid brush
  QRgb fontColour = 0;
  bool fontBold = false;
  bool operator==(const CanvasState&) const = default;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  virtual void setPen(QRgb colour, int width) = 0;
  virtual void setBrushSolid(QRgb colour) = 0;
  virtual void setBrushClear() = 0;
  virtual void setFontColour(QRgb colour) = 0;
  virtual void setFontBold(bool bold) = 0;

  // The ellipse inscribed in the box, outline in the pen, filled with the brush.
  virtual void ellipse(const Box& box) = 0;
  // The box filled with the brush, no outline.
  virtual void fill(const Box& box) = 0;
  virtual void line(Coord x1, Coord y1, Coord x2, Coord y2) = 0;
  // Top-left corner of the text at (x, y); a solid brush first fills the box
  // the text takes (its advance by the font's height).
  virtual void text(Coord x, Coord y, const QString& s) = 0;
  // The same text with its glyphs mirrored left to right within the box it takes:
  // a picture that is shown mirrored (the solder side) reads it as written.
  virtual void mirroredText(Coord x, Coord y, const QString& s) = 0;
  // How far a text in the current font reaches from its x.
  virtual Coord textWidth(const QString& s) = 0;
};

}  // namespace morvik
