#pragma once
// Undo and redo for the board. A step is what one user action changed: the part of
// the placed list that differs (records are compared whole, so a record kept by
// the action is not stored again), the holes whose owner differs, and the selection
// with the side panel's texts before and after. The board's owners cannot be worked
// out from the placed list (a file may stack components on one hole, and deleting
// one frees holes another still names), so they are kept as they were.
//
// The history keeps one copy of the board as the last step left it and finds each
// step by comparing the board with that copy; changes made between two calls to
// record() simply become part of the next step. The tool, a pending first end and
// the pointer are not part of it. The file name is, in the steps that changed it
// with the board ("Új" forgets it): undone, the board comes back with its name. A
// name changed alone (a save under a new name) is no step, and a step that kept its
// name leaves the name as it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/Talkatresz.h"

namespace morvik {

// The selection and the texts of "Név:" and "Mennyiség:" (code page 1250). After a
// deletion the edits keep the deleted component's texts, so they are kept here
// rather than taken from the selected record.
struct SidePanel {
  int32_t selected = -1;
  std::string nev;
  std::string me;
  bool operator==(const SidePanel&) const = default;
};

class History {
 public:
  static constexpr size_t kDefaultDepth = 1000;
  explicit History(size_t depth = kDefaultDepth);

  // Forgets every step: the board as it stands is where the next one starts.
  void reset(const BoardState& state);

  // Stores what changed on the board since the last step as a new one, with the
  // side panel before and after it, and drops the steps that were undone. Nothing is
  // stored, and false returned, when the placed list and the owners are as the last
  // step left them (a selection alone is not a step). The oldest step goes when the
  // depth is reached.
  bool record(const BoardState& state, const SidePanel& before, const SidePanel& after);
  // Whether the board differs from how the last step left it: what record() would store.
  bool changed(const BoardState& state) const;

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  size_t undoCount() const { return done_; }
  size_t redoCount() const { return steps_.size() - done_; }

  // Puts the placed list, the owners and the selection back as they were before the
  // last step (after the next undone one, for redo) and returns the side panel of
  // that moment. Changes not recorded yet are overwritten. Nothing happens, and the
  // current panel is not known, so callers check canUndo/canRedo first.
  SidePanel undo(BoardState& state);
  SidePanel redo(BoardState& state);

  // Heap and object bytes held by the steps (not the copy of the board).
  size_t stepBytes() const;

 private:
  static constexpr size_t kHoles = static_cast<size_t>(kGridSize) * static_cast<size_t>(kGridSize);

  struct OwnerChange {
    uint16_t hole;  // column * kGridSize + row
    int16_t before;
    int16_t after;
  };
  struct Step {
    int32_t at = 0;                    // first index of the placed list that differs
    std::vector<Talkatresz> removed;   // placed[at..] before the step
    std::vector<Talkatresz> inserted;  // placed[at..] after it
    std::vector<OwnerChange> owners;
    SidePanel before;
    SidePanel after;
    std::string fileBefore;
    std::string fileAfter;
  };

  // Lays `step` over the copy of the board, forwards or backwards.
  void apply(const Step& step, bool forwards);
  // Writes the copy into the board.
  void restore(BoardState& state, int32_t selected) const;

  size_t depth_;
  std::deque<Step> steps_;
  size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
  std::vector<Talkatresz> placed_;
  std::array<int16_t, kHoles> owners_{};
  std::string filename_;  // the board's file name as the last record() saw it
};

}  // namespace morvik
