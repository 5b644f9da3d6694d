/*
 * Writes an internal error to standard error before showing the same text in the dialog.
 */
#include "app/CommandErrors.h"

#include <iostream>

namespace morvik {

void reportInternalError(Dialogs& dialogs, const char* what) {
  const std::string text = internalErrorText(what);
  std::cerr << "morvik: " << text << '\n';
  dialogs.showError(QString::fromUtf8(text));
}

}  // namespace morvik
