// The solder side: the board mirrored left to right, with the texts on the parts
// drawn so that they read as written where the mirrored part shows.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "Records.h"
#include "board/BoardState.h"
#include "render/BoardPicture.h"
#include "render/BoardRenderer.h"
#include "render/Canvas.h"
#include "render/ReferenceRenderer.h"
#include "render/ViewTransform.h"

namespace morvik {
namespace {

Talkatresz ic(const char* name, int32_t col, int32_t row) {
  Talkatresz c = test::ic(col, row, 8, 3, name, "IC1");
  c.szelesseg = 0;
  return c;
}

// Legs in a row, the name over them.
Talkatresz row(const char* name, int32_t col, int32_t r) { return test::inRow(col, r, 3, "Q1", name); }

Talkatresz resistor(TPoint a, TPoint b) { return test::twoPoint("ellenallas", a, b, "R1", 0); }

// Where a part's name stands in the picture of the component side.
QRect nameBox(const Talkatresz& c) {
  QFont bold = Canvas::defaultFont();
  bold.setBold(true);
  QImage device(1, 1, QImage::Format_RGB32);
  const QFontMetrics metrics(bold, &device);
  const QPoint corner = c.tipus == "ic" ? QPoint(16 * c.pont[0].x + 10, 16 * c.pont[0].y + 24)
                                        : QPoint(16 * c.pont[0].x + 8 - 5, 16 * c.pont[0].y + 8 - 17);
  return QRect(corner, QSize(metrics.horizontalAdvance(QString::fromLatin1(c.nev.c_str())), metrics.height()));
}

QRect mirroredBox(const QRect& r, int width) { return QRect(width - 1 - r.right(), r.top(), r.width(), r.height()); }

QImage blanked(QImage image, const std::vector<QRect>& areas) {
  QPainter painter(&image);
  for (const QRect& r : areas) painter.fillRect(r, Qt::magenta);
  return image;
}

TEST(SolderSide, TheNamesOfPartsReadAsWrittenOverTheMirroredPart) {
  BoardState state;
  const Talkatresz parts[] = {ic("NE555", 10, 5), ic("TL072", 40, 12), row("7805", 20, 17), resistor({2, 3}, {6, 3})};
  for (const Talkatresz& p : parts) state.appendPlaced(p);
  state.mousex = kPointerAway;
  state.mousey = kPointerAway;
  const QImage front = boardPicture(state, 1, false);
  const QImage back = boardPicture(state, 1, true);
  std::vector<QRect> shownAt;
  for (const Talkatresz& p : {parts[0], parts[1], parts[2]}) {
    SCOPED_TRACE(p.nev);
    const QRect box = nameBox(p);
    const QRect there = mirroredBox(box, front.width());
    shownAt.push_back(there);
    // The glyphs of the front, not their mirror image.
    EXPECT_TRUE(back.copy(there) == front.copy(box));
    EXPECT_FALSE(back.copy(there) == front.copy(box).mirrored(true, false));
  }
  // Everything else is the front mirrored.
  EXPECT_TRUE(blanked(back, shownAt) == blanked(front.mirrored(true, false), shownAt));

  // The window's fast composition and zoom agree with the step-by-step drawing.
  RenderOptions options;
  options.mirroredView = true;
  QImage reference;
  referenceDrawit(state, reference, options);
  BoardRenderer renderer;
  QImage fast;
  renderer.draw(state, fast);
  renderer.draw(state, fast, options);
  EXPECT_TRUE(fast == reference);
  EXPECT_TRUE(boardPicture(state, 3, true) == transformedPicture(reference, ViewTransform{3, true}));
}

}  // namespace
}  // namespace morvik
