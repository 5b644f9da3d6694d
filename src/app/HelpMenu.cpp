#include "app/HelpMenu.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace morvik {

namespace {

// One row a key or mouse action: what to press, and what it does.
struct KeyRow {
  const char* keys;
  const char* does;
};

constexpr KeyRow kKeyRows[] = {
    {"Ctrl+N", "„Új”: üres próbapanel"},
    {"Ctrl+O", "„Megnyitás”"},
    {"Ctrl+S", "„Mentés”"},
    {"Ctrl+Shift+S", "„Mentés másként”"},
    {"Ctrl+Q", "„Kilépés”"},
    {"Ctrl+Z", "„Visszavonás” (a „Név:” és a „Mennyiség:” mezőben is)"},
    {"Ctrl+Shift+Z, Ctrl+Y", "„Mégis”"},
    {"R", "„Forgatás”: a kijelölt alkatrészek negyed fordulatot jobbra, az IC fél fordulatot"},
    {"(a Szerkesztés menüből)", "„Végek cseréje”: a kétpontos alkatrész két vége helyet cserél (LED, elko)"},
    {"Ctrl+C, Ctrl+X, Ctrl+V", "„Másolás”, „Kivágás”, „Beillesztés”"},
    {"Ctrl+D", "„Kettőzés”: másolás és beillesztés a vágólap nélkül"},
    {"Ctrl+A", "„Összes kijelölése”"},
    {"Delete", "A kijelölt alkatrészek törlése, ha nem szövegmezőben áll a kurzor"},
    {"Escape", "A nyíl (kijelölés) lesz az eszköz; a rögzített első vég és a beillesztés elvész"},
    {"Ctrl++ (Ctrl+=), Ctrl+-, Ctrl+0", "„Nagyítás”, „Kicsinyítés”, „Eredeti méret”"},
    {"Alt+F, F10; Alt+S; Alt+N; Alt+G", "A Fájl, a Szerkesztés, a Nézet, a Súgó menü (az aláhúzott betű választ)"},
    {"Tab, Shift+Tab", "A következő, az előző vezérlő: polc, lapok, panel, jobb oldali mezők"},
    {"Nyilak (a panelen)", "A kijelölt alkatrészek mozgatása egy lyukkal; kijelölés nélkül a piros lyukkurzoré"},
    {"Shift+nyilak (a panelen)", "Ugyanez három lyukkal, egy csíksávnyit"},
    {"Ctrl+nyilak (a panelen)", "Csak a lyukkurzor mozog, kijelölés mellett is"},
    {"Szóköz, Enter (a panelen)", "Kattintás a lyukkurzornál: kijelölés, első vég, lerakás, beillesztés"},
    {"Balra, jobbra (a polcon)", "Az előző, a következő alkatrészfajta, mint egy kattintás"},
    {"Kattintás a polc egy cellájára", "Az alkatrészfajta lesz az eszköz"},
    {"Kattintás a nyílra", "Kijelölés: a nyíl lesz az eszköz"},
    {"Kattintás a panelen (kétpontos alkatrész)", "Az első kattintás rögzíti az egyik végét, a második lerakja"},
    {"Kattintás a panelen (IC, sorban álló lábak)", "Lerakja az alkatrészt a bal felső (bal szélső) lábával oda"},
    {"Kattintás egy lábra a nyíllal", "Kijelöli az alkatrészt: neve és mennyisége a jobb oldalon"},
    {"Shift+kattintás egy lábra", "Az alkatrészt a kijelöléshez adja vagy elveszi belőle"},
    {"Húzás egy lábról a nyíllal",
     "Az alkatrész (kijelölt lábnál a kijelölés) áthelyezése oda, ahol a gombot elengeded"},
    {"Húzás egy szabad lyukból a nyíllal", "Gumikeret: minden alkatrész kijelölése, amelynek lába benne van"},
    {"Görgő", "A nagyított panel görgetése"},
    {"Ctrl+görgő a panel felett", "Nagyítás és kicsinyítés az egérmutató körül"},
    {"Kattintás az Ellenőrzés lap egy sorára", "A hiba lyukainak kiemelése a panelen"},
};

QString escaped(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

}  // namespace

QString keysText() {
  QString html = QStringLiteral(
      "<table cellpadding=\"3\"><tr><th align=\"left\">Billentyű, egér</th>"
      "<th align=\"left\">Mit tesz</th></tr>");
  for (const KeyRow& row : kKeyRows)
    html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(escaped(row.keys), escaped(row.does));
  return html + QStringLiteral("</table>");
}

QString manualText() {
  QFile file(QStringLiteral(":/morvik/help/manual.md"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString aboutText() {
  return QStringLiteral(
             "<h2>Morvik %1</h2>"
             "<p>Próbapanel-tervező: alkatrészek elhelyezése egy 51 × 21 lyukas, hármas csíkokkal "
             "összekötött próbapanelen.</p>"
             "<p>Szabad szoftver: GNU General Public License, 3. vagy (választásod szerint) "
             "bármely későbbi változat (GPL-3.0-or-later). A beépített DejaVu Sans betűk saját "
             "szabad licencük alatt állnak.</p>"
             "<p>Honlap: <a href=\"%2\">%2</a></p>")
      .arg(QStringLiteral(MORVIK_VERSION), QStringLiteral(MORVIK_HOMEPAGE));
}

HelpMenu::HelpMenu(QMenuBar* bar, QWidget* window) : QObject(window), window_(window) {
  menu_ = bar->addMenu(QStringLiteral("Sú&gó"));
  QMenu* menu = menu_;
  Billentyparancsok1 = menu->addAction(QStringLiteral("&Billentyűparancsok"), this, [this] {
    show(keys_, QStringLiteral("Billentyűparancsok"), keysText(), false);
  });
  Kziknyv1 = menu->addAction(QStringLiteral("&Kézikönyv"), this,
                             [this] { show(manual_, QStringLiteral("Kézikönyv"), manualText(), true); });
  Nvjegy1 = menu->addAction(QStringLiteral("&Névjegy"), this,
                            [this] { show(about_, QStringLiteral("Névjegy"), aboutText(), false); });
}

QDialog* HelpMenu::show(QDialog*& window, const QString& title, const QString& text, bool markdown) {
  if (!window) {
    window = new QDialog(window_);
    window->setWindowTitle(title);
    auto* browser = new QTextBrowser(window);
    browser->setOpenExternalLinks(true);
    if (markdown)
      browser->setMarkdown(text);
    else
      browser->setHtml(text);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    window->resize(markdown ? 760 : 560, markdown ? 560 : 420);
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace morvik
