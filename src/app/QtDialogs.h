#pragma once
// The real dialogs: Qt's message boxes and file dialogs, set up as the editor's
// commands expect them.

#include <QPointer>

#include "app/Dialogs.h"

namespace morvik {

class QtDialogs : public Dialogs {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }

  int AskYesNoCancel(const QString& question) override;
  std::optional<QString> SaveDialog() override;
  std::optional<QString> OpenDialog() override;
  void showError(const QString& message) override;

 private:
  QPointer<QWidget> parent_;
  QString lastSaved_;  // each dialog offers the name it returned last
  QString lastOpened_;
};

}  // namespace morvik
