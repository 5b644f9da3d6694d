#pragma once
// The scroll area the board view sits in, so that a zoomed board or a small window
// still shows all of it. The view lies on a sheet one pixel in from its corner, as
// it lay in its panel before it could scroll. Ctrl+wheel asks for a zoom instead of
// scrolling.

#include <QScrollArea>

namespace morvik {

class BoardScroller : public QScrollArea {
  Q_OBJECT
 public:
  // Fills `panel` (through a layout of its own).
  explicit BoardScroller(QWidget* panel);

  // The parent for the board view.
  QWidget* sheet() const { return widget(); }
  // Makes the sheet just hold what lies on it; after the view changed size.
  void fitSheet();
  // Scrolls so that the sheet's point `onSheet` shows at `inViewport`, as near as the
  // scroll bars allow.
  void showAt(QPoint onSheet, QPoint inViewport);

 signals:
  // steps > 0 zooms in; at: the pointer in the viewport.
  void zoomWheel(int steps, QPoint at);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  int wheelEighths_ = 0;  // a high-resolution wheel's turn, gathered into whole steps
};

}  // namespace morvik
