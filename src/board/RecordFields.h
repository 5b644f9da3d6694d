#pragma once
// The fields of a component record as the files name them, in the order a project
// file writes them after the points. Saving, loading and the catalogue reader all walk
// this one list, so a field added here is saved, read back and taken from the
// catalogue alike.

#include <span>
#include <string>
#include <string_view>

#include "board/Talkatresz.h"

namespace morvik {

struct RecordField {
  std::string_view key;
  std::string Talkatresz::*text = nullptr;  // a text field, or
  int32_t Talkatresz::*number = nullptr;    // a number field
  bool inCatalogue = false;                 // a catalogue entry gives it
};

std::span<const RecordField> recordFields();

}  // namespace morvik
