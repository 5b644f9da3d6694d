// Where the file dialogs start, and Qt's own texts in Hungarian.
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include "UserActions.h"
#include "app/DialogFolder.h"
#include "app/QtDialogs.h"

namespace morvik {
namespace {

TEST(DialogFolder, ProjectThenStartFolderThenHome) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("boards")));
  const QString boards = dir.filePath(QStringLiteral("boards"));
  const QString start = dir.path();
  const QString home = QStringLiteral("/home/anna");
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
  void SetUp() override {
    UserWindowTest::SetUp();
    ASSERT_TRUE(started.isValid());
    form->setStartFolder(started.path());
  }
  QTemporaryDir started;
};

TEST_F(DialogFolderWindowTest, DialogsStartInTheProjectsFolderElseWhereTheEditorWasStarted) {
  // The catalogue's loading made its own folder the current one; no dialog starts there.
  ASSERT_EQ(QDir::currentPath(), folder.path());

  dialogs.openNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_O);
  dialogs.saveNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(dialogs.openFolders, QStringList{started.path()});
  EXPECT_EQ(dialogs.saveFolders, QStringList{started.path()});

  ASSERT_TRUE(QDir(started.path()).mkpath(QStringLiteral("boards")));
  const QString boards = started.filePath(QStringLiteral("boards"));
  place(0, 1, 1, 3, 1);
  dialogs.saveNames.push_back(boards + "/amp.mrv");
  press(Qt::CTRL | Qt::Key_S);
  dialogs.saveNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  dialogs.answers.push_back(Dialogs::No);
  dialogs.openNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_O);
  EXPECT_EQ(dialogs.saveFolders.mid(1), (QStringList{started.path(), boards}));
  EXPECT_EQ(dialogs.openFolders.mid(1), QStringList{boards});

  // New forgets the project: back to where the editor was started.
  dialogs.answers.push_back(Dialogs::No);
  press(Qt::CTRL | Qt::Key_N);
  dialogs.saveNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(dialogs.saveFolders.last(), started.path());
}

TEST_F(DialogFolderWindowTest, AStartFolderThatIsGoneLeavesHome) {
  form->setStartFolder(started.filePath(QStringLiteral("gone")));
  dialogs.openNames.push_back(std::nullopt);
  press(Qt::CTRL | Qt::Key_O);
  EXPECT_EQ(dialogs.openFolders, QStringList{QDir::homePath()});
}

// Qt's translation is loaded by the application object whatever the locale (the
// tests run in the C locale): the question box reads in Hungarian.
TEST(HungarianQtTexts, TheQuestionBoxIsHungarian) {
  const std::unique_ptr<QMessageBox> box = QtDialogs::questionBox(QStringLiteral("Mentsem?"), nullptr);
  auto shown = [&](QMessageBox::StandardButton which) { return box->button(which)->text().remove(QLatin1Char('&')); };
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Megerősítés"));
  EXPECT_EQ(shown(QMessageBox::Yes), QStringLiteral("Igen"));
  EXPECT_EQ(shown(QMessageBox::No), QStringLiteral("Nem"));
  EXPECT_EQ(shown(QMessageBox::Cancel), QStringLiteral("Mégse"));
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
  const QList<QAbstractButton*> order = box->buttons();
  EXPECT_EQ(order.size(), 3);
}

}  // namespace
}  // namespace morvik
