// The "Fájl" commands through the real window, with the dialogs answered by the test.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <functional>

#include "WindowFixture.h"
#include "app/BoardView.h"
#include "app/ShelfGrid.h"

namespace morvik {
namespace {

// New asks this question, while Open and Close ask the one below, so comparing the whole list of
// questions also shows that the right command asked.
const QString kNewQuestion = QStringLiteral("Elmentsem a jelenlegi próbapanelt?");
const QString kSaveQuestion = QStringLiteral("Mentsem a jelenlegi próbapanelt?");

// A file that cannot be opened reads as empty, so an empty result does not prove that the file
// exists; a test that expects no bytes must check that separately.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion leaves only this helper, so after a failed open the calling test still runs on.
// The file is closed when `f` goes out of scope, before the caller can have it opened again.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class FileCommandsTest : public WindowTest {
 protected:
  // Runs a command as the event loop would, so a raised error reaches the error box.
  void fromEventLoop(const std::function<void()>& command) {
    // The call is only queued here. It runs inside `processEvents`, so any answer or file name the
    // command will need must be pushed before `fromEventLoop` is called.
    QMetaObject::invokeMethod(form.get(), command, Qt::QueuedConnection);
    QApplication::processEvents();
  }
  // Holes lie 16 pixels apart, so (7, 4) is reached at pixel (112, 64). Each end takes a move and
  // a release; the first pair gives point 0 of the wire and the second gives point 1.
  void placeWire(int c1, int r1, int c2, int r2) {
    form->editor().polcClick(0);  // Vezeték
    form->editor().rajzMouseMove(16 * c1, 16 * r1);
    form->editor().rajzMouseUp(16 * c1, 16 * r1);
    form->editor().rajzMouseMove(16 * c2, 16 * r2);
    form->editor().rajzMouseUp(16 * c2, 16 * r2);
  }
  // Unlike a wire, an IC is placed by a single release, at one hole.
  void placeIc(int col, int row) {
    form->editor().polcClick(4);  // NE555
    form->editor().rajzMouseMove(16 * col, 16 * row);
    form->editor().rajzMouseUp(16 * col, 16 * row);
  }
  // The text is read after a visit to the parts page, and the board page is made current again so
  // that the caller can go on working on the board.
  QString partsList() {
    PageControl1()->setCurrentWidget(page_alkatreszlista());
    PageControl1()->setCurrentWidget(page_panel());
    return lista()->toPlainText();
  }
};

TEST_F(FileCommandsTest, TheWorkedExampleSavesAsItsExactBytes) {
  placeWire(3, 4, 7, 4);
  dialogs.saveNames.push_back(path("one.mrv"));
  fromEventLoop([this] { files()->Ments1->trigger(); });
  const QByteArray bytes = readAll(path("one.mrv"));
  EXPECT_EQ(bytes.size(), 472);
  // The `\e`, `\r` and `\n` here are written in the file as a backslash and a letter: `\e` parts a
  // field's name from its value, and `\r\n` ends the field. The wire from (3, 4) to (7, 4)
  // therefore starts with pontx0 3, ponty0 4 and pontx1 7.
  EXPECT_TRUE(bytes.startsWith("0=pontx0\\e3\\r\\nponty0\\e4\\r\\npontx1\\e7"));
  // The é is the single byte E9, not the two bytes UTF-8 would use. The hex escape stops before
  // the k, which is no hex digit.
  EXPECT_TRUE(bytes.contains("nev\\eVezet\xE9k\\r\\n"));
  // Only the last two bytes are a real carriage return and line feed; they end the record, after
  // the escaped pair that ends its last field.
  EXPECT_TRUE(bytes.endsWith("irany\\e0\\r\\n\r\n"));
  EXPECT_EQ(form->windowTitle(), path("one.mrv"));
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(FileCommandsTest, SaveAsNewOpenBringsTheSameBoardBack) {
  placeWire(3, 4, 7, 4);
  placeIc(10, 5);
  placeWire(20, 2, 20, 9);
  al_me()->setText(QStringLiteral("2 db"));
  const QString before = partsList();
  // The pictures are compared pixel by pixel, so the select tool is taken and the pointer moved
  // far off the board first; a preview or a mark under the pointer would make them differ. The
  // move is repeated after the load.
  form->editor().nyilClick();
  form->editor().rajzMouseMove(-5000, -5000);
  // `copy` makes a deep copy, so later drawing cannot change the picture kept for the comparison.
  const QImage picture = rajz()->picture().copy();

  dialogs.saveNames.push_back(path("board.mrv"));
  fromEventLoop([this] { files()->Mentsmsknt1->trigger(); });
  dialogs.answers.push_back(Dialogs::No);
  fromEventLoop([this] { files()->j1->trigger(); });
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_EQ(form->windowTitle(), QString());
  EXPECT_EQ(partsList(), QStringLiteral("Alkatrészlista:"));

  dialogs.openNames.push_back(path("board.mrv"));
  fromEventLoop([this] { files()->Megnyits1->trigger(); });
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_EQ(form->windowTitle(), path("board.mrv"));
  EXPECT_EQ(partsList(), before);
  // The parts were added as wire, IC, wire, with indices 0, 1 and 2.
  EXPECT_EQ(form->state().selected, 2);  // the last one added
  form->editor().rajzMouseMove(-5000, -5000);
  EXPECT_EQ(rajz()->picture(), picture);
  // Only New asked, because three parts lay on the board, although they had just been saved. Open
  // then found an empty board and went straight to its dialog.
  EXPECT_EQ(dialogs.questions, (QStringList{kNewQuestion}));
}

TEST_F(FileCommandsTest, EmptyBoardSavesAsAnEmptyFile) {
  dialogs.saveNames.push_back(path("empty.mrv"));
  fromEventLoop([this] { files()->Ments1->trigger(); });
  // `readAll` gives no bytes for a missing file as well, so this check is what tells an empty file
  // from none.
  EXPECT_TRUE(QFile::exists(path("empty.mrv")));
  EXPECT_EQ(readAll(path("empty.mrv")).size(), 0);
  EXPECT_EQ(form->windowTitle(), path("empty.mrv"));
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(FileCommandsTest, NewAnswers) {
  struct Case {
    const char* name;
    std::optional<int> answer;
    std::optional<QString> saveName;
    bool cleared;
    bool saved;
  };
  const Case cases[] = {
      {"yes saves then clears", Dialogs::Yes, QStringLiteral("new-yes.mrv"), true, true},
      {"no clears unsaved", Dialogs::No, std::nullopt, true, false},
      {"cancel keeps", Dialogs::Cancel, std::nullopt, false, false},
      // Yes, then the save dialog cancelled: the board is not thrown away unsaved.
      {"yes then cancelled dialog keeps", Dialogs::Yes, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an unnamed board: with a path still remembered, Yes would save to it without
    // showing the dialog that the case means to answer or cancel.
    form->state().uj();
    form->state().filename.clear();
    placeWire(1, 1, 2, 2);
    dialogs.questions.clear();
    dialogs.answers.push_back(*c.answer);
    // A name is queued only when a save dialog will come, since one left unused could answer a
    // later case. An empty optional stands for a cancelled dialog.
    if (c.answer == Dialogs::Yes)
      dialogs.saveNames.push_back(c.saveName ? std::optional(path(*c.saveName)) : std::nullopt);
    fromEventLoop([this] { files()->j1->trigger(); });
    EXPECT_EQ(dialogs.questions, QStringList{kNewQuestion});
    EXPECT_EQ(form->state().placedcount(), c.cleared ? 0 : 1);
    // The name ends up empty in all four rows: the two that clear the board forget it, and the two
    // that keep the board never saved it.
    EXPECT_EQ(form->state().filename.empty(), c.cleared || !c.saved);
    if (c.saveName) {
      EXPECT_EQ(QFile::exists(path(*c.saveName)), c.saved);
    }
  }
}

TEST_F(FileCommandsTest, OpenAnswers) {
  // An empty file is a valid project with no parts, so a successful open shows as a count of 0
  // where the case had placed one wire.
  writeAll(path("other.mrv"), QByteArray());
  struct Case {
    const char* name;
    int answer;
    std::optional<QString> saveName;
    int openDialogs;
    bool opened;
  };
  const Case cases[] = {
      {"yes saves then opens", Dialogs::Yes, QStringLiteral("open-yes.mrv"), 1, true},
      {"no opens", Dialogs::No, std::nullopt, 1, true},
      {"cancel stops", Dialogs::Cancel, std::nullopt, 0, false},
      {"yes then cancelled dialog stops", Dialogs::Yes, std::nullopt, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->state().uj();
    form->state().filename.clear();
    placeWire(1, 1, 2, 2);
    dialogs.openDialogs = 0;
    dialogs.questions.clear();
    dialogs.answers.push_back(c.answer);
    if (c.answer == Dialogs::Yes)
      dialogs.saveNames.push_back(c.saveName ? std::optional(path(*c.saveName)) : std::nullopt);
    dialogs.openNames.push_back(path("other.mrv"));
    fromEventLoop([this] { files()->Megnyits1->trigger(); });
    // The cancelled cases never reach the open dialog, so the name queued for them must be dropped
    // before it can serve the next case.
    dialogs.openNames.clear();
    EXPECT_EQ(dialogs.questions, QStringList{kSaveQuestion});
    EXPECT_EQ(dialogs.openDialogs, c.openDialogs);
    EXPECT_EQ(form->state().placedcount(), c.opened ? 0 : 1);
    if (c.saveName) {
      // The size also proves the order: the board was saved while the wire was still on it,
      // because the opened project has no parts and would have saved as zero bytes.
      EXPECT_GT(readAll(path(*c.saveName)).size(), 0);
    }
  }
}

TEST_F(FileCommandsTest, CloseAnswers) {
  struct Case {
    const char* name;
    int answer;
    std::optional<QString> saveName;
    bool closes;
  };
  const Case cases[] = {
      {"yes saves then closes", Dialogs::Yes, QStringLiteral("close-yes.mrv"), true},
      {"no closes", Dialogs::No, std::nullopt, true},
      {"cancel stays", Dialogs::Cancel, std::nullopt, false},
      {"yes then cancelled dialog stays", Dialogs::Yes, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->state().uj();
    form->state().filename.clear();
    // The first two cases close the window, but closing only hides the form object, so it can be
    // shown again for the next case.
    form->show();
    placeWire(1, 1, 2, 2);
    dialogs.questions.clear();
    dialogs.answers.push_back(c.answer);
    if (c.answer == Dialogs::Yes)
      dialogs.saveNames.push_back(c.saveName ? std::optional(path(*c.saveName)) : std::nullopt);
    fromEventLoop([this] { files()->Kilps1->trigger(); });
    EXPECT_EQ(dialogs.questions, QStringList{kSaveQuestion});
    EXPECT_EQ(form->isVisible(), !c.closes);
    if (c.saveName) {
      EXPECT_TRUE(QFile::exists(path(*c.saveName)));
    }
  }
  // With nothing placed the window closes without a question.
  form->show();
  // The last case kept its wire on the board, which would bring up the question again.
  form->state().uj();
  dialogs.questions.clear();
  fromEventLoop([this] { form->close(); });
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(FileCommandsTest, AFailedOpenLeavesTheBoardAsItWas) {
  QByteArray overFull;
  const QByteArray wire = readAll(QStringLiteral(MORVIK_FIXTURES "/wire.mrv")).mid(2);  // after "0="
  // Without the fixture's bytes both broken files would be built wrongly, and their cases would no
  // longer test what their names say.
  ASSERT_FALSE(wire.isEmpty());
  // The records are numbered 0 to 251, which makes 252 of them, one over the limit. Each is well
  // formed, so only their number can make the open fail.
  for (int i = 0; i < 252; ++i) overFull += QByteArray::number(i) + "=" + wire;
  writeAll(path("full.mrv"), overFull);
  // The wire's second end moves from column 7 to column 61. The replacement works on a copy, so
  // `wire` itself stays as read.
  writeAll(path("outside.mrv"), QByteArray(wire).replace("pontx1\\e7", "pontx1\\e61").prepend("0="));

  struct Case {
    const char* name;
    QString file;
  };
  const Case cases[] = {
      {"missing file", path("missing.mrv")},
      {"more than 251 components", path("full.mrv")},
      {"a leg outside the grid", path("outside.mrv")},
  };
  placeWire(3, 4, 7, 4);
  dialogs.saveNames.push_back(path("kept.mrv"));
  fromEventLoop([this] { files()->Ments1->trigger(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.errors.clear();
    // No lets the open go ahead without saving the board first, so the one error expected below
    // comes from the open.
    dialogs.answers.push_back(Dialogs::No);
    dialogs.openNames.push_back(c.file);
    fromEventLoop([this] { files()->Megnyits1->trigger(); });
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(c.file)) << dialogs.errors[0].toStdString();
    // A failed open must leave nothing half loaded: the old wire is still the only part, still
    // selected, still owns its far hole (7, 4), and the path and caption are those of the earlier
    // save.
    EXPECT_EQ(form->state().placedcount(), 1);
    EXPECT_EQ(form->state().selected, 0);
    EXPECT_EQ(form->state().owner(7, 4), 0);
    EXPECT_EQ(form->state().filename, path("kept.mrv").toStdString());
    EXPECT_EQ(form->windowTitle(), path("kept.mrv"));
  }
}

TEST_F(FileCommandsTest, AFailedSaveKeepsThePathTriedAndTheCaption) {
  placeWire(3, 4, 7, 4);
  const QString target = path("no-such-folder/x.mrv");
  dialogs.saveNames.push_back(target);
  fromEventLoop([this] { files()->Mentsmsknt1->trigger(); });
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("Cannot create file \"") + target));
  // The path is remembered even though the save failed, while the caption still shows the
  // program's title, so the two differ at this point.
  EXPECT_EQ(form->state().filename, target.toStdString());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Morvik NYÁK tervező, próbapanelen"));

  // Closing: Yes, and the save fails: the window stays open.
  dialogs.errors.clear();
  dialogs.answers.push_back(Dialogs::Yes);
  fromEventLoop([this] { form->close(); });
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(dialogs.saveDialogs, 1);  // the tried path is used again without a dialog
}

TEST_F(FileCommandsTest, NewForgetsTheFileAndTheNextSaveAsksForAPath) {
  placeWire(3, 4, 7, 4);
  dialogs.saveNames.push_back(path("a.mrv"));
  fromEventLoop([this] { files()->Ments1->trigger(); });
  dialogs.answers.push_back(Dialogs::No);
  fromEventLoop([this] { files()->j1->trigger(); });
  EXPECT_EQ(form->state().selected, -1);
  EXPECT_TRUE(form->state().filename.empty());
  // The dialog is cancelled, but it still counts as shown. The total of 2 therefore proves that
  // the save after New did not reuse the path of the first one.
  dialogs.saveNames.push_back(std::nullopt);
  fromEventLoop([this] { files()->Ments1->trigger(); });
  EXPECT_EQ(dialogs.saveDialogs, 2);
}

}  // namespace
}  // namespace morvik
