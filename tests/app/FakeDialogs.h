#pragma once
// Answers the editor's questions and file dialogs from queues the test fills,
// and records what was asked.

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "app/Dialogs.h"

namespace morvik {

class FakeDialogs : public Dialogs {
 public:
  std::deque<int> answers;                          // AskYesNoCancel results
  std::deque<std::optional<QString>> saveNames;     // SaveDialog results
  std::deque<std::optional<QString>> openNames;     // OpenDialog results
  std::deque<std::optional<QString>> netlistNames;  // NetlistDialog results
  std::deque<std::optional<QString>> exportNames;   // ExportDialog results
  std::deque<std::optional<QString>> printFiles;    // PrintDialog: print to this PDF file, or cancel
  std::deque<OutputChoice> exportChoices;           // what ExportDialog's user chooses; none: as offered
  std::deque<OutputChoice> printChoices;            // the same for PrintDialog
  std::deque<QPageSize::PageSizeId> printPapers;    // PrintDialog's paper; none: A4
  QStringList questions;
  QString startFolder;      // as the window said it last
  QStringList saveFolders;  // the folder each dialog was to start in
  QStringList openFolders;
  QStringList errors;
  int saveDialogs = 0;
  int openDialogs = 0;
  std::vector<ExportKind> exportDialogs;
  QString exportSuggestion;       // as the window said it last
  QStringList exportSuggestions;  // what each export dialog offered
  int printDialogs = 0;
  QStringList printSuggestions;  // the file each PrintDialog suggested

  // An unanswered question is cancelled, an unanswered dialog too.
  int AskYesNoCancel(const QString& question) override {
    questions << question;
    if (answers.empty()) return Cancel;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<QString> SaveDialog() override {
    ++saveDialogs;
    saveFolders << startFolder;
    return take(saveNames);
  }
  std::optional<QString> OpenDialog() override {
    ++openDialogs;
    openFolders << startFolder;
    return take(openNames);
  }
  std::optional<QString> NetlistDialog() override { return take(netlistNames); }
  void showError(const QString& message) override { errors << message; }
  void setStartFolder(const QString& folder) override { startFolder = folder; }
  void setExportSuggestion(const QString& suggested) override { exportSuggestion = suggested; }
  std::optional<QString> ExportDialog(ExportKind kind, OutputChoice& choice) override {
    exportSuggestions << exportSuggestion;
    exportDialogs.push_back(kind);
    offered.push_back(choice);
    choose(exportChoices, choice);
    return take(exportNames);
  }
  // A PDF file on A4 (or the paper queued), as a user who chose "print to file" in the dialog.
  bool PrintDialog(QPrinter& printer, OutputChoice& choice) override {
    ++printDialogs;
    printSuggestions.push_back(printer.outputFileName());
    offered.push_back(choice);
    choose(printChoices, choice);
    QPageSize::PageSizeId paper = QPageSize::A4;
    if (!printPapers.empty()) {
      paper = printPapers.front();
      printPapers.pop_front();
    }
    const std::optional<QString> file = take(printFiles);
    if (!file) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*file);
    printer.setPageSize(QPageSize(paper));
    return true;
  }
  std::vector<OutputChoice> offered;  // what each export or print dialog offered

 private:
  static void choose(std::deque<OutputChoice>& queue, OutputChoice& choice) {
    if (queue.empty()) return;
    choice = queue.front();
    queue.pop_front();
  }
  static std::optional<QString> take(std::deque<std::optional<QString>>& queue) {
    if (queue.empty() || !queue.front()) {
      if (!queue.empty()) queue.pop_front();
      return std::nullopt;
    }
    const QString name = *queue.front();
    queue.pop_front();
    return name;
  }
};

}  // namespace morvik
