// Writes the project files under fixtures/ through the project library, so they are
// exactly what the editor saves. Run it again after changing a board here:
//   make_mrvtool_fixtures tests/mrvtool/fixtures
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/Netlist.h"
#include "board/Pins.h"
#include "store/ProjectFile.h"

using namespace morvik;

namespace {

Talkatresz part(std::string tipus, std::string nev, std::string betujel, std::string me,
                std::initializer_list<TPoint> points) {
  Talkatresz r;
  r.tipus = std::move(tipus);
  r.nev = std::move(nev);
  r.betujel = std::move(betujel);
  r.me = std::move(me);
  r.ketpontos = 1;
  r.forgatas = "korlatlan";
  int slot = 0;
  for (const TPoint& p : points) r.pont[slot++] = p;
  r.maxpont = slot;
  r.nev2 = "stale";  // the editor numbers designators afresh on opening
  return r;
}

Talkatresz ne555(int32_t col, int32_t row) {
  Talkatresz r;
  r.tipus = "ic";
  r.nev = "NE555";
  r.betujel = "IC";
  r.labak = 8;
  r.szelesseg = 3;
  r.forgatas = "90";
  for (int k = 0; k < 4; ++k) {
    r.pont[k] = {col + k, row};
    r.pont[4 + k] = {col + k, row + 3};
  }
  r.maxpont = 8;
  return r;
}

// Code page 1250: a-acute E1, e-acute E9, o-double-acute F5.
const std::string kEllenallas = "Ellen\xE1ll\xE1s";
const std::string kKondenzator = "Kondenz\xE1tor";
const std::string kVezetek = "Vezet\xE9k";

// Strips are a column within rows 0-2, 3-5, ...: R1's first leg and R2's first leg
// share the strip of column 10, rows 0-2; the wire joins R2's second leg (16, 2)
// to the capacitor's first leg (20, 5); the LED shares the strip of the NE555's
// last leg. R3 and R4 lie in the hole grid but off the drawn board.
std::vector<Talkatresz> board() {
  return {
      part("ellenallas", kEllenallas, "R", "10 k ohm", {{10, 1}, {10, 7}}),
      part("ellenallas", kEllenallas, "R", "470 ohm", {{10, 2}, {16, 2}}),
      part("vezetek", kVezetek, "Vez", "", {{16, 1}, {20, 4}}),
      part("kondenzator", kKondenzator, "C", "1,5 uF", {{20, 5}, {25, 5}}),
      ne555(30, 9),
      part("led", "LED", "LED", "piros \"5mm\"", {{33, 13}, {40, 13}}),
      part("ellenallas", kEllenallas, "R", "sz\xE9les", {{55, 3}, {55, 4}}),
      part("ellenallas", kEllenallas, "R", "", {{45, 25}, {45, 26}}),
  };
}

// Two entries the editor refuses (a point beyond the grid; more points than slots)
// among good ones.
std::vector<Talkatresz> outOfGrid() {
  Talkatresz farOut = part("ellenallas", kEllenallas, "R", "", {{3, 3}, {61, 3}});
  Talkatresz tooMany = part("vezetek", kVezetek, "Vez", "", {{1, 1}, {2, 2}});
  tooMany.maxpont = 12;
  return {part("led", "LED", "LED", "", {{1, 1}, {1, 5}}), farOut, tooMany,
          part("led", "LED", "LED", "", {{2, 1}, {2, 5}})};
}

// A part shorted by its own strip (the LED from 24:3 to 24:4), one shorted through a
// wire (R2's ends in columns 2 and 8 of band 0, joined in band 0 by the wire), and one
// that is fine.
std::vector<Talkatresz> shorted() {
  return {
      part("led", "LED", "LED", "", {{24, 3}, {24, 4}}),
      part("ellenallas", kEllenallas, "R", "", {{5, 9}, {5, 14}}),
      part("ellenallas", kEllenallas, "R", "", {{2, 0}, {8, 0}}),
      part("vezetek", kVezetek, "Vez", "", {{2, 2}, {8, 1}}),
  };
}

// Bytes that are no project at all: a fixed pseudo-random run, reproducible.
std::string garbage() {
  std::string bytes;
  uint32_t x = 12345;
  for (int i = 0; i < 600; ++i) {
    x = x * 1103515245u + 12345u;
    bytes += static_cast<char>((x >> 16) & 0xFF);
  }
  return bytes;
}

// --- Boards laid out for a netlist --------------------------------------------------
// Every leg stands at the top of a strip of its own, and each net's legs are chained
// by wires in the netlist's order: a wire leaves a strip from its bottom hole and
// enters the next one at its middle hole. Not pretty, but every net is joined and
// nothing else is.

Talkatresz partFor(const std::string& designator, int32_t legs) {
  const char prefix = designator[0];
  Talkatresz r;
  if (legs == 8) {
    r = ne555(0, 0);
  } else if (legs == 3) {
    r.tipus = "sor";
    r.nev = "BC547";
    r.betujel = "T";
    r.labak = 3;
    r.maxpont = 3;
  } else {
    r = prefix == 'C'   ? part("kondenzator", kKondenzator, "C", "", {{0, 0}, {0, 0}})
        : prefix == 'L' ? part("led", "LED", "LED", "", {{0, 0}, {0, 0}})
                        : part("ellenallas", kEllenallas, "R", "", {{0, 0}, {0, 0}});
  }
  r.nev2 = designator;
  return r;
}

struct LaidOut {
  std::vector<Talkatresz> parts;
  std::vector<Talkatresz> wires;
  std::vector<Talkatresz> all() const {
    std::vector<Talkatresz> v = parts;
    v.insert(v.end(), wires.begin(), wires.end());
    return v;
  }
};

LaidOut layOut(const Netlist& netlist, const std::vector<std::string>& offBoard) {
  LaidOut out;
  const auto isOff = [&](const std::string& d) {
    for (const std::string& o : offBoard)
      if (o == d) return true;
    return false;
  };
  int32_t col = 0, row = 6;  // two- and three-leg parts from band 2 on
  for (const NetlistPart& p : netlist.parts) {
    if (isOff(p.designator)) continue;
    int32_t legs = 0;
    for (const NetlistNet& n : netlist.nets)
      for (const NetlistPin& pin : n.pins)
        if (pin.part == p.designator) legs = std::max(legs, std::stoi(pin.pin));
    Talkatresz r = partFor(p.designator, legs);
    if (r.tipus == "ic") {
      r = ne555(1, 0);  // bands 0 and 1
      r.nev2 = p.designator;
    } else {
      if (col + legs > kBoardColumns - 1) {
        col = 0;
        row += 3;
      }
      for (int32_t k = 0; k < legs; ++k) r.pont[k] = {col + k, row};
      r.maxpont = legs;
      col += legs + 1;
    }
    out.parts.push_back(r);
  }
  const auto legOf = [&](const NetlistPin& pin) -> const TPoint* {
    for (const Talkatresz& r : out.parts)
      if (r.nev2 == pin.part) return &r.pont[slotOfPin(r, std::stoi(pin.pin))];
    return nullptr;
  };
  for (const NetlistNet& n : netlist.nets) {
    const TPoint* last = nullptr;
    for (const NetlistPin& pin : n.pins) {
      const TPoint* leg = legOf(pin);
      if (!leg) continue;
      if (last) {
        Talkatresz w =
            part("vezetek", kVezetek, "Vez", "", {{last->x, last->y / 3 * 3 + 2}, {leg->x, leg->y / 3 * 3 + 1}});
        w.nev2 = "Vez" + std::to_string(out.wires.size() + 1);
        out.wires.push_back(w);
      }
      last = leg;
    }
  }
  return out;
}

Talkatresz* named(LaidOut& b, const std::string& designator) {
  for (Talkatresz& r : b.parts)
    if (r.nev2 == designator) return &r;
  return nullptr;
}

void saveAstables(const std::string& folder) {
  const Netlist netlist = readNetlist(folder + "/netlist/astable.txt");
  const LaidOut board = layOut(netlist, {});
  const std::string base = folder + "/netlist/astable";
  saveProject(base + ".mrv", board.all());

  LaidOut variant = board;
  variant.wires.erase(variant.wires.begin() + 7);  // TH: from IC1.2 to IC1.6
  saveProject(base + "-missing-wire.mrv", variant.all());

  variant = board;
  Talkatresz across = part("vezetek", kVezetek, "Vez", "", {{1, 4}, {4, 4}});  // IC1.1 (GND) to IC1.4 (VCC)
  across.nev2 = "Vez" + std::to_string(variant.wires.size() + 1);
  variant.wires.push_back(across);
  saveProject(base + "-extra-wire.mrv", variant.all());

  variant = board;
  Talkatresz* led = named(variant, "LED1");
  std::swap(led->pont[0], led->pont[1]);
  saveProject(base + "-reversed-led.mrv", variant.all());

  variant = board;
  Talkatresz* ic = named(variant, "IC1");
  for (int k = 0; k < 8; ++k) ++ic->pont[k].x;
  saveProject(base + "-ic-one-off.mrv", variant.all());

  variant = board;
  Talkatresz extra = part("ellenallas", kEllenallas, "R", "", {{30, 15}, {33, 15}});
  extra.nev2 = "R4";
  variant.parts.push_back(extra);
  saveProject(base + "-extra-part.mrv", variant.all());

  variant = board;
  std::erase_if(variant.parts, [](const Talkatresz& r) { return r.nev2 == "C2"; });
  saveProject(base + "-missing-part.mrv", variant.all());
}

// A board for the netlist a real schematic tool made of one of its own examples: a
// two-stage transistor amplifier, its sources and simulation directives off the board.
void saveTwoStageAmp(const std::string& folder) {
  const Netlist netlist = readNetlist(folder + "/netlist/twostageamp.tango.net");
  saveProject(folder + "/netlist/twostageamp.mrv", layOut(netlist, {"A1", "A2", "A3", "VCC", "Vinput"}).all());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_mrvtool_fixtures FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  saveProject(folder + "/board.mrv", board());
  saveProject(folder + "/outofgrid.mrv", outOfGrid());
  saveProject(folder + "/shorted.mrv", shorted());
  std::ofstream(folder + "/garbage.mrv", std::ios::binary) << garbage();
  saveAstables(folder);
  saveTwoStageAmp(folder);
  return 0;
}
