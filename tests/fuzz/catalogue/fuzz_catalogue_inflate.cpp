// Any bytes as an item's stored bytes, and as its persisted block: giving the file
// back either succeeds or raises the zlib or read error, and what it gives back
// survives storing it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "catalogue/kzStorage.h"

namespace {

std::vector<uint8_t> withCount(const uint8_t* data, size_t size) {
  std::vector<uint8_t> block(4);
  for (size_t i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(size >> (8 * i));
  block.insert(block.end(), data, data + size);
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morvik;
  TkzStorage store;
  TkzStoredItem& item = store.StoredItems().Add();
  TMemoryStream out;
  try {
    readStoredItemBlock(item, withCount(data, size));
    item.SaveToStream(out);
  } catch (const ZlibError&) {
    return 0;
  } catch (const StreamReadError&) {
    return 0;
  }

  TkzStoredItem& again = store.StoredItems().Add();
  again.SetCompression(TCompressionLevel::clFastest);
  TMemoryStream source(out.Bytes());
  again.LoadFromStream(source);
  TMemoryStream back;
  again.SaveToStream(back);
  if (back.Bytes() != out.Bytes()) std::abort();

  // The same bytes read as a persisted block, count included.
  TkzStoredItem& block = store.StoredItems().Add();
  try {
    readStoredItemBlock(block, {data, size});
    TMemoryStream ignored;
    block.SaveToStream(ignored);
  } catch (const ZlibError&) {
  } catch (const StreamReadError&) {
  }
  return 0;
}
