#pragma once
// Whole files kept inside the program as named items, each held zlib-compressed
// unless its item says otherwise, and given back uncompressed on request.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/Stream.h"

namespace morvik {

// The zlib layer refused the stored bytes (or could not start).
struct ZlibError : Error {
  ZlibError() : Error(msg("catalogue.zlib")) {}
};

// A broken contract of the store, such as a name that is already taken.
struct StorageError : Error {
  using Error::Error;
};

enum class TCompressionLevel : uint8_t { clNone, clFastest, clDefault, clMax };

class TkzStorage;
class TkzStoredItems;

class TkzStoredItem {
 public:
  using TNotifyEvent = std::function<void(TkzStoredItem& sender)>;
  using TkzStreamEvent = std::function<void(TkzStoredItem& sender, TStream& stream)>;

  // Releases the stored bytes, leaves the collection, then raises OnDestroy.
  ~TkzStoredItem();
  TkzStoredItem(const TkzStoredItem&) = delete;
  TkzStoredItem& operator=(const TkzStoredItem&) = delete;

  TkzStoredItems* Collection() const { return collection_; }

  // Makes the whole of stream the item's file, encoded by Compression.
  void LoadFromStream(TStream& stream);
  // Writes the item's file bytes, uncompressed, at the stream's position.
  // Throws ZlibError for stored bytes that are no zlib stream and StreamReadError
  // when they inflate to fewer bytes than their size field promises.
  void SaveToStream(TStream& stream);
  // Creates (or empties) the file and writes the file bytes into it; FileError
  // when the file cannot be created.
  void SaveToFile(const std::string& fileName);

  // Takes the source's Tag and a copy of its stored bytes; keeps its own name,
  // FileName, FileSize and Compression.
  void Assign(const TkzStoredItem& source);

  const std::string& Name() const { return name_; }
  // A change of letter case alone is not taken; a name another item of the
  // collection bears throws StorageError "Duplicated stored item name".
  void SetName(const std::string& name);

  TCompressionLevel Compression() const { return compression_; }
  // Re-encodes the stored bytes (raising the save and load events), except while
  // the store reads its definition, when the value is only recorded.
  void SetCompression(TCompressionLevel level);

  const std::string& FileName() const { return fileName_; }
  // Taken only while the store reads its definition.
  void SetFileName(const std::string& fileName);
  int32_t FileSize() const { return fileSize_; }
  // Taken only while the store reads its definition.
  void SetFileSize(int32_t fileSize);

  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag) { tag_ = tag; }

  // Number of stored bytes.
  int64_t Size() const { return static_cast<int64_t>(stored_.size()); }
  // "100%" when FileSize is 0, else Size / FileSize * 100 with two decimals and the
  // user's decimal separator, followed by "%".
  std::string Ratio() const;

  const std::vector<uint8_t>& StoredBytes() const { return stored_; }

  TNotifyEvent OnDestroy;
  TkzStreamEvent OnBeforeLoad;
  TkzStreamEvent OnBeforeSave;
  TNotifyEvent OnAfterLoad;
  TNotifyEvent OnAfterSave;

 private:
  friend class TkzStoredItems;
  friend void readStoredItemBlock(TkzStoredItem& item, std::span<const uint8_t> block);

  explicit TkzStoredItem(TkzStoredItems* collection) : collection_(collection) {}
  bool readingDefinition() const;

  TkzStoredItems* collection_;
  int32_t tag_ = 0;
  std::string name_;
  std::string fileName_;
  int32_t fileSize_ = 0;
  std::vector<uint8_t> stored_;
  TCompressionLevel compression_ = TCompressionLevel::clDefault;
};

class TkzStoredItems {
 public:
  explicit TkzStoredItems(TkzStorage& owner) : owner_(owner) {}
  ~TkzStoredItems() { Clear(); }
  TkzStoredItems(const TkzStoredItems&) = delete;
  TkzStoredItems& operator=(const TkzStoredItems&) = delete;

  TkzStorage& Owner() const { return owner_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Index must be 0..Count()-1.
  TkzStoredItem& Item(int index) const { return *items_.at(static_cast<size_t>(index)); }

  // A new item at the end, named "kzStoredItem<n>" with the smallest free n.
  TkzStoredItem& Add();
  // Destroys the item at index (0..Count()-1).
  void Delete(int index);
  // Destroys every item, the last first.
  void Clear();
  // Empties this collection and adds one item per item of source, assigned from it.
  void Assign(const TkzStoredItems& source);

 private:
  TkzStorage& owner_;
  std::vector<std::unique_ptr<TkzStoredItem>> items_;
};

class TkzStorage {
 public:
  TkzStorage() = default;
  TkzStorage(const TkzStorage&) = delete;
  TkzStorage& operator=(const TkzStorage&) = delete;

  // The first item whose name equals name without regard to letter case, or nullptr.
  TkzStoredItem* FindStoredItem(const std::string& name) const;
  // The item at index, or nullptr when index is not a position of the collection.
  TkzStoredItem* GetStoredItem(int index) const;

  int64_t OriginalSize() const;  // sum of the items' FileSize
  int64_t Size() const;          // sum of the items' Size
  std::string Ratio() const;     // as the item's, over Size and OriginalSize
  std::string Version() const;   // "1.1"

  TkzStoredItems& StoredItems() { return items_; }
  const TkzStoredItems& StoredItems() const { return items_; }
  void SetStoredItems(const TkzStoredItems& source) { items_.Assign(source); }

  // Between these the store reads its built-in definition: FileName, FileSize and
  // Compression are then recorded as given.
  void BeginReadDefinition() { readingDefinition_ = true; }
  void EndReadDefinition() { readingDefinition_ = false; }
  bool ReadingDefinition() const { return readingDefinition_; }

 private:
  static constexpr int32_t kVersionNumber = 257;
  bool readingDefinition_ = false;
  TkzStoredItems items_{*this};  // last member: items go before the rest of the store
};

// The persisted byte block "StoredItem" of an item: the 4-byte little-endian count
// of stored bytes, then the stored bytes.
std::vector<uint8_t> writeStoredItemBlock(const TkzStoredItem& item);
// Replaces the item's stored bytes with those of a block; StreamReadError when the
// block is shorter than its count says (the item is then left without stored bytes).
void readStoredItemBlock(TkzStoredItem& item, std::span<const uint8_t> block);

// "<a>.<b>" style ratio text shared by the item and the store.
std::string formatRatio(int64_t size, int64_t originalSize);

}  // namespace morvik
