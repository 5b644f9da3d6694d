#pragma once
// The application object. A platform error (a file that cannot be opened or
// created) ends at the boundary of the command that raised it (app/CommandErrors.h);
// one that still leaves an event handler is caught here as a last guard, shown in
// the error box, and the program keeps running.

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
