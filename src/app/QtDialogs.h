#pragma once
// The real dialogs: Qt's message boxes and file dialogs, set up as the editor's
// commands expect them.

#include <QPointer>
#include <memory>

#include "app/Dialogs.h"

class QMessageBox;

namespace morvik {

class QtDialogs : public Dialogs {
 public:
  // The question box of AskYesNoCancel, not yet shown.
  static std::unique_ptr<QMessageBox> questionBox(const QString& question, QWidget* parent);

  void setParent(QWidget* parent) { parent_ = parent; }

  int AskYesNoCancel(const QString& question) override;
  std::optional<QString> SaveDialog() override;
  std::optional<QString> OpenDialog() override;
  void setStartFolder(const QString& folder) override { startFolder_ = folder; }
  void setExportSuggestion(const QString& suggested) override { exportSuggestion_ = suggested; }
  void showError(const QString& message) override;
  std::optional<QString> ExportDialog(ExportKind kind, OutputChoice& choice) override;
  bool PrintDialog(QPrinter& printer, OutputChoice& choice) override;

  // The texts of the choices the dialogs add.
  static QString asSeenCaption();
  static QString spreadsheetFilter();
  static QString benchSheetCaption();

 private:
  QPointer<QWidget> parent_;
  QString lastSaved_;  // each dialog offers the name it returned last
  std::optional<QString> NetlistDialog() override;
  QString lastOpened_;
  QString lastNetlist_;
  QString startFolder_;
  QString exportSuggestion_;
  QString lastSuggested_[2];  // by ExportKind: what the last export dialog offered
  QString lastExported_[2];   // by ExportKind
};

}  // namespace morvik
