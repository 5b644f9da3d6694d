// mrvtool: the editor's projects for scripts. See usageText() for the commands.
#include <QGuiApplication>
#include <iostream>
#include <optional>

#include "base/Error.h"
#include "base/FileError.h"
#include "mrvtool/Commands.h"
#include "mrvtool/EachProject.h"
#include "store/ProjectFile.h"

using namespace morvik;

namespace {

// Qt warns when the session has no runtime folder (cron, CI, ssh), though nothing
// here uses one; a script should not see that on every picture.
QtMessageHandler qtDefaultHandler = nullptr;
void quietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  qtDefaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  Invocation inv;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Hungarian unless asked otherwise, whatever the locale says.
    setCurrentLanguage(takeLanguageOption(args));
    inv = parseCommandLine(args);
  } catch (const UsageError& e) {
    std::cerr << "mrvtool: " << text(e.message()) << "\n" << text(msg("mrvtool.tryHelp")) << "\n";
    return 2;
  }

  // Text is drawn through Qt's font database, which needs an application object;
  // the offscreen platform gives it one without a display. Qt sees none of our
  // arguments, so it can take none of them for its own.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  std::optional<QGuiApplication> app;
  if (inv.command == Command::Render || inv.command == Command::Sheet) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtDefaultHandler = qInstallMessageHandler(quietAboutRuntimeFolder);
    app.emplace(qtArgc, qtArgv);
  }

  try {
    switch (inv.command) {
      case Command::Help: std::cout << usageText(); return 0;
      case Command::Version: std::cout << versionText(); return 0;
      case Command::Render: return runRender(inv);
      case Command::Sheet: return runSheet(inv);
      // A script tells a shorted part (1) from a file it could not judge (2).
      case Command::Nets: return runOnEachProject(inv, runNets, std::cout, std::cerr, inv.shorts ? 2 : 1);
      case Command::List: return runList(inv, std::cout);
      case Command::Check:
        if (!inv.netlist.empty()) return runNetlistCheck(inv, std::cout, std::cerr);
        return runOnEachProject(inv, runCheck, std::cout, std::cerr);
    }
  } catch (const ProjectRefused& e) {
    std::cerr << "mrvtool: " << text(e.message()) << "\n";
    return 1;
  } catch (const Error& e) {
    std::cerr << "mrvtool: " << text(e.message()) << "\n";
    return 2;
  } catch (const std::exception& fault) {
    std::cerr << "mrvtool: " << internalErrorText(fault.what()) << "\n";
    return 2;
  }
  return 2;
}
