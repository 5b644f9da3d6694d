/*
 * Packs whole files into items as zlib streams and unpacks them again. A compressed load feeds a
 * 4-byte length and then the file's bytes through one Deflater; a save inflates that length first
 * and then exactly that many bytes, so both sides must keep the same layout. Under clNone the
 * bytes are held as they are, without a length. Items reach their store through the collection, to
 * find name clashes and to learn whether a definition is being read.
 */
#include "catalogue/kzStorage.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <locale>

#include "base/Cp1250.h"

namespace morvik {

namespace {

constexpr size_t kChunk = size_t{64} * 1024;

// clNone would fall to the default too, but LoadFromStream takes its uncompressed path before
// asking for a level.
int zlibLevel(TCompressionLevel level) {
  switch (level) {
    case TCompressionLevel::clFastest: return 1;
    case TCompressionLevel::clMax: return 9;
    default: return Z_DEFAULT_COMPRESSION;
  }
}

// Shifting makes the layout independent of the machine's byte order: 258 is written as 02 01 00
// 00.
void putInt32LE(uint8_t* out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}

// The bytes are joined unsigned, so the top one cannot shift into a sign bit. FF FF FF FF comes
// back as -1, and callers must refuse negative lengths themselves.
int32_t getInt32LE(const uint8_t* in) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// One zlib stream written into a byte vector.
class Deflater {
 public:
  explicit Deflater(int level) {
    if (deflateInit(&z_, level) != Z_OK) throw ZlibError();
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void feed(const uint8_t* data, size_t count) { run(data, count, Z_NO_FLUSH); }
  // Moves the output away, so this is the last call on a Deflater.
  std::vector<uint8_t> finish() {
    run(nullptr, 0, Z_FINISH);
    return std::move(out_);
  }

 private:
  // Callers pass at most kChunk bytes at a time, which keeps count within zlib's uInt.
  void run(const uint8_t* data, size_t count, int flush) {
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = static_cast<uInt>(count);
    int ret;
    do {
      uint8_t buf[kChunk];
      z_.next_out = buf;
      z_.avail_out = sizeof buf;
      ret = deflate(&z_, flush);
      // Z_BUF_ERROR is let through: it only says that a further round, made because the buffer had
      // been filled exactly, found nothing left to do.
      if (ret == Z_STREAM_ERROR) throw ZlibError();
      out_.insert(out_.end(), buf, buf + (sizeof buf - z_.avail_out));
    } while (z_.avail_out == 0 || (flush == Z_FINISH && ret != Z_STREAM_END));
  }

  // Zeroed before the constructor's body runs, because deflateInit reads the allocator fields and
  // takes null as its own default.
  z_stream z_{};
  std::vector<uint8_t> out_;
};

// Reads the inflated content of one zlib stream held in a byte vector.
class Inflater {
 public:
  // Keeps a reference, not a copy: the vector must outlive the Inflater and stay unchanged while
  // it reads.
  explicit Inflater(const std::vector<uint8_t>& in) : in_(in) {
    if (inflateInit(&z_) != Z_OK) throw ZlibError();
  }
  ~Inflater() { inflateEnd(&z_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Exactly count inflated bytes: ZlibError for bytes that are no zlib stream,
  // StreamReadError when the stream or its bytes end first.
  void readExactly(uint8_t* out, size_t count) {
    z_.next_out = out;
    z_.avail_out = static_cast<uInt>(count);
    // Unused input stays in z_ between calls, so the next call continues where this one stopped. A
    // count of 0 returns at once.
    while (z_.avail_out > 0) {
      if (ended_) throw StreamReadError();
      // Input is handed over in pieces of at most kChunk, and only when zlib has used up the last
      // one, so the size of the vector never has to fit in a uInt.
      if (z_.avail_in == 0 && consumed_ < in_.size()) {
        const size_t n = std::min(kChunk, in_.size() - consumed_);
        z_.next_in = const_cast<Bytef*>(in_.data() + consumed_);
        z_.avail_in = static_cast<uInt>(n);
        consumed_ += n;
      }
      const int ret = inflate(&z_, Z_NO_FLUSH);
      if (ret == Z_STREAM_END) {
        ended_ = true;
      } else if (ret == Z_BUF_ERROR) {
        throw StreamReadError();  // every stored byte taken, the stream unfinished
      } else if (ret != Z_OK) {
        throw ZlibError();  // corrupt data, or a preset dictionary nobody can give
      }
    }
  }

 private:
  const std::vector<uint8_t>& in_;
  size_t consumed_ = 0;
  bool ended_ = false;
  z_stream z_{};
};

char decimalSeparator() {
  // A program (or a test) that sets the C++ global locale decides; otherwise the C
  // locale, which a program takes from the user's settings with setlocale.
  const std::locale global;
  if (global != std::locale::classic()) return std::use_facet<std::numpunct<char>>(global).decimal_point();
  const std::lconv* lc = std::localeconv();
  return lc && lc->decimal_point && lc->decimal_point[0] ? lc->decimal_point[0] : '.';
}

}  // namespace

// Stored 512 of an original 2048 gives 25.00 and the percent sign. The zero test keeps the
// division defined.
std::string formatRatio(int64_t size, int64_t originalSize) {
  if (originalSize == 0) return "100%";
  const double ratio = static_cast<double>(size) / static_cast<double>(originalSize) * 100.0;
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, ratio, std::chars_format::fixed, 2);
  std::string text(buf, res.ptr);
  // to_chars writes a point whatever the locale, so that single character is the one to exchange.
  std::replace(text.begin(), text.end(), '.', decimalSeparator());
  return text + "%";
}

// ---- TkzStoredItem ----

TkzStoredItem::~TkzStoredItem() {
  // The handler below therefore sees an item with no bytes and no collection.
  stored_.clear();
  collection_ = nullptr;
  if (OnDestroy) {
    // Moved to a local so that the handler may reassign OnDestroy without destroying the function
    // that is running. It must not throw, since an exception leaving a destructor ends the
    // program.
    const TNotifyEvent handler = std::move(OnDestroy);
    handler(*this);
  }
}

bool TkzStoredItem::readingDefinition() const { return collection_ && collection_->Owner().ReadingDefinition(); }

void TkzStoredItem::LoadFromStream(TStream& stream) {
  stored_.clear();
  // An empty stream leaves the item without stored bytes and raises neither load event.
  if (stream.Size() == 0) return;
  stream.SetPosition(0);
  if (OnBeforeLoad) OnBeforeLoad(*this, stream);
  if (compression_ != TCompressionLevel::clNone) {
    Deflater deflater(zlibLevel(compression_));
    // Asked again after OnBeforeLoad, which is given the stream and may have changed its length.
    const uint64_t n = stream.Size();
    uint8_t header[4];
    putInt32LE(header, static_cast<int32_t>(static_cast<uint32_t>(n)));
    deflater.feed(header, sizeof header);
    std::vector<uint8_t> buf(static_cast<size_t>(std::min<uint64_t>(n, kChunk)));
    for (uint64_t left = n; left > 0;) {
      // A file of 150000 bytes goes through as 65536, 65536 and 18928.
      const size_t k = static_cast<size_t>(std::min<uint64_t>(left, buf.size()));
      stream.ReadBuffer(buf.data(), k);
      deflater.feed(buf.data(), k);
      left -= k;
    }
    fileSize_ = static_cast<int32_t>(static_cast<uint32_t>(n));
    // Set only once the whole stream has been read; if a read throws, the item keeps the empty
    // bytes set at the start.
    stored_ = deflater.finish();
  } else {
    stream.SetPosition(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
    stream.ReadBuffer(bytes.data(), bytes.size());
    stored_ = std::move(bytes);
  }
  if (OnAfterLoad) OnAfterLoad(*this);
}

void TkzStoredItem::SaveToStream(TStream& stream) {
  if (OnBeforeSave) OnBeforeSave(*this, stream);
  if (compression_ != TCompressionLevel::clNone && !stored_.empty()) {
    Inflater inflater(stored_);
    uint8_t header[4];
    inflater.readExactly(header, sizeof header);
    const int32_t n = getInt32LE(header);
    // No stream can deliver a negative count of bytes.
    if (n < 0) throw StreamReadError();
    // The buffer is bounded by kChunk, so a large length field does not reserve that much memory
    // up front. A length of 0 gives an empty buffer and skips the loop.
    std::vector<uint8_t> buf(std::min<size_t>(static_cast<size_t>(n), kChunk));
    for (size_t left = static_cast<size_t>(n); left > 0;) {
      const size_t k = std::min(left, buf.size());
      inflater.readExactly(buf.data(), k);
      stream.Write(buf.data(), k);
      left -= k;
    }
  } else if (!stored_.empty()) {
    stream.Write(stored_.data(), stored_.size());
  }
  if (OnAfterSave) OnAfterSave(*this);
}

void TkzStoredItem::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName);
  SaveToStream(file);
}

void TkzStoredItem::Assign(const TkzStoredItem& source) {
  if (&source == this) return;
  tag_ = source.tag_;
  stored_ = source.stored_;
}

void TkzStoredItem::SetName(const std::string& name) {
  // Compared with its own name first, so a mere change of case returns before the search for
  // duplicates.
  if (sameTextCp1250(name, name_)) return;
  if (collection_) {
    for (int i = 0; i < collection_->Count(); ++i) {
      const TkzStoredItem& other = collection_->Item(i);
      if (&other != this && sameTextCp1250(other.name_, name)) throw StorageError(msg("catalogue.duplicateName"));
    }
  }
  name_ = name;
}

void TkzStoredItem::SetCompression(TCompressionLevel level) {
  if (readingDefinition()) {
    compression_ = level;
    return;
  }
  if (level == compression_) return;
  // The bytes must be unpacked before compression_ changes, because SaveToStream chooses how to
  // decode by that field. The whole file is held uncompressed in memory meanwhile.
  TMemoryStream plain;
  SaveToStream(plain);
  compression_ = level;
  LoadFromStream(plain);
}

void TkzStoredItem::SetFileName(const std::string& fileName) {
  if (readingDefinition()) fileName_ = fileName;
}

void TkzStoredItem::SetFileSize(int32_t fileSize) {
  if (readingDefinition()) fileSize_ = fileSize;
}

std::string TkzStoredItem::Ratio() const { return formatRatio(Size(), fileSize_); }

// ---- TkzStoredItems ----

TkzStoredItem& TkzStoredItems::Add() {
  // The constructor is private, which rules out make_unique. The item joins the list still
  // unnamed, so the search below leaves it out.
  items_.push_back(std::unique_ptr<TkzStoredItem>(new TkzStoredItem(this)));
  TkzStoredItem& item = *items_.back();
  // Ends at the latest one past the number of other items. With kzStoredItem1 and kzStoredItem3
  // present, the new item becomes kzStoredItem2.
  for (int n = 1;; ++n) {
    const std::string candidate = "kzStoredItem" + std::to_string(n);
    const bool taken = std::any_of(items_.begin(), items_.end(), [&](const auto& other) {
      return other.get() != &item && sameTextAscii(other->Name(), candidate);
    });
    if (!taken) {
      item.SetName(candidate);
      return item;
    }
  }
}

void TkzStoredItems::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("TkzStoredItems::Delete");
  // Taken out of its slot first and destroyed on return, so an OnDestroy handler finds a
  // collection that no longer holds the item.
  std::unique_ptr<TkzStoredItem> item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
}

void TkzStoredItems::Clear() {
  // The list is looked at afresh each round, since a handler may change it while an item is
  // destroyed.
  while (!items_.empty()) {
    std::unique_ptr<TkzStoredItem> item = std::move(items_.back());
    items_.pop_back();
  }
}

void TkzStoredItems::Assign(const TkzStoredItems& source) {
  // Emptying first would destroy the very items to copy.
  if (&source == this) return;
  Clear();
  // Names are not copied: the new items are numbered from kzStoredItem1 in the source's order.
  for (int i = 0; i < source.Count(); ++i) Add().Assign(source.Item(i));
}

// ---- TkzStorage ----

TkzStoredItem* TkzStorage::FindStoredItem(const std::string& name) const {
  for (int i = 0; i < items_.Count(); ++i)
    if (sameTextCp1250(items_.Item(i).Name(), name)) return &items_.Item(i);
  return nullptr;
}

TkzStoredItem* TkzStorage::GetStoredItem(int index) const {
  return index >= 0 && index < items_.Count() ? &items_.Item(index) : nullptr;
}

int64_t TkzStorage::OriginalSize() const {
  // Summed in 64 bits, as several 32-bit file sizes can exceed 32 bits together.
  int64_t sum = 0;
  for (int i = 0; i < items_.Count(); ++i) sum += items_.Item(i).FileSize();
  return sum;
}

int64_t TkzStorage::Size() const {
  int64_t sum = 0;
  for (int i = 0; i < items_.Count(); ++i) sum += items_.Item(i).Size();
  return sum;
}

std::string TkzStorage::Ratio() const { return formatRatio(Size(), OriginalSize()); }

std::string TkzStorage::Version() const {
  // The high byte is the major number and the low byte the minor: 257 is 1 * 256 + 1, hence "1.1".
  return std::to_string((kVersionNumber >> 8) & 0xFF) + "." + std::to_string(kVersionNumber & 0xFF);
}

// ---- persisted block ----

std::vector<uint8_t> writeStoredItemBlock(const TkzStoredItem& item) {
  const auto& stored = item.StoredBytes();
  std::vector<uint8_t> block(4 + stored.size());
  // Three stored bytes give a block of seven, beginning 03 00 00 00.
  putInt32LE(block.data(), static_cast<int32_t>(static_cast<uint32_t>(stored.size())));
  std::copy(stored.begin(), stored.end(), block.begin() + 4);
  return block;
}

void readStoredItemBlock(TkzStoredItem& item, std::span<const uint8_t> block) {
  item.stored_.clear();
  if (block.size() < 4) throw StreamReadError();
  const int32_t count = getInt32LE(block.data());
  // Subtracting 4 cannot wrap after the length test above. Bytes beyond the count are ignored.
  if (count < 0 || block.size() - 4 < static_cast<size_t>(count)) throw StreamReadError();
  // The block carries no compression level, so the item's own must match the way these bytes were
  // made before SaveToStream can decode them.
  item.stored_.assign(block.begin() + 4, block.begin() + 4 + count);
}

}  // namespace morvik
