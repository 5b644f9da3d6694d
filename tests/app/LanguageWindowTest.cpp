// The window in English: every text it shows, chosen in "Nyelv / Language" while it
// runs or at the start; the choice kept in the settings, and --lang over it.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <functional>

#include "Records.h"
#include "WindowFixture.h"
#include "app/WindowLanguage.h"
#include "base/Message.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

// Hungarian: a letter only Hungarian uses of those the window could show, or one of
// the catalogue's Hungarian texts that English says otherwise (with or without its
// mnemonic's ampersand).
bool isHungarian(const QString& shown) {
  static const QString letters = QString::fromUtf8("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
  for (const QChar c : shown)
    if (letters.contains(c)) return true;
  static const QSet<QString> texts = [] {
    QSet<QString> set;
    for (const std::string_view id : messageIds()) {
      const QString hu = QString::fromUtf8(text(msg(id), Language::Hungarian));
      if (hu == QString::fromUtf8(text(msg(id), Language::English))) continue;
      set << hu << QString(hu).remove(QLatin1Char('&'));
    }
    return set;
  }();
  return texts.contains(shown) || texts.contains(QString(shown).remove(QLatin1Char('&')));
}

// Every text of the window a user reads, each with where it stands: the caption, the
// menus (titles, items, tooltips, keys), and the widgets' texts, tabs and tooltips.
// The board's own data (what the edits and the parts list hold, the shelf's names)
// are not the program's texts.
QList<std::pair<QString, QString>> windowTexts(TForm1& form) {
  QList<std::pair<QString, QString>> texts;
  auto add = [&](const QString& where, const QString& shown) {
    if (!shown.isEmpty()) texts.push_back({where, shown});
  };
  add(QStringLiteral("caption"), form.windowTitle());
  // What a window without a title of its own (a new board's) shows instead.
  add(QStringLiteral("application name"), QApplication::applicationName());
  std::function<void(const QMenu*, const QString&)> walk = [&](const QMenu* menu, const QString& where) {
    add(where, menu->title());
    for (const QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const QString at = where + QStringLiteral(" > ") + item->text();
      add(at, item->text());
      add(at + QStringLiteral(" (tooltip)"), item->toolTip());
      add(at + QStringLiteral(" (keys)"), QKeySequence::listToString(item->shortcuts(), QKeySequence::NativeText));
      if (item->menu()) walk(item->menu(), at);
    }
  };
  for (const QAction* top : form.menuBar()->actions())
    if (top->menu()) walk(top->menu(), top->text());
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    add(name + QStringLiteral(" (tooltip)"), w->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(w)) add(name, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) add(name, button->text());
    if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) add(name + QStringLiteral(" tab"), tabs->tabText(i));
    if (const auto* list = qobject_cast<const QListWidget*>(w);
        list && list->objectName() != QLatin1String("offBoardParts"))
      for (int i = 0; i < list->count(); ++i) add(name, list->item(i)->text());
  }
  // A shelf cell's tooltip: the catalogue's name (its first line) is data.
  const auto* shelf = test::child<ShelfGrid>(form, "polc");
  for (int column = 0; column < ShelfGrid::kColumns; ++column) {
    const QString tip = shelf->cellToolTip(column);
    add(QStringLiteral("shelf tooltip"), tip.mid(tip.indexOf(QLatin1Char('\n')) + 1));
  }
  return texts;
}

QStringList shownTexts(TForm1& form) {
  QStringList shown;
  for (const auto& [where, text] : windowTexts(form)) shown << where + QStringLiteral(": ") + text;
  return shown;
}

// The ones still Hungarian, a line each with where they stand.
std::string hungarianOf(const QList<std::pair<QString, QString>>& texts) {
  QStringList found;
  for (const auto& [where, shown] : texts)
    if (isHungarian(shown)) found << where + QStringLiteral(": ") + shown;
  return found.join(QLatin1Char('\n')).toStdString();
}

QList<std::pair<QString, QString>> named(const QString& where, const QStringList& texts) {
  QList<std::pair<QString, QString>> list;
  for (const QString& t : texts) list.push_back({where, t});
  return list;
}

// No two items of a menu, and no two menus, share their letter.
std::string sharedMnemonics(const QMenuBar* bar) {
  QStringList shared;
  std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& items,
                                                                          const QString& where) {
    QString letters;
    for (const QAction* item : items) {
      const qsizetype at = item->text().indexOf(QLatin1Char('&'));
      if (at >= 0 && at + 1 < item->text().size()) {
        const QChar letter = item->text().at(at + 1).toLower();
        if (letters.contains(letter)) shared << where + QStringLiteral(": ") + item->text();
        letters += letter;
      }
      if (item->menu()) check(item->menu()->actions(), item->text());
    }
  };
  check(bar->actions(), QStringLiteral("menu bar"));
  return shared.join(QLatin1Char('\n')).toStdString();
}

class LanguageWindowTest : public WindowTest {
 protected:
  void TearDown() override {
    WindowTest::TearDown();
    // The next window of this program starts in Hungarian, as a first start does.
    storeLanguage(Language::Hungarian);
    useLanguage(Language::Hungarian);
    QDir(Autosave::defaultFolder()).removeRecursively();
  }
  // A window made afresh, as the next start makes it with `commandLine`'s --lang.
  void restart(std::optional<Language> commandLine) {
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(nullptr);
    form.reset();
    useLanguage(Language::Hungarian);  // what a new program has before it reads anything
    useLanguage(startLanguage(commandLine));
    WindowTest::SetUp();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  void place(const char* designator, int col) {
    Talkatresz r = test::twoPoint("vezetek", {col, 2}, {col, 5});
    r.betujel = designator;
    ASSERT_TRUE(form->editor().addalkatresz(r));
    form->drawit();
  }
};

TEST_F(LanguageWindowTest, TheLanguageMenuIsLastInTheViewMenuWithHungarianChosen) {
  const QList<QAction*> items = nezet()->Nzet1->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_TRUE(items[items.size() - 2]->isSeparator());
  EXPECT_EQ(items.last()->menu(), nezet()->Nyelv1);
  for (const Language language : {Language::Hungarian, Language::English}) {
    SCOPED_TRACE(std::string(languageCode(language)));
    (language == Language::English ? nezet()->English1 : nezet()->Magyar1)->trigger();
    EXPECT_EQ(nezet()->Nyelv1->title(), QStringLiteral("Nyelv / &Language"));
    QStringList choices;
    for (const QAction* choice : nezet()->Nyelv1->actions()) {
      choices << choice->text();
      EXPECT_TRUE(choice->isCheckable());
    }
    EXPECT_EQ(choices, (QStringList{QStringLiteral("&Magyar"), QStringLiteral("&English")}));
    EXPECT_EQ(nezet()->Magyar1->isChecked(), language == Language::Hungarian);
    EXPECT_EQ(nezet()->English1->isChecked(), language == Language::English);
    EXPECT_EQ(storedLanguage(), language);
  }
}

// Chosen while the window runs or at the start, English leaves no Hungarian text in
// the window, its menus or the help windows; and no menu shares a letter.
TEST_F(LanguageWindowTest, EnglishShowsNoHungarianTextInTheWindow) {
  for (const bool atStart : {false, true}) {
    SCOPED_TRACE(atStart ? "at the start" : "chosen in the menu");
    if (atStart)
      restart(Language::English);
    else
      nezet()->English1->trigger();
    place("R1", 3);
    place("R2", 8);
    form->editor().selectAll();
    form->drawit();
    nezet()->setZoom(2);
    QList<std::pair<QString, QString>> texts = windowTexts(*form);
    EXPECT_FALSE(texts.isEmpty());
    sugo()->Billentyparancsok1->trigger();
    sugo()->Nvjegy1->trigger();
    for (QDialog* help : {sugo()->keysWindow(), sugo()->aboutWindow()}) {
      ASSERT_NE(help, nullptr);
      texts.push_back({QStringLiteral("help window"), help->windowTitle()});
      for (const QString& line : help->findChild<QTextBrowser*>()->toPlainText().split(QLatin1Char('\n')))
        texts.push_back({QStringLiteral("help window"), line});
    }
    EXPECT_EQ(hungarianOf(texts), "");
    EXPECT_EQ(sharedMnemonics(form->menuBar()), "");
    EXPECT_EQ(form->menuBar()->actions().constFirst()->text(), QStringLiteral("&File"));
    for (QDialog* help : {sugo()->keysWindow(), sugo()->aboutWindow()}) help->close();
  }
}

// Every question, error and status message the window's own commands can give, in English.
TEST_F(LanguageWindowTest, EnglishQuestionsErrorsAndStatusMessages) {
  nezet()->English1->trigger();
  place("R1", 3);
  const struct {
    const char* what;
    std::function<void()> run;
  } commands[] = {
      {"new", [&] { files()->j1->trigger(); }},
      {"open", [&] { files()->Megnyits1->trigger(); }},
      {"close", [&] { form->close(); }},
      {"a recent file that is gone", [&] { files()->openRecent(path(QStringLiteral("gone.mrv"))); }},
      {"a project that does not open",
       [&] {
         files()->setStartFile(path(QStringLiteral("none.mrv")).toStdString());
         files()->openStartFile();
       }},
      {"the recovery offer",
       [&] {
         autosave()->writeNow();
         files()->offerRecovery();
       }},
      {"a paste cut to fit",
       [&] {
         form->editor().setselected(0);
         QGuiApplication::clipboard()->setText(QString(PanelEdit::kLongest + 1, QLatin1Char('x')));
         al_nev()->setFocus();
         al_nev()->selectAll();
         QTest::keyClick(al_nev(), Qt::Key_V, Qt::ControlModifier);
       }},
      {"a key past the length", [&] { QTest::keyClick(al_nev(), Qt::Key_Y); }},
  };
  QList<std::pair<QString, QString>> texts;
  for (const auto& command : commands) {
    SCOPED_TRACE(command.what);
    const qsizetype asked = dialogs.questions.size() + dialogs.errors.size();
    form->statusBar()->clearMessage();
    command.run();
    QApplication::processEvents();
    const QString status = form->statusBar()->currentMessage();
    EXPECT_GT(dialogs.questions.size() + dialogs.errors.size() + (status.isEmpty() ? 0 : 1), asked);
    texts.push_back({QString::fromUtf8(command.what), status});
  }
  texts += named(QStringLiteral("question"), dialogs.questions);
  texts += named(QStringLiteral("error"), dialogs.errors);
  // The test's folder is named after the program, a name the platform sees: data.
  for (auto& [where, shown] : texts) shown.replace(folder.path(), QStringLiteral("<folder>"));
  al_nev()->showBytes(std::string(PanelEdit::kLongest + 1, 'x'));
  texts.push_back({QStringLiteral("a long name's tooltip"), al_nev()->toolTip()});
  EXPECT_EQ(hungarianOf(texts), "");
  EXPECT_TRUE(dialogs.questions.contains(QStringLiteral("Save the current board?")));
}

// Switched there and back while the window runs, it shows what a window made in the
// language shows: nothing is left behind in the other.
TEST_F(LanguageWindowTest, ASwitchGivesTheTextsAWindowMadeInTheLanguageHas) {
  place("R1", 3);
  for (const Language language : {Language::English, Language::Hungarian}) {
    SCOPED_TRACE(std::string(languageCode(language)));
    (language == Language::English ? nezet()->English1 : nezet()->Magyar1)->trigger();
    const QStringList switched = shownTexts(*form);
    restart(language);
    place("R1", 3);
    EXPECT_EQ(switched, shownTexts(*form));
  }
}

// The choice is kept for the next start; --lang chooses for one run without changing it.
TEST_F(LanguageWindowTest, TheChoiceSurvivesARestartAndTheCommandLineBeatsIt) {
  const struct {
    const char* chosen;  // in the menu, before the restart
    std::optional<Language> commandLine;
    const char* fileMenu;  // after the restart
  } cases[] = {
      {"en", std::nullopt, "&File"},
      {"hu", std::nullopt, "&Fájl"},
      {"en", Language::Hungarian, "&Fájl"},
      {"hu", Language::English, "&File"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + (c.commandLine ? " --lang " + std::string(languageCode(*c.commandLine)) : ""));
    (std::string_view(c.chosen) == "en" ? nezet()->English1 : nezet()->Magyar1)->trigger();
    restart(c.commandLine);
    EXPECT_EQ(form->menuBar()->actions().constFirst()->text(), QString::fromUtf8(c.fileMenu));
    EXPECT_EQ(nezet()->English1->isChecked(), c.fileMenu == std::string_view("&File"));
    // The run's language is not stored: the menu's choice still stands.
    EXPECT_EQ(languageCode(storedLanguage().value_or(Language::Hungarian)), c.chosen);
  }
}

}  // namespace
}  // namespace morvik
