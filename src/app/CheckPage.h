#pragma once
// The "Ellenőrzés" page: every difference between the board and its netlist, live,
// and the netlist's parts to mark as off the board. Choosing a difference shows its
// holes on the board.

#include <QWidget>
#include <string>
#include <vector>

#include "board/Netlist.h"
#include "board/NetlistCheck.h"

class QLabel;
class QListWidget;

namespace morvik {

class CheckPage : public QWidget {
  Q_OBJECT
 public:
  explicit CheckPage(QWidget* parent = nullptr);

  // What the page lists: the differences of `check` against `netlist` (none: no
  // netlist loaded), and `problem`, a line about a netlist that could not be read
  // again, when there is one.
  void show(const Netlist* netlist, const std::vector<std::string>& offBoard, const NetlistCheck& check,
            const QString& problem);
  // The label's text in the language now chosen; the rest comes with the next show().
  void retranslate();
  // The tab's caption: "Ellenőrzés", with the count of differences when a netlist is loaded.
  QString caption() const { return caption_; }
  // The holes of the difference chosen, empty when none is.
  const std::vector<TPoint>& chosenHoles() const { return chosenHoles_; }

  QLabel* problem;
  QListWidget* differences;
  QLabel* offBoardLabel;
  QListWidget* offBoardParts;  // checkable: checked is off the board

 signals:
  void chosenChanged();
  // The designators now marked off the board (code page 1250).
  void offBoardChanged(const std::vector<std::string>& designators);

 private:
  std::vector<std::vector<TPoint>> holesOfLine_;
  std::vector<TPoint> chosenHoles_;
  QString caption_;
  bool filling_ = false;
};

}  // namespace morvik
