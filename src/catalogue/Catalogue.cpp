#include "catalogue/Catalogue.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/FileError.h"
#include "base/WholeFile.h"
#include "board/Kinds.h"
#include "board/RecordFields.h"

namespace fs = std::filesystem;

namespace morvik {

namespace {

constexpr int kFirstSection = 1;
constexpr int kLastSection = 250;

bool fileExists(const fs::path& p) {
  std::error_code ec;
  const auto st = fs::status(p, ec);
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

std::string absolutePath(const fs::path& p) {
  std::error_code ec;
  const fs::path abs = fs::absolute(p, ec);
  return (ec ? p : abs).lexically_normal().string();
}

Message ioErrorText(int err) {
  switch (err) {
    case ENOENT: return msg("catalogue.fileNotFound");
    case ENOTDIR:
    case ENAMETOOLONG: return msg("catalogue.invalidName");
    case EACCES:
    case EPERM: return msg("catalogue.accessDenied");
    default: return msg("catalogue.ioError", std::to_string(err));
  }
}

// An integrated circuit's legs go two rows of labak / 2 into the point slots; a
// part with its legs in a row takes one slot a leg.
bool fitsPointSlots(const Talkatresz& rec) {
  const LegLayout layout = kindOf(rec).legs;
  if (layout == LegLayout::OneRow) return rec.labak >= 1 && rec.labak <= kPointSlots;
  if (layout != LegLayout::TwoRows) return true;
  return rec.labak >= 2 && rec.labak <= kPointSlots - 1 && rec.labak % 2 == 0;
}

// The sections and keys readShelfItems asks for: "1" to "250" as written in decimal,
// and the eight keys of a shelf entry.
bool isShelfSection(std::string_view name) {
  if (name.empty() || name.size() > 3 || name.front() == '0') return false;
  int n = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= kFirstSection && n <= kLastSection;
}

bool isShelfKey(std::string_view key) {
  for (const RecordField& field : recordFields())
    if (field.inCatalogue && key == field.key) return true;
  return false;
}

}  // namespace

IniWanted shelfWanted() { return IniWanted{isShelfSection, isShelfKey}; }

bool isWritableFolder(const std::string& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

const char* const kInstalledMarker = MORVIK_INSTALLED_MARKER;

bool isInstalledProgramFolder(const std::string& dir) { return fileExists(fs::path(dir) / kInstalledMarker); }

std::string programFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? absolutePath(".") : exe.parent_path().string();
}

std::string userConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "morvik").string();
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir ? pw->pw_dir : ".";
  }
  return (fs::path(home) / ".config" / "morvik").string();
}

CatalogueLocation defaultCatalogueLocation() {
  const std::string program = programFolder();
  return CatalogueLocation{program, userConfigFolder(), isWritableFolder, isInstalledProgramFolder(program)};
}

std::string cataloguePath(const CatalogueLocation& where) {
  const fs::path inProgramDir = fs::path(where.programDir) / "polc.dat";
  if (!where.installed && (fileExists(inProgramDir) || (where.isWritable && where.isWritable(where.programDir))))
    return absolutePath(inProgramDir);
  return absolutePath(fs::path(where.userDir) / "polc.dat");
}

void changeCurrentDirectory(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) throw FileError(ioErrorText(errno));
}

void readShelfItems(BoardState& state, const IniFile& ini) {
  Talkatresz rec;
  for (int n = kFirstSection; n <= kLastSection; ++n) {
    const std::string section = std::to_string(n);
    if (ini.readString(section, "tipus").empty()) continue;
    for (const RecordField& field : recordFields()) {
      if (!field.inCatalogue) continue;
      if (field.text)
        rec.*field.text = ini.readString(section, field.key);
      else
        rec.*field.number = ini.readInteger(section, field.key);
    }
    if (!fitsPointSlots(rec)) continue;
    state.setShelfitem(n, rec);
  }
}

void loadCatalogue(BoardState& state, const CatalogueLocation& where, TkzStorage& zip) {
  const std::string path = cataloguePath(where);
  const fs::path folder = fs::path(path).parent_path();
  if (!fileExists(path)) {
    // The built-in store always holds "polc"; a store without it writes nothing and
    // the shelf stays empty.
    if (TkzStoredItem* polc = zip.FindStoredItem("polc")) {
      // The user's folder on a first start. Without it, the file could only be
      // reported missing, which would hide why.
      std::error_code ec;
      fs::create_directories(folder, ec);
      if (ec) throw FileError(msg("catalogue.folderNotMade", folder.string(), std::strerror(ec.value())));
      // Whole or not at all: a catalogue cut short by a failure would fill the shelf
      // with what it holds at every later start.
      TMemoryStream bytes;
      polc->SaveToStream(bytes);
      const std::vector<uint8_t>& data = bytes.Bytes();
      writeFileWhole(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
  }
  // A catalogue beside the program makes that folder the current one, as it always
  // did. One in the user's folder leaves the folder the editor was started in:
  // nobody keeps projects or prints among their settings.
  if (path == absolutePath(fs::path(where.programDir) / "polc.dat")) changeCurrentDirectory(folder.string());
  readShelfItems(state, IniFile::load(path, shelfWanted()));
}

}  // namespace morvik
