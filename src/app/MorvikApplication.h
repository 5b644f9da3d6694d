#pragma once
// The application object. It is the one place where a platform error (a file that
// cannot be opened or created) raised inside any event handler ends: the error is
// shown in the error box and the program keeps running.

#include <QApplication>

namespace morvik {

class Dialogs;

class MorvikApplication : public QApplication {
 public:
  MorvikApplication(int& argc, char** argv);

  void setErrorDialogs(Dialogs* dialogs) { errorDialogs_ = dialogs; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Dialogs* errorDialogs_ = nullptr;
};

// The title the platform shows for the program (taskbar, error boxes).
extern const char* const kApplicationTitle;

}  // namespace morvik
