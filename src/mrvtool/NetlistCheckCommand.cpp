/*
 * Holds each board against one netlist and reports the differences as text or as a single JSON
 * document. The netlist is read first, and a failure there ends the run before anything is written
 * to the output. Each board is then opened and judged by itself, so one that fails adds its error
 * and the loop goes on. The JSON is written piece by piece as the boards are judged, so the order
 * of the writes is what keeps it well formed.
 */
#include <cstdio>

#include "base/Cp1250.h"
#include "base/FileError.h"
#include "board/Circuit.h"
#include "board/PartsList.h"
#include "mrvtool/Commands.h"
#include "mrvtool/OpenedBoard.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

// A JSON string of UTF-8 text.
std::string quoted(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // character; unsigned, it is copied through unchanged.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string quotedCp1250(const std::string& cp1250) { return quoted(cp1250ToUtf8(cp1250)); }

std::string quotedText(const Message& message) { return quoted(text(message)); }

std::string hole(const TPoint& h) { return "[" + std::to_string(h.x) + "," + std::to_string(h.y) + "]"; }

// `placed` must be the list of the board that `d` came from, since each pin names its part by an
// index into it.
std::string differenceJson(const Difference& d, std::span<const Talkatresz> placed) {
  std::string s = "{\"kind\":" + quotedText(differenceKindName(d.kind)) + ",\"subject\":" + quotedCp1250(d.subject) +
                  ",\"line\":" + quotedText(d.lineMessage()) + ",\"pieces\":[";
  for (size_t k = 0; k < d.pieces.size(); ++k) {
    // Each piece is an array of its own within "pieces", so pins that belong together stay
    // together.
    s += k > 0 ? ",[" : "[";
    for (size_t i = 0; i < d.pieces[k].size(); ++i) {
      const PlacedPin& p = d.pieces[k][i];
      s += (i > 0 ? ",{\"part\":" : "{\"part\":") + quotedCp1250(placed[static_cast<size_t>(p.component)].nev2) +
           ",\"pin\":" + std::to_string(p.pin) + ",\"hole\":" + hole(p.hole) + "}";
    }
    s += "]";
  }
  s += "],\"joiners\":[";
  for (size_t k = 0; k < d.joiners.size(); ++k) s += (k > 0 ? "," : "") + quotedText(d.joiners[k]);
  s += "],\"holes\":[";
  for (size_t k = 0; k < d.holes.size(); ++k) s += (k > 0 ? "," : "") + hole(d.holes[k]);
  return s + "]}";
}

}  // namespace

int runNetlistCheck(const Invocation& inv, std::ostream& out, std::ostream& err) {
  CircuitCache circuit;
  try {
    circuit.setNetlist(readNetlist(inv.netlist), inv.offBoard);
  } catch (const NetlistRefused& e) {
    err << "mrvtool: " << text(e.message()) << "\n";
    return 2;
  } catch (const FileError& e) {
    err << "mrvtool: " << text(e.message()) << "\n";
    return 2;
  }
  int worst = 0;
  // The object and its "boards" array stay open until the last board is done.
  if (inv.json) out << "{\"netlist\":" << quoted(inv.netlist) << ",\"boards\":[";
  for (size_t b = 0; b < inv.projects.size(); ++b) {
    const std::string& project = inv.projects[b];
    // Leaves the board's object open: either the result or the error below closes it.
    if (inv.json) out << (b > 0 ? ",\n" : "\n") << "{\"board\":" << quoted(project);
    if (!inv.json && inv.projects.size() > 1) out << "== " << project << "\n";
    try {
      // The netlist given is the project's link: designators are the file's own.
      const auto state = openProject(project, Designators::AsInFile);
      const CircuitFacts& facts = circuit.facts(*state);
      const std::vector<Difference>& differences = facts.check.differences;
      if (inv.json) {
        out << ",\"matches\":" << (differences.empty() ? "true" : "false") << ",\"differences\":[";
        for (size_t k = 0; k < differences.size(); ++k)
          out << (k > 0 ? ",\n" : "\n") << differenceJson(differences[k], state->placedComponents());
        out << "]}";
      } else {
        for (const Difference& d : differences) out << text(d.lineMessage()) << "\n";
      }
      // An earlier board's 2 must survive a later match or difference, hence the maximum.
      worst = std::max(worst, differences.empty() ? 0 : 1);
    } catch (const Error& e) {
      // Unreadable (FileError) or refused (ProjectRefused): this board cannot be judged.
      if (inv.json) out << ",\"error\":" << quotedText(e.message()) << "}";
      out.flush();
      err << "mrvtool: " << text(e.message()) << "\n";
      // No status here is higher than 2, so it can simply be set.
      worst = 2;
    }
  }
  if (inv.json) out << "\n]}\n";
  return worst;
}

}  // namespace morvik
