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
  // The window each item opened last (made on first use), for the tests.
  QDialog* keysWindow() const { return keys_; }
  QDialog* manualWindow() const { return manual_; }
  QDialog* aboutWindow() const { return about_; }

 private:
  QDialog* show(QDialog*& window, const QString& title, const QString& text, bool markdown);

  QMenu* menu_;
  QWidget* window_;
  QDialog* keys_ = nullptr;
  QDialog* manual_ = nullptr;
  QDialog* about_ = nullptr;
};

// The texts of the three windows: an HTML table of every key and mouse action, the
// manual in Markdown, and the program's version, licence and home page in HTML.
QString keysText();
QString manualText();
QString aboutText();

}  // namespace morvik
