/*
 * Keeps a list of project paths in the user's settings and mirrors it in a submenu. The settings
 * hold the only lasting copy: add and remove read the list, change it and hand it to store, which
 * writes it and rebuilds the menu from what is then stored.
 */
#include "app/RecentFiles.h"

#include <QAction>
#include <QMenu>
#include <memory>

#include "app/UiText.h"
#include "app/UserSettings.h"

namespace morvik {

namespace {

QString settingsKey() { return QStringLiteral("legutobbi_fajlok"); }

}  // namespace

RecentFiles::RecentFiles(QMenu* fileMenu, std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), open_(std::move(open)) {
  fileMenu->addSeparator();
  Legutbbifjlok1 = fileMenu->addMenu(QString());
  retranslate();
  rebuild();
}

void RecentFiles::retranslate() { Legutbbifjlok1->setTitle(ui("menu.file.recent")); }

QStringList RecentFiles::paths() const { return userSettings()->value(settingsKey()).toStringList(); }

void RecentFiles::add(const QString& path) {
  QStringList list = paths();
  // Taking the path out first keeps it on the list once: adding b to a, b, c gives b, a, c.
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kMost) list.removeLast();
  store(list);
}

void RecentFiles::remove(const QString& path) {
  QStringList list = paths();
  list.removeAll(path);
  store(list);
}

void RecentFiles::store(const QStringList& list) {
  const std::unique_ptr<QSettings> s = userSettings();
  s->setValue(settingsKey(), list);
  s->sync();
  rebuild();
}

void RecentFiles::rebuild() {
  Legutbbifjlok1->clear();
  const QStringList list = paths();
  Legutbbifjlok1->setEnabled(!list.isEmpty());
  for (int i = 0; i < list.size(); ++i) {
    // The number is the item's mnemonic; ampersands in a name are shown as they are.
    QString caption = list[i];
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Items one to nine get the keys 1 to 9; the tenth shows 10 with 0 as its key.
    const QString shown = (i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("1&0 ")) + caption;
    const QString& path = list[i];
    // The path is captured by value, as the list is gone when the item is chosen.
    Legutbbifjlok1->addAction(shown, this, [this, path] { open_(path); });
  }
}

}  // namespace morvik
