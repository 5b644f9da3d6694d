/*
 * Starts the mrvtool executable as a child process, waits for it to end and returns its exit code
 * and both output streams as strings. The paths come from the macros MRVTOOL_PATH and
 * MRVTOOL_FIXTURES, which the build must define as string literals.
 */
#pragma once
// Running the built mrvtool on the test fixtures.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>

namespace morvik {

inline const QString kFixtures = QStringLiteral(MRVTOOL_FIXTURES);
inline QString fixture(const char* name) { return kFixtures + QLatin1Char('/') + QLatin1String(name); }

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline ToolRun runTool(const QStringList& args,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(MRVTOOL_PATH), args);
  ToolRun run;
  // A failed start, a run longer than 60000 ms and a crash end alike: exitCode stays -1 and the
  // tool's own output is dropped.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
    run.err = "mrvtool did not finish";
    return run;
  }
  run.exitCode = p.exitCode();
  run.out = p.readAllStandardOutput().toStdString();
  run.err = p.readAllStandardError().toStdString();
  return run;
}

inline QStringList words(const char* line) {
  return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace morvik
