#pragma once
// Every question, file dialog and message box of the editor goes through this
// interface, so that tests can answer them.

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace morvik {

class Dialogs {
 public:
  // Results of AskYesNoCancel, as the file commands compare them.
  enum Answer { Yes = 6, No = 7, Cancel = 2 };

  virtual ~Dialogs() = default;
  virtual int AskYesNoCancel(const QString& question) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> SaveDialog() = 0;
  virtual std::optional<QString> OpenDialog() = 0;
  // "Kapcsolási lista betöltése…": the netlist chosen, or nothing.
  virtual std::optional<QString> NetlistDialog() { return std::nullopt; }
  // The folder the next SaveDialog or OpenDialog starts in; the window says it
  // before each one.
  virtual void setStartFolder(const QString& /*folder*/) {}
  // The application's error box.
  virtual void showError(const QString& message) = 0;

  // What an export writes: the board as a PNG picture, or the parts list as CSV.
  enum class ExportKind { Picture, PartsList };
  // What the user chose in an export or print dialog besides the file or printer;
  // all off unless chosen, which gives the output as it always was.
  struct OutputChoice {
    bool spreadsheet = false;  // the parts list for spreadsheet programs
    bool asSeen = false;       // the picture with the marks the view options show
    bool benchSheet = false;   // printing: the bench sheet instead of the board alone
  };
  // What the next ExportDialog offers: a folder, or a file in it. It is offered
  // unless the user chose another file for the same suggestion before.
  virtual void setExportSuggestion(const QString& /*suggested*/) {}
  // The chosen path for an export, or nothing when the user cancelled; `choice`
  // comes in as the dialog offers it and goes out as the user left it.
  virtual std::optional<QString> ExportDialog(ExportKind kind, OutputChoice& choice) = 0;
  // Qt's print dialog on `printer` (a printer, or a PDF file); false when cancelled.
  virtual bool PrintDialog(QPrinter& printer, OutputChoice& choice) = 0;
};

}  // namespace morvik
