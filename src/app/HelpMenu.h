#pragma once
// The "Súgó" (help) menu, after every other menu: the keys and mouse actions, the
// user's manual (the README's part for users, built into the program) and what the
// program is. Each opens a window of its own beside the editor's, which stays usable.

#include <QObject>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QWidget;

namespace morvik {

class HelpMenu : public QObject {
 public:
  HelpMenu(QMenuBar* bar, QWidget* window);

  QAction* Billentyparancsok1;  // "Billentyűparancsok"
  QAction* Kziknyv1;            // "Kézikönyv"
  QAction* Nvjegy1;             // "Névjegy"

  QMenu* menu() const { return menu_; }
  // The menu's texts and its windows' in the language now chosen.
  void retranslate();
  // The window each item opened last (made on first use), for the tests.
  QDialog* keysWindow() const { return keys_; }
  QDialog* manualWindow() const { return manual_; }
  QDialog* aboutWindow() const { return about_; }

 private:
  enum class Page { Keys, Manual, About };
  QDialog* show(QDialog*& window, Page page);
  static void fill(QDialog* window, Page page);

  QMenu* menu_;
  QWidget* window_;
  QDialog* keys_ = nullptr;
  QDialog* manual_ = nullptr;
  QDialog* about_ = nullptr;
};

// The texts of the three windows, in the language now chosen: an HTML table of every
// key and mouse action, the manual in Markdown (the README's part for users, which is
// English in both languages), and the program's version, licence and home page in HTML.
QString keysText();
QString manualText();
QString aboutText();

}  // namespace morvik
