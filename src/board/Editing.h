#pragma once
// What the user does on the board and in the side panel, as operations on hole
// coordinates. The window turns its events into these calls and supplies an
// EditorView for the few things that reach back into it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/Arranging.h"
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
  // Why an action did nothing, for the status line.
  virtual void tell(const Message& /*message*/) {}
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
  // toggle (Shift held): with the select tool a click adds the component to the
  // selection or takes it out, and a rubber band adds what it holds.
  void rajzMouseUp(int32_t x, int32_t y, bool toggle = false);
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

  // As replaceBoard, but every record keeps its designator: the board an autosave
  // kept comes back as it was.
  void restoreBoard(std::span<const Talkatresz> records);

  // Whether addalkatresz would take rec.
  bool canPlace(const Talkatresz& rec) const;

  // --- Rearranging: several selected, moved, turned, copied; the hole cursor.
  // Selects the placed components named (any order, repeats and indexes naming
  // nothing dropped): none clears, one selects as a click does, more make a group.
  void selectGroup(std::vector<int32_t> indexes);
  void selectAll();
  // The selected components moved by (dc, dr) holes, turned, or their ends swapped;
  // refused as a whole, with the reason told, when a leg would leave the board.
  void moveSelection(int32_t dc, int32_t dr);
  void turnSelection();
  void swapSelectedEnds();
  // The records become the tool: they follow the pointer (their first record's first
  // point under it, the others kept where they lie from it), and each click places
  // them all, numbered afresh, and selects them. The select tool or a shelf entry
  // ends it.
  void startPaste(std::vector<Talkatresz> records);
  bool pasting() const { return !paste_.empty(); }
  // Arrow keys while the board has the keyboard focus: with the select tool and a
  // selection they move it (and the cursor with it); otherwise, or with
  // cursorOnly, they move the hole cursor, shown from the first press.
  void arrowKey(int32_t dc, int32_t dr, bool cursorOnly);
  // Space or Enter: at the cursor, what a click does there.
  void cursorAct();
  // The pointer moved over the board: the cursor goes.
  void hideCursor() { state_.cursorcol = state_.cursorrow = -1; }

 private:
  void renumberOwnersAbove(int32_t removed);
  void deletePlaced(int32_t index);
  void tell(Refusal refusal);
  // The records of a paste laid out with the first one's first point at (col, row).
  std::vector<Talkatresz> pastedAt(int32_t col, int32_t row) const;
  void showPaste(int32_t col, int32_t row);
  bool placePaste(int32_t col, int32_t row);
  void endPaste();
  // The drag with the select tool that a press began: the components a press on a
  // leg moves (none for a press on a free hole, which draws a rubber band).
  void dragTo(int32_t col, int32_t row);
  void moveCursor(int32_t col, int32_t row);

  struct Press {
    bool held = false;
    int32_t col = -1;
    int32_t row = -1;
    std::vector<int32_t> moving;
  };
  Press press_;
  std::vector<Talkatresz> paste_;

  BoardState& state_;
  EditorView& view_;
  bool viewHeld_ = false;  // while set, setselected leaves the view alone
};

}  // namespace morvik
