#pragma once
// What each component kind is, in one table: the kind's name as the files write it and
// all that placing, drawing, nets, the catalogue and the parts list ask of it. A name
// the table lacks is the unknown kind: kept and saved as written, placed as its
// record's clicks say, joining nets by its points like any part, and drawn as nothing,
// in every place alike.

#include <cstdint>
#include <string>
#include <string_view>

namespace morvik {

struct Talkatresz;

// How a kind's legs are laid out when it is placed.
enum class LegLayout : uint8_t {
  ByClicks,  // as the record's ketpontos says: two clicks give the two ends
  TwoRows,   // an integrated circuit: labak / 2 legs in each of two rows, szelesseg rows apart
  OneRow,    // labak legs rightwards from the clicked hole, one click
};

// How a kind is drawn over its legs.
enum class Look : uint8_t {
  Nothing,
  Lead,     // a lead between the two ends, with a body over part of it
  IcBody,   // a black body between the two leg rows, the type's name on it
  RowBody,  // a black body above the row of legs, the type's name on it
};

constexpr uint32_t opaqueRgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// The lead of a Look::Lead kind: its body runs from 1/d1 to 1/d2 of the way from the first end.
struct LeadLook {
  uint32_t lead = 0;  // 0xAARRGGBB, as the picture stores it
  bool hasBody = false;
  uint32_t body = 0;
  double d1 = 0.0;
  double d2 = 0.0;
};

struct ComponentKind {
  std::string tipus;  // as in the files, code page 1250
  std::string words;  // UTF-8, for a person reading a parts list; empty: the name as written
  LegLayout legs = LegLayout::ByClicks;
  bool wire = false;  // a connection: joins the strips of its ends and is no part of the circuit
  Look look = Look::Nothing;
  LeadLook lead{};
};

// The entry for a record's kind: the unknown kind for a name the table lacks, and for
// the select tool's empty one. The reference stays valid for the program's life.
const ComponentKind& kindOf(std::string_view tipus);
const ComponentKind& kindOf(const Talkatresz& rec);
const ComponentKind& unknownKind();

// Adds a kind the program does not ship. A name the table already has keeps its entry
// (a picture made from it would otherwise be stale); the answer says whether it was added.
bool addComponentKind(ComponentKind kind);

}  // namespace morvik
