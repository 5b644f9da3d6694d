// Writes the project files under fixtures/ through the project library, so they are
// exactly what the editor saves. Run it again after changing a board here:
//   make_mrvtool_fixtures tests/mrvtool/fixtures
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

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
  return 0;
}
