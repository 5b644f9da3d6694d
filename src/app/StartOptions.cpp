/*
 * Turns the command line into a StartOptions value and builds the texts for help, version and
 * errors. Nothing here prints or exits: the outcome is in run, and the caller acts on it.
 * withoutQtOptions can thin the arguments out first, so that parseStartOptions judges just what is
 * left. The file name stays as typed until resolveStartFile makes it absolute.
 */
#include "app/StartOptions.h"

#include <QDir>
#include <QFile>
#include <set>

namespace morvik {

StartOptions parseStartOptions(const std::vector<std::string>& args) {
  StartOptions options;
  std::vector<std::string> files;
  bool optionsEnded = false;
  // The first error is kept and later ones are dropped. Parsing goes on after it, so a later
  // --help or --version still gets its answer.
  auto wrong = [&](std::string error) {
    if (options.run == StartOptions::Run::Wrong) return;
    options.run = StartOptions::Run::Wrong;
    options.error = std::move(error);
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty argument and a lone "-" count as file names too.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      files.push_back(a);
    } else if (a == "--lang" || a.starts_with("--lang=")) {
      // The value joined by "=" or as the next argument.
      std::string code;
      if (a != "--lang") {
        code = a.substr(std::string_view("--lang=").size());
      } else if (i + 1 < args.size()) {
        // Takes the next argument whatever it looks like: "--lang --help" reports "--help" as an
        // unknown language.
        code = args[++i];
      } else {
        wrong("--lang needs a language: hu or en");
        continue;
      }
      Language language = Language::Hungarian;
      if (languageFromCode(code, language))
        options.language = language;
      else
        wrong("unknown language \"" + code + "\" (hu or en)");
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      // Leaves at once with fresh options, discarding any error, file or language gathered so far.
      return {StartOptions::Run::Help, {}, {}, {}};
    } else if (a == "--version") {
      return {StartOptions::Run::Version, {}, {}, {}};
    } else {
      wrong("unknown option \"" + a + "\"");
    }
  }
  if (options.run == StartOptions::Run::Wrong) return options;
  // Counted after the loop, so an option error takes precedence over too many files.
  if (files.size() > 1) {
    options.run = StartOptions::Run::Wrong;
    options.error = "one project file at a time, got " + std::to_string(files.size()) + " file names";
    return options;
  }
  if (!files.empty()) options.file = files.front();
  return options;
}

std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args) {
  // Qt's options for widget programs on Linux; each may also start with "--".
  static const std::set<std::string> withValue = {
      "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
      "qwindowtitle", "geometry",           "title",         "icon",   "session",         "display",
      "style",        "stylesheet",         "name"};
  static const std::set<std::string> alone = {"reverse", "widgetcount", "nograb", "dograb", "testability", "sync"};
  std::vector<std::string> left;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // The "--" itself is kept, because parseStartOptions still needs it to see where the options
      // end.
      left.insert(left.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    // One or two dashes are cut off, so "-style" and "--style=x" both end up as "style" below. A
    // file name or a lone "-" gives an empty name, which matches neither set and is kept.
    std::string name = a.size() > 1 && a[0] == '-' ? a.substr(a[1] == '-' ? 2 : 1) : std::string();
    const size_t equals = name.find('=');
    const bool valueJoined = equals != std::string::npos;
    if (valueJoined) name.resize(equals);
    if (name.starts_with("qmljsdebugger") && valueJoined) continue;
    if (alone.contains(name) && !valueJoined) continue;
    if (withValue.contains(name)) {
      // Skips the separate value as well: "-style x a.mrv" leaves "a.mrv". As the last argument,
      // the option is dropped alone.
      if (!valueJoined && i + 1 < args.size()) ++i;
      continue;
    }
    left.push_back(a);
  }
  return left;
}

std::string startUsageText() {
  return "Usage: morvik [OPTIONS] [FILE.mrv]\n"
         "Morvik, the stripboard layout editor (its window is in Hungarian, or in English).\n"
         "\n"
         "FILE.mrv is opened at start as \"Megnyitás\" opens it; a relative name is taken\n"
         "from the folder the editor is started in.\n"
         "\n"
         "Options:\n"
         "  --help         this text\n"
         "  --version      the program's version\n"
         "  --lang LANG    the window's language for this run: hu (Hungarian) or en (English);\n"
         "                 without it, the one chosen in \"Nyelv / Language\", else Hungarian\n"
         "Qt's own options (such as -platform or -style) are taken as well.\n"
         "\n"
         "Exit status: 0 when the window has closed, 2 wrong arguments.\n";
}

std::string startVersionText() { return std::string("morvik ") + MORVIK_VERSION + "\n"; }

std::string startErrorText(const StartOptions& options) { return "morvik: " + options.error + "\n" + startUsageText(); }

std::string resolveStartFile(const std::string& file, const QString& startFolder) {
  // An absolute name ignores startFolder; otherwise "../b.mrv" from /home/a becomes /home/b.mrv.
  // The bytes are decoded for Qt and encoded back the same way.
  const QString path = QDir::cleanPath(QDir(startFolder).absoluteFilePath(QFile::decodeName(file.c_str())));
  return QFile::encodeName(path).toStdString();
}

}  // namespace morvik
