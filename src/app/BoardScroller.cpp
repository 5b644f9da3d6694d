/*
 * Holds the board's sheet in a scroll area, sized by hand from its children, and turns Ctrl+wheel
 * into whole zoom steps. After a child changes size, fitSheet comes before showAt, since the
 * scroll bars' ranges follow the sheet's size.
 */
#include "app/BoardScroller.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

namespace morvik {

BoardScroller::BoardScroller(QWidget* panel) : QScrollArea(panel) {
  auto* fill = new QVBoxLayout(panel);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(this);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setWidget(new QWidget);
  // The panel's own colour around the board, as before it could scroll.
  viewport()->setBackgroundRole(QPalette::Window);
  widget()->setBackgroundRole(QPalette::Window);
}

void BoardScroller::fitSheet() {
  QRect extent;
  for (const QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) extent |= child->geometry();
  // QRect's right() is left + width - 1: a child at x 1, 100 wide, gives 100, so the sheet is 101
  // wide.
  widget()->resize(extent.right() + 1, extent.bottom() + 1);
}

void BoardScroller::showAt(QPoint onSheet, QPoint inViewport) {
  horizontalScrollBar()->setValue(onSheet.x() - inViewport.x());
  verticalScrollBar()->setValue(onSheet.y() - inViewport.y());
}

void BoardScroller::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QScrollArea::wheelEvent(event);
    return;
  }
  wheelEighths_ += event->angleDelta().y();
  // The remainder is kept: two turns of 80 give 0 steps, then 160 / 120 = 1 with 40 left over.
  const int steps = wheelEighths_ / 120;
  wheelEighths_ -= steps * 120;
  if (steps != 0) emit zoomWheel(steps, viewport()->mapFromGlobal(event->globalPosition().toPoint()));
  event->accept();
}

}  // namespace morvik
