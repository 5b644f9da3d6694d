#pragma once
// The editor's command line: `morvik [--lang hu|en] [FILE.mrv]`, `--help`, `--version`.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "base/Message.h"

namespace morvik {

struct StartOptions {
  enum class Run { Editor, Help, Version, Wrong };
  Run run = Run::Editor;
  std::string file;   // the project to open at start, as given; empty for none
  std::string error;  // Wrong: what is wrong, for the message
  // --lang: the window's language for this run, over the one in the settings.
  std::optional<Language> language;
};

// args without the program name. Qt takes its own options (-platform, -style, ...)
// out of the arguments when the application object is made; until then they show
// up here as unknown options, so --help and --version can be answered before Qt
// starts (they need no display) and the rest is judged afterwards. "--" ends the
// options, so a file name may begin with "-".
StartOptions parseStartOptions(const std::vector<std::string>& args);

// args without the options Qt takes for itself (and their values), as Qt leaves
// them: so the arguments can be judged before the display is opened, which fails
// without one. "--" ends the options here too.
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args);

std::string startUsageText();
std::string startVersionText();
// The message for Run::Wrong, followed by the usage.
std::string startErrorText(const StartOptions& options);

// A relative file name is taken from the folder the editor was started from.
std::string resolveStartFile(const std::string& file, const QString& startFolder);

}  // namespace morvik
