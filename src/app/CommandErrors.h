#pragma once
// Where an error raised by a user's command ends: at the command's own boundary, in
// the error box, before it could unwind through Qt's frames (a signal, an event
// handler, a timer), which are not made for exceptions. The program goes on.

#include <QString>
#include <exception>
#include <utility>

#include "app/Dialogs.h"

namespace morvik {

// Runs `command` to its end; an error it raises is shown in `dialogs`' error box.
// True when the command ended without an error.
template <class Command>
bool runCommand(Dialogs& dialogs, Command&& command) {
  try {
    std::forward<Command>(command)();
    return true;
  } catch (const std::exception& error) {
    dialogs.showError(QString::fromUtf8(error.what()));
  }
  return false;
}

}  // namespace morvik
