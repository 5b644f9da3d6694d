#pragma once
// A schematic's netlist: the parts it names and the nets joining their pins. Three
// forms are read, each told by its first line: KiCad's S-expression export
// ("(export ..."), the Tango/Protel netlist ("[" part blocks, "(" net blocks), and
// our own plain text, one net per line ("GND: R1.2 C1.2 IC1.1"). Names are kept in
// code page 1250, as the board's designators are.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"

namespace morvik {

struct NetlistPin {
  std::string part;  // designator, as the file writes it
  std::string pin;   // pin number (or name) as the file writes it
  bool operator==(const NetlistPin&) const = default;
};

struct NetlistNet {
  std::string name;
  std::vector<NetlistPin> pins;  // in file order
  bool operator==(const NetlistNet&) const = default;
};

struct NetlistPart {
  std::string designator;
  std::string value;
  int32_t declaredPins = 0;  // pins its symbol declares (KiCad); 0 when the file does not say
  bool operator==(const NetlistPart&) const = default;
};

struct Netlist {
  std::vector<NetlistPart> parts;  // every part named, by a part entry or by a pin, in file order
  std::vector<NetlistNet> nets;
  bool operator==(const Netlist&) const = default;
};

// A netlist that cannot be read as it stands; the message (UTF-8) names the file,
// the line and what was expected there.
struct NetlistRefused : Error {
  using Error::Error;
};

// The netlist the bytes hold, whichever of the three forms. A leading UTF-8
// byte-order mark is skipped; UTF-8 names are turned into code page 1250, other
// bytes are taken as code page 1250 already.
Netlist parseNetlist(std::string_view bytes, const std::string& pathForMessages);
// The file read whole under the input bound (FileError when it cannot be read or is
// too large), then parsed (NetlistRefused).
Netlist readNetlist(const std::string& path);

// The plain text form of a netlist, which parseNetlist reads back as it was.
std::string netlistText(const Netlist& netlist);

}  // namespace morvik
