/*
 * Keeps the component kinds in one list, searched from the front by name, and answers with one
 * shared default entry for a name the list lacks. Adding a kind compares against that entry's
 * address to learn whether the name is still free.
 */
#include "board/Kinds.h"

#include <deque>

#include "board/Talkatresz.h"

namespace morvik {
namespace {

constexpr uint32_t kBlue = opaqueRgb(0, 0, 255);
constexpr uint32_t kRed = opaqueRgb(255, 0, 0);
constexpr uint32_t kGreen = opaqueRgb(0, 128, 0);
constexpr uint32_t kGrey = opaqueRgb(128, 128, 128);
constexpr uint32_t kPurple = opaqueRgb(128, 0, 128);

// A deque, so that an entry handed out stays where it is when a kind is added.
std::deque<ComponentKind>& table() {
  // Built on the first call, so it is ready even when another file's static initialiser asks for
  // it.
  static std::deque<ComponentKind> kinds{
      {"vezetek", "vezet\xC3\xA9k", LegLayout::ByClicks, true, Look::Lead, {kBlue, false, 0, 0.0, 0.0}},
      {"ellenallas", "ellen\xC3\xA1ll\xC3\xA1s", LegLayout::ByClicks, false, Look::Lead, {kRed, true, kBlue, 3.0, 1.5}},
      {"kondenzator", "kondenz\xC3\xA1tor", LegLayout::ByClicks, false, Look::Lead, {kGreen, true, kRed, 2.2, 1.8}},
      {"led", "LED", LegLayout::ByClicks, false, Look::Lead, {kGrey, true, kPurple, 2.01, 1.99}},
      {"ic", "IC", LegLayout::TwoRows, false, Look::IcBody, {}},
      {"sor", "", LegLayout::OneRow, false, Look::RowBody, {}},
  };
  return kinds;
}

}  // namespace

const ComponentKind& unknownKind() {
  static const ComponentKind unknown{};
  return unknown;
}

const ComponentKind& kindOf(std::string_view tipus) {
  for (const ComponentKind& kind : table())
    if (kind.tipus.size() == tipus.size() && kind.tipus == tipus) return kind;
  return unknownKind();
}

const ComponentKind& kindOf(const Talkatresz& rec) { return kindOf(rec.tipus); }

bool addComponentKind(ComponentKind kind) {
  // An empty name is refused because it has to go on finding the unknown kind.
  if (kind.tipus.empty() || &kindOf(kind.tipus) != &unknownKind()) return false;
  table().push_back(std::move(kind));
  return true;
}

}  // namespace morvik
