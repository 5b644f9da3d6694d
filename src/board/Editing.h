#pragma once
// What the user does on the board and in the side panel, as operations on hole
// coordinates. The window turns its events into these calls and supplies an
// EditorView for the few things that reach back into it.

#include <cstdint>
#include <span>
#include <string>

#include "board/BoardState.h"
#include "board/Talkatresz.h"

namespace morvik {

// What the editing operations need from the window.
class EditorView {
 public:
  virtual ~EditorView() = default;
  virtual void redraw() = 0;  // drawit
  // "Név:" takes nev2, then "Mennyiség:" takes me. Setting an edit's text raises its
  // change handler when the text differs, which calls BoardEditor::al_nevChange /
  // al_meChange back (nested, before this returns).
  virtual void showSelection(const std::string& nev2, const std::string& me) = 0;
  virtual void setArrowPressed(bool pressed) = 0;  // the arrow's inner bevel: true = lowered, false = none
};

// The view of a board nobody looks at (mrvtool, benchmarks, fuzzers): there is
// nothing to show.
class UnwatchedView final : public EditorView {
 public:
  void redraw() override {}
  void showSelection(const std::string&, const std::string&) override {}
  void setArrowPressed(bool) override {}
};

// What opening does with the designators a file holds.
enum class Designators {
  Renumbered,  // numbered afresh, as a click numbers a new part
  AsInFile,    // kept as the file holds them (a project the user links to a netlist); an empty one is numbered
};

class BoardEditor {
 public:
  BoardEditor(BoardState& state, EditorView& view);

  void nyilClick();
  void polcClick(int32_t column);            // shelf column c picks shelfitems[c + 1]
  void rajzMouseDown(int32_t x, int32_t y);  // view pixels
  void rajzMouseMove(int32_t x, int32_t y);
  void rajzMouseUp(int32_t x, int32_t y);
  void Button1Click();                         // delete the selected component
  void escapeKey();                            // drop a pending first end, then as nyilClick
  void al_nevChange(const std::string& text);  // code page 1250 bytes
  void al_meChange(const std::string& text);

  // Lays out rec's points for the hole (col, row). The points may fall outside the
  // grid (the preview follows the pointer anywhere); only placing refuses them.
  void alkatresz_move(Talkatresz& rec, int32_t col, int32_t row);
  // Appends rec as a new placed component, numbers it, claims its holes and selects it.
  // False, with nothing changed, when the list is full or rec's used points
  // (maxpont outside 0..11, or a point outside the grid) cannot lie on the board.
  bool addalkatresz(Talkatresz rec, Designators designators = Designators::Renumbered);
  // Selects placed[index]; an index naming no placed component clears the selection.
  void setselected(int32_t index);

  // New: every hole free, nothing placed, nothing selected.
  void clearBoard();
  // Open: the board emptied and the records placed one by one as addalkatresz places
  // them (designators numbered afresh, records it refuses skipped); the last one
  // placed ends selected. The side panel and the picture are updated once, at the
  // end: filling them for every record would only write back the same texts.
  void replaceBoard(std::span<const Talkatresz> records, Designators designators = Designators::Renumbered);

  // Whether addalkatresz would take rec.
  bool canPlace(const Talkatresz& rec) const;

 private:
  void renumberOwnersAbove(int32_t removed);

  BoardState& state_;
  EditorView& view_;
  bool viewHeld_ = false;  // while set, setselected leaves the view alone
};

}  // namespace morvik
