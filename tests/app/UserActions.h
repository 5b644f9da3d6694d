#pragma once
// The window driven as a user drives it: mouse clicks on the shelf, the arrow and
// the board, keys pressed where the focus is, text typed into the edits. The
// window is active, so that its keys reach it.

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <vector>

#include "WindowFixture.h"
#include "app/BoardView.h"
#include "app/ShelfGrid.h"
#include "render/BoardRenderer.h"

namespace morvik {

class UserWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  static QPoint holeCentre(int col, int row) { return {16 * col + 8, 16 * row + 8}; }
  void pickShelf(int column) {
    const QRect cell = polc()->visualRect(polc()->model()->index(0, column));
    QTest::mouseClick(polc()->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void clickArrow() { QTest::mouseClick(nyil(), Qt::LeftButton); }
  void moveTo(int col, int row) { QTest::mouseMove(rajz(), holeCentre(col, row)); }
  void clickHole(int col, int row) {
    moveTo(col, row);
    QTest::mouseClick(rajz(), Qt::LeftButton, {}, holeCentre(col, row));
  }
  // Two clicks with a two-click tool, or one with a one-click tool.
  void place(int column, int c1, int r1, int c2, int r2) {
    pickShelf(column);
    clickHole(c1, r1);
    if (column != 4) clickHole(c2, r2);
  }
  // The key goes where the focus is, as a real key press does.
  void press(QKeyCombination key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    QApplication::processEvents();
  }
  void focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  // Typed key by key into the focused edit; QTest's own key clicks take only ASCII.
  static void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
      QKeyEvent keyPress(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(widget, &keyPress);
      QKeyEvent keyRelease(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(widget, &keyRelease);
    }
  }
  void typeInto(QLineEdit* edit, const QString& text) {
    focus(edit);
    edit->end(false);
    typeText(edit, text);
  }

  // What undo must give back, and the picture with the select tool and the pointer
  // away from the board (the tool and the pointer are not part of the history).
  struct Board {
    std::vector<Talkatresz> placed;
    std::vector<int32_t> owners;
    int32_t selected = -1;
    QString nev, me;
    QImage picture;
    bool operator==(const Board&) const = default;
  };
  Board board() {
    Board b{{form->state().placedComponents().begin(), form->state().placedComponents().end()},
            {},
            form->state().selected,
            al_nev()->text(),
            al_me()->text(),
            {}};
    for (int32_t c = 0; c < kGridSize; ++c)
      for (int32_t r = 0; r < kGridSize; ++r) b.owners.push_back(form->state().owner(c, r));
    const auto seen = std::make_unique<BoardState>(form->state());
    seen->tool = Talkatresz();
    seen->firstcol = -1;
    seen->mousex = seen->mousey = -1000;
    drawit(*seen, b.picture);
    return b;
  }
};

}  // namespace morvik
