/*
 * Turns a message into text: its identifier is looked up in one constant table, and the chosen
 * language's pattern is filled with the arguments. text() and fill() call each other, so a message
 * nested as an argument comes out in the same language as the one around it. The current language
 * is the only state here that changes after the index is built.
 */
#include "base/Message.h"

#include <algorithm>
#include <array>

namespace morvik {

namespace {

struct CatalogueEntry {
  std::string_view id;
  std::string_view hungarian;
  std::string_view english;
};

// One table, in the order the areas' files give it; looked up by a sorted index.
constexpr CatalogueEntry kCatalogue[] = {
#include "messages/board.inc"
#include "messages/catalogue.inc"
#include "messages/dialogs.inc"
#include "messages/files.inc"
#include "messages/help.inc"
#include "messages/mrvtool.inc"
#include "messages/netlist.inc"
#include "messages/project.inc"
#include "messages/render.inc"
#include "messages/window.inc"
};

// Sorts pointers, so the table keeps its own order. The index is built on the first call and
// reused afterwards.
const std::vector<const CatalogueEntry*>& sortedIndex() {
  static const std::vector<const CatalogueEntry*> index = [] {
    std::vector<const CatalogueEntry*> v;
    for (const CatalogueEntry& e : kCatalogue) v.push_back(&e);
    std::sort(v.begin(), v.end(), [](const CatalogueEntry* a, const CatalogueEntry* b) { return a->id < b->id; });
    return v;
  }();
  return index;
}

const CatalogueEntry* find(std::string_view id) {
  const auto& index = sortedIndex();
  auto it = std::lower_bound(index.begin(), index.end(), id,
                             [](const CatalogueEntry* e, std::string_view key) { return e->id < key; });
  // lower_bound stops at the first id not less than the key, which may be a different one, hence
  // the equality test.
  return it != index.end() && (*it)->id == id ? *it : nullptr;
}

Language current = Language::Hungarian;

// %1 to %9 are replaced by the arguments' texts; %% is a percent sign; a % before
// anything else, or a number with no argument, stays as it stands.
std::string fill(std::string_view pattern, const std::vector<Message>& args, Language language) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      // Just one digit is read: "%12" gives the first argument followed by "2".
      if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
        // The inserted text is not scanned again, so a "%1" inside a file name stays as it is.
        out += text(args[static_cast<std::size_t>(next - '1')], language);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace

Language currentLanguage() { return current; }
void setCurrentLanguage(Language language) { current = language; }

// On false, language keeps the value the caller gave it.
bool languageFromCode(std::string_view code, Language& language) {
  if (code == "hu") {
    language = Language::Hungarian;
    return true;
  }
  if (code == "en") {
    language = Language::English;
    return true;
  }
  return false;
}

std::string_view languageCode(Language language) { return language == Language::English ? "en" : "hu"; }

std::string text(const Message& message, Language language) {
  // Literals bypass fill(), so their percent signs survive.
  if (message.id.empty()) return message.literal;
  const CatalogueEntry* entry = find(message.id);
  if (entry == nullptr) return message.id;
  return fill(language == Language::English ? entry->english : entry->hungarian, message.args, language);
}

bool hasMessage(std::string_view id) { return find(id) != nullptr; }

// The identifiers come in sorted order, as views into the table.
std::vector<std::string_view> messageIds() {
  std::vector<std::string_view> ids;
  for (const CatalogueEntry* e : sortedIndex()) ids.push_back(e->id);
  return ids;
}

}  // namespace morvik
