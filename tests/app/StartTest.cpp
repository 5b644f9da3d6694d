// `morvik FILE.mrv`, --help and --version: the arguments, the program itself, and
// the window opening the file after its first activation.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "FakeDialogs.h"
#include "WindowParts.h"
#include "app/BoardView.h"
#include "app/EditHistory.h"
#include "app/MorvikApplication.h"
#include "app/ShelfGrid.h"
#include "app/StartOptions.h"
#include "app/Unit1.h"

namespace morvik {
namespace {

using Runs = StartOptions::Run;

// All three fields are compared in every row, so a refused command line must also leave the file
// name empty, and an accepted one must leave no error text. Help drops the file as well: "amp.mrv"
// followed by "--help" gives Help with an empty file.
TEST(StartOptions, Arguments) {
  struct Case {
    std::vector<std::string> args;
    Runs run;
    std::string file;
    std::string error;
  };
  const Case cases[] = {
      {{}, Runs::Editor, "", ""},
      {{"amp.mrv"}, Runs::Editor, "amp.mrv", ""},
      {{"--help"}, Runs::Help, "", ""},
      {{"-h"}, Runs::Help, "", ""},
      {{"amp.mrv", "--help"}, Runs::Help, "", ""},
      {{"--version"}, Runs::Version, "", ""},
      // Before Qt has taken its own options they look unknown; --help still wins.
      {{"-platform", "offscreen", "--help"}, Runs::Help, "", ""},
      {{"--bogus"}, Runs::Wrong, "", "unknown option \"--bogus\""},
      {{"-x", "amp.mrv"}, Runs::Wrong, "", "unknown option \"-x\""},
      {{"a.mrv", "b.mrv"}, Runs::Wrong, "", "one project file at a time, got 2 file names"},
      {{"--", "-amp.mrv"}, Runs::Editor, "-amp.mrv", ""},
      {{"-"}, Runs::Editor, "-", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const StartOptions o = parseStartOptions(c.args);
    EXPECT_EQ(o.run, c.run);
    EXPECT_EQ(o.file, c.file);
    EXPECT_EQ(o.error, c.error);
  }
}

// The value may follow as its own argument or after an equals sign, and it is matched exactly, so
// "EN" is refused. After "--" the option loses its meaning: "--lang" and "en" then count as two
// file names, which is why that row expects "got 2 file names".
TEST(StartOptions, LanguageForTheRun) {
  struct Case {
    std::vector<std::string> args;
    Runs run;
    std::optional<Language> language;
    std::string file;
    std::string error;
  };
  const Case cases[] = {
      {{}, Runs::Editor, std::nullopt, "", ""},
      {{"--lang", "en"}, Runs::Editor, Language::English, "", ""},
      {{"--lang=hu", "amp.mrv"}, Runs::Editor, Language::Hungarian, "amp.mrv", ""},
      {{"amp.mrv", "--lang", "hu"}, Runs::Editor, Language::Hungarian, "amp.mrv", ""},
      // The last one given counts, as with most programs.
      {{"--lang", "hu", "--lang", "en"}, Runs::Editor, Language::English, "", ""},
      // The value is never taken for the project file, nor a file for the value.
      {{"--lang", "en.mrv"}, Runs::Wrong, std::nullopt, "", "unknown language \"en.mrv\" (hu or en)"},
      {{"--lang", "de"}, Runs::Wrong, std::nullopt, "", "unknown language \"de\" (hu or en)"},
      {{"--lang=EN"}, Runs::Wrong, std::nullopt, "", "unknown language \"EN\" (hu or en)"},
      {{"--lang="}, Runs::Wrong, std::nullopt, "", "unknown language \"\" (hu or en)"},
      {{"--lang"}, Runs::Wrong, std::nullopt, "", "--lang needs a language: hu or en"},
      {{"--lang", "de", "--help"}, Runs::Help, std::nullopt, "", ""},
      {{"--", "--lang", "en"}, Runs::Wrong, std::nullopt, "", "one project file at a time, got 2 file names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const StartOptions o = parseStartOptions(c.args);
    EXPECT_EQ(o.run, c.run);
    // For a refused command line the language is not compared, so the nullopt in those rows
    // promises nothing about what the parser leaves there.
    if (c.run != Runs::Wrong) {
      EXPECT_EQ(o.language, c.language);
    }
    EXPECT_EQ(o.file, c.file);
    EXPECT_EQ(o.error, c.error);
  }
}

TEST(StartOptions, QtsOwnOptionsAreSetAsideBeforeTheDisplayIsOpened) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {{"-platform", "offscreen", "amp.mrv"}, {"amp.mrv"}},
      {{"--style=fusion", "-reverse", "--bogus"}, {"--bogus"}},
      {{"-stylesheet", "a.qss", "-qwindowtitle", "x", "-q"}, {"-q"}},
      {{"-qmljsdebugger=port:1234", "-reverse=1"}, {"-reverse=1"}},
      // After "--" every argument is a file, whatever it looks like.
      {{"--", "-platform", "x.mrv"}, {"--", "-platform", "x.mrv"}},
      {{"-platform"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(withoutQtOptions(c.args), c.left) << testing::PrintToString(c.args);
}

// The test creates none of these folders, so the result has to come from the text of the paths
// alone. Dot segments are folded away: "../old/amp.mrv" seen from a "boards" folder lands in its
// sibling "old". An absolute name ignores the start folder.
TEST(StartOptions, RelativeNamesAreTakenFromTheStartFolder) {
  struct Case {
    std::string file;
    QString startFolder;
    std::string resolved;
  };
  const Case cases[] = {
      {"amp.mrv", "/home/anna/boards", "/home/anna/boards/amp.mrv"},
      {"./amp.mrv", "/home/anna/boards", "/home/anna/boards/amp.mrv"},
      {"../old/amp.mrv", "/home/anna/boards", "/home/anna/old/amp.mrv"},
      {"/srv/amp.mrv", "/home/anna/boards", "/srv/amp.mrv"},
      {"erősítő tervek/amp.mrv", "/home/anna", "/home/anna/erősítő tervek/amp.mrv"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveStartFile(c.file, c.startFolder), c.resolved) << c.file;
}

// An exitCode of -1 means the program did not end normally in time; the tests expect 0 or 2, so it
// cannot pass for a success.
struct ProgramRun {
  int exitCode = -1;
  QByteArray out, err;
};

// Runs the built program as a separate process and collects its two output streams apart. The
// child keeps the rest of the test's environment; only the variables that lead Qt to a display are
// changed.
ProgramRun runMorvik(const QStringList& args, bool withDisplay) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Qt's offscreen platform needs no display server. In the other case the variable is removed,
  // because a value inherited from the test run would otherwise give the child a platform after
  // all.
  if (withDisplay)
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  else
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(MORVIK_PATH), args);
  ProgramRun run;
  // False also when the program could not be started. After the kill a second wait lets the
  // process end before the QProcess is destroyed, and the untouched result with exitCode -1 is
  // returned.
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return run;
  }
  // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into -1.
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  return run;
}

TEST(StartOptions, HelpAndVersionPrintAndExitWithoutADisplay) {
  const ProgramRun help = runMorvik({QStringLiteral("--help")}, false);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("Usage: morvik [OPTIONS] [FILE.mrv]\n")) << help.out.toStdString();
  // The expected text comes from the same function linked into the test, so the wording can change
  // freely except for the first line, which is spelled out above.
  EXPECT_EQ(help.out.toStdString(), startUsageText());
  EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

  const ProgramRun version = runMorvik({QStringLiteral("--version")}, false);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.toStdString(), "morvik " MORVIK_VERSION "\n");
}

TEST(StartOptions, WrongArgumentsPrintUsageToStandardErrorAndExitTwo) {
  struct Case {
    QStringList args;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, "morvik: unknown option \"--bogus\"\n"},
      {{"a.mrv", "b.mrv"}, "morvik: one project file at a time, got 2 file names\n"},
      // Qt's own options are taken, and what is left still judged.
      {{"-platform", "offscreen", "-q"}, "morvik: unknown option \"-q\"\n"},
      {{"--lang", "de"}, "morvik: unknown language \"de\" (hu or en)\n"},
  };
  for (const Case& c : cases) {
    // The verdict must not depend on a display: both runs have to give the same message, followed
    // by the usage text, and nothing on standard output.
    for (const bool withDisplay : {true, false}) {
      SCOPED_TRACE(c.args.join(' ').toStdString() + (withDisplay ? "" : ", no display"));
      const ProgramRun run = runMorvik(c.args, withDisplay);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_TRUE(run.out.isEmpty());
      EXPECT_EQ(run.err.toStdString(), c.message + startUsageText());
    }
  }
}

// The window opening the file named on the command line: a fresh window with its
// catalogue in one folder, started from another.
class StartWindowTest : public ::testing::Test {
 protected:
  // Notes what the window showed when the error box came up.
  struct WatchingDialogs : FakeDialogs {
    StartWindowTest* test = nullptr;
    bool boardDrawnAtError = false;
    bool shelfFilledAtError = false;
    // Looks at the window through the test's form, so it may be called only after SetUp has set
    // the pointer and the TForm1 constructor has returned. Both flags are overwritten at each call
    // and describe the latest error.
    void showError(const QString& message) override {
      FakeDialogs::showError(message);
      boardDrawnAtError = !test->rajz()->picture().isNull();
      shelfFilledAtError = !test->polc()->cellText(0).isEmpty();
    }
  };

  void SetUp() override {
    ASSERT_TRUE(startFolder.isValid());
    ASSERT_TRUE(catalogueFolder.isValid());
    dialogs.test = this;
  }
  // The application object outlives the test, so it must let go of the dialogs before they are
  // destroyed with the fixture.
  void TearDown() override {
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(nullptr);
    form.reset();
  }
  // What main() does with `morvik file`, from startFolder.
  void start(const std::string& file) {
    form = std::make_unique<TForm1>(
        dialogs, CatalogueLocation{catalogueFolder.path().toStdString(), catalogueFolder.path().toStdString()});
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(&dialogs);
    // The folder and the file are handed over before show(), since the window opens the file after
    // its first activation.
    form->setStartFolder(startFolder.path());
    form->setStartFile(resolveStartFile(file, startFolder.path()));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Being exposed is not enough: the opening runs from the event loop, and several passes let
    // work queued by one pass run in the next.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  QString inStart(const QString& name) const { return startFolder.filePath(name); }
  BoardView* rajz() const { return test::child<BoardView>(*form, "rajz"); }
  ShelfGrid* polc() const { return test::child<ShelfGrid>(*form, "polc"); }
  QAction* Visszavons1() const { return test::child<QAction>(*form, "Visszavons1"); }

  QTemporaryDir startFolder;
  QTemporaryDir catalogueFolder;
  WatchingDialogs dialogs;
  // Declared after the dialogs and the folders, so it is destroyed before them even without
  // TearDown; the window was built with a reference to the dialogs.
  std::unique_ptr<TForm1> form;
};

// Two different projects share one name, so the count of placed parts tells which was opened:
// three.mrv in the start folder gives 3.
TEST_F(StartWindowTest, ARelativeNameOpensFromTheStartFolderAfterTheCatalogue) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(MORVIK_FIXTURES "/three.mrv"), inStart("amp.mrv")));
  // A project of the same name beside the catalogue, which becomes the current folder.
  ASSERT_TRUE(QFile::copy(QStringLiteral(MORVIK_FIXTURES "/wire.mrv"), catalogueFolder.filePath("amp.mrv")));
  start("amp.mrv");
  // Shows that the current folder really has moved, without which a name resolved too late would
  // still find the right file.
  EXPECT_EQ(QDir::currentPath(), catalogueFolder.path());
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_EQ(form->state().placedcount(), 3);
  EXPECT_EQ(form->state().filename, inStart("amp.mrv").toStdString());
  EXPECT_EQ(form->windowTitle(), inStart("amp.mrv"));
  EXPECT_EQ(polc()->cellText(0), QStringLiteral("Vezeték"));
  // Indexes start at 0, so this is the last of the three parts.
  EXPECT_EQ(form->state().selected, 2);  // as Megnyitás leaves it
  EXPECT_FALSE(Visszavons1()->isEnabled());
  // The picture shows the opened board.
  QImage composed;
  // Draws the state afresh into a separate image; a view not repainted after the opening would
  // differ from it.
  drawit(form->state(), composed);
  EXPECT_EQ(rajz()->picture(), composed);
}

// One name has no file behind it, the other is a copy of a project with one value altered. Both
// must end alike: a single error, no parts, no file name and the plain title.
TEST_F(StartWindowTest, AFileThatDoesNotOpenShowsItsErrorOverTheEmptyBoard) {
  QFile outside(inStart("outside.mrv"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(MORVIK_FIXTURES "/wire.mrv"), inStart("wire.mrv")));
  QFile wire(inStart("wire.mrv"));
  ASSERT_TRUE(wire.open(QIODevice::ReadOnly));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.write(wire.readAll().replace("pontx1\\e7", "pontx1\\e61"));
  // Closing writes out what QFile still buffers, before the window reads the file by name.
  outside.close();

  for (const char* name : {"missing.mrv", "outside.mrv"}) {
    SCOPED_TRACE(name);
    // The dialogs object serves both passes, so the first error has to go for the count of one to
    // hold in the second.
    dialogs.errors.clear();
    start(name);
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The message must carry the full resolved path, not the bare name given to start().
    EXPECT_TRUE(dialogs.errors[0].contains(inStart(QString::fromLatin1(name)))) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.boardDrawnAtError);
    EXPECT_TRUE(dialogs.shelfFilledAtError);
    EXPECT_EQ(form->state().placedcount(), 0);
    EXPECT_TRUE(form->state().filename.empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Morvik NYÁK tervező, próbapanelen"));
    // Ends this window before the next start(). Assigning over it there would build the new window
    // while the old one still existed.
    form.reset();
  }
}

}  // namespace
}  // namespace morvik
