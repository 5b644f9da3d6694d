/*
 * Holds the table that ties each field's key to its member in the record, so that callers can walk
 * the fields without naming them.
 */
#include "board/RecordFields.h"

namespace morvik {

std::span<const RecordField> recordFields() {
  using R = Talkatresz;
  // Static because the returned span points into it. Each row sets either the text or the number
  // pointer.
  static const RecordField fields[] = {
      {"nev", &R::nev, nullptr, true},
      {"maxpont", nullptr, &R::maxpont, false},
      {"tipus", &R::tipus, nullptr, true},
      {"labak", nullptr, &R::labak, true},
      {"szelesseg", nullptr, &R::szelesseg, true},
      {"ketpontos", nullptr, &R::ketpontos, true},
      {"maxhossz", nullptr, &R::maxhossz, true},
      {"betujel", &R::betujel, nullptr, true},
      {"me", &R::me, nullptr, false},
      {"nev2", &R::nev2, nullptr, false},
      {"forgatas", &R::forgatas, nullptr, true},
      {"irany", nullptr, &R::irany, false},
  };
  return fields;
}

}  // namespace morvik
