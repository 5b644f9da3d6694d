/*
 * Shows one row of cells with text, tool tip and colour, and reports which one the user picks by
 * mouse or keyboard. Cell items are made on the first write; reads never make one and give an
 * empty value instead. A pick emits selectCell with the column, then chosen.
 */
#include "app/ShelfGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace morvik {

ShelfGrid::ShelfGrid(QWidget* parent) : QTableWidget(1, kColumns, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setDefaultSectionSize(80);
  verticalHeader()->setDefaultSectionSize(35);
  setFrameShape(QFrame::NoFrame);
  setShowGrid(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The cell backgrounds are the highlight; the view's own selection would hide them.
  setSelectionMode(QAbstractItemView::NoSelection);
  // Tab and Shift+Tab leave the shelf for the next and previous control; the arrow
  // keys choose a cell.
  setTabKeyNavigation(false);
  setWordWrap(true);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  // Bold only: face and size follow the window's font.
  QFont bold;
  bold.setBold(true);
  setFont(bold);
}

QTableWidgetItem* ShelfGrid::cellItem(int column) {
  // Null for a column out of range, which the setters pass over, so such a write is ignored.
  if (column < 0 || column >= kColumns) return nullptr;
  if (QTableWidgetItem* cell = item(0, column)) return cell;
  auto* cell = new QTableWidgetItem;
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  cell->setTextAlignment(Qt::AlignCenter);
  setItem(0, column, cell);
  return cell;
}

QString ShelfGrid::cellText(int column) const {
  const QTableWidgetItem* cell = item(0, column);
  return cell ? cell->text() : QString();
}

void ShelfGrid::setCellText(int column, const QString& text) {
  if (QTableWidgetItem* cell = cellItem(column)) cell->setText(text);
}

void ShelfGrid::setCellToolTip(int column, const QString& text) {
  if (QTableWidgetItem* cell = cellItem(column)) cell->setToolTip(text);
}

QString ShelfGrid::cellToolTip(int column) const {
  const QTableWidgetItem* cell = item(0, column);
  return cell ? cell->toolTip() : QString();
}

void ShelfGrid::setCellColor(int column, const QColor& color) {
  if (QTableWidgetItem* cell = cellItem(column)) cell->setBackground(color);
}

QColor ShelfGrid::cellColor(int column) const {
  const QTableWidgetItem* cell = item(0, column);
  // A cell that was never coloured has no brush, and the invalid QColor says so; the colour of an
  // empty brush would read as black.
  return cell && cell->background().style() != Qt::NoBrush ? cell->background().color() : QColor();
}

void ShelfGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press on the current cell reports it again, unlike a key. selectCell goes out before the
  // base class handles the press, chosen only after the cell is current.
  if (index.isValid()) emit selectCell(index.column());
  QTableWidget::mousePressEvent(event);
  if (index.isValid()) {
    setCurrentCell(0, index.column());
    emit chosen();
  }
}

void ShelfGrid::keyPressEvent(QKeyEvent* event) {
  // The base class moves the current cell, so comparing the column before and after catches
  // whichever key moved it. At the row's end the column stays and nothing is emitted.
  const int before = currentColumn();
  QTableWidget::keyPressEvent(event);
  const int after = currentColumn();
  if (after >= 0 && after != before) {
    emit selectCell(after);
    emit chosen();
  }
}

}  // namespace morvik
