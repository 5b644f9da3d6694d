// The board held against a netlist in the window: the menu item, the check page,
// the link beside the project, the status line and the air wires.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "WindowFixture.h"
#include "app/BoardView.h"
#include "app/CheckPage.h"
#include "app/NetlistLink.h"
#include "app/SchematicLink.h"
#include "app/ViewOptions.h"
#include "render/BoardRenderer.h"
#include "render/ReferenceRenderer.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

const QString kNetlists = QStringLiteral(MORVIK_SOURCE_DIR "/tests/mrvtool/fixtures/netlist/");

class CheckWindow : public WindowTest {
 protected:
  // A copy of a fixture board in the test's folder, so a link may be written beside it.
  std::string board(const char* name) {
    const QString to = path(QString::fromLatin1(name));
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(kNetlists + QLatin1String(name), to));
    return QFile::encodeName(to).toStdString();
  }
  QStringList lines() const {
    QStringList out;
    for (int k = 0; k < page()->differences->count(); ++k) out << page()->differences->item(k)->text();
    return out;
  }
  CheckPage* page() const { return netlists()->page_ellenorzes; }
  QString tab() const { return PageControl1()->tabText(PageControl1()->indexOf(page())); }
  void loadNetlist(const char* name) {
    dialogs.netlistNames.push_back(kNetlists + QLatin1String(name));
    netlists()->Kapcsolasilista1->trigger();
  }
};

TEST_F(CheckWindow, ThePageListsTheDifferencesLiveAndTheTabCountsThem) {
  EXPECT_EQ(PageControl1()->indexOf(page()), 2) << "after \"Alkatrészlista\"";
  EXPECT_EQ(tab(), QStringLiteral("Ellenőrzés"));
  files()->load(board("astable-missing-wire.mrv"));
  loadNetlist("astable.net");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines(), QStringList{QStringLiteral("Szakadás: TH: C1.1 (0:6), IC1.6 (3:0), R2.2 (13:6) | IC1.2 (2:3)")});
  EXPECT_EQ(tab(), QStringLiteral("Ellenőrzés (1)"));

  // The missing wire placed: from IC1.2's strip (2:5) to IC1.6's (3:1).
  Talkatresz wire = form->state().shelfitem(1);
  ASSERT_EQ(wire.tipus, "vezetek");
  wire.pont[0] = {2, 5};
  wire.pont[1] = {3, 1};
  wire.maxpont = 2;
  ASSERT_TRUE(form->editor().addalkatresz(wire));
  EXPECT_EQ(lines(), QStringList{QStringLiteral("Nincs eltérés: a panel megegyezik a kapcsolási listával.")});
  EXPECT_EQ(tab(), QStringLiteral("Ellenőrzés (0)"));
}

TEST_F(CheckWindow, EachFaultGivesTheSameLinesAsMrvtool) {
  struct Case {
    const char* board;
    QStringList lines;
  };
  const Case cases[] = {
      {"astable-extra-wire.mrv", {QStringLiteral("Zárlat: GND, VCC: Vez14 (1:4-4:4)")}},
      {"astable-reversed-led.mrv",
       {QStringLiteral("Szakadás: GND: C1.2 (1:6), C2.2 (4:6), IC1.1 (1:3) | LED1.1 (7:6)"),
        QStringLiteral("Szakadás: LEDA: LED1.2 (6:6) | R3.2 (16:6)"),
        QStringLiteral("Zárlat: GND, LEDA: Vez13 (16:8-7:7)"), QStringLiteral("Zárlat: GND, LEDA: Vez3 (4:8-6:7)")}},
      {"astable-extra-part.mrv", {QStringLiteral("Fölösleges alkatrész: R4 (30:15, 33:15)")}},
      {"astable-missing-part.mrv", {QStringLiteral("Hiányzó alkatrész: C2")}},
  };
  loadNetlist("astable.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    files()->load(board(c.board));
    // Unlinked, the designators were numbered afresh; the link keeps them from now on.
    loadNetlist("astable.txt");
    files()->load(form->state().filename);
    EXPECT_EQ(lines(), c.lines);
  }
}

TEST_F(CheckWindow, TheLinkSurvivesReopeningAndKeepsTheDesignators) {
  const std::string project = board("astable-missing-part.mrv");
  files()->load(project);
  loadNetlist("astable.tango.net");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(linkFileOf(project))));
  EXPECT_EQ(lines(), QStringList{QStringLiteral("Hiányzó alkatrész: C2")});

  // Marked off the board: C2 is no longer missing, and the mark is kept in the link.
  const QList<QListWidgetItem*> c2 = page()->offBoardParts->findItems(QStringLiteral("C2"), Qt::MatchExactly);
  ASSERT_EQ(c2.size(), 1);
  c2.front()->setCheckState(Qt::Checked);
  form->drawit();
  EXPECT_EQ(lines(), QStringList{QStringLiteral("Nincs eltérés: a panel megegyezik a kapcsolási listával.")});
  EXPECT_EQ(readNetlistLink(project)->offBoard, std::vector<std::string>{"C2"});

  // A designator typed in the file stays as it is: numbered afresh, Rx would be R1 again.
  std::vector<Talkatresz> records = readProject(project);
  for (Talkatresz& r : records)
    if (r.nev2 == "R1") r.nev2 = "Rx";
  saveProject(project, records);
  files()->load(project);
  EXPECT_EQ(netlists()->netlistPath(), (kNetlists + QStringLiteral("astable.tango.net")).toStdString());
  EXPECT_EQ(lines(), (QStringList{QStringLiteral("Hiányzó alkatrész: R1"),
                                  QStringLiteral("Fölösleges alkatrész: Rx (9:6, 10:6)")}));

  // "Új" leaves the netlist behind.
  dialogs.answers.push_back(Dialogs::No);
  files()->j1Click();
  EXPECT_EQ(netlists()->netlist(), nullptr);
  EXPECT_EQ(tab(), QStringLiteral("Ellenőrzés"));
}

TEST_F(CheckWindow, ABadNetlistIsRefusedWithItsLineAndTheBoardStays) {
  files()->load(board("astable.mrv"));
  const QString bad = path(QStringLiteral("rossz.net"));
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[\nR1\n");
  f.close();
  const uint64_t before = form->state().placedVersion();
  dialogs.netlistNames.push_back(bad);
  netlists()->Kapcsolasilista1->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors.front().contains(QStringLiteral("rossz.net")));
  EXPECT_TRUE(dialogs.errors.front().contains(QStringLiteral("a(z) 2. sorban")));
  EXPECT_EQ(form->state().placedVersion(), before);
  EXPECT_EQ(netlists()->netlist(), nullptr);
}

TEST_F(CheckWindow, ChoosingALineShowsItsHolesAndBothRenderersAgree) {
  files()->load(board("astable-missing-wire.mrv"));
  loadNetlist("astable.txt");
  nezet()->Hinyzkapcsolatok1->setChecked(true);
  page()->differences->setCurrentRow(0);
  EXPECT_EQ(netlists()->chosenHoles().size(), 4u);
  // The pointer over IC1's pin 6 (3:0) with the arrow: the status line names pin and net.
  form->editor().nyilClick();
  QTest::mouseMove(rajz(), QPoint(3 * 16 + 7, 7));
  form->editor().rajzMouseMove(3 * 16 + 7, 7);
  QImage reference;
  RenderOptions options = nezet()->renderOptions();
  options.circuit = &netlists()->circuit();
  options.chosenHoles = netlists()->chosenHoles();
  referenceDrawit(form->state(), reference, options);
  QImage withoutNetlist;
  referenceDrawit(form->state(), withoutNetlist, nezet()->renderOptions());
  const QImage shown = rajz()->picture().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(shown == reference);
  EXPECT_FALSE(shown == withoutNetlist);
  // The air wire joins the two pieces: thin red lines the picture without them lacks.
  RenderOptions noWires = options;
  noWires.airWires = false;
  QImage without;
  referenceDrawit(form->state(), without, noWires);
  const auto red = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return n;
  };
  EXPECT_GT(red(reference), red(without) + 10);
}

}  // namespace
}  // namespace morvik
