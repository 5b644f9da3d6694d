#pragma once
// The status line (coordinates, designator, net count) under the board's scroll
// area from zoom 2 on: in a zoomed board it lies at the bottom of the picture and
// scrolls out of sight, so the strip shows the picture's status band as it reads
// at zoom 1, always from the left, whatever the scroll area shows. At zoom 1 the
// strip is hidden and the window is as it always was.

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace morvik {

class StatusStrip : public QWidget {
  Q_OBJECT
 public:
  // The picture rows the strip shows: the status texts with a little room around them.
  static constexpr int kTop = 354;
  static constexpr int kRows = 20;

  explicit StatusStrip(QWidget* parent = nullptr);

  // Shown from zoom 2 on.
  void setZoom(int zoom);
  // The picture (never mirrored: its status texts read as written) differs from the
  // one shown last only inside `changed`; it stays as it is until the next call.
  void showPicture(const QImage& picture, const QRegion& changed);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage* picture_ = nullptr;
};

}  // namespace morvik
