// Any bytes as an item's stored bytes, and as its persisted block: giving the file
// back either succeeds or raises the zlib or read error, agreeing with zlib's own
// inflate of the same bytes, and what it gives back survives storing it again.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "catalogue/kzStorage.h"

namespace {

std::vector<uint8_t> withCount(const uint8_t* data, size_t size) {
  std::vector<uint8_t> block(4);
  for (size_t i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(size >> (8 * i));
  block.insert(block.end(), data, data + size);
  return block;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// zlib's own inflate of the whole stream, when it is complete and valid (its end
// reached, its check matching); at most a bound of output, as no input of a fuzz
// run inflates to more.
std::optional<std::vector<uint8_t>> zlibInflated(const uint8_t* data, size_t size) {
  constexpr size_t kMost = size_t{64} << 20;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) fail("inflateInit");
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  std::vector<uint8_t> out;
  int status = Z_OK;
  while (status == Z_OK && out.size() < kMost) {
    const size_t had = out.size();
    out.resize(had + 65536);
    z.next_out = out.data() + had;
    z.avail_out = 65536;
    status = inflate(&z, Z_NO_FLUSH);
    out.resize(had + 65536 - z.avail_out);
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // the input ended early
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

// The file a complete zlib stream holds: the four-byte size N, then N bytes.
std::optional<std::vector<uint8_t>> fileIn(const std::vector<uint8_t>& inflated) {
  if (inflated.size() < 4) return std::nullopt;
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(inflated[0]) | uint32_t{inflated[1]} << 8 |
                                         uint32_t{inflated[2]} << 16 | uint32_t{inflated[3]} << 24);
  if (n < 0 || inflated.size() - 4 < static_cast<size_t>(n)) return std::nullopt;
  return std::vector<uint8_t>(inflated.begin() + 4, inflated.begin() + 4 + n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morvik;
  TkzStorage store;
  TkzStoredItem& item = store.StoredItems().Add();
  TMemoryStream out;
  // zlib's view: a complete, valid stream holding a whole file. The item reads only
  // as far as the file's size asks, so it may also give back what a damaged or cut
  // stream holds before the damage; what it gives back is then what zlib inflates.
  const std::optional<std::vector<uint8_t>> inflated = zlibInflated(data, size);
  const std::optional<std::vector<uint8_t>> expected = inflated ? fileIn(*inflated) : std::nullopt;
  try {
    readStoredItemBlock(item, withCount(data, size));
    item.SaveToStream(out);
  } catch (const ZlibError&) {
    if (expected && size > 0) fail("a zlib error for a stream zlib inflates whole");
    return 0;
  } catch (const StreamReadError&) {
    if (expected && size > 0) fail("a read error for a stream zlib inflates whole");
    return 0;
  }
  if (expected && out.Bytes() != *expected) fail("the file differs from zlib's inflate of the same bytes");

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
