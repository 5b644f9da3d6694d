// Any bytes as a project file, opened as the editor opens one: refused exactly
// when a plain model of the file's rules refuses it, and otherwise giving the
// records the model reads, field by field, placed on a board whose invariants hold
// with only their designators numbered afresh. Saving that board and opening the
// file again gives the same components.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/BoardState.h"
#include "board/Editing.h"
#include "board/Invariants.h"
#include "common/Cp1250Case.h"
#include "store/ProjectFile.h"
#include "store/pq_functions.h"

namespace {

using morvik::Talkatresz;

// A leading UTF-8 byte-order mark (EF BB BF), as some text editors write one, is
// skipped by parseProject; this is the only place the model deals with it. The seed
// byte_order_mark tells at once when the two disagree.
constexpr bool kSkipsByteOrderMark = true;

// A text of "key=value" lines: a NUL ends the text, CR LF, a lone CR and a lone LF
// each end a line, and a break at the very end starts no further line.
std::vector<std::string> lines(std::string_view text, bool wholeFile) {
  if (wholeFile && kSkipsByteOrderMark && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", i), text.size());
    out.emplace_back(text.substr(i, end - i));
    if (end == text.size()) break;
    i = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return out;
}

std::string unescaped(std::string_view v) {
  static const std::string_view kLetters = "\\rnasdfghe";
  static const std::string_view kBytes = "\\\r\n<>$%@&=";
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\') {
      out += v[i];
    } else if (i + 1 < v.size()) {
      const size_t k = kLetters.find(v[++i]);
      if (k != std::string_view::npos) out += kBytes[k];
    }
  }
  return out;
}

// The lines' first values by key: for each text before a first "=", in lower case,
// the value of the first line that has it. Built once per text, so that looking up
// 401 keys costs no pass over the lines each.
using FirstValues = std::unordered_map<std::string, std::string_view>;

FirstValues firstValues(const std::vector<std::string>& ls) {
  FirstValues first;
  for (const std::string& l : ls) {
    const size_t eq = l.find('=');
    if (eq == std::string::npos) continue;
    std::string key = l.substr(0, eq);
    for (char& c : key) c = static_cast<char>(fuzzmodel::lowerCase(static_cast<unsigned char>(c)));
    first.try_emplace(std::move(key), std::string_view(l).substr(eq + 1));
  }
  return first;
}

// The value of the first line whose text before its first "=" is the key, in
// either case; the keys looked up are lower case and hold no byte that is written
// escaped.
std::optional<std::string> lookUp(const FirstValues& first, const std::string& key) {
  const auto it = first.find(key);
  if (it == first.end()) return std::nullopt;
  return unescaped(it->second);
}

Talkatresz recordOf(const std::string& text) {
  const std::vector<std::string> ls = lines(text, false);
  const FirstValues first = firstValues(ls);
  const auto str = [&](const std::string& key) { return lookUp(first, key).value_or(std::string()); };
  // The program's own number reading (tested on its own): the low 32 bits of it.
  const auto num = [&](const std::string& key) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(morvik::ValToInt(str(key)))));
  };
  // Made once: building them anew for every record cost as much as the look-ups.
  static const auto kPointKeys = [] {
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < morvik::kPointSlots; ++i)
      keys.emplace_back("pontx" + std::to_string(i), "ponty" + std::to_string(i));
    return keys;
  }();
  Talkatresz r;
  for (int i = 0; i < morvik::kPointSlots; ++i) {
    r.pont[i].x = num(kPointKeys[static_cast<size_t>(i)].first);
    r.pont[i].y = num(kPointKeys[static_cast<size_t>(i)].second);
  }
  r.nev = str("nev");
  r.maxpont = num("maxpont");
  r.tipus = str("tipus");
  r.labak = num("labak");
  r.szelesseg = num("szelesseg");
  r.ketpontos = num("ketpontos");
  r.maxhossz = num("maxhossz");
  r.betujel = str("betujel");
  r.me = str("me");
  r.nev2 = str("nev2");
  r.forgatas = str("forgatas");
  r.irany = num("irany");
  return r;
}

bool fitsBoard(const Talkatresz& r) {
  if (r.maxpont < 0 || r.maxpont > morvik::kPointSlots) return false;
  for (int i = 0; i < r.maxpont; ++i)
    if (r.pont[i].x < 0 || r.pont[i].x > 60 || r.pont[i].y < 0 || r.pont[i].y > 60) return false;
  return true;
}

// Entries "0" to "400" in that order, those whose value is nothing but bytes up to
// the space skipped; no record when the file is refused: more than 251 records, or
// one that does not fit the 61 x 61 hole grid.
std::optional<std::vector<Talkatresz>> modelRecords(const std::string& bytes) {
  const std::vector<std::string> ls = lines(bytes, true);
  const FirstValues first = firstValues(ls);
  static const auto kEntryKeys = [] {
    std::vector<std::string> keys;
    for (int k = 0; k <= 400; ++k) keys.push_back(std::to_string(k));
    return keys;
  }();
  std::vector<Talkatresz> out;
  for (const std::string& key : kEntryKeys) {
    const std::string v = lookUp(first, key).value_or(std::string());
    bool blank = true;
    for (char c : v) blank = blank && static_cast<unsigned char>(c) <= 32;
    if (blank) continue;
    out.push_back(recordOf(v));
    if (out.size() > 251 || !fitsBoard(out.back())) return std::nullopt;
  }
  return out;
}

// What differs between the two records, or empty.
std::string difference(const Talkatresz& a, const Talkatresz& b) {
  std::string d;
  const auto field = [&](const char* name, bool same) {
    if (!same) d += std::string(" ") + name;
  };
  field("nev", a.nev == b.nev);
  field("pont", a.pont == b.pont);
  field("maxpont", a.maxpont == b.maxpont);
  field("tipus", a.tipus == b.tipus);
  field("labak", a.labak == b.labak);
  field("szelesseg", a.szelesseg == b.szelesseg);
  field("ketpontos", a.ketpontos == b.ketpontos);
  field("maxhossz", a.maxhossz == b.maxhossz);
  field("betujel", a.betujel == b.betujel);
  field("me", a.me == b.me);
  field("forgatas", a.forgatas == b.forgatas);
  field("irany", a.irany == b.irany);
  field("nev2", a.nev2 == b.nev2);
  return d;
}

void expectSame(const std::vector<Talkatresz>& got, const std::vector<Talkatresz>& want, const char* what) {
  if (got.size() != want.size()) {
    std::cerr << what << ": " << got.size() << " components instead of " << want.size() << '\n';
    std::abort();
  }
  for (size_t i = 0; i < got.size(); ++i) {
    const std::string d = difference(got[i], want[i]);
    if (!d.empty()) {
      std::cerr << what << ": component " << i << " differs in" << d << '\n';
      std::abort();
    }
  }
}

// Opened as the editor opens a file: every record placed in order, numbered afresh.
std::vector<Talkatresz> opened(morvik::BoardState& state, const std::vector<Talkatresz>& records) {
  morvik::UnwatchedView view;
  morvik::BoardEditor editor(state, view);
  editor.replaceBoard(records);
  std::string why;
  if (!morvik::checkInvariants(state, &why)) {
    std::cerr << "invariant broken: " << why << '\n';
    std::abort();
  }
  const auto placed = state.placedComponents();
  return {placed.begin(), placed.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<Talkatresz>> model = modelRecords(bytes);
  std::vector<Talkatresz> records;
  try {
    records = morvik::parseProject(bytes, "fuzz.mrv");
  } catch (const morvik::ProjectRefused&) {
    if (model) {
      std::cerr << "refused a file the model accepts\n";
      std::abort();
    }
    return 0;
  }
  if (!model) {
    std::cerr << "accepted a file the model refuses\n";
    std::abort();
  }
  expectSame(records, *model, "read");

  // Placing costs more than reading and adds less per input; saving and opening
  // again costs most: placed for one input in four, saved for one in sixteen, chosen
  // by the bytes so that a finding replays.
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  if (hash % 4 != 0) return 0;

  // Each designator is its prefix and the count of components with that prefix so far.
  std::vector<Talkatresz> numbered = records;
  std::unordered_map<std::string, int> serials;
  for (Talkatresz& r : numbered) r.nev2 = r.betujel + std::to_string(++serials[r.betujel]);
  // One board for every file, as the editor keeps one for the window's life (and a
  // board is costly to build).
  static morvik::BoardState state;
  const std::vector<Talkatresz> placed = opened(state, records);
  expectSame(placed, numbered, "placed");

  if (hash % 16 != 0) return 0;
  const std::vector<Talkatresz> saved = morvik::parseProject(morvik::projectText(placed), "again.mrv");
  expectSame(saved, placed, "saved and read again");
  expectSame(opened(state, saved), placed, "saved and opened again");
  return 0;
}
