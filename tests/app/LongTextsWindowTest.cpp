// Texts of any length from a file: the side panel and the parts list show them
// without laying out megabytes, and nothing the window does cuts what is stored.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <string>
#include <vector>

#include "Records.h"
#include "WindowFixture.h"
#include "app/PanelEdit.h"
#include "render/QtText.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

std::string filled(char first, size_t length) {
  std::string text(length, 'x');
  text[0] = first;
  text[length - 1] = 'z';
  return text;
}

Talkatresz wire(int32_t row, std::string betujel, std::string me) {
  Talkatresz c = test::twoPoint("vezetek", {2, row}, {8, row});
  c.nev = "Vezet\xE9k";
  c.betujel = std::move(betujel);
  c.me = std::move(me);
  return c;
}

class LongTextsTest : public WindowTest {
 protected:
  void open(const QString& file) {
    dialogs.openNames.push_back(file);
    files()->Megnyits1->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
  }
  QStringList partsListLines() {
    PageControl1()->setCurrentWidget(page_alkatreszlista());
    PageControl1()->setCurrentWidget(page_panel());
    return lista()->toPlainText().split(QLatin1Char('\n'));
  }
};

TEST_F(LongTextsTest, TextsOfAnyLengthSurviveTheSidePanelUndoAndSaving) {
  constexpr auto kLongest = static_cast<size_t>(PanelEdit::kLongest);
  struct Case {
    const char* name;
    std::string betujel, me;
  };
  const std::vector<Case> cases = {
      {"short texts", "W", "1 db"},
      {"a quantity at the edit's length", "W", filled('a', kLongest)},
      {"a quantity one past it", "W", filled('b', kLongest + 1)},
      {"a quantity of a megabyte", "W", filled('c', size_t{1} << 20)},
      {"a designator of a megabyte", filled('D', size_t{1} << 20), "2 db"},
  };
  std::vector<Talkatresz> records;
  for (size_t i = 0; i < cases.size(); ++i)
    records.push_back(wire(static_cast<int32_t>(2 * i + 1), cases[i].betujel, cases[i].me));
  const QString file = path(QStringLiteral("long.mrv"));
  saveProject(file.toStdString(), records);
  open(file);
  ASSERT_EQ(form->state().placedcount(), static_cast<int32_t>(cases.size()));

  const QStringList lines = partsListLines();
  for (const QString& line : lines) EXPECT_LE(line.size(), PanelEdit::kLongest + 1);

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto index = static_cast<int32_t>(i);
    form->editor().setselected(index);
    const Talkatresz& rec = *form->state().placedAt(index);
    // Designators are numbered afresh on opening: the file's letters, then a number.
    const std::string nev2 = rec.nev2;
    EXPECT_TRUE(rec.me == c.me);
    EXPECT_TRUE(nev2.starts_with(c.betujel) && nev2.size() <= c.betujel.size() + 1);
    for (const auto& [edit, text] : {std::pair{al_nev(), nev2}, std::pair{al_me(), c.me}}) {
      const bool whole = text.size() <= kLongest;
      EXPECT_EQ(edit->isReadOnly(), !whole);
      EXPECT_EQ(edit->shortened(), !whole);
      EXPECT_EQ(edit->text().size(), whole ? static_cast<qsizetype>(text.size()) : PanelEdit::kLongest + 1);
      EXPECT_TRUE(edit->bytes() == text);
    }
    // A shortened edit takes no typing, nor does one at its length.
    const bool takesTyping = c.me.size() < kLongest;
    QTest::keyClicks(al_me(), QStringLiteral("9"));
    EXPECT_TRUE(form->state().placedAt(index)->me == (takesTyping ? c.me + "9" : c.me));
    if (takesTyping) QTest::keyClick(al_me(), Qt::Key_Backspace);
    EXPECT_TRUE(form->state().placedAt(index)->me == c.me);
  }

  // Deleted and brought back by undo, whole.
  form->editor().setselected(3);
  Button1()->click();
  ASSERT_EQ(form->state().placedcount(), static_cast<int32_t>(cases.size()) - 1);
  Visszavons1()->trigger();
  ASSERT_EQ(form->state().placedcount(), static_cast<int32_t>(cases.size()));
  EXPECT_TRUE(form->state().placedAt(3)->me == cases[3].me);
  EXPECT_TRUE(al_me()->bytes() == cases[3].me);

  // Saved as it was read.
  dialogs.saveNames.push_back(path(QStringLiteral("again.mrv")));
  files()->Mentsmsknt1->trigger();
  ASSERT_TRUE(dialogs.errors.isEmpty());
  const std::vector<Talkatresz> again = readProject(path(QStringLiteral("again.mrv")).toStdString());
  ASSERT_EQ(again.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(again[i].me == cases[i].me) << i;
    EXPECT_TRUE(again[i].betujel == cases[i].betujel) << i;
  }
}

// A paste is cut at what the edit takes, quickly whatever its size, and the status
// line says so; the longest texts, of the characters that escaping makes longest,
// save and open again.
TEST_F(LongTextsTest, APasteIsCutToTheEditsLengthAndTheLongestTextsSaveAndReopen) {
  const QString file = path(QStringLiteral("one.mrv"));
  saveProject(file.toStdString(), std::vector<Talkatresz>{wire(1, "W", "1 db")});
  // Opened while the parts list shows: the list follows at once.
  PageControl1()->setCurrentWidget(page_alkatreszlista());
  open(file);
  EXPECT_EQ(lista()->toPlainText(), QStringLiteral("Alkatrészlista:\nW1 (1 db)"));
  PageControl1()->setCurrentWidget(page_panel());
  form->editor().setselected(0);
  struct Case {
    const char* what;
    QString clipboard;
    qsizetype kept;  // of the paste
    bool told;
  };
  const QString backslashes(20 << 20, QLatin1Char('\\'));
  const Case cases[] = {
      {"what fits", QStringLiteral("12 k"), 4, false},
      {"20 million backslashes", backslashes, PanelEdit::kLongest, true},
      // The cut never splits a character of two UTF-16 units.
      {"a cut before a wide character",
       QString(PanelEdit::kLongest - 1, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x94\x8C") + QLatin1Char('b'),
       PanelEdit::kLongest - 1, true},
  };
  const QString told = QStringLiteral(
      "A beillesztett szöveg hosszabb volt, mint amit a mező elfogad: csak az első %1 karaktere került be.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QGuiApplication::clipboard()->setText(c.clipboard);
    for (PanelEdit* edit : {al_nev(), al_me()}) {
      edit->setFocus();
      edit->selectAll();
      form->statusBar()->clearMessage();
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(edit->text(), c.clipboard.left(c.kept));
      EXPECT_EQ(form->statusBar()->currentMessage(), c.told ? told.arg(c.kept) : QString());
    }
    EXPECT_TRUE(form->state().placedAt(0)->nev2 == toCp1250(c.clipboard.left(c.kept)));
    EXPECT_TRUE(form->state().placedAt(0)->me == toCp1250(c.clipboard.left(c.kept)));
  }

  // The longest texts of backslashes, each written as four bytes in the file.
  QGuiApplication::clipboard()->setText(backslashes);
  for (PanelEdit* edit : {al_nev(), al_me()}) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }
  const std::string longest(static_cast<size_t>(PanelEdit::kLongest), '\\');
  dialogs.saveNames.push_back(path(QStringLiteral("longest.mrv")));
  files()->Mentsmsknt1->trigger();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
  const std::vector<Talkatresz> saved = readProject(path(QStringLiteral("longest.mrv")).toStdString());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(saved[0].nev2 == longest);
  EXPECT_TRUE(saved[0].me == longest);
  open(path(QStringLiteral("longest.mrv")));
  form->editor().setselected(0);
  EXPECT_TRUE(al_me()->bytes() == longest);
}

// Typing stops at what the edit takes, as a paste does, so a text typed a character
// at a time still saves into a project that opens again.
TEST_F(LongTextsTest, TypingStopsAtTheEditsLengthAndTheTextSavesAndReopens) {
  const QString file = path(QStringLiteral("typed.mrv"));
  saveProject(file.toStdString(), std::vector<Talkatresz>{wire(1, "W", "1 db")});
  open(file);
  form->editor().setselected(0);
  const QString told = QStringLiteral("A mező legfeljebb 32767 karaktert fogad el: a leütött karakter nem került be.");
  // Escaping makes a backslash four bytes in the file, the most of any character.
  const QString nearly(PanelEdit::kLongest - 2, QLatin1Char('\\'));
  const QString full = nearly + QStringLiteral("ab");
  for (PanelEdit* edit : {al_nev(), al_me()}) {
    edit->setFocus();
    edit->setText(nearly);
    form->statusBar()->clearMessage();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    EXPECT_EQ(edit->text(), full);
    EXPECT_EQ(form->statusBar()->currentMessage(), QString());
    QTest::keyClicks(edit, QStringLiteral("cd"));
    EXPECT_EQ(edit->text(), full);
    EXPECT_EQ(form->statusBar()->currentMessage(), told);
    // Typing over a selection at the length replaces it.
    form->statusBar()->clearMessage();
    edit->setSelection(PanelEdit::kLongest - 1, 1);
    QTest::keyClicks(edit, QStringLiteral("b"));
    EXPECT_EQ(edit->text(), full);
    EXPECT_EQ(form->statusBar()->currentMessage(), QString());
  }
  EXPECT_TRUE(form->state().placedAt(0)->me == toCp1250(full));

  dialogs.saveNames.push_back(path(QStringLiteral("typed-again.mrv")));
  files()->Mentsmsknt1->trigger();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
  open(path(QStringLiteral("typed-again.mrv")));
  form->editor().setselected(0);
  EXPECT_FALSE(al_me()->shortened());
  EXPECT_TRUE(al_me()->bytes() == toCp1250(full));
  EXPECT_TRUE(form->state().placedAt(0)->me == toCp1250(full));
}

}  // namespace
}  // namespace morvik
