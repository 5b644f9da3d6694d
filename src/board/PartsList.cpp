/*
 * Turns the placed components into text, in placed order: lines for the page in code page 1250,
 * and two CSV forms in UTF-8. Record texts are held in code page 1250, so the page takes them as
 * they are while both CSV writers convert each field. The two CSV forms share holesText and differ
 * in separator, column names, byte-order mark and how the kind is written.
 */
#include "board/PartsList.h"

#include <algorithm>

#include "base/Cp1250.h"
#include "base/Csv.h"
#include "base/Message.h"
#include "board/Kinds.h"

namespace morvik {

std::vector<std::string> partsListLines(const BoardState& state) {
  std::vector<std::string> lines;
  lines.reserve(state.placedComponents().size() + 1);
  std::string heading = text(msg("partsList.heading"));
  // The heading comes as UTF-8 and has to match the record texts it is listed with.
  utf8ToCp1250InPlace(heading);
  lines.push_back(std::move(heading));
  for (const Talkatresz& rec : state.placedComponents()) lines.push_back(rec.nev2 + " (" + rec.me + ")");
  return lines;
}

std::string holeText(const TPoint& hole) { return std::to_string(hole.x) + ":" + std::to_string(hole.y); }

namespace {

std::string holesText(const Talkatresz& rec) {
  std::string holes;
  // maxpont comes from files, so it is clamped before it indexes the point slots.
  for (int32_t k = 0; k < std::clamp<int32_t>(rec.maxpont, 0, kPointSlots); ++k) {
    if (k > 0) holes += ' ';
    holes += holeText(rec.pont[k]);
  }
  return holes;
}

// UTF-8: what a person reads for each kind the editor draws; any other stays as written.
std::string kindInWords(const std::string& tipus) {
  const std::string& words = kindOf(tipus).words;
  return words.empty() ? cp1250ToUtf8(tipus) : words;
}

}  // namespace

std::string partsListCsv(const BoardState& state) {
  std::string out = csvRow({"designator", "name", "kind", "quantity", "holes"});
  for (const Talkatresz& rec : state.placedComponents())
    out += csvRow(
        {cp1250ToUtf8(rec.nev2), cp1250ToUtf8(rec.nev), cp1250ToUtf8(rec.tipus), cp1250ToUtf8(rec.me), holesText(rec)});
  return out;
}

std::string partsListSpreadsheet(const BoardState& state) {
  constexpr char kSeparator = ';';
  std::string out = "\xEF\xBB\xBF";
  out += csvRow({"Jel\xC3\xB6l\xC3\xA9s", "N\xC3\xA9v", "Fajta", "Mennyis\xC3\xA9g", "Lyukak"}, kSeparator);
  for (const Talkatresz& rec : state.placedComponents())
    out += csvRow(
        {cp1250ToUtf8(rec.nev2), cp1250ToUtf8(rec.nev), kindInWords(rec.tipus), cp1250ToUtf8(rec.me), holesText(rec)},
        kSeparator);
  return out;
}

}  // namespace morvik
