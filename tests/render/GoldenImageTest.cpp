// The whole board picture held against a stored image, so that any change of the
// board's face, its hinting or a drawing step fails here, on every machine alike.
// CTest runs it twice: as it is, and with fontconfig seeing no fonts at all
// (tests/common/no-system-fonts.conf), which only the face built into Morvik survives.
//
// After an intended change of the picture, write the stored image afresh, look at it
// and commit it with the change:
//   MORVIK_WRITE_GOLDEN=1 build/bin/morvik_render_tests --gtest_filter='GoldenImage.*'
// On a mismatch the picture drawn is left as golden-board-actual.png in the working
// folder (build/tests/render under ctest).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <string>

#include "Records.h"
#include "board/BoardState.h"
#include "render/BoardLayout.h"
#include "render/BoardRenderer.h"

namespace morvik {
namespace {

const QString kGolden = QStringLiteral(MORVIK_GOLDEN_DIR "/board.png");

using test::ic;
using test::twoPoint;

// Two of every kind, straight and slanting, an "ic" whose name needs code page 1250,
// and the select tool over a resistor's leg: the coordinates in the regular face,
// the designator in green bold (an "ic" was drawn before it).
BoardState fixture() {
  const Talkatresz parts[] = {
      twoPoint("vezetek", {2, 1}, {8, 1}, "W1"),
      twoPoint("vezetek", {30, 13}, {33, 19}, "W2"),
      twoPoint("ellenallas", {2, 4}, {8, 4}, "R1"),
      twoPoint("ellenallas", {12, 9}, {17, 13}, "R2"),
      twoPoint("kondenzator", {20, 2}, {23, 2}, "C1"),
      twoPoint("kondenzator", {40, 16}, {44, 19}, "C2"),
      twoPoint("led", {26, 5}, {26, 8}, "D1"),
      twoPoint("led", {45, 2}, {47, 4}, "D2"),
      ic(10, 15, 8, 3, "NE555", "IC1"),
      ic(34, 6, 10, 3, "Er\xF5s\xEDt\xF5", "IC2"),  // "Erősítő"
  };
  BoardState state;
  for (const Talkatresz& c : parts) {
    const int32_t index = state.placedcount();
    EXPECT_TRUE(state.appendPlaced(c));
    for (int k = 0; k < c.maxpont; ++k) state.setOwner(c.pont[k].x, c.pont[k].y, index);
  }
  state.mousex = 16 * 17 + 8;  // R2's second end, hole 17:13
  state.mousey = 16 * 13 + 8;
  return state;
}

// Empty when equal, else where they first differ and how many pixels do.
std::string difference(const QImage& got, const QImage& want) {
  if (got.size() != want.size())
    return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + ", stored " +
           std::to_string(want.width()) + "x" + std::to_string(want.height());
  std::string first;
  int count = 0;
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y) && count++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count ? std::to_string(count) + " pixels differ, " + first : std::string();
}

TEST(GoldenImage, BoardPictureMatchesTheStoredOne) {
  QImage picture;
  drawit(fixture(), picture);
  ASSERT_EQ(picture.size(), QSize(kViewWidth, kViewHeight));

  if (qEnvironmentVariableIsSet("MORVIK_WRITE_GOLDEN")) {
    ASSERT_TRUE(picture.save(kGolden, "PNG")) << kGolden.toStdString();
    GTEST_SKIP() << "wrote " << kGolden.toStdString();
  }
  QImage stored(kGolden, "PNG");
  ASSERT_FALSE(stored.isNull()) << "cannot read " << kGolden.toStdString();
  stored = stored.convertToFormat(picture.format());
  const std::string diff = difference(picture, stored);
  if (!diff.empty()) {
    const QString actual = QDir::current().absoluteFilePath(QStringLiteral("golden-board-actual.png"));
    picture.save(actual, "PNG");
    ADD_FAILURE() << diff << "; the picture drawn is " << actual.toStdString();
  }
}

}  // namespace
}  // namespace morvik
