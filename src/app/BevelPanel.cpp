/*
 * Draws both bevels as one QFrame nested in another, styled through applyBevel at construction and
 * again when the inner one changes.
 */
#include "app/BevelPanel.h"

#include <QVBoxLayout>

namespace morvik {
namespace {

void applyBevel(QFrame* frame, Bevel bevel) {
  switch (bevel) {
    case Bevel::None: frame->setFrameStyle(QFrame::NoFrame); break;
    case Bevel::Raised: frame->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case Bevel::Lowered: frame->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
  }
  // NoFrame has a frame width of 0 whatever the line width, so None takes no room.
  frame->setLineWidth(1);
}

}  // namespace

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent)
    : QFrame(parent), inner_(new QFrame(this)), innerBevel_(inner) {
  applyBevel(this, outer);
  applyBevel(inner_, inner);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(inner_);
}

void BevelPanel::setInnerBevel(Bevel bevel) {
  innerBevel_ = bevel;
  applyBevel(inner_, bevel);
}

}  // namespace morvik
