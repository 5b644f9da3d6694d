// Where the file dialogs start, and Qt's own texts in Hungarian.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "UserActions.h"
#include "app/DialogFolder.h"
#include "app/ExportCommands.h"
#include "app/QtDialogs.h"
#include "app/WindowLanguage.h"

namespace morvik {
namespace {

// Checks which folder and file name the open, save, print and export dialogs start with, first on
// the plain functions dialogStartFolder and exportSuggestion, then through the window, where
// FakeDialogs records what it was told. The remaining tests build Qt's real boxes and dialogs: the
// question box is read without being shown, and the output dialogs are answered from a timer while
// they block. The recorded lists grow through a test, so later checks look at their tail. The
// language is shared by the whole application, so the test that switches it puts Hungarian back.
TEST(DialogFolder, ProjectThenStartFolderThenHome) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("boards")));
  const QString boards = dir.filePath(QStringLiteral("boards"));
  const QString start = dir.path();
  // Home is passed in and returned as it is, so the result does not depend on the machine.
  const QString home = QStringLiteral("/home/anna");
  // Not created on disk. The amp.mrv files are not created either: it is the project's folder that
  // must exist, not the file.
  const QString gone = dir.filePath(QStringLiteral("gone"));
  struct Case {
    const char* name;
    std::string project;
    QString startFolder;
    QString expected;
  };
  const Case cases[] = {
      {"the project's folder", (boards + "/amp.mrv").toStdString(), start, boards},
      {"no project: the start folder", "", start, start},
      {"a project whose folder is gone (a failed save)", (gone + "/amp.mrv").toStdString(), start, start},
      {"no project, start folder gone", "", gone, home},
      {"no project, no start folder", "", QString(), home},
  };
  for (const Case& c : cases) EXPECT_EQ(dialogStartFolder(c.project, c.startFolder, home), c.expected) << c.name;
}

class DialogFolderWindowTest : public UserWindowTest {
 protected:
  // The base goes first because it provides the form that setStartFolder is called on.
  void SetUp() override {
    UserWindowTest::SetUp();
    ASSERT_TRUE(started.isValid());
    form->setStartFolder(started.path());
  }
  // Kept apart from the fixture's own folder, which is the current directory, so a dialog that
  // fell back to the current directory would give a different path and fail.
  QTemporaryDir started;
};

TEST_F(DialogFolderWindowTest, DialogsStartInTheProjectsFolderElseWhereTheEditorWasStarted) {
  // The catalogue's loading made its own folder the current one; no dialog starts there.
  ASSERT_EQ(QDir::currentPath(), folder.path());

  // An empty optional cancels the dialog. The fake notes the folder before it takes the answer, so
  // a cancelled dialog still counts.
  dialogs.openNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_O);
  dialogs.saveNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(dialogs.openFolders, QStringList{started.path()});
  EXPECT_EQ(dialogs.saveFolders, QStringList{started.path()});

  ASSERT_TRUE(QDir(started.path()).mkpath(QStringLiteral("boards")));
  const QString boards = started.filePath(QStringLiteral("boards"));
  place(0, 1, 1, 3, 1);
  // The project has no file yet, so this save still starts in the start folder; it is the name
  // given here that moves later dialogs to boards.
  dialogs.saveNames.push_back(boards + "/amp.mrv");
  press(Qt::CTRL | Qt::Key_S);
  dialogs.saveNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  // The board is no longer empty, so opening asks about saving first; No lets it go on to the open
  // dialog.
  dialogs.answers.push_back(Dialogs::No);
  dialogs.openNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_O);
  // Skips the entry checked above: the save folders are now started, started, boards, and mid(1)
  // leaves started, boards.
  EXPECT_EQ(dialogs.saveFolders.mid(1), (QStringList{started.path(), boards}));
  EXPECT_EQ(dialogs.openFolders.mid(1), QStringList{boards});

  // New forgets the project: back to where the editor was started.
  dialogs.answers.push_back(Dialogs::No);
  press(Qt::CTRL | Qt::Key_N);
  dialogs.saveNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(dialogs.saveFolders.last(), started.path());
}

// Printing to a file suggests a file named for the project, where the project is,
// never in the catalogue's folder (the current one).
TEST_F(DialogFolderWindowTest, PrintingToAFileSuggestsTheProjectsFolderAndName) {
  // Cancelled, but the suggestion is read from the printer's output file name before that. With no
  // project it is the unnamed board's title in the start folder.
  dialogs.printFiles.push_back(std::nullopt);
  exports()->Nyomtats1->trigger();
  ASSERT_TRUE(QDir(started.path()).mkpath(QStringLiteral("boards")));
  const QString boards = started.filePath(QStringLiteral("boards"));
  place(0, 1, 1, 3, 1);
  // A name with two dots: just the last suffix is replaced, so amp.v2.mrv gives amp.v2.pdf and not
  // amp.pdf.
  dialogs.saveNames.push_back(boards + "/amp.v2.mrv");
  press(Qt::CTRL | Qt::Key_S);
  dialogs.printFiles.push_back(std::nullopt);
  exports()->Nyomtats1->trigger();
  EXPECT_EQ(dialogs.printSuggestions,
            (QStringList{started.filePath(QStringLiteral("Névtelen próbapanel.pdf")), boards + "/amp.v2.pdf"}));
}

TEST_F(DialogFolderWindowTest, AStartFolderThatIsGoneLeavesHome) {
  form->setStartFolder(started.filePath(QStringLiteral("gone")));
  dialogs.openNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_O);
  EXPECT_EQ(dialogs.openFolders, QStringList{QDir::homePath()});
}

// Unlike the other dialogs, an export has no start folder to fall back on. A project whose folder
// is gone keeps its name but moves to home, so gone/amp.mrv gives amp.csv there; without a project
// the suggestion is the bare home folder.
TEST(DialogFolder, ExportsOfferTheProjectsNameInItsFolderElseHome) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString home = QStringLiteral("/home/anna");
  const std::string amp = dir.filePath(QStringLiteral("erősítő.v2.mrv")).toStdString();
  const std::string gone = dir.filePath(QStringLiteral("gone/amp.mrv")).toStdString();
  struct Case {
    const char* name;
    std::string project;
    const char* extension;
    QString expected;
  };
  const Case cases[] = {
      {"a picture of a project", amp, "png", dir.filePath(QStringLiteral("erősítő.v2.png"))},
      {"a parts list of a project", amp, "csv", dir.filePath(QStringLiteral("erősítő.v2.csv"))},
      {"no project: home, no name", "", "png", home},
      {"a project whose folder is gone", gone, "csv", home + QStringLiteral("/amp.csv")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(exportSuggestion(c.project, home, QString::fromLatin1(c.extension)), c.expected) << c.name;
}

TEST_F(DialogFolderWindowTest, ExportsStartInTheProjectsFolderNeverInTheCataloguesOrTheStartFolder) {
  ASSERT_EQ(QDir::currentPath(), folder.path());
  // One cancellation for each of the four exports below; the suggestion is recorded all the same.
  dialogs.exportNames = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  exports()->Exportlskpknt1->trigger();
  exports()->Alkatrszlistaexportlsa1->trigger();
  place(0, 1, 1, 3, 1);
  dialogs.saveNames.push_back(started.filePath(QStringLiteral("amp.mrv")));
  press(Qt::CTRL | Qt::Key_S);
  exports()->Exportlskpknt1->trigger();
  exports()->Alkatrszlistaexportlsa1->trigger();
  // Two exports before the project has a file, two after: the suggestion must be renewed for each
  // dialog, with the extension of its kind.
  EXPECT_EQ(dialogs.exportSuggestions,
            (QStringList{QDir::homePath(), QDir::homePath(), started.filePath(QStringLiteral("amp.png")),
                         started.filePath(QStringLiteral("amp.csv"))}));
}

// Qt's translation is loaded by the application object whatever the locale (the
// tests run in the C locale): the question box reads in Hungarian.
TEST(HungarianQtTexts, TheQuestionBoxIsHungarian) {
  const std::unique_ptr<QMessageBox> box = QtDialogs::questionBox(QStringLiteral("Mentsem?"), nullptr);
  // Button texts carry an ampersand that marks the shortcut letter; it is removed so that the
  // words alone are compared.
  auto shown = [&](QMessageBox::StandardButton which) { return box->button(which)->text().remove(QLatin1Char('&')); };
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Megerősítés"));
  EXPECT_EQ(shown(QMessageBox::Yes), QStringLiteral("Igen"));
  EXPECT_EQ(shown(QMessageBox::No), QStringLiteral("Nem"));
  EXPECT_EQ(shown(QMessageBox::Cancel), QStringLiteral("Mégse"));
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
  // Escape must mean Cancel, so that dismissing the question neither saves nor discards the board.
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
  const QList<QAbstractButton*> order = box->buttons();
  EXPECT_EQ(order.size(), 3);
}

// Qt's own texts follow the window's language, back and forth, while the program runs.
TEST(HungarianQtTexts, QtsOwnButtonsFollowTheLanguage) {
  struct Case {
    Language language;
    const char* title;
    const char* yes;
    const char* no;
    const char* cancel;
  };
  // English comes twice, so the switch is tested in both directions and not just away from the
  // initial language.
  const Case cases[] = {
      {Language::English, "Confirm", "Yes", "No", "Cancel"},
      {Language::Hungarian, "Megerősítés", "Igen", "Nem", "Mégse"},
      {Language::English, "Confirm", "Yes", "No", "Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(languageCode(c.language)));
    useLanguage(c.language);
    const std::unique_ptr<QMessageBox> box = QtDialogs::questionBox(QStringLiteral("?"), nullptr);
    auto shown = [&](QMessageBox::StandardButton which) { return box->button(which)->text().remove(QLatin1Char('&')); };
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(shown(QMessageBox::Yes), QString::fromUtf8(c.yes));
    EXPECT_EQ(shown(QMessageBox::No), QString::fromUtf8(c.no));
    EXPECT_EQ(shown(QMessageBox::Cancel), QString::fromUtf8(c.cancel));
  }
  // Later tests in the same process read Hungarian texts. The checks above are EXPECTs, so a
  // failed one does not skip this line.
  useLanguage(Language::Hungarian);
}

// The real dialogs, answered by a user who waits for them to show.
template <class Dialog, class Answer>
void answerWhenShown(Answer answer) {
  // Must be called before the dialog is opened, because that call blocks; the timer then fires
  // inside the dialog's own event loop. It looks once, so the dialog has to be visible by then.
  // The answer is copied into the timer, as this function has returned before it runs.
  QTimer::singleShot(0, [answer] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<Dialog*>(w); dialog != nullptr && dialog->isVisible()) {
        answer(*dialog);
        return;
      }
  });
}

// Finds the box by its caption; null when the dialog does not offer one, which is what the parts
// list export expects.
QCheckBox* asSeenBox(QWidget& dialog) {
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
    if (box->text() == QtDialogs::asSeenCaption()) return box;
  return nullptr;
}

TEST(OutputDialogs, TheExportDialogsOfferTheSpreadsheetFormAndThePictureAsSeen) {
  QTemporaryDir folder;
  QtDialogs dialogs;
  Dialogs::OutputChoice choice;
  // Starts with the failing value, so an answer that never ran cannot pass the check below.
  bool hadBox = true;
  answerWhenShown<QFileDialog>([&](QFileDialog& d) {
    hadBox = asSeenBox(d) != nullptr;  // a list has no marks to show
    d.selectNameFilter(QtDialogs::spreadsheetFilter());
    d.selectFile(folder.filePath(QStringLiteral("parts.csv")));
    // QFileDialog makes accept() protected; through the QDialog base it is public, and the virtual
    // call still runs the file dialog's own version.
    static_cast<QDialog&>(d).accept();
  });
  ASSERT_TRUE(dialogs.ExportDialog(Dialogs::ExportKind::PartsList, choice));
  EXPECT_TRUE(choice.spreadsheet);
  EXPECT_FALSE(hadBox);

  bool offered = true;
  answerWhenShown<QFileDialog>([&](QFileDialog& d) {
    QCheckBox* box = asSeenBox(d);
    // Closing the dialog makes ExportDialog return nothing and the ASSERT fail, where leaving it
    // open would block the test.
    if (box == nullptr) return d.reject();
    offered = box->isChecked();
    box->setChecked(true);
    d.selectFile(folder.filePath(QStringLiteral("board.png")));
    static_cast<QDialog&>(d).accept();
  });
  Dialogs::OutputChoice picture;
  ASSERT_TRUE(dialogs.ExportDialog(Dialogs::ExportKind::Picture, picture));
  EXPECT_FALSE(offered);  // off by default
  EXPECT_TRUE(picture.asSeen);
}

TEST(OutputDialogs, ThePrintDialogOffersTheBenchSheetAndAsSeen) {
  QtDialogs dialogs;
  Dialogs::OutputChoice choice;
  bool offered = true;
  answerWhenShown<QPrintDialog>([&](QPrintDialog& d) {
    QRadioButton* sheet = nullptr;
    for (QRadioButton* r : d.findChildren<QRadioButton*>())
      if (r->text() == QtDialogs::benchSheetCaption()) sheet = r;
    QCheckBox* box = asSeenBox(d);
    if (sheet == nullptr || box == nullptr) return d.reject();
    // Read before the two are switched on, so it holds what the user is first offered: neither.
    offered = sheet->isChecked() || box->isChecked();
    sheet->setChecked(true);
    box->setChecked(true);
    static_cast<QDialog&>(d).accept();
  });
  QPrinter printer;
  ASSERT_TRUE(dialogs.PrintDialog(printer, choice));
  EXPECT_FALSE(offered);
  EXPECT_TRUE(choice.benchSheet);
  EXPECT_TRUE(choice.asSeen);
}

}  // namespace
}  // namespace morvik
