#pragma once
// The "Nézet" menu: how the board is shown. Net highlight, shorts and the solder side
// are check boxes, all off at start; zoom goes in whole steps from 1 to 4. The board
// drawing and the board view read their settings from here. Last, "Nyelv / Language":
// the language the window speaks.

#include <QObject>

#include "base/Message.h"
#include "render/CircuitMarks.h"
#include "render/ViewTransform.h"

class QAction;
class QMenu;
class QMenuBar;

namespace morvik {

class ViewOptions : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxZoom = 4;

  // Appends the menu after every menu the bar has.
  explicit ViewOptions(QMenuBar* bar, QObject* parent = nullptr);

  RenderOptions renderOptions() const;
  ViewTransform transform() const;
  int zoom() const { return zoom_; }
  // Clamped to 1..kMaxZoom; announces a change only when there is one.
  void setZoom(int zoom);
  // The menu's texts in the language now chosen, whose item is checked.
  void retranslate();

  QMenu* Nzet1;
  QAction* Hlzatkiemelse1;     // "Hálózat kiemelése"
  QAction* Rvidzrjelzse1;      // "Rövidzár jelzése"
  QAction* Forrasztsioldal1;   // "Forrasztási oldal"
  QAction* Nagyts1;            // "Nagyítás"
  QAction* Kicsinyts1;         // "Kicsinyítés"
  QAction* Eredetimret1;       // "Eredeti méret"
  QAction* Hinyzkapcsolatok1;  // "Hiányzó kapcsolatok": air wires, with a netlist
  QMenu* Nyelv1;               // "Nyelv / Language"
  QAction* Magyar1;
  QAction* English1;

 signals:
  void changed();
  // The user chose a language in "Nyelv / Language" (the one already chosen too).
  void languageChosen(morvik::Language language);

 private:
  int zoom_ = 1;
};

}  // namespace morvik
