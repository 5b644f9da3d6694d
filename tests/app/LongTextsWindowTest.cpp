// Texts of any length from a file: the side panel and the parts list show them
// without laying out megabytes, and nothing the window does cuts what is stored.
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/PanelEdit.h"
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
  Talkatresz c;
  c.tipus = "vezetek";
  c.nev = "Vezet\xE9k";
  c.betujel = std::move(betujel);
  c.me = std::move(me);
  c.pont[0] = {2, row};
  c.pont[1] = {8, row};
  c.maxpont = 2;
  c.ketpontos = 1;
  return c;
}

class LongTextsTest : public WindowTest {
 protected:
  void open(const QString& file) {
    dialogs.openNames.push_back(file);
    form->Megnyits1->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
  }
  QStringList partsListLines() {
    form->PageControl1->setCurrentWidget(form->page_alkatreszlista);
    form->PageControl1->setCurrentWidget(form->page_panel);
    return form->lista->toPlainText().split(QLatin1Char('\n'));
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
    for (const auto& [edit, text] : {std::pair{form->al_nev, nev2}, std::pair{form->al_me, c.me}}) {
      const bool whole = text.size() <= kLongest;
      EXPECT_EQ(edit->isReadOnly(), !whole);
      EXPECT_EQ(edit->shortened(), !whole);
      EXPECT_EQ(edit->text().size(), whole ? static_cast<qsizetype>(text.size()) : PanelEdit::kLongest + 1);
      EXPECT_TRUE(edit->bytes() == text);
    }
    // A shortened edit takes no typing.
    QTest::keyClicks(form->al_me, QStringLiteral("9"));
    EXPECT_TRUE(form->state().placedAt(index)->me == (c.me.size() <= kLongest ? c.me + "9" : c.me));
    QTest::keyClick(form->al_me, Qt::Key_Backspace);
    EXPECT_TRUE(form->state().placedAt(index)->me == c.me);
  }

  // Deleted and brought back by undo, whole.
  form->editor().setselected(3);
  form->Button1->click();
  ASSERT_EQ(form->state().placedcount(), static_cast<int32_t>(cases.size()) - 1);
  form->Visszavons1->trigger();
  ASSERT_EQ(form->state().placedcount(), static_cast<int32_t>(cases.size()));
  EXPECT_TRUE(form->state().placedAt(3)->me == cases[3].me);
  EXPECT_TRUE(form->al_me->bytes() == cases[3].me);

  // Saved as it was read.
  dialogs.saveNames.push_back(path(QStringLiteral("again.mrv")));
  form->Mentsmsknt1->trigger();
  ASSERT_TRUE(dialogs.errors.isEmpty());
  const std::vector<Talkatresz> again = readProject(path(QStringLiteral("again.mrv")).toStdString());
  ASSERT_EQ(again.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(again[i].me == cases[i].me) << i;
    EXPECT_TRUE(again[i].betujel == cases[i].betujel) << i;
  }
}

// Pasted or typed past Qt's default length limit of a line edit, the text is
// stored whole.
TEST_F(LongTextsTest, TypingPastTheDefaultLimitKeepsEverything) {
  const QString file = path(QStringLiteral("one.mrv"));
  saveProject(file.toStdString(), std::vector<Talkatresz>{wire(1, "W", "1 db")});
  // Opened while the parts list shows: the list follows at once.
  form->PageControl1->setCurrentWidget(form->page_alkatreszlista);
  open(file);
  EXPECT_EQ(form->lista->toPlainText(), QStringLiteral("Alkatrészlista:\nW1 (1 db)"));
  form->PageControl1->setCurrentWidget(form->page_panel);
  form->editor().setselected(0);
  const QString pasted(40000, QLatin1Char('q'));
  for (PanelEdit* edit : {form->al_nev, form->al_me}) {
    edit->selectAll();
    edit->insert(pasted);
  }
  EXPECT_TRUE(form->state().placedAt(0)->nev2 == pasted.toStdString());
  EXPECT_TRUE(form->state().placedAt(0)->me == pasted.toStdString());
}

}  // namespace
}  // namespace morvik
