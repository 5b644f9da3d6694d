/*
 * Tests a store whose items keep a file either plain or as a zlib stream. The helpers at the top
 * build stored bytes directly with zlib, so saving can be checked against broken or unusual
 * streams that loading a file would not produce. The define helper puts such bytes into an item
 * through the same steps as reading a definition, and saved turns an item back into the file's
 * content. The tests then cover naming and lookup, re-encoding, events, error texts, ratios,
 * copying and saving to disk. Two lengths must be kept apart: Size counts stored bytes, FileSize
 * the bytes of the original file.
 */
#include "catalogue/kzStorage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/FileError.h"
#include "catalogue/BuiltinStorage.h"

namespace morvik {
namespace {

using test::bytesOf;

// The least significant byte comes first: 496 gives F0 01 00 00 and -1 gives FF FF FF FF. The
// value goes through an unsigned type, so the shifts bring in zeros for negative numbers as well.
std::vector<uint8_t> le32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

// The first argument is taken by value, so appending to it leaves the caller's vector as it was.
std::vector<uint8_t> cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Compresses in a single call. The buffer is sized from zlib's upper bound plus a margin, so
// Z_FINISH can reach the end of the stream without a loop.
std::vector<uint8_t> zlibStream(const std::vector<uint8_t>& content, const char* dictionary = nullptr) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
  // The dictionary must be set after deflateInit and before the first deflate. It marks the stream
  // header, so a reader that has no dictionary cannot go on past it.
  if (dictionary)
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary), static_cast<uInt>(std::strlen(dictionary)));
  std::vector<uint8_t> out(deflateBound(&z, content.size()) + 16);
  // zlib declares its input pointer without const by default, but deflate does not write through
  // it.
  z.next_in = const_cast<Bytef*>(content.data());
  z.avail_in = static_cast<uInt>(content.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // Cuts off the unused part of the buffer, which would otherwise count as stored bytes.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The stored bytes of a file: the size field and then the bytes, deflated.
std::vector<uint8_t> storedFile(const std::string& content) {
  // For "hello world" the input to zlib is 0B 00 00 00 and then the 11 characters, 15 bytes
  // together. The size field is therefore compressed along with the content and cannot be read
  // without inflating.
  return zlibStream(cat(le32(static_cast<int32_t>(content.size())), bytesOf(content)));
}

// Gives an item stored bytes, FileSize and Compression as the built-in definition does.
void define(TkzStorage& store, TkzStoredItem& item, const std::vector<uint8_t>& stored, int32_t fileSize,
            TCompressionLevel level = TCompressionLevel::clDefault) {
  // The begin and end calls must enclose the setters. Outside them SetFileSize is ignored and
  // SetCompression re-encodes the bytes the item already holds.
  store.BeginReadDefinition();
  item.SetCompression(level);
  item.SetFileSize(fileSize);
  // This outer length counts the stored, compressed bytes. It is separate from the size field
  // inside the zlib stream, which counts the original ones.
  readStoredItemBlock(item, cat(le32(static_cast<int32_t>(stored.size())), stored));
  store.EndReadDefinition();
}

// The output stream starts empty, so the result is exactly what the item wrote. The call also
// fires the item's save events.
std::string saved(TkzStoredItem& item) {
  TMemoryStream out;
  item.SaveToStream(out);
  return {out.Bytes().begin(), out.Bytes().end()};
}

std::vector<std::string> names(const TkzStorage& store) {
  std::vector<std::string> result;
  result.reserve(static_cast<size_t>(store.StoredItems().Count()));
  for (int i = 0; i < store.StoredItems().Count(); ++i) result.push_back(store.StoredItems().Item(i).Name());
  return result;
}

TEST(kzStorage, NamesNewItemsWithTheSmallestFreeNumber) {
  struct Case {
    const char* what;
    std::function<void(TkzStoredItems&)> before;  // applied to three fresh items
    std::vector<std::string> nextNames;           // names of the items added next
  } cases[] = {
      {"plain sequence", [](TkzStoredItems&) {}, {"kzStoredItem4", "kzStoredItem5"}},
      {"first renamed", [](TkzStoredItems& c) { c.Item(0).SetName("polc"); }, {"kzStoredItem1", "kzStoredItem4"}},
      {"middle deleted", [](TkzStoredItems& c) { c.Delete(1); }, {"kzStoredItem2", "kzStoredItem4"}},
      {"capitals still take the number",
       [](TkzStoredItems& c) {
         // Leaves KZSTOREDITEM5, x and kzStoredItem3 in the store. Numbers 3 and 5 are taken, so
         // the next four items get 1, 2, 4 and 6.
         c.Item(0).SetName("KZSTOREDITEM5");
         c.Item(1).SetName("x");
       },
       {"kzStoredItem1", "kzStoredItem2", "kzStoredItem4", "kzStoredItem6"}},
      {"all cleared", [](TkzStoredItems& c) { c.Clear(); }, {"kzStoredItem1", "kzStoredItem2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TkzStorage store;
    for (int i = 0; i < 3; ++i) store.StoredItems().Add();
    EXPECT_EQ(names(store), (std::vector<std::string>{"kzStoredItem1", "kzStoredItem2", "kzStoredItem3"}));
    c.before(store.StoredItems());
    // Added items stay in the store, so each expected name depends on the ones before it having
    // been taken.
    for (const auto& expected : c.nextNames) EXPECT_EQ(store.StoredItems().Add().Name(), expected);
  }
}

TEST(kzStorage, RenamingKeepsNamesUniqueWithoutRegardToCase) {
  struct Case {
    int item;
    std::string newName;
    bool duplicate;
    std::string nameAfter;
  } cases[] = {
      {0, "POLC", false, "polc"},  // a change of letter case alone is not taken
      {0, "Polc", false, "polc"},
      {1, "polc", true, "kzStoredItem1"},
      {1, "pOLC", true, "kzStoredItem1"},
      {1, "\xC1RAM", true, "kzStoredItem1"},  // "ÁRAM" against "áram": accented letters fold too
      {1, "uj", false, "uj"},
      {0, "KZSTOREDITEM1", true, "polc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newName);
    TkzStorage store;
    store.StoredItems().Add().SetName("polc");
    // The first item has already given up its automatic name, so this one becomes kzStoredItem1.
    // That is the name it must still have after a refused rename.
    store.StoredItems().Add();
    store.StoredItems().Add().SetName("\xE1ram");
    TkzStoredItem& item = store.StoredItems().Item(c.item);
    if (c.duplicate) {
      // A refused rename must throw and also leave the old name in place; the check after the
      // branch covers the second part.
      try {
        item.SetName(c.newName);
        ADD_FAILURE() << "no error";
      } catch (const StorageError& e) {
        EXPECT_STREQ(e.what(), "Duplicated stored item name");
      }
    } else {
      item.SetName(c.newName);
    }
    EXPECT_EQ(item.Name(), c.nameAfter);
  }
}

// Both lookups return a pointer to the item itself, or null when nothing matches. An unknown name
// or a position outside the list is not an error.
TEST(kzStorage, FindsItemsByNameAndPosition) {
  auto zip = makeBuiltinStorage();
  // The built-in storage already holds polc at position 0, so this item lands at position 1. It is
  // kzStoredItem1 until renamed, and the old name must no longer find it.
  zip->StoredItems().Add().SetName("m\xE1sik");  // "másik"
  TkzStoredItem* polc = zip->GetStoredItem(0);
  TkzStoredItem* other = zip->GetStoredItem(1);
  // Without these two checks, a null here would make the tables below expect null and pass for a
  // missing item.
  ASSERT_NE(polc, nullptr);
  ASSERT_NE(other, nullptr);
  struct Case {
    std::string name;
    TkzStoredItem* expected;
  } byName[] = {{"polc", polc},
                {"POLC", polc},
                {"Polc", polc},
                {"polc.dat", nullptr},
                {"", nullptr},
                {"M\xC1SIK", other},
                {"kzStoredItem1", nullptr}};
  for (const auto& c : byName) EXPECT_EQ(zip->FindStoredItem(c.name), c.expected) << c.name;
  struct ByIndex {
    int index;
    TkzStoredItem* expected;
  } byIndex[] = {{-1, nullptr}, {0, polc}, {1, other}, {2, nullptr}};
  for (const auto& c : byIndex) EXPECT_EQ(zip->GetStoredItem(c.index), c.expected) << c.index;
}

// A change of level works as a save with the old level followed by a load with the new one. The
// order of events shows it: the save has finished before the load begins. The file's content must
// come out the same afterwards, whichever way it is stored.
TEST(kzStorage, CompressionChangeReencodesAndKeepsTheFile) {
  const std::string file = test::defaultCatalogueText();
  using L = TCompressionLevel;
  struct Case {
    L from, to;
    // The second byte of a zlib header carries a hint of the level in its top two bits: 0x01 holds
    // 0 for fastest, 0x9C holds 2 for default and 0xDA holds 3 for maximum.
    std::vector<uint8_t> header;  // first stored bytes after the change; empty for no zlib
  } cases[] = {
      {L::clDefault, L::clNone, {}},
      {L::clDefault, L::clFastest, {0x78, 0x01}},
      {L::clDefault, L::clMax, {0x78, 0xDA}},
      {L::clNone, L::clDefault, {0x78, 0x9C}},
      {L::clMax, L::clNone, {}},
      {L::clNone, L::clFastest, {0x78, 0x01}},
  };
  for (const auto& c : cases) {
    // Puts both levels into one number for the trace, the old one as tens and the new one as
    // units.
    SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.to));
    TkzStorage store;
    TkzStoredItem& item = store.StoredItems().Add();
    item.SetCompression(c.from);
    TMemoryStream source(bytesOf(file));
    item.LoadFromStream(source);
    const int32_t fileSizeBefore = item.FileSize();

    // The handlers are attached after the first load, so the list holds just the events that the
    // level change fires.
    std::vector<std::string> events;
    item.OnBeforeSave = [&](TkzStoredItem&, TStream&) { events.push_back("beforeSave"); };
    item.OnAfterSave = [&](TkzStoredItem&) { events.push_back("afterSave"); };
    item.OnBeforeLoad = [&](TkzStoredItem&, TStream&) { events.push_back("beforeLoad"); };
    item.OnAfterLoad = [&](TkzStoredItem&) { events.push_back("afterLoad"); };
    item.SetCompression(c.to);

    EXPECT_EQ(item.Compression(), c.to);
    EXPECT_EQ(events, (std::vector<std::string>{"beforeSave", "afterSave", "beforeLoad", "afterLoad"}));
    if (c.header.empty()) {
      EXPECT_EQ(item.StoredBytes(), bytesOf(file));
      EXPECT_EQ(item.Size(), static_cast<int64_t>(file.size()));
      EXPECT_EQ(item.FileSize(), fileSizeBefore);  // plain storage does not touch it
    } else {
      // Stops the test before the next line would step past the end of a vector shorter than two
      // bytes.
      ASSERT_GE(item.StoredBytes().size(), 2u);
      EXPECT_EQ(std::vector<uint8_t>(item.StoredBytes().begin(), item.StoredBytes().begin() + 2), c.header);
      EXPECT_EQ(item.FileSize(), static_cast<int32_t>(file.size()));
    }
    EXPECT_EQ(saved(item), file);

    // Saving the item above added events of its own, so the list is emptied first. Setting the
    // level the item already has must do nothing, not even a save and reload that would end in the
    // same bytes.
    events.clear();
    item.SetCompression(c.to);
    EXPECT_TRUE(events.empty());
  }
}

TEST(kzStorage, BuiltinItemToPlainStorageAtRunTime) {
  auto zip = makeBuiltinStorage();
  TkzStoredItem& polc = *zip->FindStoredItem("polc");
  polc.SetCompression(TCompressionLevel::clNone);
  EXPECT_EQ(polc.StoredBytes(), bytesOf(test::defaultCatalogueText()));
  EXPECT_EQ(polc.Size(), 496);
  // Plain storage leaves FileSize alone, so this figure is the one the built-in definition already
  // gave. It agrees with Size because the bytes are now stored as they are.
  EXPECT_EQ(polc.FileSize(), 496);
}

TEST(kzStorage, EmptyStreamLeavesTheItemEmptyWithoutEvents) {
  for (auto level : {TCompressionLevel::clNone, TCompressionLevel::clFastest, TCompressionLevel::clDefault,
                     TCompressionLevel::clMax}) {
    SCOPED_TRACE(static_cast<int>(level));
    TkzStorage store;
    TkzStoredItem& item = store.StoredItems().Add();
    item.SetCompression(level);
    // The item is filled first, so the empty load has something to remove. Bytes left over from
    // "abc" would show in the size and in the saved text.
    TMemoryStream full(bytesOf("abc"));
    item.LoadFromStream(full);
    ASSERT_GT(item.Size(), 0);
    int events = 0;
    // Attached after the first load, so the count covers the empty load alone. That load drops the
    // old bytes but fires neither event.
    item.OnBeforeLoad = [&](TkzStoredItem&, TStream&) { ++events; };
    item.OnAfterLoad = [&](TkzStoredItem&) { ++events; };
    TMemoryStream empty;
    item.LoadFromStream(empty);
    EXPECT_EQ(item.Size(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(saved(item), "");
  }
}

TEST(kzStorage, ZeroSizeAndMissingBytesWriteNothing) {
  struct Case {
    const char* what;
    std::vector<uint8_t> stored;
    TCompressionLevel level;
  } cases[] = {
      {"size field 0", zlibStream(le32(0)), TCompressionLevel::clDefault},
      {"size field 0, more inflated bytes ignored", zlibStream(cat(le32(0), bytesOf("xyz"))), TCompressionLevel::clMax},
      {"no stored bytes, zlib", {}, TCompressionLevel::clDefault},
      {"no stored bytes, plain", {}, TCompressionLevel::clNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TkzStorage store;
    TkzStoredItem& item = store.StoredItems().Add();
    // FileSize is set to 5 although there is nothing to write. The output stays empty, so the
    // amount written does not come from FileSize; for a zlib item the size field inside the stream
    // sets it.
    define(store, item, c.stored, 5, c.level);
    int afterSave = 0;
    item.OnAfterSave = [&](TkzStoredItem&) { ++afterSave; };
    EXPECT_EQ(saved(item), "");
    // Unlike a load from an empty stream, a save that writes nothing still counts as finished and
    // fires its event once.
    EXPECT_EQ(afterSave, 1);
  }
}

// Two kinds of failure are told apart. Data that zlib rejects, such as a wrong header or a missing
// dictionary, gives "error". Data that ends too early gives "Stream read error": a size field of
// 20 followed by the 5 bytes of "short", or 2 inflated bytes where the size field needs 4. A size
// field of -1 falls in the second group too.
TEST(kzStorage, CorruptStoredBytesRaiseTheZlibOrReadError) {
  const auto good = storedFile("hello world");
  struct Case {
    const char* what;
    std::vector<uint8_t> stored;
    const char* error;   // nullptr: no error
    std::string output;  // bytes written before the end
  } cases[] = {
      {"not zlib at all", bytesOf("plain text, no zlib"), "error", ""},
      {"header of another method", cat({0x79, 0x9C}, std::vector<uint8_t>(good.begin() + 2, good.end())), "error", ""},
      {"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + 8), "Stream read error", ""},
      {"fewer bytes than the size field", zlibStream(cat(le32(20), bytesOf("short"))), "Stream read error", ""},
      {"no room for the size field", zlibStream(bytesOf("ab")), "Stream read error", ""},
      {"negative size field", zlibStream(cat(le32(-1), bytesOf("abc"))), "Stream read error", ""},
      {"needs a preset dictionary", zlibStream(cat(le32(3), bytesOf("abc")), "dict"), "error", ""},
      {"only the header bytes", {0x78, 0x9C}, "Stream read error", ""},
      {"bytes after a complete stream are ignored", cat(good, bytesOf("junk")), nullptr, "hello world"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TkzStorage store;
    TkzStoredItem& item = store.StoredItems().Add();
    define(store, item, c.stored, 11);
    bool afterSave = false;
    // OnAfterSave means that the save was completed, so it must stay silent when saving throws.
    item.OnAfterSave = [&](TkzStoredItem&) { afterSave = true; };
    TMemoryStream out;
    std::string error;
    try {
      item.SaveToStream(out);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error ? c.error : "");
    EXPECT_EQ(afterSave, c.error == nullptr);
    if (c.error == nullptr) {
      EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), c.output);
    }
  }
}

// The ratio is stored size over original size, as a percentage with two decimals: 239 of 496 is
// 48.185, shown as 48.19%. An original size of 0 cannot be divided by and gives a bare "100%",
// which differs from the "100,00%" of 496 over 496.
TEST(kzStorage, RatioUsesTheUsersDecimalSeparator) {
  struct Case {
    char separator;
    int64_t size;
    int32_t fileSize;
    TCompressionLevel level;
    const char* ratio;
  } cases[] = {
      {',', 239, 496, TCompressionLevel::clDefault, "48,19%"}, {'.', 239, 496, TCompressionLevel::clDefault, "48.19%"},
      {',', 239, 0, TCompressionLevel::clDefault, "100%"},     {',', 496, 496, TCompressionLevel::clNone, "100,00%"},
      {'.', 2, 3, TCompressionLevel::clNone, "66.67%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    // Must be in place before Ratio is called, because the separator comes from the global locale.
    // It is put back at the end of each pass.
    test::DecimalSeparator sep(c.separator);
    TkzStorage store;
    TkzStoredItem& item = store.StoredItems().Add();
    // These repeated bytes are not a valid zlib stream. That does not matter here, since the ratio
    // needs the lengths and not the content.
    define(store, item, std::vector<uint8_t>(static_cast<size_t>(c.size), 0x41), c.fileSize, c.level);
    EXPECT_EQ(item.Ratio(), c.ratio);
    EXPECT_EQ(store.Ratio(), c.ratio);  // one item: the store's figures are the item's
  }
}

TEST(kzStorage, StoreFiguresSumTheItems) {
  test::DecimalSeparator sep(',');
  TkzStorage store;
  EXPECT_EQ(store.Ratio(), "100%");
  // The store divides the sums: 150 stored bytes of 500 give 30%. Averaging the items' own ratios,
  // 25% and 50%, would give 37.5% instead.
  define(store, store.StoredItems().Add(), std::vector<uint8_t>(100, 1), 400);
  define(store, store.StoredItems().Add(), std::vector<uint8_t>(50, 1), 100);
  EXPECT_EQ(store.Size(), 150);
  EXPECT_EQ(store.OriginalSize(), 500);
  EXPECT_EQ(store.Ratio(), "30,00%");
  EXPECT_EQ(store.Version(), "1.1");
}

TEST(kzStorage, FileNameAndFileSizeAreTakenOnlyWhileReadingTheDefinition) {
  TkzStorage store;
  TkzStoredItem& item = store.StoredItems().Add();
  // Outside a definition these two setters are ignored without an error, so the item still reports
  // an empty name and size 0.
  item.SetFileName("a.dat");
  item.SetFileSize(10);
  EXPECT_EQ(item.FileName(), "");
  EXPECT_EQ(item.FileSize(), 0);
  store.BeginReadDefinition();
  item.SetFileName("a.dat");
  item.SetFileSize(10);
  item.SetCompression(TCompressionLevel::clNone);  // recorded, nothing re-encoded
  store.EndReadDefinition();
  EXPECT_EQ(item.FileName(), "a.dat");
  EXPECT_EQ(item.FileSize(), 10);
  EXPECT_EQ(item.Compression(), TCompressionLevel::clNone);
}

TEST(kzStorage, LoadAndSaveUseTheStreamsAsStated) {
  TkzStorage store;
  TkzStoredItem& item = store.StoredItems().Add();
  TMemoryStream source(bytesOf("0123456789"));
  source.SetPosition(7);  // loading takes the whole stream, from its start
  // A start value that is neither the position set above nor the expected 0, so the check further
  // down also proves that the handler ran.
  uint64_t positionSeen = 99;
  item.OnBeforeLoad = [&](TkzStoredItem& sender, TStream& s) {
    EXPECT_EQ(&sender, &item);
    // The handler is given the caller's own stream, already moved back to its start, and not a
    // copy of it.
    EXPECT_EQ(&s, &source);
    positionSeen = s.Position();
  };
  item.LoadFromStream(source);
  EXPECT_EQ(positionSeen, 0u);
  EXPECT_EQ(item.FileSize(), 10);

  // Of the 16 bytes, the 10 written ones replace D to M. ABC before them and NOP after them must
  // survive, so saving does not truncate the destination.
  TMemoryStream dest(bytesOf("ABCDEFGHIJKLMNOP"));
  dest.SetPosition(3);  // saving writes at the destination's position
  item.SaveToStream(dest);
  EXPECT_EQ(std::string(dest.Bytes().begin(), dest.Bytes().end()), "ABC0123456789NOP");
}

TEST(kzStorage, AssignCopiesTagAndStoredBytesOnly) {
  TkzStorage store;
  TkzStoredItem& source = store.StoredItems().Add();
  source.SetTag(7);
  TMemoryStream content(bytesOf("content"));
  source.LoadFromStream(content);
  TkzStoredItem& dest = store.StoredItems().Add();
  dest.SetName("dest");
  // Gives the target its own bytes, size and level. Assign replaces the bytes and leaves the other
  // two, so FileSize stays 3 although the new content is 7 bytes long.
  define(store, dest, {1, 2, 3}, 3, TCompressionLevel::clMax);
  dest.Assign(source);
  EXPECT_EQ(dest.Tag(), 7);
  EXPECT_EQ(dest.StoredBytes(), source.StoredBytes());
  EXPECT_EQ(dest.Name(), "dest");
  EXPECT_EQ(dest.FileSize(), 3);
  EXPECT_EQ(dest.Compression(), TCompressionLevel::clMax);

  TkzStorage copy;
  copy.StoredItems().Add().SetName("gone");
  // The old item "gone" disappears and the copies get fresh automatic names. The second source
  // item is called "dest" but arrives as kzStoredItem2, because a name is not part of what is
  // assigned.
  copy.SetStoredItems(store.StoredItems());
  EXPECT_EQ(names(copy), (std::vector<std::string>{"kzStoredItem1", "kzStoredItem2"}));
  // The content comes back whole although FileSize is not copied, because the zlib stream carries
  // its own size field.
  EXPECT_EQ(saved(copy.StoredItems().Item(0)), "content");
  EXPECT_EQ(copy.StoredItems().Item(0).Tag(), 7);

  // Emptying the target before copying would also empty the source when both are the same
  // collection.
  copy.SetStoredItems(copy.StoredItems());  // onto itself: nothing lost
  EXPECT_EQ(copy.StoredItems().Count(), 2);
}

TEST(kzStorage, DestroyEventComesAfterTheItemLeftTheCollection) {
  TkzStorage store;
  store.StoredItems().Add();
  TkzStoredItem& item = store.StoredItems().Add();
  int countSeen = -1;
  TkzStoredItem* sender = nullptr;
  // By the time of this event the item has left the list and dropped its bytes, but the object
  // still exists, so a handler may read it. It must not count on reaching the collection through
  // the item.
  item.OnDestroy = [&](TkzStoredItem& s) {
    sender = &s;
    countSeen = store.StoredItems().Count();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Collection(), nullptr);
  };
  // The address is taken before the deletion, since the reference must not be used afterwards. The
  // pointer is just compared, not followed.
  TkzStoredItem* address = &item;
  store.StoredItems().Delete(1);
  EXPECT_EQ(sender, address);
  EXPECT_EQ(countSeen, 1);
}

TEST(kzStorage, StoredItemBlockRoundTripsAndRefusesShortBlocks) {
  TkzStorage store;
  TkzStoredItem& item = store.StoredItems().Add();
  TMemoryStream content(bytesOf("some file"));
  item.LoadFromStream(content);
  const auto block = writeStoredItemBlock(item);
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 4), le32(static_cast<int32_t>(item.Size())));

  TkzStoredItem& back = store.StoredItems().Add();
  // This works outside a definition as well: unlike the file name and file size, stored bytes are
  // taken at any time.
  readStoredItemBlock(back, block);
  EXPECT_EQ(back.StoredBytes(), item.StoredBytes());
  EXPECT_EQ(saved(back), "some file");

  // In order: no bytes at all, three bytes where the length needs four, a length of 5 with 4 bytes
  // behind it, and a negative length.
  const std::vector<uint8_t> bad[] = {{}, {1, 0, 0}, cat(le32(5), {1, 2, 3, 4}), cat(le32(-4), {1, 2, 3, 4})};
  for (const auto& b : bad) {
    EXPECT_THROW(readStoredItemBlock(back, b), StreamReadError);
    // The item held a good block before the loop. A refused block must leave it empty, not with
    // its earlier bytes.
    EXPECT_EQ(back.Size(), 0);
  }
}

TEST(kzStorage, SaveToFileReplacesTheFileOrReportsWhyItCannot) {
  test::TempDir dir;
  auto zip = makeBuiltinStorage();
  TkzStoredItem& polc = *zip->FindStoredItem("polc");
  const auto target = dir / "polc.dat";
  // The old file is longer than the 496 bytes to be saved, so a save that did not truncate it
  // would leave a tail of x's.
  test::writeFile(target, std::string(1000, 'x'));
  polc.SaveToFile(target.string());
  EXPECT_EQ(test::readFile(target), test::defaultCatalogueText());

  const auto missing = dir / "no-such-folder" / "polc.dat";
  try {
    polc.SaveToFile(missing.string());
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    // The text names the full path and then gives the system's own reason for the failure.
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + missing.string() + "\". No such file or directory");
  }

  // The file is made before inflating, and what was written stays.
  TkzStoredItem& broken = zip->StoredItems().Add();
  // The size field promises 100 bytes but 7 follow, so saving fails partway, after the file has
  // been created.
  define(*zip, broken, zlibStream(cat(le32(100), bytesOf("partial"))), 100);
  const auto partial = dir / "partial.dat";
  EXPECT_THROW(broken.SaveToFile(partial.string()), StreamReadError);
  EXPECT_TRUE(std::filesystem::exists(partial));
}

}  // namespace
}  // namespace morvik
