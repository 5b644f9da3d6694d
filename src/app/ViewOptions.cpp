/*
 * Builds the view menu and answers for its state when the board is drawn. The check marks
 * themselves are the only store of the switches, while the zoom is a number that setZoom alone
 * changes. A toggled switch or a new zoom ends in changed(), upon which a listener can fetch
 * renderOptions() and transform() afresh. A language item only emits languageChosen();
 * retranslate() later brings the texts and the checked item in line with the current language.
 */
#include "app/ViewOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "app/UiText.h"

namespace morvik {

namespace {

QAction* checkBox(QMenu* menu) {
  QAction* action = menu->addAction(QString());
  action->setCheckable(true);
  action->setChecked(false);
  return action;
}

}  // namespace

ViewOptions::ViewOptions(QMenuBar* bar, QObject* parent) : QObject(parent) {
  Nzet1 = bar->addMenu(QString());
  Hlzatkiemelse1 = checkBox(Nzet1);
  Rvidzrjelzse1 = checkBox(Nzet1);
  Forrasztsioldal1 = checkBox(Nzet1);
  Nzet1->addSeparator();
  // At the limits these may ask for 0 or 5; setZoom brings the number back into range.
  Nagyts1 = Nzet1->addAction(QString(), this, [this] { setZoom(zoom_ + 1); });
  Kicsinyts1 = Nzet1->addAction(QString(), this, [this] { setZoom(zoom_ - 1); });
  Eredetimret1 = Nzet1->addAction(QString(), this, [this] { setZoom(1); });
  // Ctrl+= too: on many keyboards "+" needs Shift, and Ctrl+Shift+= is not Ctrl++.
  Nagyts1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  Kicsinyts1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  Eredetimret1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  Nzet1->addSeparator();
  Hinyzkapcsolatok1 = checkBox(Nzet1);
  for (QAction* option : {Hlzatkiemelse1, Rvidzrjelzse1, Forrasztsioldal1, Hinyzkapcsolatok1})
    connect(option, &QAction::toggled, this, &ViewOptions::changed);
  // Set by hand, since the zoom starts at 1 and setZoom(1) would return before reaching its own
  // enabling.
  Kicsinyts1->setEnabled(false);
  Eredetimret1->setEnabled(false);

  // The title is the same in both languages, so whoever cannot read the other finds it.
  Nzet1->addSeparator();
  Nyelv1 = Nzet1->addMenu(QString());
  // The group is exclusive by default, so checking one language unchecks the other.
  auto* languages = new QActionGroup(this);
  Magyar1 = languages->addAction(Nyelv1->addAction(QString()));
  English1 = languages->addAction(Nyelv1->addAction(QString()));
  for (QAction* choice : {Magyar1, English1}) choice->setCheckable(true);
  (currentLanguage() == Language::English ? English1 : Magyar1)->setChecked(true);
  // Uses triggered, not toggled: the setChecked calls here and in retranslate() then never look
  // like a user's choice.
  connect(Magyar1, &QAction::triggered, this, [this] { emit languageChosen(Language::Hungarian); });
  connect(English1, &QAction::triggered, this, [this] { emit languageChosen(Language::English); });
  // Every item was made with an empty text; this gives them their first ones.
  retranslate();
}

void ViewOptions::retranslate() {
  Nzet1->setTitle(ui("menu.view"));
  Hlzatkiemelse1->setText(ui("menu.view.highlightNet"));
  Rvidzrjelzse1->setText(ui("menu.view.shorts"));
  Forrasztsioldal1->setText(ui("menu.view.solderSide"));
  Nagyts1->setText(ui("menu.view.zoomIn"));
  Kicsinyts1->setText(ui("menu.view.zoomOut"));
  Eredetimret1->setText(ui("menu.view.actualSize"));
  Hinyzkapcsolatok1->setText(ui("menu.view.airWires"));
  Nyelv1->setTitle(ui("menu.view.language"));
  Magyar1->setText(ui("menu.view.language.hungarian"));
  English1->setText(ui("menu.view.language.english"));
  (currentLanguage() == Language::English ? English1 : Magyar1)->setChecked(true);
}

RenderOptions ViewOptions::renderOptions() const {
  // These three go in by position, so their order has to match the fields of RenderOptions.
  RenderOptions options{Hlzatkiemelse1->isChecked(), Rvidzrjelzse1->isChecked(), Forrasztsioldal1->isChecked()};
  options.airWires = Hinyzkapcsolatok1->isChecked();
  return options;
}

ViewTransform ViewOptions::transform() const { return ViewTransform{zoom_, Forrasztsioldal1->isChecked()}; }

void ViewOptions::setZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  // At zoom 4 a further step asks for 5, is clamped to 4 and ends here, without a needless redraw.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  Nagyts1->setEnabled(zoom_ < kMaxZoom);
  Kicsinyts1->setEnabled(zoom_ > 1);
  Eredetimret1->setEnabled(zoom_ > 1);
  emit changed();
}

}  // namespace morvik
