#include "app/ViewOptions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace morvik {

namespace {

QAction* checkBox(QMenu* menu, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setCheckable(true);
  action->setChecked(false);
  return action;
}

}  // namespace

ViewOptions::ViewOptions(QMenuBar* bar, QObject* parent) : QObject(parent) {
  Nzet1 = bar->addMenu(QStringLiteral("&Nézet"));
  Hlzatkiemelse1 = checkBox(Nzet1, QStringLiteral("&Hálózat kiemelése"));
  Rvidzrjelzse1 = checkBox(Nzet1, QStringLiteral("&Rövidzár jelzése"));
  Forrasztsioldal1 = checkBox(Nzet1, QStringLiteral("&Forrasztási oldal"));
  Nzet1->addSeparator();
  Nagyts1 = Nzet1->addAction(QStringLiteral("&Nagyítás"), this, [this] { setZoom(zoom_ + 1); });
  Kicsinyts1 = Nzet1->addAction(QStringLiteral("K&icsinyítés"), this, [this] { setZoom(zoom_ - 1); });
  Eredetimret1 = Nzet1->addAction(QStringLiteral("&Eredeti méret"), this, [this] { setZoom(1); });
  // Ctrl+= too: on many keyboards "+" needs Shift, and Ctrl+Shift+= is not Ctrl++.
  Nagyts1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  Kicsinyts1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  Eredetimret1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  Nzet1->addSeparator();
  Hinyzkapcsolatok1 = checkBox(Nzet1, QStringLiteral("Hiányzó &kapcsolatok"));
  for (QAction* option : {Hlzatkiemelse1, Rvidzrjelzse1, Forrasztsioldal1, Hinyzkapcsolatok1})
    connect(option, &QAction::toggled, this, &ViewOptions::changed);
  Kicsinyts1->setEnabled(false);
  Eredetimret1->setEnabled(false);
}

RenderOptions ViewOptions::renderOptions() const {
  RenderOptions options{Hlzatkiemelse1->isChecked(), Rvidzrjelzse1->isChecked(), Forrasztsioldal1->isChecked()};
  options.airWires = Hinyzkapcsolatok1->isChecked();
  return options;
}

ViewTransform ViewOptions::transform() const { return ViewTransform{zoom_, Forrasztsioldal1->isChecked()}; }

void ViewOptions::setZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  Nagyts1->setEnabled(zoom_ < kMaxZoom);
  Kicsinyts1->setEnabled(zoom_ > 1);
  Eredetimret1->setEnabled(zoom_ > 1);
  emit changed();
}

}  // namespace morvik
