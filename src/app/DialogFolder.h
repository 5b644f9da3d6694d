#pragma once
// The folder the open and save dialogs start in.

#include <QString>
#include <string>

namespace morvik {

// The folder of the current project (projectPath, as the window keeps it), else the
// folder the editor was started from, else home: the first of them that exists.
// Never the current directory, which the catalogue's loading has made the
// catalogue's folder (where nobody keeps projects, and which may not be writable).
QString dialogStartFolder(const std::string& projectPath, const QString& startFolder, const QString& home);

// What an export dialog offers: the project's name with `extension` (such as "png")
// in the project's folder, or the home folder when the board has no project (or its
// folder is gone). The current directory is never offered: it is the catalogue's.
QString exportSuggestion(const std::string& projectPath, const QString& home, const QString& extension);

}  // namespace morvik
