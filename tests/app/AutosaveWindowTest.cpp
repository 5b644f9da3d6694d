// Never losing work: the recovery file written after a change and removed by a
// clean save, and a killed editor's board offered and restored at the next start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "UserActions.h"
#include "app/Autosave.h"
#include "app/BoardScroller.h"
#include "app/RecentFiles.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AutosaveWindowTest : public UserWindowTest {
 protected:
  void TearDown() override {
    UserWindowTest::TearDown();
    // What a test left would be offered to the next window.
    QDir(Autosave::defaultFolder()).removeRecursively();
  }
  QString recovery() const { return autosave()->recoveryPath(); }
  // A window made afresh, as the next start makes it, after the last one was killed
  // (destroyed without closing).
  void restart() {
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(nullptr);
    form.reset();
    UserWindowTest::SetUp();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
};

TEST_F(AutosaveWindowTest, WrittenAfterAChangeAndRemovedAfterASave) {
  EXPECT_EQ(Autosave::defaultFolder(), qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/morvik"));
  EXPECT_FALSE(autosave()->pending());
  place(1, 2, 3, 6, 3);
  EXPECT_TRUE(autosave()->pending());
  autosave()->writeNow();  // what the timer does within the minute
  ASSERT_TRUE(QFileInfo::exists(recovery()));
  EXPECT_EQ(readAll(recovery()).toStdString(), projectText(form->state().placedComponents()));

  dialogs.saveNames.push_back(path(QStringLiteral("amp.mrv")));
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_FALSE(QFileInfo::exists(recovery()));
  EXPECT_FALSE(autosave()->pending());
  // The user's own file is never the recovery's.
  EXPECT_NE(QFileInfo(recovery()).absolutePath(), QFileInfo(path(QStringLiteral("amp.mrv"))).absolutePath());

  // Selecting alone changes nothing worth a recovery.
  clickArrow();
  clickHole(2, 3);
  autosave()->writeNow();
  EXPECT_FALSE(QFileInfo::exists(recovery()));

  // "Új" and a clean exit remove it too.
  place(3, 10, 3, 10, 4);
  autosave()->writeNow();
  ASSERT_TRUE(QFileInfo::exists(recovery()));
  dialogs.answers.push_back(Dialogs::No);
  press(Qt::CTRL | Qt::Key_N);
  EXPECT_FALSE(QFileInfo::exists(recovery()));
  place(3, 10, 3, 10, 4);
  autosave()->writeNow();
  dialogs.answers.push_back(Dialogs::No);
  form->close();
  EXPECT_FALSE(QFileInfo::exists(recovery()));
}

TEST_F(AutosaveWindowTest, AKilledEditorsBoardIsRestoredByteForByteAndUndoably) {
  place(1, 2, 3, 6, 3);
  place(4, 10, 5, 0, 0);
  dialogs.saveNames.push_back(path(QStringLiteral("amp.mrv")));
  press(Qt::CTRL | Qt::Key_S);
  place(3, 20, 2, 20, 3);
  clickArrow();
  clickHole(10, 5);
  typeInto(al_nev(), QStringLiteral("-A"));  // a designator typed: IC1-A
  focus(rajzscroll());
  autosave()->writeNow();
  const QByteArray kept = readAll(recovery());
  ASSERT_FALSE(kept.isEmpty());

  dialogs.answers.push_back(Dialogs::Yes);
  restart();
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_TRUE(dialogs.questions[0].contains(path(QStringLiteral("amp.mrv")))) << dialogs.questions[0].toStdString();
  EXPECT_TRUE(dialogs.questions[0].contains(QFileInfo(recovery()).lastModified().toString(QStringLiteral("HH:mm"))));
  EXPECT_EQ(QByteArray::fromStdString(projectText(form->state().placedComponents())), kept);
  EXPECT_EQ(form->state().placedComponents()[1].nev2, "IC1-A");
  EXPECT_EQ(form->state().filename, path(QStringLiteral("amp.mrv")).toStdString());
  EXPECT_EQ(form->windowTitle(), path(QStringLiteral("amp.mrv")));

  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_TRUE(form->state().filename.empty());
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  EXPECT_EQ(form->state().placedcount(), 3);
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(dialogs.saveDialogs, 1);
  EXPECT_EQ(readAll(path(QStringLiteral("amp.mrv"))), kept);
}

TEST_F(AutosaveWindowTest, NoDropsTheRecoveryAndCancelKeepsItForTheNextStart) {
  place(1, 2, 3, 6, 3);
  autosave()->writeNow();
  dialogs.answers.push_back(Dialogs::Cancel);
  restart();
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_TRUE(QFileInfo::exists(recovery()));
  EXPECT_TRUE(dialogs.questions.last().contains(QStringLiteral("névtelen próbapanel")));
  dialogs.answers.push_back(Dialogs::No);
  restart();
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_FALSE(QFileInfo::exists(recovery()));
}

// "Legutóbbi fájlok": the last ten opened or saved, newest first; a file that is gone
// is taken off with a message when chosen.
TEST_F(AutosaveWindowTest, RecentFilesKeepTheLastTenAndDropAMissingOne) {
  QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("morvik"), QStringLiteral("morvik")).clear();
  QStringList saved;
  place(1, 2, 3, 6, 3);
  for (int i = 0; i < 12; ++i) {
    saved.prepend(path(QStringLiteral("b%1.mrv").arg(i)));
    dialogs.saveNames.push_back(saved.front());
    files()->Mentsmsknt1->trigger();
  }
  EXPECT_EQ(recent()->paths(), saved.mid(0, 10));
  EXPECT_TRUE(QFileInfo(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/morvik/morvik.ini")).isFile());
  const QList<QAction*> items = recent()->Legutbbifjlok1->actions();
  ASSERT_EQ(items.size(), 10);
  EXPECT_EQ(items[0]->text(), QStringLiteral("&1 ") + saved[0]);

  // A file that is gone: a message, and off the list; the board stays.
  ASSERT_TRUE(QFile::remove(saved[3]));
  recent()->Legutbbifjlok1->actions().at(3)->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(saved[3]));
  EXPECT_FALSE(recent()->paths().contains(saved[3]));
  EXPECT_EQ(form->state().placedcount(), 1);

  // Another opens as "Megnyitás" opens it, and comes first.
  dialogs.answers.push_back(Dialogs::No);
  press(Qt::CTRL | Qt::Key_N);
  recent()->Legutbbifjlok1->actions().at(4)->trigger();
  EXPECT_EQ(form->state().filename, saved[5].toStdString());
  EXPECT_EQ(form->state().placedcount(), 1);
  EXPECT_EQ(recent()->paths().constFirst(), saved[5]);
}

}  // namespace
}  // namespace morvik
