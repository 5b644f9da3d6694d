#pragma once
// The board held against a schematic's netlist: every difference between what the
// strips and wires join and what the netlist asks for. Parts are matched by
// designator (nev2) without regard to case; wires are connections, not parts.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Message.h"
#include "board/Netlist.h"
#include "board/Nets.h"
#include "board/Talkatresz.h"

namespace morvik {

// In the order the check lists them.
enum class DifferenceKind : uint8_t {
  Open,         // "Szakadás": pins of one netlist net on different board nets
  Short,        // "Zárlat": two or more netlist nets joined on the board
  MissingPart,  // "Hiányzó alkatrész": in the netlist, not on the board
  ExtraPart,    // "Fölösleges alkatrész": on the board, not in the netlist
  PinCount,     // "Lábszám": legs on the board and pins in the netlist differ
};

// The word a difference is listed under, code page 1250.
const char* differenceWord(DifferenceKind kind);
// The same word as the user reads it, in either language.
Message differenceKindName(DifferenceKind kind);

struct PlacedPin {
  int32_t component = 0;  // index into the placed list
  int32_t slot = 0;
  int32_t pin = 0;  // 1-based
  TPoint hole;
};

struct Difference {
  DifferenceKind kind = DifferenceKind::Open;
  std::string text;                            // one line, code page 1250, without the word
  std::string subject;                         // the net(s) or the part it is about
  std::vector<std::vector<PlacedPin>> pieces;  // Open: the separate pieces; Short: each net's pins there
  std::vector<Message> joiners;                // Short: the strips or wires joining them
  std::vector<TPoint> holes;                   // to show on the board
  Message said;                                // text as the user reads it, in either language
  // "Szakadás: GND: ..." as listed, code page 1250; the list sorts by it.
  std::string line() const;
  // The same line as the user reads it, in either language.
  Message lineMessage() const;
};

// Netlist parts known to be off the board (sources, simulation directives, an
// off-board connector): not missing, and their pins left out of the nets, whose
// other pins still have to be joined.
struct NetlistCheckInput {
  const Netlist* netlist = nullptr;
  std::vector<std::string> offBoard;  // designators, any case
};

struct NetlistCheck {
  std::vector<Difference> differences;  // sorted by kind, then by line
  // For every placed component and leg slot, the netlist net its pin belongs to
  // (index into the netlist's nets), -1 for none.
  std::vector<std::array<int32_t, kPointSlots>> netOfLeg;
  // Thin lines between the nearest holes of the separate pieces of each open net.
  std::vector<std::pair<TPoint, TPoint>> airWires;
};

NetlistCheck checkAgainstNetlist(std::span<const Talkatresz> placed, const Connectivity& board,
                                 const NetlistCheckInput& input);

}  // namespace morvik
