#pragma once
// Where an error raised by a user's command ends: at the command's own boundary, in
// the error box, before it could unwind through Qt's frames (a signal, an event
// handler, a timer), which are not made for exceptions. The program goes on.

#include <QString>
#include <exception>
#include <utility>

#include "app/Dialogs.h"
#include "base/Error.h"

namespace morvik {

// A fault of the program, not of the user's input: in the error box as one, and on
// standard error for whoever reports it.
void reportInternalError(Dialogs& dialogs, const char* what);

// Runs `command` to its end; an error it raises is shown in `dialogs`' error box.
// True when the command ended without an error.
template <class Command>
bool runCommand(Dialogs& dialogs, Command&& command) {
  try {
    std::forward<Command>(command)();
    return true;
  } catch (const Error& error) {
    dialogs.showError(QString::fromUtf8(text(error.message())));
  } catch (const std::exception& fault) {
    reportInternalError(dialogs, fault.what());
  }
  return false;
}

}  // namespace morvik
