#pragma once
// A drawing surface that paints nothing: it records the pixels the canvas would
// paint, as runs, for a picture of a given size. Ellipses in hole-sized boxes,
// fills, wide strokes and texts are worked out directly (the disc and the glyphs
// once, from the canvas itself); anything else is drawn by a canvas on a scratch
// picture and read back.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "render/DrawingSurface.h"
#include "render/PixelRuns.h"

namespace morvik {

// The glyph pixels of texts in the default font, one set per text and weight,
// relative to the top-left corner of the text's box.
class TextMasks {
 public:
  struct Mask {
    bool usable = false;  // false: too long, or not plain on/off pixels
    int advance = 0;
    int height = 0;
    std::shared_ptr<const GlyphRuns> glyphs;  // colour unused; none when not usable
    QRect ink;                                // of the glyphs
  };

  TextMasks();
  const Mask& get(const QString& text, bool bold);
  const QFontMetrics& metrics(bool bold) const { return metrics_[bold ? 1 : 0]; }
  bool has(const QString& text, bool bold) const { return cache_[bold ? 1 : 0].contains(text); }
  // How many times the kept masks were let go; what was made ahead may be gone.
  int clears() const { return clears_; }

 private:
  Mask make(const QString& text, bool bold) const;

  QImage device_;
  QFont fonts_[2];
  QFontMetrics metrics_[2];
  QHash<QString, Mask> cache_[2];
  int clears_ = 0;
};

// Which parts of the surface's state a drawing set, and what it left them at.
struct StateEffect {
  bool pen = false;
  bool brush = false;
  bool fontColour = false;
  bool fontBold = false;
  CanvasState end;

  void applyTo(CanvasState& s) const;
  // Makes `total` the effect of what it stood for followed by this one.
  void appendTo(StateEffect& total) const;
};

class RunRecorder final : public DrawingSurface {
 public:
  RunRecorder(TextMasks& masks, int width, int height);

  // Starts a new recording into `out` from `state`.
  void begin(RecordedDrawing& out, const CanvasState& state);
  const CanvasState& state() const { return effect_.end; }
  const StateEffect& effect() const { return effect_; }

  void setPen(QRgb colour, int width) override;
  void setBrushSolid(QRgb colour) override;
  void setBrushClear() override;
  void setFontColour(QRgb colour) override;
  void setFontBold(bool bold) override;
  void ellipse(const Box& box) override;
  void fill(const Box& box) override;
  void line(Coord x1, Coord y1, Coord x2, Coord y2) override;
  void text(Coord x, Coord y, const QString& s) override;
  void mirroredText(Coord x, Coord y, const QString& s) override;
  Coord textWidth(const QString& s) override;

  // The pixels of a hole disc, as the canvas paints it, wherever the disc lies.
  using Disc = DiscPixels;
  static const Disc& disc();

 private:
  template <class Draw>
  void throughCanvas(Draw&& draw);
  void addClipped(int64_t y, int64_t x0, int64_t x1, QRgb colour);
  // A text's box and glyphs, with what is drawn about the box's middle mirrored or not.
  void addText(Coord x, Coord y, const TextMasks::Mask& mask, const std::shared_ptr<const GlyphRuns>& glyphs,
               const QRect& ink);

  TextMasks& masks_;
  int width_;
  int height_;
  RecordedDrawing* out_ = nullptr;
  StateEffect effect_;
  std::unique_ptr<QImage> scratch_;
};

}  // namespace morvik
