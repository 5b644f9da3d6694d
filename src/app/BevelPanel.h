#pragma once
// A panel with an outer and an inner bevel, each raised, lowered or none, drawn
// as two nested frames. The inner bevel can change at run time (the arrow's).

#include <QFrame>

namespace morvik {

enum class Bevel { None, Raised, Lowered };

class BevelPanel : public QFrame {
 public:
  BevelPanel(Bevel outer, Bevel inner, QWidget* parent = nullptr);

  // Where children go: inside both bevels.
  QFrame* content() const { return inner_; }
  Bevel innerBevel() const { return innerBevel_; }
  void setInnerBevel(Bevel bevel);

 private:
  QFrame* inner_;
  Bevel innerBevel_;
};

}  // namespace morvik
