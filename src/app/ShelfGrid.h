#pragma once
// The shelf: one row of 100 cells holding the catalogue's component names. Choosing
// a cell, by mouse or keyboard, raises selectCell (before the current cell moves)
// and then chosen (when the current column is the chosen one).

#include <QTableWidget>

namespace morvik {

class ShelfGrid : public QTableWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 100;
  explicit ShelfGrid(QWidget* parent = nullptr);

  QString cellText(int column) const;
  void setCellText(int column, const QString& text);
  void setCellToolTip(int column, const QString& text);
  QString cellToolTip(int column) const;
  void setCellColor(int column, const QColor& color);
  QColor cellColor(int column) const;

  // The column highlighted last; 0 at start.
  int Tag = 0;

 signals:
  void selectCell(int column);
  void chosen();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Cells get an item of their own only when they first hold a name or a colour:
  // most of the shelf stays empty, and a hundred items slow the start.
  QTableWidgetItem* cellItem(int column);
};

}  // namespace morvik
