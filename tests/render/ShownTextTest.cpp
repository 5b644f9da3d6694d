// Texts longer than the picture can show: only the part that can show is laid out,
// and the picture stays exactly as if the whole text had been drawn.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <string>

#include "Records.h"
#include "render/BoardPicture.h"
#include "render/BoardRenderer.h"
#include "render/Canvas.h"
#include "render/QtText.h"
#include "render/ReferenceRenderer.h"
#include "render/ShownText.h"

namespace morvik {
namespace {

std::string repeated(const std::string& piece, size_t length) {
  std::string text;
  text.reserve(length + piece.size());
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

Talkatresz icAt(int32_t col, int32_t row, std::string nev, std::string nev2) {
  Talkatresz c = test::ic(col, row, 8, 3, std::move(nev), std::move(nev2));
  c.szelesseg = 0;
  return c;
}

BoardState boardWith(const Talkatresz& ic, bool pointerOnIt) {
  BoardState state;
  EXPECT_TRUE(state.appendPlaced(ic));
  for (int k = 0; k < ic.maxpont; ++k) state.setOwner(ic.pont[k].x, ic.pont[k].y, 0);
  state.mousex = pointerOnIt ? 16 * ic.pont[0].x : kPointerAway;
  state.mousey = pointerOnIt ? 16 * ic.pont[0].y : kPointerAway;
  return state;
}

// Every way the program draws a board: the window's renderer, the step-by-step
// composition, and the picture for files.
struct Pictures {
  QImage fast, reference, file;
  bool operator==(const Pictures&) const = default;
};
Pictures pictures(const BoardState& state) {
  Pictures p;
  drawit(state, p.fast);
  referenceDrawit(state, p.reference);
  p.file = boardPicture(state, 1, false);
  return p;
}

QFontMetrics boldMetrics() {
  QFont bold = Canvas::defaultFont();
  bold.setBold(true);
  return QFontMetrics(bold);
}

TEST(ShownText, AMegabyteTextDrawsAsItsBeginningDoes) {
  constexpr size_t kMegabyte = 1 << 20;
  struct Case {
    const char* name;
    int32_t col;         // the ic's first leg; its name starts 10 pixels right of it
    std::string whole;   // the ic's name, or its designator when `designator`
    size_t shownLength;  // a beginning that already reaches past the picture
    bool designator;
  };
  const Case cases[] = {
      {"wide letters near the right edge", 44, repeated("WM", kMegabyte), 60, false},
      {"letters behind characters that take no room", 30, repeated("\xAD\f", 6000) + repeated("Wi", kMegabyte), 6200,
       false},
      {"narrow letters from the left", 1, repeated("il.", kMegabyte), 250, false},
      {"accented letters and spaces", 20, repeated("\xF5r \xFBz\xE9s ", kMegabyte), 200, false},
      {"a designator in the status line", 10, repeated("R\xD5", kMegabyte), 200, true},
  };
  const QFontMetrics bold = boldMetrics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = c.whole.substr(0, c.shownLength);
    // The beginning is drawn whole, as any text was before, and reaches past the edge.
    const QString beginning = fromCp1250(shown);
    const int x = c.designator ? 50 : 16 * c.col + 10;
    ASSERT_TRUE(visiblePart(bold, beginning, 800 - x) == beginning);
    ASSERT_GT(bold.horizontalAdvance(beginning), 800 - x);
    const Pictures whole = c.designator ? pictures(boardWith(icAt(c.col, 5, "NE555", c.whole), true))
                                        : pictures(boardWith(icAt(c.col, 5, c.whole, "IC1"), true));
    const Pictures cut = c.designator ? pictures(boardWith(icAt(c.col, 5, "NE555", shown), true))
                                      : pictures(boardWith(icAt(c.col, 5, shown, "IC1"), true));
    EXPECT_TRUE(whole.fast == cut.fast);
    EXPECT_TRUE(whole.reference == cut.reference);
    EXPECT_TRUE(whole.file == cut.file);
    EXPECT_TRUE(whole.fast == whole.reference);
  }
}

// What is laid out stays within a small multiple of what can show, however long
// the text; a short text is laid out whole.
TEST(ShownText, TheLaidOutPartDoesNotGrowWithTheText) {
  const QFontMetrics bold = boldMetrics();
  const QString shortText = QStringLiteral("NE555");
  EXPECT_EQ(visiblePart(bold, shortText, 800), shortText);
  EXPECT_EQ(visiblePart(bold, shortText, 0), shortText);
  for (const char* piece : {"W", "i", "\xF5r \xFBz", " "}) {
    SCOPED_TRACE(piece);
    qsizetype previous = -1;
    for (size_t length : {size_t{5000}, size_t{1} << 20, size_t{8} << 20}) {
      const std::string bytes = repeated(piece, length);
      const QString text = fromCp1250(shownBytes(bytes));
      EXPECT_LE(static_cast<size_t>(text.size()), kLongestShownText);
      const QString part = visiblePart(bold, text, 800);
      EXPECT_TRUE(text.startsWith(part));
      EXPECT_GE(bold.horizontalAdvance(part), 800);
      if (previous >= 0) {
        EXPECT_EQ(part.size(), previous) << length;
      }
      previous = part.size();
    }
  }
}

// The bound on the bytes converted holds because every character of the code page
// but the few known to take no room moves the next one on: more of them than the
// bound reach past any picture.
TEST(ShownText, EveryCharacterOfTheCodePageTakesRoomButTheKnownFew) {
  const QFontMetrics regular(Canvas::defaultFont());
  const QFontMetrics bold = boldMetrics();
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<char>(b);
    const QString text = fromCp1250(std::string(16, byte));
    const int least = takesNoRoom(byte) ? 0 : 16;
    EXPECT_GE(regular.horizontalAdvance(text), least) << "byte " << b;
    EXPECT_GE(bold.horizontalAdvance(text), least) << "byte " << b;
  }
  EXPECT_GT(static_cast<int>(kLongestShownText), 4 * 800);
  // Those few are passed over without counting.
  const std::string hidden = std::string(5000, '\xAD') + std::string(5000, 'x');
  EXPECT_EQ(shownBytes(hidden).size(), 5000 + kLongestShownText);
  EXPECT_EQ(shownBytes(std::string(kLongestScannedText + 10, '\r')).size(), kLongestScannedText);
}

}  // namespace
}  // namespace morvik
