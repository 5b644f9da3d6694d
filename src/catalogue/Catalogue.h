#pragma once
// The catalogue file polc.dat: where it lives, writing the built-in default when it
// is missing, and reading its sections "1" to "250" into the shelf entries.

#include <functional>
#include <string>

#include "board/BoardState.h"
#include "catalogue/IniFile.h"
#include "catalogue/kzStorage.h"

namespace morvik {

// A folder that exists and that this process may create files in.
bool isWritableFolder(const std::string& dir);

// The folders the catalogue may live in. An installed program always uses the
// user's folder. Otherwise the program's folder is used when polc.dat exists there
// or isWritable says the folder takes new files, else the user's folder.
struct CatalogueLocation {
  std::string programDir;
  std::string userDir;
  std::function<bool(const std::string& dir)> isWritable = isWritableFolder;
  bool installed = false;
};

// Where an installation puts Morvik's AppStream metadata, relative to the folder it
// puts the programs in ("../share/metainfo/<id>.metainfo.xml"). A build tree has no
// such file.
extern const char* const kInstalledMarker;

// True when dir holds a program of an installation: kInstalledMarker exists from it.
// Root may write into /usr/bin, so writability cannot tell an installed program.
bool isInstalledProgramFolder(const std::string& dir);

// Folder of the running program file.
std::string programFolder();
// $XDG_CONFIG_HOME/morvik, or ~/.config/morvik when that variable is unset or relative.
std::string userConfigFolder();
// programFolder(), userConfigFolder() and whether the program is installed.
CatalogueLocation defaultCatalogueLocation();

// Absolute path of polc.dat by the rule of CatalogueLocation.
std::string cataloguePath(const CatalogueLocation& where);

// Makes dir the process's current directory; FileError "File not found",
// "Invalid filename", "File access denied" or "I/O error <code>" on failure.
void changeCurrentDirectory(const std::string& dir);

// Sections "1" to "250" of ini into shelf entries 1 to 250. A section without a
// tipus, or an "ic" whose labak cannot be laid out in the point slots (odd, below 2
// or above 10), leaves its entry as it was.
void readShelfItems(BoardState& state, const IniFile& ini);

// The catalogue part of the window's first activation: finds polc.dat, writes the
// item "polc" of zip there only when no file exists (an existing file, even an empty
// one, is never touched), makes the catalogue's folder the current directory when it
// is the program's folder (never the user's) and reads the shelf entries. FileError
// when the folder or the file cannot be created, the folder cannot be entered or the
// file is refused unread (IniFile::load); the entries are then left as they were.
void loadCatalogue(BoardState& state, const CatalogueLocation& where, TkzStorage& zip);

// The sections ("1" to "250") and keys of polc.dat that readShelfItems reads; the
// catalogue is read keeping only those.
IniWanted shelfWanted();

}  // namespace morvik
