#include "app/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

namespace morvik {
namespace {

const QString kFilter = QStringLiteral("Morvik Próbapanel (*.mrv);;Minden file (*)");

std::optional<QString> runFileDialog(QWidget* parent, const QString& title, bool saving, QString& last) {
  QFileDialog dialog(parent, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The opened file need not exist: a typed name is returned as it is.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(kFilter);
  dialog.selectNameFilter(QStringLiteral("Morvik Próbapanel (*.mrv)"));
  dialog.setDefaultSuffix(QStringLiteral("mrv"));
  if (!saving) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!last.isEmpty()) dialog.selectFile(last);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  last = dialog.selectedFiles().constFirst();
  return last;
}

}  // namespace

int QtDialogs::AskYesNoCancel(const QString& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    box.adjustSize();
    box.move(screen->geometry().center() - box.rect().center());
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: return Cancel;  // Cancel, Escape and closing the box alike
  }
}

std::optional<QString> QtDialogs::SaveDialog() {
  return runFileDialog(parent_, QStringLiteral("Morvik Próbapanel mentése"), true, lastSaved_);
}

std::optional<QString> QtDialogs::OpenDialog() {
  return runFileDialog(parent_, QStringLiteral("Morvik Próbapanel betöltése"), false, lastOpened_);
}

void QtDialogs::showError(const QString& message) {
  QMessageBox::critical(parent_, QApplication::applicationName(), message);
}

}  // namespace morvik
