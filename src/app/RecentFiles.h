#pragma once
// "Legutóbbi fájlok" in the "Fájl" menu: the last ten projects opened or saved,
// newest first, kept in the user's settings (app/UserSettings.h). A project that
// is gone is taken off the list when chosen.

#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;

namespace morvik {

class RecentFiles : public QObject {
 public:
  static constexpr int kMost = 10;
  // open: opens a project as "Megnyitás" does after its dialog.
  RecentFiles(QMenu* fileMenu, std::function<void(const QString&)> open, QObject* parent = nullptr);

  // A project was opened or saved under `path`.
  void add(const QString& path);
  // Off the list (a file that is gone).
  void remove(const QString& path);
  QStringList paths() const;
  // The menu's title in the language now chosen.
  void retranslate();

  QMenu* Legutbbifjlok1;  // "Legutóbbi fájlok"

 private:
  void store(const QStringList& paths);
  void rebuild();

  std::function<void(const QString&)> open_;
};

}  // namespace morvik
