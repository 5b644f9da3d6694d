#pragma once
// Answers the editor's questions and file dialogs from queues the test fills,
// and records what was asked.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "Dialogs.h"

namespace morvik {

class FakeDialogs : public Dialogs {
 public:
  std::deque<int> answers;                       // AskYesNoCancel results
  std::deque<std::optional<QString>> saveNames;  // SaveDialog results
  std::deque<std::optional<QString>> openNames;  // OpenDialog results
  QStringList questions;
  QStringList errors;
  int saveDialogs = 0;
  int openDialogs = 0;

  int AskYesNoCancel(const QString& question) override {
    questions << question;
    return take(answers, static_cast<int>(Cancel));
  }
  std::optional<QString> SaveDialog() override {
    ++saveDialogs;
    return take(saveNames, std::optional<QString>());
  }
  std::optional<QString> OpenDialog() override {
    ++openDialogs;
    return take(openNames, std::optional<QString>());
  }
  void showError(const QString& message) override { errors << message; }

 private:
  template <typename T>
  static T take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};

}  // namespace morvik
