/*
 * Builds the help menu and fills its three windows. A menu item calls show() with the member that
 * holds its window and a page; show() makes the dialog on first use and has fill() set its title
 * and content from keysText(), manualText() or aboutText(). retranslate() renames the items and
 * runs fill() again on the windows that exist.
 */
#include "app/HelpMenu.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/UiText.h"

namespace morvik {

namespace {

// One row a key or mouse action: what to press, and what it does. The keys are
// written as they stand unless they have words in them; then keysId names their text.
struct KeyRow {
  const char* keys;
  const char* does;
  // When set, it takes precedence over keys, which those rows leave null. A row needs one of the
  // two: with neither, its first column would be empty.
  const char* keysId = nullptr;
};

// The window lists the rows in this order. The second entry is a text id for ui(), not the text
// itself.
constexpr KeyRow kKeyRows[] = {
    {"Ctrl+N", "help.keys.new"},
    {"Ctrl+O", "help.keys.open"},
    {"Ctrl+S", "help.keys.save"},
    {"Ctrl+Shift+S", "help.keys.saveAs"},
    {"Ctrl+Q", "help.keys.quit"},
    {"Ctrl+Z", "help.keys.undo"},
    {"Ctrl+Shift+Z, Ctrl+Y", "help.keys.redo"},
    {"R", "help.keys.turn"},
    {nullptr, "help.keys.swapEnds", "help.keys.fromEditMenu"},
    {"Ctrl+C, Ctrl+X, Ctrl+V", "help.keys.clipboard"},
    {"Ctrl+D", "help.keys.duplicate"},
    {"Ctrl+A", "help.keys.selectAll"},
    {"Delete", "help.keys.delete"},
    {"Escape", "help.keys.escape"},
    {"Ctrl++ (Ctrl+=), Ctrl+-, Ctrl+0", "help.keys.zoom"},
    {nullptr, "help.keys.menus", "help.keys.menuKeys"},
    {"Tab, Shift+Tab", "help.keys.tab"},
    {nullptr, "help.keys.arrows", "help.keys.arrowsKeys"},
    {nullptr, "help.keys.shiftArrows", "help.keys.shiftArrowsKeys"},
    {nullptr, "help.keys.ctrlArrows", "help.keys.ctrlArrowsKeys"},
    {nullptr, "help.keys.space", "help.keys.spaceKeys"},
    {nullptr, "help.keys.shelf", "help.keys.shelfKeys"},
    {nullptr, "help.keys.shelfClick", "help.keys.shelfClickKeys"},
    {nullptr, "help.keys.arrowClick", "help.keys.arrowClickKeys"},
    {nullptr, "help.keys.twoEnds", "help.keys.twoEndsKeys"},
    {nullptr, "help.keys.ic", "help.keys.icKeys"},
    {nullptr, "help.keys.select", "help.keys.selectKeys"},
    {nullptr, "help.keys.shiftClick", "help.keys.shiftClickKeys"},
    {nullptr, "help.keys.drag", "help.keys.dragKeys"},
    {nullptr, "help.keys.band", "help.keys.bandKeys"},
    {nullptr, "help.keys.wheel", "help.keys.wheelKeys"},
    {nullptr, "help.keys.ctrlWheel", "help.keys.ctrlWheelKeys"},
    {nullptr, "help.keys.checkLine", "help.keys.checkLineKeys"},
};

QString keysOf(const KeyRow& row) { return row.keysId ? ui(row.keysId) : QString::fromUtf8(row.keys); }

}  // namespace

QString keysText() {
  // Both headings go into one arg() call, which replaces %1 and %2 in a single pass, so a percent
  // sign inside a text is not taken for a place marker.
  QString html =
      QStringLiteral("<table cellpadding=\"3\"><tr><th align=\"left\">%1</th><th align=\"left\">%2</th></tr>")
          .arg(ui("help.keys.headKeys").toHtmlEscaped(), ui("help.keys.headDoes").toHtmlEscaped());
  for (const KeyRow& row : kKeyRows)
    html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                .arg(keysOf(row).toHtmlEscaped(), ui(row.does).toHtmlEscaped());
  return html + QStringLiteral("</table>");
}

QString manualText() {
  QFile file(QStringLiteral(":/morvik/help/manual.md"));
  // Without the resource the manual window opens empty; no error is raised.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString aboutText() { return ui("help.about", QStringLiteral(MORVIK_VERSION), QStringLiteral(MORVIK_HOMEPAGE)); }

HelpMenu::HelpMenu(QMenuBar* bar, QWidget* window) : QObject(window), window_(window) {
  menu_ = bar->addMenu(QString());
  Billentyparancsok1 = menu_->addAction(QString(), this, [this] { show(keys_, Page::Keys); });
  Kziknyv1 = menu_->addAction(QString(), this, [this] { show(manual_, Page::Manual); });
  Nvjegy1 = menu_->addAction(QString(), this, [this] { show(about_, Page::About); });
  // Runs while the three window pointers are still null, so only the menu's texts are set.
  retranslate();
}

void HelpMenu::retranslate() {
  menu_->setTitle(ui("menu.help"));
  Billentyparancsok1->setText(ui("menu.help.keys"));
  Kziknyv1->setText(ui("menu.help.manual"));
  Nvjegy1->setText(ui("menu.help.about"));
  // A window already made speaks the new language too, open or not.
  if (keys_) fill(keys_, Page::Keys);
  if (manual_) fill(manual_, Page::Manual);
  if (about_) fill(about_, Page::About);
}

void HelpMenu::fill(QDialog* window, Page page) {
  // Finds the browser that show() placed in the dialog, so fill() must not run before it is added.
  auto* browser = window->findChild<QTextBrowser*>();
  switch (page) {
    case Page::Keys:
      window->setWindowTitle(ui("help.keys.title"));
      browser->setHtml(keysText());
      break;
    case Page::Manual:
      window->setWindowTitle(ui("help.manual.title"));
      browser->setMarkdown(manualText());
      break;
    case Page::About:
      window->setWindowTitle(ui("help.about.title"));
      browser->setHtml(aboutText());
      break;
  }
}

// The pointer comes by reference, so a new dialog is stored in keys_, manual_ or about_ and reused
// at the next call. Closing a QDialog hides it without deleting it by default, so the stored
// pointer stays good.
QDialog* HelpMenu::show(QDialog*& window, Page page) {
  if (!window) {
    window = new QDialog(window_);
    auto* browser = new QTextBrowser(window);
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    const bool manual = page == Page::Manual;
    window->resize(manual ? 760 : 560, manual ? 560 : 420);
    fill(window, page);
  }
  window->show();
  // A window already open may lie behind the editor's, so it is brought to the front and
  // activated.
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace morvik
