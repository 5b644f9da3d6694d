/*
 * Picks the dialogs' start folder by testing which candidate exists, and builds export names on
 * top of that choice.
 */
#include "app/DialogFolder.h"

#include <QFile>
#include <QFileInfo>

namespace morvik {

QString dialogStartFolder(const std::string& projectPath, const QString& startFolder, const QString& home) {
  // A save that failed leaves the path it tried, whose folder may not exist.
  if (!projectPath.empty()) {
    const QFileInfo project(QFile::decodeName(projectPath.c_str()));
    if (QFileInfo(project.absolutePath()).isDir()) return project.absolutePath();
  }
  if (!startFolder.isEmpty() && QFileInfo(startFolder).isDir()) return startFolder;
  return home;
}

QString exportSuggestion(const std::string& projectPath, const QString& home, const QString& extension) {
  // With an empty start folder, only the project's folder and home are left to choose from.
  QString folder = dialogStartFolder(projectPath, QString(), home);
  if (projectPath.empty()) return folder;
  const QFileInfo project(QFile::decodeName(projectPath.c_str()));
  // completeBaseName drops only the last suffix: amp.v2.mrv with png becomes amp.v2.png.
  return folder + QLatin1Char('/') + project.completeBaseName() + QLatin1Char('.') + extension;
}

}  // namespace morvik
