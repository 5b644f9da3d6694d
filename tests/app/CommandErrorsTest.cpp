// Errors end at the boundary of the command that raised them: the error box shows
// them, nothing unwinds through Qt's signals, event handlers or timers, and the
// application's last guard (MorvikApplication::notify) is not needed.
#include <QAction>
#include <QFile>
#include <functional>

#include "WindowFixture.h"
#include "app/BoardView.h"
#include "app/ExportCommands.h"

namespace morvik {
namespace {

// Makes commands fail on paths that cannot be opened or written and checks what the user is left
// with. The table-driven test queues dialog answers in FakeDialogs, triggers the command's
// QAction, then expects one message naming the file, a window still open and the same board. With
// the application's guard taken away in SetUp, an exception that leaves a command reaches
// EXPECT_NO_THROW. The start-up test builds a window of its own, since its failures come from the
// catalogue location and the start file given before the window shows.
class CommandErrorsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Without the last guard an error that escaped a command would reach the test.
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(nullptr);
  }
  // Calls the editor's handlers directly: shelf cell 0, then a move and a release for either end.
  // On the 16-pixel grid (48, 64) is hole 3:4 and (112, 64) is 7:4.
  void placeWire() {
    form->editor().polcClick(0);  // Vezeték
    form->editor().rajzMouseMove(48, 64);
    form->editor().rajzMouseUp(48, 64);
    form->editor().rajzMouseMove(112, 64);
    form->editor().rajzMouseUp(112, 64);
  }
};

TEST_F(CommandErrorsTest, FileCommandsShowTheirErrorsThemselves) {
  const QString noFolder = path(QStringLiteral("no/such/folder"));
  struct Case {
    const char* name;
    // Run just before the trigger. The queues are shared by all rows, so a row must queue exactly
    // what its command asks for: an answer left over would go to the next row's question.
    std::function<void(FakeDialogs&)> answer;
    std::function<QAction*(TForm1&)> command;
    QString named;  // what the message must name
    // No row overrides this, so even Kilépés must keep the window when its save fails.
    bool windowStays = true;
  };
  const Case cases[] = {
      {"Megnyitás of a missing file",
       [&](FakeDialogs& d) {
         d.answers.push_back(Dialogs::No);
         d.openNames.push_back(path(QStringLiteral("missing.mrv")));
       },
       [](TForm1& f) { return test::child<QAction>(f, "Megnyits1"); }, QStringLiteral("missing.mrv")},
      {"Mentés into a missing folder", [&](FakeDialogs& d) { d.saveNames.push_back(noFolder + "/a.mrv"); },
       [](TForm1& f) { return test::child<QAction>(f, "Ments1"); }, QStringLiteral("a.mrv")},
      {"Mentés másként into a missing folder", [&](FakeDialogs& d) { d.saveNames.push_back(noFolder + "/b.mrv"); },
       [](TForm1& f) { return test::child<QAction>(f, "Mentsmsknt1"); }, QStringLiteral("b.mrv")},
      {"Új, saving first into a missing folder",
       [&](FakeDialogs& d) {
         // Yes leads on to the save dialog; when that save fails, the board must not be cleared.
         d.answers.push_back(Dialogs::Yes);
         d.saveNames.push_back(noFolder + "/c.mrv");
       },
       [](TForm1& f) { return test::child<QAction>(f, "j1"); }, QStringLiteral("c.mrv")},
      {"Kilépés, saving first into a missing folder",
       [&](FakeDialogs& d) {
         d.answers.push_back(Dialogs::Yes);
         d.saveNames.push_back(noFolder + "/d.mrv");
       },
       [](TForm1& f) { return test::child<QAction>(f, "Kilps1"); }, QStringLiteral("d.mrv")},
      {"picture export into a missing folder", [&](FakeDialogs& d) { d.exportNames.push_back(noFolder + "/e.png"); },
       [](TForm1& f) { return test::child<ExportCommands>(f, "exports")->Exportlskpknt1; }, QStringLiteral("e.png")},
      {"parts list export into a missing folder", [&](FakeDialogs& d) { d.exportNames.push_back(noFolder + "/f.csv"); },
       [](TForm1& f) { return test::child<ExportCommands>(f, "exports")->Alkatrszlistaexportlsa1; },
       QStringLiteral("f.csv")},
      {"printing to a PDF file in a missing folder",
       [&](FakeDialogs& d) { d.printFiles.push_back(noFolder + "/g.pdf"); },
       [](TForm1& f) { return test::child<ExportCommands>(f, "exports")->Nyomtats1; }, QStringLiteral("g.pdf")},
  };
  // Placed once for the whole table: with a wire on the board Megnyitás, Új and Kilépés ask about
  // saving, and the count of 1 after each round shows that it survived.
  placeWire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->state().filename.clear();  // every save asks for its path
    dialogs.errors.clear();
    c.answer(dialogs);
    EXPECT_NO_THROW(c.command(*form)->trigger());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(c.named)) << dialogs.errors[0].toStdString();
    EXPECT_EQ(form->isVisible(), c.windowStays);
    EXPECT_EQ(form->state().placedcount(), 1);
  }
}

// The catalogue that cannot be written and a file named on the command line that
// does not open: both reported, the board drawn and the window usable.
TEST(CommandErrorsAtStart, TheCatalogueAndTheStartFileShowTheirErrors) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // An ordinary file stands where both catalogue folders need a directory, so neither
  // plain/program nor plain/user can be created, whatever the user's permissions.
  QFile plain(folder.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  CatalogueLocation where;
  where.programDir = folder.filePath(QStringLiteral("plain/program")).toStdString();
  where.userDir = folder.filePath(QStringLiteral("plain/user")).toStdString();
  FakeDialogs dialogs;
  TForm1 form(dialogs, where);
  form.setStartFile(folder.filePath(QStringLiteral("missing.mrv")).toStdString());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The messages may still be waiting in the event loop. Five rounds at most, so a lost one fails
  // the test instead of hanging it.
  for (int i = 0; i < 5 && dialogs.errors.size() < 2; ++i) QApplication::processEvents();
  ASSERT_EQ(dialogs.errors.size(), 2) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("plain/"))) << dialogs.errors[0].toStdString();
  EXPECT_TRUE(dialogs.errors[1].contains(QStringLiteral("missing.mrv"))) << dialogs.errors[1].toStdString();
  EXPECT_FALSE(test::child<BoardView>(form, "rajz")->picture().isNull());
  EXPECT_EQ(form.state().placedcount(), 0);
}

}  // namespace
}  // namespace morvik
