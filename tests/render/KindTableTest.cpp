// A component kind is one entry of the kinds table: a kind added there alone is
// placed, drawn (the fast picture as the reference), joined into nets, listed and
// saved; a name the table lacks behaves one way everywhere.
#include <gtest/gtest.h>

#include <QImage>

#include "Records.h"
#include "board/BoardState.h"
#include "board/Editing.h"
#include "board/Kinds.h"
#include "board/Nets.h"
#include "board/PartsList.h"
#include "render/BoardPicture.h"
#include "render/BoardRenderer.h"
#include "render/ReferenceRenderer.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

constexpr uint32_t kBlack = opaqueRgb(0, 0, 0);
constexpr uint32_t kGrey = opaqueRgb(128, 128, 128);

Talkatresz shelfEntry(const char* tipus) { return test::shelfEntry("1N4148", tipus, "D", 1); }

// The window, as far as placing needs one.
struct QuietView : EditorView {
  void redraw() override {}
  void showSelection(const std::string&, const std::string&) override {}
  void setArrowPressed(bool) override {}
};

// The kind taken from the shelf and placed with two clicks, from (col, row) to four holes right.
BoardState boardWith(const Talkatresz& entry, int32_t col, int32_t row) {
  BoardState state;
  state.setShelfitem(1, entry);
  QuietView view;
  BoardEditor editor(state, view);
  editor.polcClick(0);
  for (const int32_t c : {col, col + 4}) {
    editor.rajzMouseDown(16 * c + 8, 16 * row + 8);
    editor.rajzMouseUp(16 * c + 8, 16 * row + 8);
  }
  editor.nyilClick();
  state.mousex = kPointerAway;
  state.mousey = kPointerAway;
  return state;
}

// A resistor with its first leg on the strip of (10, 6), its second far away.
std::vector<Talkatresz> withResistor(const BoardState& state) {
  std::vector<Talkatresz> placed(state.placedComponents().begin(), state.placedComponents().end());
  Talkatresz r;
  r.tipus = "ellenallas";
  r.maxpont = 2;
  r.pont[0] = {10, 7};
  r.pont[1] = {30, 7};
  placed.push_back(r);
  return placed;
}

// The one net of that board: the part's first leg and the resistor's.
void expectPartJoinsTheResistor(const BoardState& state) {
  const std::vector<Talkatresz> placed = withResistor(state);
  const std::vector<Net> nets = findNets(placed);
  ASSERT_EQ(nets.size(), 1u);
  ASSERT_EQ(nets[0].legs.size(), 2u);
  EXPECT_EQ(nets[0].legs[0].component, 0);
  EXPECT_EQ(nets[0].legs[0].slot, 0);
  EXPECT_EQ(nets[0].legs[1].component, 1);
}

QImage reference(const BoardState& state) {
  QImage image;
  referenceDrawit(state, image);
  return image;
}

QImage fast(const BoardState& state) {
  BoardRenderer renderer;
  QImage image;
  renderer.draw(state, image);
  return image;
}

TEST(KindTable, AKindAddedToTheTableAloneIsPlacedDrawnConnectedListedAndSaved) {
  const ComponentKind diode{"dioda",
                            "di\xC3\xB3"
                            "da",
                            LegLayout::ByClicks,
                            false,
                            Look::Lead,
                            {kBlack, true, kGrey, 2.5, 1.7}};
  ASSERT_TRUE(addComponentKind(diode));
  EXPECT_FALSE(addComponentKind(ComponentKind{"dioda", ""})) << "a kind already in the table keeps its entry";
  EXPECT_FALSE(addComponentKind(ComponentKind{"ic", ""}));

  const BoardState state = boardWith(shelfEntry("dioda"), 10, 6);
  ASSERT_EQ(state.placedComponents().size(), 1u);
  const Talkatresz& placed = state.placedComponents()[0];
  EXPECT_EQ(placed.maxpont, 2);
  EXPECT_EQ(placed.pont[0], (TPoint{10, 6}));
  EXPECT_EQ(placed.pont[1], (TPoint{14, 6}));

  const QImage picture = reference(state);
  EXPECT_EQ(picture.pixel(16 * 12 + 8, 16 * 6 + 8), kGrey) << "the body, halfway along";
  EXPECT_EQ(picture.pixel(16 * 10 + 12, 16 * 6 + 8), kBlack) << "the lead, next to the first end";
  EXPECT_TRUE(fast(state) == picture);

  expectPartJoinsTheResistor(state);
  EXPECT_NE(partsListSpreadsheet(state).find("di\xC3\xB3"
                                             "da"),
            std::string::npos);

  EXPECT_EQ(strtoalkatreszto(alkatresztostr(placed)), placed);
}

// An unknown kind is kept as written, placed as its clicks say, joins nets by its
// points, and draws nothing but its taken holes, in the reference and the fast
// picture alike.
TEST(KindTable, AnUnknownKindIsPlacedAndConnectedButDrawsNothing) {
  EXPECT_EQ(&kindOf("kvarc"), &unknownKind());
  EXPECT_EQ(&kindOf(""), &unknownKind());

  const BoardState state = boardWith(shelfEntry("kvarc"), 10, 6);
  ASSERT_EQ(state.placedComponents().size(), 1u);
  const Talkatresz& placed = state.placedComponents()[0];
  EXPECT_EQ(placed.tipus, "kvarc");
  EXPECT_EQ(placed.pont[1], (TPoint{14, 6}));

  BoardState empty;
  empty.mousex = kPointerAway;
  empty.mousey = kPointerAway;
  const QImage picture = reference(state);
  const QImage bare = reference(empty);
  const QRect legs[] = {QRect(16 * 10, 16 * 6, 16, 16), QRect(16 * 14, 16 * 6, 16, 16)};
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == bare.pixel(x, y)) continue;
      ASSERT_TRUE(legs[0].contains(x, y) || legs[1].contains(x, y)) << x << "," << y << " differs";
    }
  EXPECT_TRUE(fast(state) == picture);

  expectPartJoinsTheResistor(state);
  EXPECT_NE(partsListSpreadsheet(state).find(";kvarc;"), std::string::npos);
  EXPECT_EQ(strtoalkatreszto(alkatresztostr(placed)), placed);
}

}  // namespace
}  // namespace morvik
