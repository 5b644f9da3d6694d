// The editing actions driven through the real widgets, as a user would.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "WindowFixture.h"
#include "app/BevelPanel.h"
#include "app/BoardView.h"
#include "app/ShelfGrid.h"

namespace morvik {
namespace {

// Sends mouse and key events to the shelf, the board and the edit fields, then reads the outcome
// from the editor's state, the widgets' texts and the pixels of the drawn picture. A part is
// chosen on the shelf first and then placed by clicks on holes; the arrow switches from placing to
// selecting. Holes lie 16 pixels apart and clicks aim at their centres, so hole (6, 3) is at (104,
// 56).
QPoint holeCentre(int col, int row) { return {16 * col + 8, 16 * row + 8}; }

class EditingWindowTest : public WindowTest {
 protected:
  // The cells of a Qt item view get their mouse events through the viewport, so the click goes
  // there, in the viewport's coordinates.
  void pickShelf(int column) {
    const QRect cell = polc()->visualRect(polc()->model()->index(0, column));
    QTest::mouseClick(polc()->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void moveTo(int col, int row) { QTest::mouseMove(rajz(), holeCentre(col, row)); }
  // The pointer is moved first, as a real one would be; a test click by itself sends just a press
  // and a release.
  void clickHole(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    moveTo(col, row);
    QTest::mouseClick(rajz(), button, {}, holeCentre(col, row));
  }
  // Typed key by key; QTest's own key clicks take only ASCII.
  static void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
      // Key code 0: the character travels in the event's text, which is how ő and € get through.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(widget, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(widget, &release);
    }
  }
  QRgb pixel(int x, int y) const { return rajz()->picture().pixel(x, y); }
  // Going to the board page first makes the next line a real page change even if the list was
  // already open. It ends on the board page, so the caller can go on clicking holes.
  QString partsList() {
    PageControl1()->setCurrentWidget(page_panel());
    PageControl1()->setCurrentWidget(page_alkatreszlista());
    QString text = lista()->toPlainText();
    PageControl1()->setCurrentWidget(page_panel());
    return text;
  }
};

TEST_F(EditingWindowTest, ShelfShowsTheDefaultCatalogueAndHighlightsTheChosenCell) {
  const QStringList names = {"Vezeték", "Ellenállás", "Kondenzátor", "LED", "NE555"};
  for (int c = 0; c < 100; ++c) EXPECT_EQ(polc()->cellText(c), c < names.size() ? names[c] : QString()) << c;

  pickShelf(3);
  EXPECT_EQ(polc()->cellColor(0), QColor(255, 255, 255));
  EXPECT_EQ(polc()->cellColor(3), QColor(128, 128, 128));
  EXPECT_EQ(polc()->Tag, 3);
  pickShelf(1);
  EXPECT_EQ(polc()->cellColor(3), QColor(255, 255, 255));
  EXPECT_EQ(polc()->cellColor(1), QColor(128, 128, 128));
  EXPECT_EQ(polc()->Tag, 1);
  // Choosing the chosen cell again must leave it chosen, not switch it off.
  pickShelf(1);
  EXPECT_EQ(polc()->cellColor(1), QColor(128, 128, 128));
  EXPECT_EQ(form->state().tool.tipus, "ellenallas");
  EXPECT_EQ(nyilpanel()->innerBevel(), Bevel::None);
}

TEST_F(EditingWindowTest, PlaceSelectEditAndDeleteAResistor) {
  pickShelf(1);  // Ellenállás
  // The first click just fixes one leg: firstcol holds its column and nothing is placed until the
  // second click, after which firstcol is -1 again.
  clickHole(2, 3);
  EXPECT_EQ(form->state().firstcol, 2);
  EXPECT_EQ(form->state().placedcount(), 0);
  clickHole(6, 3);

  ASSERT_EQ(form->state().placedcount(), 1);
  const Talkatresz& r1 = *form->state().placedAt(0);
  EXPECT_EQ(r1.pont[0], (TPoint{2, 3}));
  EXPECT_EQ(r1.pont[1], (TPoint{6, 3}));
  EXPECT_EQ(al_nev()->text(), QStringLiteral("R1"));
  EXPECT_EQ(form->state().firstcol, -1);
  // The picture: the resistor's blue body halfway along, its legs yellow.
  EXPECT_EQ(QColor(pixel(72, 56)), QColor(0, 0, 255));
  // Three pixels above the centre of hole (6, 3). The body's pixel is midway between the legs'
  // centres: (40 + 104) / 2 = 72.
  EXPECT_EQ(QColor(pixel(104, 53)), QColor(255, 255, 0));
  EXPECT_EQ(partsList(), QStringLiteral("Alkatrészlista:\nR1 ()"));

  // Select it by a leg with the arrow, then type a designator and a quantity.
  QTest::mouseClick(nyil(), Qt::LeftButton);
  EXPECT_EQ(nyilpanel()->innerBevel(), Bevel::Lowered);
  EXPECT_TRUE(form->state().tool.tipus.empty());
  // An empty hole selects nothing, so the 0 expected next can come only from the click on the leg.
  clickHole(10, 10);
  EXPECT_EQ(form->state().selected, -1);
  clickHole(6, 3, Qt::RightButton);
  EXPECT_EQ(form->state().selected, 0);

  al_nev()->clear();
  typeText(al_nev(), QStringLiteral("R-ő"));
  al_me()->clear();
  typeText(al_me(), QStringLiteral("10k€"));
  // The state keeps one byte per character in Windows-1250, where ő is F5 and € is 80; the parts
  // list must turn them back.
  EXPECT_EQ(form->state().placedAt(0)->nev2, "R-\xF5");
  EXPECT_EQ(form->state().placedAt(0)->me, "10k\x80");
  EXPECT_EQ(partsList(), QStringLiteral("Alkatrészlista:\nR-ő (10k€)"));

  QTest::mouseClick(Button1(), Qt::LeftButton);
  EXPECT_EQ(form->state().placedcount(), 0);
  // Deleting must free the holes as well, or the place would still count as taken.
  EXPECT_EQ(form->state().owner(6, 3), -1);
  EXPECT_EQ(QColor(pixel(72, 56)), QColor(255, 255, 255));
  EXPECT_EQ(partsList(), QStringLiteral("Alkatrészlista:"));
}

TEST_F(EditingWindowTest, PreviewFollowsThePointerAndADraggedReleaseOutsidePlacesNothing) {
  pickShelf(4);  // NE555, one click
  moveTo(10, 5);
  EXPECT_EQ(QColor(pixel(190, 110)), QColor(0, 0, 0));  // preview body
  // Pressed over the board, released far outside it: the view still hears the release.
  QTest::mousePress(rajz(), Qt::LeftButton, {}, holeCentre(10, 5));
  QTest::mouseRelease(rajz(), Qt::LeftButton, {}, QPoint(-2000, -2000));
  EXPECT_EQ(form->state().placedcount(), 0);
  // The tool is still in hand after the failed release, and the name IC1 shows that the attempt
  // used up no number.
  clickHole(10, 5);
  EXPECT_EQ(form->state().placedcount(), 1);
  EXPECT_EQ(al_nev()->text(), QStringLiteral("IC1"));
}

}  // namespace
}  // namespace morvik
