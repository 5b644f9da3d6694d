#include "app/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace morvik {
namespace {

const QString kFilter = QStringLiteral("Morvik Próbapanel (*.mrv);;Minden file (*)");

std::optional<QString> runFileDialog(QWidget* parent, const QString& title, bool saving, const QString& folder,
                                     QString& last) {
  QFileDialog dialog(parent, title, folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The opened file need not exist: a typed name is returned as it is.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(kFilter);
  dialog.selectNameFilter(QStringLiteral("Morvik Próbapanel (*.mrv)"));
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
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Megerősítés"), question,
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box->setDefaultButton(QMessageBox::Yes);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

int QtDialogs::AskYesNoCancel(const QString& question) {
  const std::unique_ptr<QMessageBox> box = questionBox(question, parent_);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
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
  return runFileDialog(parent_, QStringLiteral("Morvik Próbapanel mentése"), true, startFolder_, lastSaved_);
}

std::optional<QString> QtDialogs::OpenDialog() {
  return runFileDialog(parent_, QStringLiteral("Morvik Próbapanel betöltése"), false, startFolder_, lastOpened_);
}

std::optional<QString> QtDialogs::ExportDialog(ExportKind kind) {
  const bool picture = kind == ExportKind::Picture;
  QFileDialog dialog(parent_,
                     picture ? QStringLiteral("Exportálás képként") : QStringLiteral("Alkatrészlista exportálása"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString own = picture ? QStringLiteral("PNG kép (*.png)") : QStringLiteral("CSV táblázat (*.csv)");
  dialog.setNameFilter(own + QStringLiteral(";;Minden file (*)"));
  dialog.selectNameFilter(own);
  dialog.setDefaultSuffix(picture ? QStringLiteral("png") : QStringLiteral("csv"));
  QString& last = lastExported_[picture ? 0 : 1];
  if (!last.isEmpty()) dialog.selectFile(last);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  last = dialog.selectedFiles().constFirst();
  return last;
}

bool QtDialogs::PrintDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer, parent_);
  return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showError(const QString& message) {
  QMessageBox::critical(parent_, QApplication::applicationName(), message);
}

}  // namespace morvik
