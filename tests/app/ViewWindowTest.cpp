// The "Nézet" menu, the zoomed and mirrored board, exports and printing, through the
// real window.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWheelEvent>
#include <cstdlib>

#include "WindowFixture.h"
#include "app/BoardScroller.h"
#include "app/BoardView.h"
#include "app/ExportCommands.h"
#include "app/ShelfGrid.h"
#include "app/StatusStrip.h"
#include "app/ViewOptions.h"
#include "render/BoardPicture.h"
#include "render/BoardRenderer.h"
#include "render/Colours.h"

namespace morvik {
namespace {

class ViewWindowTest : public WindowTest {
 protected:
  // The view pixel over the middle of a hole, at the view's zoom and side.
  QPoint viewAt(int col, int row) const { return rajz()->transform().toView({16 * col + 8, 16 * row + 8}, 800); }
  void clickAt(QPoint view) {
    QTest::mouseMove(rajz(), view);
    QTest::mouseClick(rajz(), Qt::LeftButton, {}, view);
  }
  void pick(int shelfColumn) { form->editor().polcClick(shelfColumn); }
  QRgb shown(QPoint view) const { return rajz()->picture().pixel(view) | 0xff000000u; }
};

TEST_F(ViewWindowTest, TheViewMenuComesLastBeforeHelpWithItsItemsOff) {
  const QList<QAction*> menus = form->menuBar()->actions();
  ASSERT_GE(menus.size(), 3);
  const QAction* view = menus[menus.size() - 2];
  EXPECT_EQ(view->text(), QStringLiteral("&Nézet"));
  EXPECT_EQ(view->menu(), nezet()->Nzet1);
  struct Item {
    const char* caption;
    bool checkable;
    QKeySequence shortcut;
    bool enabled;
  };
  const Item expected[] = {
      {"Hálózat kiemelése", true, {}, true},
      {"Rövidzár jelzése", true, {}, true},
      {"Forrasztási oldal", true, {}, true},
      {"", false, {}, true},
      {"Nagyítás", false, QKeySequence(QStringLiteral("Ctrl++")), true},
      {"Kicsinyítés", false, QKeySequence(QStringLiteral("Ctrl+-")), false},
      {"Eredeti méret", false, QKeySequence(QStringLiteral("Ctrl+0")), false},
      {"", false, {}, true},
      {"Hiányzó kapcsolatok", true, {}, true},
      {"", false, {}, true},
      {"Nyelv / Language", false, {}, true},
  };
  const QList<QAction*> items = nezet()->Nzet1->actions();
  ASSERT_EQ(items.size(), std::size(expected));
  for (int i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    QString caption = items[i]->text();
    EXPECT_EQ(caption.count(QLatin1Char('&')), items[i]->isSeparator() ? 0 : 1);  // the mnemonic
    EXPECT_EQ(caption.remove(QLatin1Char('&')), QString::fromUtf8(expected[i].caption));
    EXPECT_EQ(items[i]->isCheckable(), expected[i].checkable);
    EXPECT_FALSE(items[i]->isChecked());
    EXPECT_EQ(items[i]->shortcut(), expected[i].shortcut);
    EXPECT_EQ(items[i]->isEnabled(), expected[i].enabled);
  }
}

TEST_F(ViewWindowTest, AtTheStartTheBoardFitsWithoutScrollBars) {
  EXPECT_FALSE(rajzscroll()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(rajzscroll()->verticalScrollBar()->isVisible());
  EXPECT_EQ(rajz()->picture().size(), QSize(800, 385));
}

TEST_F(ViewWindowTest, ZoomStepsFromOneToFourAndTheBoardScrolls) {
  struct Step {
    QAction* ViewOptions::*item;
    int zoom;
  };
  const Step steps[] = {{&ViewOptions::Nagyts1, 2},   {&ViewOptions::Nagyts1, 3},    {&ViewOptions::Nagyts1, 4},
                        {&ViewOptions::Nagyts1, 4},   {&ViewOptions::Kicsinyts1, 3}, {&ViewOptions::Eredetimret1, 1},
                        {&ViewOptions::Kicsinyts1, 1}};
  for (const Step& s : steps) {
    (nezet()->*s.item)->trigger();
    SCOPED_TRACE(s.zoom);
    EXPECT_EQ(nezet()->zoom(), s.zoom);
    EXPECT_EQ(rajz()->size(), QSize(800 * s.zoom, 385 * s.zoom));
    EXPECT_EQ(rajz()->picture().size(), QSize(800 * s.zoom, 385 * s.zoom));
    EXPECT_EQ(rajzscroll()->horizontalScrollBar()->maximum() > 0, s.zoom > 1);
  }
}

TEST_F(ViewWindowTest, CtrlWheelZooms) {
  const QPoint at = rajzscroll()->viewport()->rect().center();
  const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, rajzscroll()->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(rajzscroll()->viewport(), &event);
  };
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(nezet()->zoom(), 2);
  wheel(120, Qt::NoModifier);  // scrolls
  EXPECT_EQ(nezet()->zoom(), 2);
  wheel(-240, Qt::ControlModifier);
  EXPECT_EQ(nezet()->zoom(), 1);
}

TEST_F(ViewWindowTest, ClicksPlaceOnTheTrueHolesAtEveryZoomAndSide) {
  pick(4);  // NE555: placed with one click on its top-left leg
  int placed = 0;
  for (const bool mirrored : {false, true}) {
    nezet()->Forrasztsioldal1->setChecked(mirrored);
    for (int zoom = 1; zoom <= 4; ++zoom) {
      nezet()->setZoom(zoom);
      ASSERT_EQ(rajz()->transform(), (ViewTransform{zoom, mirrored}));
      // The first view pixel of the hole's first picture pixel, and the last of its last.
      for (const bool last : {false, true}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom) + (mirrored ? " mirrored" : "") + (last ? " last" : " first"));
        const int col = 2 + 5 * (zoom - 1) + (last ? 22 : 0), row = mirrored ? 12 : 1;
        const QPoint corner = last ? QPoint(16 * col + 15, 16 * row + 15) : QPoint(16 * col, 16 * row);
        const int within = (last != mirrored) ? zoom - 1 : 0;
        const QPoint view =
            rajz()->transform().toView(corner, 800) - QPoint(zoom / 2, zoom / 2) + QPoint(within, last ? zoom - 1 : 0);
        clickAt(view);
        ASSERT_EQ(form->state().placedcount(), ++placed);
        EXPECT_EQ(form->state().placedAt(placed - 1)->pont[0], (TPoint{col, row}));
        // The status line names the true hole under the pointer.
        EXPECT_EQ(form->state().hovercol, col);
        EXPECT_EQ(form->state().hoverrow, row);
        // The leg shows where it was clicked.
        EXPECT_EQ(shown(rajz()->transform().toView({16 * col + 6, 16 * row + 7}, 800)), colours::yellow);
      }
    }
  }
}

TEST_F(ViewWindowTest, TheSolderSideMirrorsTheBoardAndKeepsTheStatusReadable) {
  pick(1);  // resistor from (2, 3) to (6, 3)
  clickAt(viewAt(2, 3));
  clickAt(viewAt(6, 3));
  form->editor().nyilClick();
  QTest::mouseMove(rajz(), viewAt(6, 3));
  const QImage front = rajz()->picture().copy();
  nezet()->Forrasztsioldal1->setChecked(true);
  QTest::mouseMove(rajz(), viewAt(6, 3));
  const QImage back = rajz()->picture().copy();
  ASSERT_EQ(back.size(), front.size());
  // Above the status line every pixel is the front's, mirrored.
  EXPECT_TRUE(back.copy(0, 0, 800, 340) == front.copy(0, 0, 800, 340).mirrored(true, false));
  // The coordinates and the designator read as on the front.
  EXPECT_TRUE(back.copy(0, 340, 800, 45) == front.copy(0, 340, 800, 45));
  EXPECT_EQ(form->state().hovercol, 6);
}

TEST_F(ViewWindowTest, TheNetUnderThePointerLightsUpInTheWindow) {
  pick(1);
  clickAt(viewAt(10, 1));
  clickAt(viewAt(10, 7));
  pick(0);  // a wire from that strip to column 20, rows 3-5
  clickAt(viewAt(10, 2));
  clickAt(viewAt(20, 4));
  form->editor().nyilClick();
  nezet()->Hlzatkiemelse1->setChecked(true);
  QTest::mouseMove(rajz(), viewAt(10, 0));
  EXPECT_EQ(shown(viewAt(10, 0)), colours::green);
  EXPECT_EQ(shown(viewAt(20, 3)), colours::cyan);
  EXPECT_EQ(shown(viewAt(20, 5)), colours::cyan);
  EXPECT_EQ(shown(viewAt(11, 0)), colours::white);
  nezet()->Hlzatkiemelse1->setChecked(false);
  EXPECT_EQ(shown(viewAt(20, 3)), colours::white);
}

// The window as the screen shows it: what the view painted and flushed, after
// every partial repaint, rather than a fresh rendering of its current state.
QImage onScreen(QWidget* window) {
  QApplication::processEvents();
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of the view that show through the scroll area differ on the screen
// from the view's image; -1 when nothing of the view shows.
int differingOnScreen(QWidget* window, const BoardView* view) {
  const QImage screen = onScreen(window);
  const QRect visible = view->visibleRegion().boundingRect();
  if (visible.isEmpty()) return -1;
  const QPoint at = view->mapTo(window, QPoint(0, 0));
  int differing = 0;
  for (int y = visible.top(); y <= visible.bottom(); ++y)
    for (int x = visible.left(); x <= visible.right(); ++x)
      differing += (screen.pixel(at + QPoint(x, y)) | 0xff000000u) != (view->picture().pixel(x, y) | 0xff000000u);
  return differing;
}

TEST_F(ViewWindowTest, EveryPointerMovementReachesTheScreenWithoutATrail) {
  pick(1);  // resistors and an NE555, so that designators come and go under the pointer
  clickAt(viewAt(2, 3));
  clickAt(viewAt(6, 3));
  clickAt(viewAt(3, 16));
  clickAt(viewAt(8, 18));
  pick(4);
  clickAt(viewAt(1, 8));
  form->editor().nyilClick();
  ASSERT_EQ(form->state().placedcount(), 3);
  // Over free holes, legs (designators), a pending-free board edge, and back.
  const QPoint holes[] = {{2, 3}, {3, 3}, {6, 3}, {1, 8}, {2, 11}, {3, 16}, {8, 18}, {9, 18}, {0, 0}, {2, 3}};
  struct Case {
    int zoom;
    bool mirrored;
    bool scrolledDown;  // at zoom 4 the status line shows only scrolled to the bottom
  };
  const Case cases[] = {{1, false, false}, {1, true, false}, {4, false, false},
                        {4, false, true},  {4, true, false}, {4, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("zoom " + std::to_string(c.zoom) + (c.mirrored ? " mirrored" : "") + (c.scrolledDown ? " down" : ""));
    nezet()->Forrasztsioldal1->setChecked(c.mirrored);
    nezet()->setZoom(c.zoom);
    QScrollBar* bar = rajzscroll()->verticalScrollBar();
    bar->setValue(c.scrolledDown ? bar->maximum() : 0);
    rajzscroll()->horizontalScrollBar()->setValue(c.mirrored ? rajzscroll()->horizontalScrollBar()->maximum() : 0);
    ASSERT_EQ(differingOnScreen(form.get(), rajz()), 0) << "before the pointer moves";
    int moves = 0;
    for (const QPoint hole : holes) {
      SCOPED_TRACE("hole " + std::to_string(hole.x()) + ":" + std::to_string(hole.y()));
      const QPoint view = viewAt(hole.x(), hole.y());
      if (!rajz()->visibleRegion().contains(view)) continue;  // scrolled out of sight
      ++moves;
      QTest::mouseMove(rajz(), view);
      ASSERT_EQ(form->state().hovercol, hole.x());
      EXPECT_EQ(differingOnScreen(form.get(), rajz()), 0);
    }
    EXPECT_GE(moves, 2);
  }
  // The texts reached the screen too: at zoom 1 the status line shows the last hole's
  // coordinates, and another hole's differ there.
  nezet()->Forrasztsioldal1->setChecked(false);
  nezet()->setZoom(1);
  QTest::mouseMove(rajz(), viewAt(6, 3));
  const QPoint origin = rajz()->mapTo(form.get(), QPoint(0, 0));
  const QRect status(origin + QPoint(0, 355), QSize(120, 20));
  const QImage first = onScreen(form.get()).copy(status);
  QTest::mouseMove(rajz(), viewAt(17, 12));
  const QImage second = onScreen(form.get()).copy(status);
  EXPECT_FALSE(first == second);
  EXPECT_EQ(differingOnScreen(form.get(), rajz()), 0);
}

// The picture's status band as wide as `width`, white past the picture.
QImage statusBand(const QImage& picture, int width) {
  QImage band(width, StatusStrip::kRows, QImage::Format_RGB32);
  for (int y = 0; y < band.height(); ++y)
    for (int x = 0; x < band.width(); ++x)
      band.setPixel(x, y, x < picture.width() ? picture.pixel(x, StatusStrip::kTop + y) : colours::white);
  return band;
}

int pixelsOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xff000000u) == colour;
  return n;
}

TEST_F(ViewWindowTest, FromZoomTwoTheStatusLineStaysInSightWhereverTheBoardIsScrolled) {
  pick(1);
  clickAt(viewAt(2, 3));
  clickAt(viewAt(6, 3));
  form->editor().nyilClick();
  const QRect viewportAtZoom1 = rajzscroll()->geometry();
  EXPECT_FALSE(rajzstatus()->isVisible());

  struct Case {
    int zoom;
    bool mirrored;
  };
  for (const Case c : {Case{3, false}, Case{2, true}, Case{4, false}}) {
    SCOPED_TRACE("zoom " + std::to_string(c.zoom) + (c.mirrored ? " mirrored" : ""));
    nezet()->Forrasztsioldal1->setChecked(c.mirrored);
    nezet()->setZoom(c.zoom);
    QApplication::processEvents();
    // The board's top, with R1's end in sight: the status line lies far below.
    rajzscroll()->verticalScrollBar()->setValue(0);
    const QPoint leg = viewAt(6, 3);
    rajzscroll()->ensureVisible(leg.x() + 1, leg.y() + 1, 60, 0);
    ASSERT_EQ(rajzscroll()->verticalScrollBar()->value(), 0);
    QTest::mouseMove(rajz(), leg);
    ASSERT_EQ(form->state().hovercol, 6);
    ASSERT_FALSE(rajz()->visibleRegion().intersects(QRect(0, 354 * c.zoom, 800 * c.zoom, 20 * c.zoom)));
    ASSERT_TRUE(rajzstatus()->isVisible());
    // Under the scroll area, as wide as it.
    const QRect strip(rajzstatus()->mapTo(form.get(), QPoint(0, 0)), rajzstatus()->size());
    EXPECT_EQ(strip.top(), rajzscroll()->mapTo(form.get(), QPoint(0, rajzscroll()->height())).y());
    EXPECT_EQ(strip.width(), rajzscroll()->width());
    EXPECT_EQ(strip.height(), StatusStrip::kRows);
    // On the screen: the coordinates and the designator as they read at zoom 1
    // (from the solder side too), from the left.
    form->drawit();
    const QImage screen = onScreen(form.get()).copy(strip);
    QImage picture;
    drawit(form->state(), picture, nezet()->renderOptions());
    EXPECT_TRUE(screen == statusBand(picture, strip.width()));
    EXPECT_GT(pixelsOf(screen, colours::black), 10);  // the coordinates
    EXPECT_GT(pixelsOf(screen, colours::green), 10);  // "R1"
  }
  // Back at zoom 1 the window is as it always was.
  nezet()->setZoom(1);
  QApplication::processEvents();
  EXPECT_FALSE(rajzstatus()->isVisible());
  EXPECT_EQ(rajzscroll()->geometry(), viewportAtZoom1);
}

TEST_F(ViewWindowTest, APartAboutToBePlacedOnOneStripShowsItsShortBeforeTheClick) {
  nezet()->Rvidzrjelzse1->setChecked(true);
  pick(1);  // a resistor
  clickAt(viewAt(12, 0));
  QTest::mouseMove(rajz(), viewAt(12, 2));  // the other end on the same strip, not yet clicked
  ASSERT_EQ(form->state().placedcount(), 0);
  for (const int row : {0, 2}) EXPECT_EQ(shown(viewAt(12, row) + QPoint(-6, -6)), colours::orange) << row;
  QTest::mouseMove(rajz(), viewAt(12, 4));  // on the next strip: fine
  EXPECT_NE(shown(viewAt(12, 0) + QPoint(-6, -6)), colours::orange);
}

TEST_F(ViewWindowTest, TheViewShowsThePanelColourWhereItHasNoPictureYet) {
  QWidget sheet;
  sheet.setAutoFillBackground(true);
  sheet.resize(900, 500);
  auto* view = new BoardView(&sheet);
  view->setGeometry(1, 1, 800, 385);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  const QRgb panel = sheet.palette().color(QPalette::Window).rgb();
  const auto colourOf = [&](QPoint p) { return onScreen(&sheet).pixel(view->mapTo(&sheet, p)) | 0xff000000u; };
  EXPECT_EQ(colourOf({400, 200}), panel);

  QImage picture(800, 385, QImage::Format_RGB32);
  picture.fill(Qt::red);
  view->showPicture(picture, QRegion(picture.rect()));
  EXPECT_EQ(colourOf({400, 200}), qRgb(255, 0, 0));
  // A new zoom waits for the next picture: the view is already larger than its image.
  view->setTransform({2, false});
  sheet.resize(1700, 800);
  view->update();
  EXPECT_EQ(colourOf({400, 200}), qRgb(255, 0, 0));
  EXPECT_EQ(colourOf({1200, 600}), panel);
  view->showPicture(picture, QRegion());
  EXPECT_EQ(colourOf({1200, 600}), qRgb(255, 0, 0));
}

TEST_F(ViewWindowTest, ExportsGoThroughTheirDialogsAndErrorsToTheErrorBox) {
  dialogs.exportNames.push_back(path(QStringLiteral("board.png")));
  exports()->Exportlskpknt1->trigger();
  dialogs.exportNames.push_back(path(QStringLiteral("parts.csv")));
  exports()->Alkatrszlistaexportlsa1->trigger();
  dialogs.exportNames.push_back(std::nullopt);
  exports()->Exportlskpknt1->trigger();
  dialogs.exportNames.push_back(path(QStringLiteral("no/such/folder.csv")));
  exports()->Alkatrszlistaexportlsa1->trigger();

  using Kind = Dialogs::ExportKind;
  EXPECT_EQ(dialogs.exportDialogs, (std::vector<Kind>{Kind::Picture, Kind::PartsList, Kind::Picture, Kind::PartsList}));
  EXPECT_EQ(QImage(path(QStringLiteral("board.png"))).size(), QSize(800, 385));
  QFile csv(path(QStringLiteral("parts.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readAll(), QByteArray("designator,name,kind,quantity,holes\r\n"));
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("folder.csv"))) << dialogs.errors[0].toStdString();
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("no"))));
}

// The first page of a PDF as pixels, at `dpi`, or its part `area` (pixels at that dpi).
// At 160 to the inch each pixel of the board's picture is one of the page's, when the
// board is printed at its real size.
QImage pdfPage(const QString& pdf, const QString& folder, int dpi, const QRect& area = QRect()) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (tool.isEmpty()) return {};
  QStringList args = {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                      QStringLiteral("-singlefile")};
  if (!area.isNull())
    args << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y") << QString::number(area.y())
         << QStringLiteral("-W") << QString::number(area.width()) << QStringLiteral("-H")
         << QString::number(area.height());
  QProcess p;
  p.start(tool, args << pdf << folder + QStringLiteral("/page"));
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage(folder + QStringLiteral("/page.png")).convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that is not white.
QRect inked(const QImage& image) {
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) | 0xff000000u) != colours::white) r |= QRect(x, y, 1, 1);
  return r;
}

TEST_F(ViewWindowTest, PrintingToPdfGivesTheBoardAtItsRealSize) {
  pick(4);
  clickAt(viewAt(0, 0));  // an NE555 at the left edge, so the sides can be told apart
  nezet()->setZoom(3);    // printing ignores the zoom
  dialogs.printFiles.push_back(std::nullopt);
  exports()->Nyomtats1->trigger();  // cancelled
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("board.pdf"))));

  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "solder side" : "front");
    nezet()->Forrasztsioldal1->setChecked(mirrored);
    const QString pdf = path(mirrored ? QStringLiteral("back.pdf") : QStringLiteral("front.pdf"));
    dialogs.printFiles.push_back(pdf);
    exports()->Nyomtats1->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
    const QImage page = pdfPage(pdf, folder.path(), 160);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils, scripts/install-deps) could not render "
                                << pdf.toStdString();
    // A4 is 210 x 297 mm: 1323 x 1871 pixels at 160 to the inch.
    EXPECT_NEAR(page.width(), 210 / 25.4 * 160, 1);
    EXPECT_NEAR(page.height(), 297 / 25.4 * 160, 1.5);

    // The board's strips span from x 2 to 797 and y 2 to 333 in the picture: 796 x 332
    // pixels are 126.4 x 52.7 mm.
    const QImage picture = boardPicture(form->state(), 1, mirrored);
    const QRect want = inked(picture);
    const QRect got = inked(page);
    EXPECT_NEAR(got.width(), want.width(), 1);
    EXPECT_NEAR(got.height(), want.height(), 1);
    EXPECT_NEAR(got.width() * 25.4 / 160, 796 * 2.54 / 16, 0.2);
    // Pixel for pixel the picture: at four times the resolution the middle of each
    // picture pixel's block on the page has its colour (the page's pixels need not
    // fall on the picture's, so only the blocks' edges may blend).
    const QPoint origin = (got.topLeft() - want.topLeft()) * 4;
    const QImage fine =
        pdfPage(pdf, folder.path(), 640, QRect(origin - QPoint(8, 8), picture.size() * 4 + QSize(16, 16)));
    ASSERT_EQ(fine.size(), picture.size() * 4 + QSize(16, 16));
    const QRect fineInk = inked(fine);
    const QPoint start = fineInk.topLeft() - want.topLeft() * 4;  // the picture's corner on the fine page
    EXPECT_NEAR(fineInk.width() / 4.0, want.width(), 0.5);
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        differing += (fine.pixel(start + QPoint(4 * x + 2, 4 * y + 2)) | 0xff000000u) != picture.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

int pixelsOfColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xff000000u) == colour;
  return n;
}

TEST_F(ViewWindowTest, TheExportedPictureIsTheBoardPixelForPixel) {
  pick(1);
  clickAt(viewAt(2, 3));
  clickAt(viewAt(6, 3));
  pick(4);
  clickAt(viewAt(10, 8));
  form->editor().nyilClick();
  struct Case {
    int zoom;
    bool mirrored;
  };
  for (const Case c : {Case{4, false}, Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE("zoom " + std::to_string(c.zoom) + (c.mirrored ? " mirrored" : ""));
    nezet()->setZoom(c.zoom);
    nezet()->Forrasztsioldal1->setChecked(c.mirrored);
    const QString png = path(QStringLiteral("board.png"));
    dialogs.exportNames.push_back(png);
    exports()->Exportlskpknt1->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty());
    // The enlarged picture as it was handed to Qt's PNG writer before.
    const QImage read(png);
    ASSERT_EQ(read.size(), QSize(800 * c.zoom, 385 * c.zoom));
    EXPECT_TRUE(read.convertToFormat(QImage::Format_RGB32) == boardPicture(form->state(), c.zoom, c.mirrored));
  }
}

TEST_F(ViewWindowTest, AsSeenTheExportsAndThePrintCarryTheShortMarksAndTheHighlightedNet) {
  pick(1);
  clickAt(viewAt(12, 0));
  clickAt(viewAt(12, 2));  // shorted: both ends on one strip
  clickAt(viewAt(20, 1));
  clickAt(viewAt(26, 1));
  form->editor().nyilClick();
  nezet()->Rvidzrjelzse1->setChecked(true);
  nezet()->Hlzatkiemelse1->setChecked(true);
  QTest::mouseMove(rajz(), viewAt(20, 0));  // R2's first strip lights up
  ASSERT_EQ(shown(viewAt(20, 2)), colours::cyan);

  const QString png = path(QStringLiteral("seen.png"));
  dialogs.exportNames.push_back(png);
  exports()->Exportlskpknt1->trigger();  // offered off, left off
  const QImage plain = QImage(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(dialogs.offered.size(), 1u);
  EXPECT_FALSE(dialogs.offered[0].asSeen);
  EXPECT_TRUE(plain == boardPicture(form->state(), 1, false));

  dialogs.exportNames.push_back(png);
  dialogs.exportChoices.push_back({.asSeen = true});
  exports()->Exportlskpknt1->trigger();
  const QImage seen = QImage(png).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(pixelsOfColour(seen, colours::orange), 2 * (14 * 14 - 10 * 10));        // R1's two legs
  EXPECT_EQ(seen.pixel(16 * 20 + 8, 16 * 2 + 8) | 0xff000000u, colours::cyan);      // a free hole of the net
  EXPECT_EQ(seen.pixel(16 * 20 + 8, 16 * 0 + 8) | 0xff000000u, colours::cyan);      // the pointer's hole too
  EXPECT_EQ(pixelsOfColour(seen.copy(0, 340, 800, 45), colours::white), 800 * 45);  // no status line
  EXPECT_EQ(pixelsOfColour(seen, colours::green), pixelsOfColour(plain, colours::green));
  ASSERT_EQ(dialogs.offered.size(), 2u);
  EXPECT_FALSE(dialogs.offered[1].asSeen);
  // The dialog offers what was chosen last; with the options off there is nothing to add.
  dialogs.exportNames.push_back(png);
  exports()->Exportlskpknt1->trigger();
  EXPECT_TRUE(dialogs.offered[2].asSeen);
  nezet()->Rvidzrjelzse1->setChecked(false);
  nezet()->Hlzatkiemelse1->setChecked(false);
  dialogs.exportNames.push_back(png);
  exports()->Exportlskpknt1->trigger();
  EXPECT_TRUE(QImage(png).convertToFormat(QImage::Format_RGB32) == plain);

  // The print as well.
  nezet()->Rvidzrjelzse1->setChecked(true);
  for (const bool asSeen : {false, true}) {
    SCOPED_TRACE(asSeen ? "as seen" : "plain");
    const QString pdf = path(asSeen ? QStringLiteral("seen.pdf") : QStringLiteral("plain.pdf"));
    dialogs.printFiles.push_back(pdf);
    dialogs.printChoices.push_back({.asSeen = asSeen});
    exports()->Nyomtats1->trigger();
    const QImage page = pdfPage(pdf, folder.path(), 160);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pixelsOfColour(page, colours::orange) > 100, asSeen);
  }
}

TEST_F(ViewWindowTest, TheBenchSheetIsPrintedThroughTheSameDialogTitledByTheProject) {
  pick(1);
  clickAt(viewAt(2, 3));
  clickAt(viewAt(6, 3));
  pick(0);
  clickAt(viewAt(10, 2));
  clickAt(viewAt(20, 4));
  dialogs.saveNames.push_back(path(QStringLiteral("amp.mrv")));
  files()->Ments1Click();
  const QString pdf = path(QStringLiteral("sheet.pdf"));
  dialogs.printFiles.push_back(pdf);
  dialogs.printChoices.push_back({.benchSheet = true});
  exports()->Nyomtats1->trigger();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(dialogs.offered.back().benchSheet);  // today's print is what the dialog offers first

  const auto run = [](const char* tool, const QStringList& args) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QString::fromLatin1(tool)), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString info = run("pdfinfo", {pdf});
  static const QRegularExpression title(QStringLiteral("Title: +amp\n"));
  static const QRegularExpression landscapeA4(QStringLiteral("Page size: +842 x 595 pts"));
  EXPECT_TRUE(info.contains(title)) << info.toStdString();
  EXPECT_TRUE(info.contains(landscapeA4)) << info.toStdString();
  const QString text = run("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* shown : {"amp.mrv", "1. oldal / 1", "Alkatrészek (1)", "Vezetékek (1)", "R1", "Vez1", "10:2 – 20:4"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

}  // namespace
}  // namespace morvik
