// The netlist readers against a model. The first byte chooses:
// - odd: the rest is a netlist of any bytes, which is read or refused (NetlistRefused,
//   with the file's name and a line), never anything else; what is read holds every
//   pin's part among its parts, no net or pin twice, and reads back from its plain
//   text as it was whenever its names fit that form.
// - even: the rest describes a netlist (nets of pins of a few parts, names from a
//   small alphabet with a Hungarian letter), written here in each of the three forms;
//   each must read back as exactly that netlist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/Cp1250.h"
#include "board/Netlist.h"

namespace {

using namespace morvik;

void require(bool ok) {
  if (!ok) std::abort();
}

class Bytes {
 public:
  Bytes(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  bool left() const { return p_ < end_; }
  // A name of 1..6 letters; code page 1250.
  std::string name(const char* first) {
    static const char kLetters[] = "ABCRQUabc0123456789_\xE1\xF5";  // a-acute, o-double-acute
    std::string s = first;
    const size_t n = 1 + byte() % 5;
    for (size_t k = 0; k < n; ++k) s += kLetters[byte() % (sizeof kLetters - 1)];
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

std::string lower(const std::string& s) { return cp1250LowerText(s); }

void checkInvariants(const Netlist& n) {
  std::set<std::string> parts, nets, pins;
  for (const NetlistPart& p : n.parts) require(parts.insert(lower(p.designator)).second);
  for (const NetlistNet& net : n.nets) {
    require(nets.insert(net.name).second);
    for (const NetlistPin& pin : net.pins) {
      require(parts.count(lower(pin.part)) == 1);
      require(pins.insert(lower(pin.part) + '\n' + pin.pin).second);
    }
  }
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool hasBlank(const std::string& s) {
  for (const char c : s)
    if (blank(c)) return true;
  return false;
}

bool ascii(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Whether the plain text form can hold the netlist's names as they are. Only ASCII:
// code page 1250 bytes may happen to read as UTF-8.
bool fitsPlainText(const Netlist& n) {
  if (!ascii(netlistText(n))) return false;
  for (const NetlistNet& net : n.nets) {
    if (net.name.empty() || blank(net.name.front()) || blank(net.name.back()) || net.name.front() == '#' ||
        net.name.front() == '(' || net.name.front() == '[' || net.name.find(':') != std::string::npos ||
        net.name.find('\n') != std::string::npos)
      return false;
    for (const NetlistPin& pin : net.pins)
      if (pin.part.empty() || pin.pin.empty() || hasBlank(pin.part) || hasBlank(pin.pin) ||
          pin.pin.find('.') != std::string::npos)
        return false;
  }
  return true;
}

// What a netlist read from its plain text holds: the parts named by pins, no values.
Netlist pinsOnly(const Netlist& n) {
  Netlist out;
  out.nets = n.nets;
  std::set<std::string> seen;
  for (const NetlistNet& net : n.nets)
    for (const NetlistPin& pin : net.pins)
      if (seen.insert(lower(pin.part)).second) out.parts.push_back({pin.part, "", 0});
  return out;
}

// Parts in their order of first appearance among the parts named, then by pin.
Netlist model(Bytes& in) {
  Netlist n;
  const size_t partCount = 1 + in.byte() % 6;
  for (size_t k = 0; k < partCount; ++k) {
    std::string d = in.name("R");
    bool taken = false;
    for (const NetlistPart& p : n.parts) taken = taken || lower(p.designator) == lower(d);
    if (!taken) n.parts.push_back({d, in.name("v"), 0});
  }
  std::set<std::string> pins;
  const size_t netCount = in.byte() % 6;
  for (size_t k = 0; k < netCount; ++k) {
    NetlistNet net{in.name("N") + std::to_string(k), {}};
    const size_t pinCount = in.byte() % 5;
    for (size_t i = 0; i < pinCount; ++i) {
      const NetlistPart& part = n.parts[in.byte() % n.parts.size()];
      const std::string pin = std::to_string(1 + in.byte() % 14);
      if (pins.insert(lower(part.designator) + '\n' + pin).second) net.pins.push_back({part.designator, pin});
    }
    n.nets.push_back(std::move(net));
  }
  return n;
}

std::string kicad(const Netlist& n) {
  std::string s = "(export (version \"E\")\n  (components\n";
  for (const NetlistPart& p : n.parts)
    s += "    (comp (ref \"" + cp1250ToUtf8(p.designator) + "\") (value \"" + cp1250ToUtf8(p.value) +
         "\") (libsource (lib \"L\") (part \"P\")))\n";
  s += "  )\n  (nets\n";
  for (size_t k = 0; k < n.nets.size(); ++k) {
    s += "    (net (code \"" + std::to_string(k + 1) + "\") (name \"" + cp1250ToUtf8(n.nets[k].name) + "\")";
    for (const NetlistPin& pin : n.nets[k].pins)
      s += "\n      (node (ref \"" + cp1250ToUtf8(pin.part) + "\") (pin \"" + pin.pin + "\"))";
    s += ")\n";
  }
  return s + "  )\n)\n";
}

std::string tango(const Netlist& n) {
  std::string s;
  for (const NetlistPart& p : n.parts) s += "[\r\n" + p.designator + "\r\nDIP\r\n" + p.value + "\r\n\r\n\r\n]\r\n";
  for (const NetlistNet& net : n.nets) {
    s += "(\r\n" + net.name + "\r\n";
    for (const NetlistPin& pin : net.pins) s += pin.part + "-" + pin.pin + "\r\n";
    s += ")\r\n";
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string path = "fuzz.net";
  if (data[0] & 1) {
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Netlist n;
    try {
      n = parseNetlist(text, path);
    } catch (const NetlistRefused& e) {
      const std::string message = e.what();
      require(message.find("\"fuzz.net\"") != std::string::npos && message.find(". sorban") != std::string::npos);
      return 0;
    }
    checkInvariants(n);
    if (fitsPlainText(n)) require(parseNetlist(netlistText(n), path) == pinsOnly(n));
    return 0;
  }
  Bytes in(data + 1, size - 1);
  const Netlist n = model(in);
  checkInvariants(n);
  require(parseNetlist(kicad(n), path) == n);  // UTF-8 names back to code page 1250
  require(parseNetlist(tango(n), path) == n);  // code page 1250 bytes as they are
  require(parseNetlist(netlistText(n), path) == pinsOnly(n));
  return 0;
}
