/*
 * Builds the store in memory: one item is added, named and sized, then filled from the embedded
 * block between the begin and end calls.
 */
#include "catalogue/BuiltinStorage.h"

namespace morvik {

std::unique_ptr<TkzStorage> makeBuiltinStorage() {
  auto zip = std::make_unique<TkzStorage>();
  zip->BeginReadDefinition();
  TkzStoredItem& polc = zip->StoredItems().Add();
  polc.SetTag(0);
  polc.SetName("polc");
  polc.SetFileName("polc.dat");
  polc.SetFileSize(polcFileSize());
  readStoredItemBlock(polc, polcStoredItemBlock());
  zip->EndReadDefinition();
  return zip;
}

}  // namespace morvik
