#pragma once
// How the board view shows the picture: every pixel a zoom x zoom block (no
// smoothing), and from the solder side mirrored left to right. This is also the one
// mapping from a view pixel back to the picture pixel under it, which every pointer
// position goes through, so pointing names the true hole at every zoom and side.

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <vector>

namespace morvik {

struct ViewTransform {
  int zoom = 1;  // 1 and up
  bool mirrored = false;
  bool operator==(const ViewTransform&) const = default;

  // The picture pixel under the view pixel, for a picture `width` pixels wide.
  // Division rounds down, so a pointer dragged left of or above the view stays
  // outside the picture at every zoom.
  QPoint toPicture(QPoint view, int width) const;
  // The view pixel at the middle of a picture pixel's block.
  QPoint toView(QPoint picture, int width) const;
};

// The view's image, kept up to date from the picture by transforming only what
// changed, and of that only what shows: the rest waits until it is revealed.
class ViewPicture {
 public:
  // `picture` (32-bit RGB) differs from the one given last only inside `changed`
  // (picture pixels). `readable` is where the picture has texts: a mirrored view
  // shows them in place, unmirrored, and white where they would show mirrored.
  // Only the part within `shown` (view pixels) is worked out now. Returns the area
  // of the view's image that changed; a new transform or picture size redoes the
  // whole image.
  QRegion update(const QImage& picture, const QRegion& changed, const QRegion& readable, const ViewTransform& t,
                 const QRect& shown = kEverything);
  // Works out what waits within `area` (view pixels) from `picture`, the one given
  // last, unchanged since.
  void reveal(const QImage& picture, const QRect& area = kEverything);
  bool waiting() const { return !pending_.empty(); }
  const QImage& image() const { return image_; }

  static constexpr QRect kEverything{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};

 private:
  // The view's cells (zoom x zoom blocks, counted in picture pixels, not mirrored)
  // that reach into `view` (view pixels).
  QRect cellsOf(const QRect& view) const;
  void workOut(const QImage& picture, const std::vector<QRect>& cells);
  // Keeps the part of `r` outside `shown` waiting.
  void keepOutside(const QRect& r, const QRect& shown);
  void wait(const QRect& r);
  // Moves what waits within `cells` to `now`.
  void takeWaiting(const QRect& cells, std::vector<QRect>& now);
  void transform(const QImage& picture, const QRect& area, bool mirrored);
  void clear(const QRect& area);

  QImage image_;
  ViewTransform shown_;
  QRegion readable_;
  QSize pictureSize_;
  std::vector<QRect> pending_;  // the cells not yet worked out; they may overlap
  static constexpr size_t kMostWaiting = 8;
  bool valid_ = false;
};

// The whole picture transformed, as mrvtool and the export write it (no texts kept
// readable: a picture for files has none).
QImage transformedPicture(const QImage& picture, const ViewTransform& t);

}  // namespace morvik
