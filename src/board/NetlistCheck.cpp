/*
 * Compares the parts standing on a board, and the nets its holes belong to, with a netlist, and
 * lists where they differ. checkAgainstNetlist first matches parts by lower-cased designator, and
 * every later step works through that match: leg counts, then the pins of each netlist net grouped
 * by the board net they stand on. A netlist net in more than one group is an open and gets air
 * wires; groups of several netlist nets on one board net are a short, traced to a shared strip or
 * to wires. Each difference carries its text twice, as code page 1250 bytes and as a Message built
 * from UTF-8. The list is sorted once at the end, so the steps may add to it in any order.
 */
#include "board/NetlistCheck.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include "base/Cp1250.h"
#include "board/PartsList.h"
#include "board/Pins.h"

namespace morvik {
namespace {

// A pin of the netlist as a whole number, or 0 for a name ("A", "K", "B").
int32_t pinNumber(const std::string& pin) {
  // Four digits at most keep n within 9999, so the sum below cannot overflow; anything longer
  // counts as a name. A pin written "0" also gives 0 and is treated like a name.
  if (pin.empty() || pin.size() > 4) return 0;
  int32_t n = 0;
  for (const char c : pin) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string pinText(std::span<const Talkatresz> placed, const PlacedPin& p) {
  return placed[static_cast<size_t>(p.component)].nev2 + "." + std::to_string(p.pin) + " (" + holeText(p.hole) + ")";
}

// Designators compare byte by byte, so "R10" comes before "R2". The component index settles ties,
// which makes the order of a net's pins independent of the netlist's own order.
bool pinBefore(std::span<const Talkatresz> placed, const PlacedPin& a, const PlacedPin& b) {
  const std::string& da = placed[static_cast<size_t>(a.component)].nev2;
  const std::string& db = placed[static_cast<size_t>(b.component)].nev2;
  if (da != db) return da < db;
  if (a.pin != b.pin) return a.pin < b.pin;
  return a.component < b.component;
}

// Commas part pins that are connected, bars part the pieces that are not: two pieces of two and
// one pins read "a, b | c".
std::string piecesText(std::span<const Talkatresz> placed, const std::vector<std::vector<PlacedPin>>& pieces) {
  std::string text;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (k > 0) text += " | ";
    for (size_t i = 0; i < pieces[k].size(); ++i) {
      if (i > 0) text += ", ";
      text += pinText(placed, pieces[k][i]);
    }
  }
  return text;
}

std::string holesText(const Talkatresz& rec) {
  std::string text;
  for (int32_t k = 0; k < legCount(rec); ++k) {
    if (k > 0) text += ", ";
    text += holeText(rec.pont[k]);
  }
  return text;
}

// Squared, since the results are only compared with each other; 64-bit products leave room for
// large coordinates.
int64_t distance(const TPoint& a, const TPoint& b) {
  const int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The shortest lines joining the pieces into one, piece by piece from the first:
// each time the nearest pair of holes between a joined piece and another.
void addAirWires(const std::vector<std::vector<PlacedPin>>& pieces, std::vector<std::pair<TPoint, TPoint>>& out) {
  // Needs at least one piece; the caller passes two or more. Each round joins one more piece, so n
  // pieces give n - 1 lines.
  std::vector<bool> joined(pieces.size(), false);
  joined[0] = true;
  for (size_t added = 1; added < pieces.size(); ++added) {
    int64_t best = std::numeric_limits<int64_t>::max();
    std::pair<TPoint, TPoint> line;
    size_t bestPiece = 0;
    for (size_t a = 0; a < pieces.size(); ++a) {
      if (!joined[a]) continue;
      for (size_t b = 0; b < pieces.size(); ++b) {
        if (joined[b]) continue;
        for (const PlacedPin& pa : pieces[a])
          for (const PlacedPin& pb : pieces[b])
            if (const int64_t d = distance(pa.hole, pb.hole); d < best) {
              // The strict comparison keeps the first of equally near pairs, so the same sorted
              // pieces give the same lines every time.
              best = d;
              line = {pa.hole, pb.hole};
              bestPiece = b;
            }
      }
    }
    joined[bestPiece] = true;
    out.push_back(line);
  }
}

// The pins of one netlist net standing on one board net.
struct Join {
  int32_t boardNet;
  // Index into the netlist's nets. A net has at most one Join for each board net, so two Joins on
  // one board net are two different netlist nets.
  size_t net;
  std::vector<PlacedPin> pins;
};

// Finds the representative of a strip's set and shortens the path on the way: with 1 -> 2 -> 3, a
// call for 1 points 1 straight at 3. A strip that is its own parent is a representative.
int32_t root(std::vector<int32_t>& parent, int32_t s) {
  while (parent[static_cast<size_t>(s)] != s)
    s = parent[static_cast<size_t>(s)] = parent[static_cast<size_t>(parent[static_cast<size_t>(s)])];
  return s;
}

// The wires that join two strips, each with the board net it lies on, by net.
struct NetWire {
  int32_t boardNet;
  size_t component;
};

// Both ends must lie on a strip, because bridgingWires uses the strip numbers as indices. The sort
// by board net is what its binary search relies on.
std::vector<NetWire> wiresByNet(std::span<const Talkatresz> placed, const Connectivity& board) {
  std::vector<NetWire> wires;
  for (size_t i = 0; i < placed.size(); ++i)
    if (isWire(placed[i]) && legCount(placed[i]) >= 2 && stripOf(placed[i].pont[0]) >= 0 &&
        stripOf(placed[i].pont[1]) >= 0)
      wires.push_back({board.netAt(placed[i].pont[0]), i});
  std::stable_sort(wires.begin(), wires.end(),
                   [](const NetWire& a, const NetWire& b) { return a.boardNet < b.boardNet; });
  return wires;
}

// The wires of a board net joining netlist nets (joins[first..end)) that would part
// them if taken away; when no single wire does, every wire of the board net.
// `wires` are the board's, by net.
std::vector<size_t> bridgingWires(std::span<const Talkatresz> placed, std::span<const NetWire> wires,
                                  const std::vector<Join>& joins, size_t first, size_t end) {
  const int32_t net = joins[first].boardNet;
  const auto byNet = [](const NetWire& w, int32_t n) { return w.boardNet < n; };
  const auto from = std::lower_bound(wires.begin(), wires.end(), net, byNet);
  std::vector<size_t> ofNet;
  for (auto w = from; w != wires.end() && w->boardNet == net; ++w) ofNet.push_back(w->component);
  std::vector<size_t> bridges;
  std::vector<int32_t> parent(kStrips);
  // Tries each wire in turn: joins the strips by all the other wires, then looks whether the
  // netlist nets still meet. All of them must come apart. Three nets chained by two wires still
  // have two touching whichever wire is left out, so neither counts as a bridge and both wires are
  // returned.
  for (const size_t left : ofNet) {
    // Joined sets cannot be split again, so every trial starts with each strip on its own.
    for (int32_t s = 0; s < kStrips; ++s) parent[static_cast<size_t>(s)] = s;
    for (const size_t w : ofNet)
      if (w != left) {
        const int32_t a = root(parent, stripOf(placed[w].pont[0])), b = root(parent, stripOf(placed[w].pont[1]));
        parent[static_cast<size_t>(a)] = b;
      }
    // Parted when no two of the nets meet any more.
    std::map<int32_t, size_t> netOfPiece;
    bool parted = true;
    for (size_t k = first; k < end && parted; ++k)
      for (const PlacedPin& pin : joins[k].pins) {
        // The first net to reach a set of strips claims it; a later pin of another net in the same
        // set means the wire left out does not part them. Pins of the same net may share a set.
        const auto [at, fresh] = netOfPiece.try_emplace(root(parent, stripOf(pin.hole)), joins[k].net);
        if (!fresh && at->second != joins[k].net) parted = false;
      }
    if (parted) bridges.push_back(left);
  }
  return bridges.empty() ? ofNet : bridges;
}

}  // namespace

// The words are code page 1250 bytes, for the plain text of a difference; differenceKindName gives
// the same kinds as message keys.
const char* differenceWord(DifferenceKind kind) {
  switch (kind) {
    case DifferenceKind::Open: return "Szakad\xE1s";
    case DifferenceKind::Short: return "Z\xE1rlat";
    case DifferenceKind::MissingPart: return "Hi\xE1nyz\xF3 alkatr\xE9sz";
    case DifferenceKind::ExtraPart: return "F\xF6l\xF6sleges alkatr\xE9sz";
    // The b is written as \x62 because a hex escape takes every hex digit after it, and a plain b
    // would be read as part of \xE1.
    case DifferenceKind::PinCount: return "L\xE1\x62sz\xE1m";
  }
  return "";
}

Message differenceKindName(DifferenceKind kind) {
  switch (kind) {
    case DifferenceKind::Open: return msg("check.kind.open");
    case DifferenceKind::Short: return msg("check.kind.short");
    case DifferenceKind::MissingPart: return msg("check.kind.missingPart");
    case DifferenceKind::ExtraPart: return msg("check.kind.extraPart");
    case DifferenceKind::PinCount: return msg("check.kind.pinCount");
  }
  return Message::value("");
}

std::string Difference::line() const { return std::string(differenceWord(kind)) + ": " + text; }

Message Difference::lineMessage() const { return msg("check.line", differenceKindName(kind), said); }

NetlistCheck checkAgainstNetlist(std::span<const Talkatresz> placed, const Connectivity& board,
                                 const NetlistCheckInput& input) {
  NetlistCheck result;
  // -1 marks a leg that no netlist net claims.
  std::array<int32_t, kPointSlots> none;
  none.fill(-1);
  result.netOfLeg.assign(placed.size(), none);
  // Without a netlist the result still has a netOfLeg entry for each placed part, all -1, and no
  // differences.
  if (!input.netlist) return result;
  const Netlist& netlist = *input.netlist;
  std::vector<Difference>& out = result.differences;

  std::map<std::string, size_t> partOf;  // lower-case designator to netlist part
  // emplace keeps the first entry when two designators differ only in case, so pins written for
  // "R1" and "r1" go to the same part.
  for (size_t p = 0; p < netlist.parts.size(); ++p) partOf.emplace(cp1250LowerText(netlist.parts[p].designator), p);
  std::set<std::string> offBoard;
  for (const std::string& d : input.offBoard) offBoard.insert(cp1250LowerText(d));

  // Board parts to netlist parts; the first of two with one designator is the part.
  std::vector<int32_t> placedOf(netlist.parts.size(), -1);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Talkatresz& rec = placed[i];
    if (isWire(rec)) continue;
    const std::string key = cp1250LowerText(rec.nev2);
    const auto found = partOf.find(key);
    // A part is extra when the netlist does not name it, when it is listed as off the board yet
    // stands on it, or when an earlier part already took its designator.
    if (found != partOf.end() && !offBoard.count(key) && placedOf[found->second] < 0) {
      placedOf[found->second] = static_cast<int32_t>(i);
      continue;
    }
    Difference d{DifferenceKind::ExtraPart, rec.nev2 + " (" + holesText(rec) + ")", rec.nev2, {}, {}, {}, {}};
    d.said = Message::value(cp1250ToUtf8(d.text));
    d.holes.assign(rec.pont.begin(), rec.pont.begin() + legCount(rec));
    out.push_back(std::move(d));
  }
  for (size_t p = 0; p < netlist.parts.size(); ++p) {
    const std::string& designator = netlist.parts[p].designator;
    // Parts listed as off the board are expected to be absent and are not reported.
    if (placedOf[p] < 0 && !offBoard.count(cp1250LowerText(designator)))
      out.push_back(
          {DifferenceKind::MissingPart, designator, designator, {}, {}, {}, Message::value(cp1250ToUtf8(designator))});
  }

  // The pins the netlist gives each part on the board.
  std::vector<int32_t> highestPin(netlist.parts.size(), 0);
  std::vector<bool> namedPin(netlist.parts.size(), false);
  for (const NetlistNet& net : netlist.nets)
    for (const NetlistPin& pin : net.pins) {
      // at throws for an unknown part; it relies on the netlist's rule that every part named by a
      // pin is also in parts.
      const size_t p = partOf.at(cp1250LowerText(pin.part));
      const int32_t n = pinNumber(pin.pin);
      highestPin[p] = std::max(highestPin[p], n);
      if (n == 0) namedPin[p] = true;
    }
  for (size_t p = 0; p < netlist.parts.size(); ++p) {
    if (placedOf[p] < 0) continue;
    const Talkatresz& rec = placed[static_cast<size_t>(placedOf[p])];
    const int32_t legs = legCount(rec);
    const int32_t declared = netlist.parts[p].declaredPins;
    const int32_t pins = std::max(declared, highestPin[p]);
    // A declared count must equal the legs exactly. Without one, only the highest numbered pin is
    // known, and it just has to fit: pin 5 on a part with 8 legs passes, as unused pins may go
    // unnamed. A pin that is not a number is always reported.
    if (!namedPin[p] && (declared > 0 ? declared == legs : pins <= legs)) continue;
    std::string text = rec.nev2 + ": " + std::to_string(legs) + " l\xE1\x62 a panelen, ";
    text += namedPin[p] ? std::string("a kapcsol\xE1si list\xE1\x62\x61n nem sz\xE1mmal jel\xF6lt l\xE1\x62\x61k")
                        : std::to_string(pins) + " a kapcsol\xE1si list\xE1\x62\x61n";
    Difference d{DifferenceKind::PinCount, text, rec.nev2, {}, {}, {}, {}};
    d.said = namedPin[p]
                 ? msg("check.pinsNamed", cp1250ToUtf8(rec.nev2), std::to_string(legs))
                 : msg("check.pinsNumbered", cp1250ToUtf8(rec.nev2), std::to_string(legs), std::to_string(pins));
    d.holes.assign(rec.pont.begin(), rec.pont.begin() + legs);
    out.push_back(std::move(d));
  }

  // Each netlist net's pins, by the board net they stand on; a leg off the drawn
  // board is a piece of its own.
  std::vector<Join> joins;
  for (size_t ni = 0; ni < netlist.nets.size(); ++ni) {
    std::vector<std::pair<int32_t, std::vector<PlacedPin>>> pieces;
    for (const NetlistPin& pin : netlist.nets[ni].pins) {
      const size_t p = partOf.at(cp1250LowerText(pin.part));
      // A part not on the board has no holes to compare, so its pins neither open nor short
      // anything.
      if (placedOf[p] < 0) continue;
      const auto component = static_cast<size_t>(placedOf[p]);
      const Talkatresz& rec = placed[component];
      const int32_t number = pinNumber(pin.pin);
      const int32_t slot = slotOfPin(rec, number);
      if (slot < 0) continue;
      result.netOfLeg[component][static_cast<size_t>(slot)] = static_cast<int32_t>(ni);
      const PlacedPin placedPin{static_cast<int32_t>(component), slot, number, rec.pont[slot]};
      int32_t boardNet = board.netAt(placedPin.hole);
      // Gives each such leg a number no other leg has, since slot is below kPointSlots: slots 0
      // and 1 of component 0 become -2 and -3. Sharing -1 would make loose legs look connected.
      if (boardNet < 0) boardNet = -2 - static_cast<int32_t>(component) * kPointSlots - slot;
      auto piece = std::find_if(pieces.begin(), pieces.end(), [&](const auto& pc) { return pc.first == boardNet; });
      if (piece == pieces.end()) piece = pieces.insert(pieces.end(), {boardNet, {}});
      piece->second.push_back(placedPin);
    }
    std::vector<std::vector<PlacedPin>> apart;
    for (auto& [boardNet, pins] : pieces) {
      std::sort(pins.begin(), pins.end(),
                [&](const PlacedPin& a, const PlacedPin& b) { return pinBefore(placed, a, b); });
      // Only real board nets go on to the short check; the made-up negative numbers hold one leg
      // each.
      if (boardNet >= 0) joins.push_back({boardNet, ni, pins});
      apart.push_back(pins);
    }
    // A net with no pin or a single piece on the board has nothing left to join.
    if (apart.size() < 2) continue;
    // The pins inside each piece are already sorted, so its front is its smallest and can stand
    // for the whole piece. This order also decides where the air wires start.
    std::sort(apart.begin(), apart.end(),
              [&](const auto& a, const auto& b) { return pinBefore(placed, a.front(), b.front()); });
    addAirWires(apart, result.airWires);
    Difference d{DifferenceKind::Open,
                 netlist.nets[ni].name + ": " + piecesText(placed, apart),
                 netlist.nets[ni].name,
                 {},
                 {},
                 {},
                 {}};
    d.said = Message::value(cp1250ToUtf8(d.text));
    for (const auto& piece : apart)
      for (const PlacedPin& pin : piece) d.holes.push_back(pin.hole);
    // Moved only now, after the text, the air wires and the holes have been taken from it.
    d.pieces = std::move(apart);
    out.push_back(std::move(d));
  }

  // Board nets holding pins of two or more netlist nets.
  const std::vector<NetWire> wires = wiresByNet(placed, board);
  // Brings the Joins of one board net next to each other, so the loop below can take them as runs.
  std::stable_sort(joins.begin(), joins.end(), [](const Join& a, const Join& b) { return a.boardNet < b.boardNet; });
  for (size_t first = 0; first < joins.size();) {
    size_t end = first;
    while (end < joins.size() && joins[end].boardNet == joins[first].boardNet) ++end;
    // A run of one is a board net with a single netlist net, as it should be.
    if (end - first > 1) {
      std::vector<size_t> order;
      for (size_t k = first; k < end; ++k) order.push_back(k);
      // Sorted by name so that the report does not depend on the order of nets in the file.
      std::sort(order.begin(), order.end(),
                [&](size_t a, size_t b) { return netlist.nets[joins[a].net].name < netlist.nets[joins[b].net].name; });
      Difference d{DifferenceKind::Short, {}, {}, {}, {}, {}, {}};
      std::vector<std::string> joiners;  // code page 1250, as the sorted text has them
      std::map<int32_t, std::set<size_t>> netsOfStrip;
      for (const size_t k : order) {
        if (!d.subject.empty()) d.subject += ", ";
        d.subject += netlist.nets[joins[k].net].name;
        for (const PlacedPin& pin : joins[k].pins) {
          d.holes.push_back(pin.hole);
          // Stores the Join's index, which stands for its net; several pins of one net on a strip
          // count once.
          netsOfStrip[stripOf(pin.hole)].insert(k);
        }
        d.pieces.push_back(joins[k].pins);
      }
      // A strip holding pins of two nets joins them itself; else the wires do.
      for (const auto& [strip, nets] : netsOfStrip) {
        if (nets.size() > 1) {
          const std::string top = holeText({stripColumn(strip), stripTopRow(strip)});
          const std::string bottom = holeText({stripColumn(strip), stripTopRow(strip) + kRowsPerStrip - 1});
          std::string joiner = "cs\xEDk " + top;
          joiner += '-';
          joiner += bottom;
          joiners.push_back(std::move(joiner));
          d.joiners.push_back(msg("check.strip", top, bottom));
        }
      }
      // Wires are looked at only when no strip is to blame by itself. Should the board net have no
      // wire either, the text ends at the colon.
      if (joiners.empty())
        for (const size_t w : bridgingWires(placed, wires, joins, first, end)) {
          const Talkatresz& rec = placed[w];
          joiners.push_back(rec.nev2 + " (" + holeText(rec.pont[0]) + "-" + holeText(rec.pont[1]) + ")");
          d.joiners.push_back(Message::value(cp1250ToUtf8(joiners.back())));
          // The wire's ends join the pins' holes, so the difference covers the place where the
          // nets meet.
          d.holes.push_back(rec.pont[0]);
          d.holes.push_back(rec.pont[1]);
        }
      d.text = d.subject + ":";
      d.said = Message::value(cp1250ToUtf8(d.text));
      // joiners and d.joiners were filled side by side, so index k is the same joiner in both. The
      // first follows the colon after a space, the others after a comma.
      for (size_t k = 0; k < joiners.size(); ++k) {
        const char* separator = k > 0 ? ", " : " ";
        d.text += separator + joiners[k];
        d.said = msg("check.then", msg("check.then", std::move(d.said), separator), d.joiners[k]);
      }
      out.push_back(std::move(d));
    }
    first = end;
  }

  // Sorted by where each goes, then moved there once: a difference is large to move.
  std::vector<size_t> order(out.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // By kind in the order the enum gives, then by text; equal ones stay in the order they were
  // found.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return out[a].kind != out[b].kind ? out[a].kind < out[b].kind : out[a].text < out[b].text;
  });
  std::vector<Difference> sorted;
  sorted.reserve(out.size());
  // order holds each index once, so nothing is moved from twice.
  for (const size_t k : order) sorted.push_back(std::move(out[k]));
  out = std::move(sorted);
  return result;
}

}  // namespace morvik
