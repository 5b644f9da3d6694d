/*
 * Builds each dialog when a command asks for it, runs it modally and hands back the answer, or
 * nothing when a file dialog is cancelled. What has to survive between calls, such as the start
 * folder, the export suggestion and the last names returned, lives in the members. The caller's
 * output choices are written only after acceptance. File dialogs are Qt's own rather than the
 * platform's, which lets the export dialog take an extra check box.
 */
#include "app/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/UiText.h"

namespace morvik {
namespace {

// Shared by the save and open dialogs. `last` is the caller's memory of its own previous answer:
// it is read to preselect a name and overwritten only on acceptance, so a cancelled dialog leaves
// it alone.
std::optional<QString> runFileDialog(QWidget* parent, const QString& title, bool saving, const QString& folder,
                                     QString& last) {
  QFileDialog dialog(parent, title, folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The opened file need not exist: a typed name is returned as it is.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(ui("dialog.projectFilter") + QStringLiteral(";;") + ui("dialog.allFiles"));
  dialog.selectNameFilter(ui("dialog.projectFilter"));
  dialog.setDefaultSuffix(QStringLiteral("mrv"));
  if (!saving) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The name returned last is offered in the folder the dialog starts in.
  if (!last.isEmpty()) dialog.selectFile(QFileInfo(last).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  last = dialog.selectedFiles().constFirst();
  return last;
}

}  // namespace

std::unique_ptr<QMessageBox> QtDialogs::questionBox(const QString& question, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ui("ask.title"), question,
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box->setDefaultButton(QMessageBox::Yes);
  // Escape and the window's close button then count as Cancel, so dismissing the question never
  // passes for a yes or a no.
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

int QtDialogs::AskYesNoCancel(const QString& question) {
  const std::unique_ptr<QMessageBox> box = questionBox(question, parent_);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // The box needs its final size before it can be centred. With a 1920 by 1080 screen at the
    // origin and a 400 by 200 box, the centres are (959, 539) and (199, 99), so it moves to (760,
    // 440).
    box->adjustSize();
    box->move(screen->geometry().center() - box->rect().center());
  }
  switch (box->exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: return Cancel;  // Cancel, Escape and closing the box alike
  }
}

std::optional<QString> QtDialogs::SaveDialog() {
  return runFileDialog(parent_, ui("dialog.saveProject"), true, startFolder_, lastSaved_);
}

std::optional<QString> QtDialogs::OpenDialog() {
  return runFileDialog(parent_, ui("dialog.openProject"), false, startFolder_, lastOpened_);
}

std::optional<QString> QtDialogs::NetlistDialog() {
  QFileDialog dialog(parent_, ui("dialog.loadNetlist"), startFolder_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Unlike the project dialogs, this one accepts only a file that exists.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(ui("dialog.netlistFilter") + QStringLiteral(";;") + ui("dialog.allFiles"));
  if (!lastNetlist_.isEmpty()) dialog.selectFile(QFileInfo(lastNetlist_).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  lastNetlist_ = dialog.selectedFiles().constFirst();
  return lastNetlist_;
}

QString QtDialogs::asSeenCaption() { return ui("dialog.asSeen"); }

QString QtDialogs::spreadsheetFilter() { return ui("dialog.spreadsheetFilter"); }

QString QtDialogs::benchSheetCaption() { return ui("dialog.benchSheet"); }

// `choice` supplies the initial settings and receives the accepted ones. A picture writes back
// only asSeen and a parts list only spreadsheet, so one OutputChoice can serve both kinds.
std::optional<QString> QtDialogs::ExportDialog(ExportKind kind, OutputChoice& choice) {
  const bool picture = kind == ExportKind::Picture;
  QFileDialog dialog(parent_, picture ? ui("dialog.exportPicture") : ui("dialog.exportPartsList"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString own = picture ? ui("dialog.pngFilter") : ui("dialog.csvFilter");
  // The parts list's second form is a filter of its own: the same name, other bytes.
  const QString other = picture ? QString() : spreadsheetFilter() + QStringLiteral(";;");
  dialog.setNameFilter(own + QStringLiteral(";;") + other + ui("dialog.allFiles"));
  dialog.selectNameFilter(choice.spreadsheet ? spreadsheetFilter() : own);
  QCheckBox* asSeen = nullptr;
  // The check box goes in a new row under the dialog's own widgets, across the full width. Should
  // the layout be no grid, the box is left out and asSeen keeps its value.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid != nullptr && picture) {
    asSeen = new QCheckBox(asSeenCaption(), &dialog);
    asSeen->setChecked(choice.asSeen);
    grid->addWidget(asSeen, grid->rowCount(), 0, 1, -1);
  }
  dialog.setDefaultSuffix(picture ? QStringLiteral("png") : QStringLiteral("csv"));
  // References into the slots of this export kind, so what is assigned below is what the next call
  // finds.
  QString& last = lastExported_[picture ? 0 : 1];
  QString& lastSuggested = lastSuggested_[picture ? 0 : 1];
  // The file chosen last for the same suggestion, so a second export of a project
  // goes where the first went; another project gets its own suggestion.
  if (lastSuggested != exportSuggestion_) last.clear();
  lastSuggested = exportSuggestion_;
  const QString offered = last.isEmpty() ? exportSuggestion_ : last;
  // A suggestion may be a bare folder, which only sets where the dialog starts; a file path also
  // fills in the name.
  if (QFileInfo(offered).isDir()) {
    dialog.setDirectory(offered);
  } else if (!offered.isEmpty()) {
    dialog.setDirectory(QFileInfo(offered).absolutePath());
    dialog.selectFile(QFileInfo(offered).fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Both forms of the parts list may carry the same file name, so the chosen filter is what tells
  // the caller which to write.
  if (!picture) choice.spreadsheet = dialog.selectedNameFilter() == spreadsheetFilter();
  if (asSeen != nullptr) choice.asSeen = asSeen->isChecked();
  last = dialog.selectedFiles().constFirst();
  return last;
}

bool QtDialogs::PrintDialog(QPrinter& printer, OutputChoice& choice) {
  QPrintDialog dialog(&printer, parent_);
  // A tab of the editor's own: what goes on the paper.
  auto* page = new QWidget;
  page->setWindowTitle(QStringLiteral("Morvik"));
  auto* column = new QVBoxLayout(page);
  // Radio buttons with one parent exclude each other, so checking one is enough, and reading
  // benchSheet alone tells the choice.
  auto* boardOnly = new QRadioButton(ui("dialog.boardOnly"), page);
  auto* benchSheet = new QRadioButton(benchSheetCaption(), page);
  auto* asSeen = new QCheckBox(asSeenCaption(), page);
  (choice.benchSheet ? benchSheet : boardOnly)->setChecked(true);
  asSeen->setChecked(choice.asSeen);
  column->addWidget(boardOnly);
  column->addWidget(benchSheet);
  column->addWidget(asSeen);
  column->addStretch(1);
  dialog.setOptionTabs({page});
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.benchSheet = benchSheet->isChecked();
  choice.asSeen = asSeen->isChecked();
  return true;
}

void QtDialogs::showError(const QString& message) {
  QMessageBox::critical(parent_, ui("window.applicationTitle"), message);
}

}  // namespace morvik
