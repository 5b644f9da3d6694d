#include "store/ProjectFile.h"

#include <array>
#include <string_view>

#include "base/InputFile.h"
#include "board/BoardState.h"
#include "store/pq_store.h"

namespace morvik {

namespace {

const std::string& pointKey(char axis, int slot) {
  static const auto keys = [] {
    std::array<std::array<std::string, kPointSlots>, 2> k;
    for (size_t i = 0; i < kPointSlots; ++i) {
      k[0][i] = "pontx" + std::to_string(i);
      k[1][i] = "ponty" + std::to_string(i);
    }
    return k;
  }();
  return keys[axis == 'x' ? 0 : 1][static_cast<size_t>(slot)];
}

// Blank: nothing left once the bytes 0..32 are removed from both ends.
bool isBlank(std::string_view v) {
  for (char c : v)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

std::string refusal(const std::string& path, const std::string& key, const std::string& why) {
  return "A(z) \"" + path + "\" fájl nem nyitható meg: a(z) " + key + ". bejegyzés " + why;
}

// The first reason the record cannot be placed on the board, or empty.
std::string unfit(const Talkatresz& rec) {
  if (rec.maxpont < 0 || rec.maxpont > kPointSlots)
    return "pontjainak száma (maxpont) " + std::to_string(rec.maxpont) + ", de 0 és " + std::to_string(kPointSlots) +
           " között kell lennie.";
  for (int i = 0; i < rec.maxpont; ++i) {
    const TPoint& p = rec.pont[i];
    if (!BoardState::inGrid(p.x, p.y))
      return pointKey('x', i) + "/" + pointKey('y', i) + " pontja (" + std::to_string(p.x) + ", " +
             std::to_string(p.y) + ") kívül esik a " + std::to_string(kGridSize) + " × " + std::to_string(kGridSize) +
             "-es lyukrácson.";
  }
  return {};
}

std::vector<Talkatresz> recordsOf(Tpq_store& store, const std::string& path) {
  std::vector<Talkatresz> out;
  for (int k = 0; k <= kMaxProjectKey; ++k) {
    const std::string key = std::to_string(k);
    const std::string v = store.ReadString(key);
    if (isBlank(v)) continue;
    if (out.size() >= static_cast<size_t>(kMaxPlaced))
      throw ProjectRefused(refusal(path, key,
                                   "már a(z) " + std::to_string(kMaxPlaced + 1) +
                                       ". alkatrész lenne, de egy próbapanelen legfeljebb " +
                                       std::to_string(kMaxPlaced) + " fér el."));
    Talkatresz rec = strtoalkatreszto(v);
    if (std::string why = unfit(rec); !why.empty()) throw ProjectRefused(refusal(path, key, why));
    out.push_back(std::move(rec));
  }
  return out;
}

}  // namespace

std::string alkatresztostr(const Talkatresz& rec) {
  Tpq_store s;
  for (int i = 0; i < kPointSlots; ++i) {
    s.WriteInteger(pointKey('x', i), rec.pont[i].x);
    s.WriteInteger(pointKey('y', i), rec.pont[i].y);
  }
  s.WriteString("nev", rec.nev);
  s.WriteInteger("maxpont", rec.maxpont);
  s.WriteString("tipus", rec.tipus);
  s.WriteInteger("labak", rec.labak);
  s.WriteInteger("szelesseg", rec.szelesseg);
  s.WriteInteger("ketpontos", rec.ketpontos);
  s.WriteInteger("maxhossz", rec.maxhossz);
  s.WriteString("betujel", rec.betujel);
  s.WriteString("me", rec.me);
  s.WriteString("nev2", rec.nev2);
  s.WriteString("forgatas", rec.forgatas);
  s.WriteInteger("irany", rec.irany);
  return s.GetText();
}

Talkatresz strtoalkatreszto(const std::string& text) {
  Tpq_store s;
  s.SetText(text);
  Talkatresz rec;
  for (int i = 0; i < kPointSlots; ++i) {
    rec.pont[i].x = s.ReadInteger(pointKey('x', i));
    rec.pont[i].y = s.ReadInteger(pointKey('y', i));
  }
  rec.nev = s.ReadString("nev");
  rec.maxpont = s.ReadInteger("maxpont");
  rec.tipus = s.ReadString("tipus");
  rec.labak = s.ReadInteger("labak");
  rec.szelesseg = s.ReadInteger("szelesseg");
  rec.ketpontos = s.ReadInteger("ketpontos");
  rec.maxhossz = s.ReadInteger("maxhossz");
  rec.betujel = s.ReadString("betujel");
  rec.me = s.ReadString("me");
  rec.nev2 = s.ReadString("nev2");
  rec.forgatas = s.ReadString("forgatas");
  rec.irany = s.ReadInteger("irany");
  return rec;
}

namespace {

Tpq_store projectStore(std::span<const Talkatresz> placed) {
  Tpq_store s;
  for (size_t i = 0; i < placed.size(); ++i) s.WriteString(std::to_string(i), alkatresztostr(placed[i]));
  return s;
}

}  // namespace

std::string projectText(std::span<const Talkatresz> placed) { return projectStore(placed).GetText(); }

void saveProject(const std::string& path, std::span<const Talkatresz> placed) { projectStore(placed).SaveToFile(path); }

std::vector<Talkatresz> readProject(const std::string& path) {
  Tpq_store s;
  s.LoadFromFile(path);
  return recordsOf(s, path);
}

std::vector<Talkatresz> parseProject(const std::string& fileBytes, const std::string& pathForMessages) {
  Tpq_store s;
  s.SetText(withoutByteOrderMark(fileBytes));
  return recordsOf(s, pathForMessages);
}

}  // namespace morvik
