/*
 * Opens a project and writes its bench sheet as a PDF, headed with the file's name and today's
 * date.
 */
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>

#include "base/WholeFile.h"
#include "mrvtool/Commands.h"
#include "mrvtool/OpenedBoard.h"
#include "render/BenchSheet.h"
#include "store/pq_store.h"

namespace morvik {

namespace {

// A name outside the table gives A4. Names are compared exactly, so "a4" gets there by the
// fallback and "a3" does not match A3.
QPageSize::PageSizeId paperId(const std::string& name) {
  struct Paper {
    const char* name;
    QPageSize::PageSizeId id;
  };
  static constexpr Paper kPapers[] = {{"A3", QPageSize::A3},      {"A4", QPageSize::A4}, {"A5", QPageSize::A5},
                                      {"A6", QPageSize::A6},      {"B5", QPageSize::B5}, {"Letter", QPageSize::Letter},
                                      {"Legal", QPageSize::Legal}};
  for (const Paper& p : kPapers)
    if (name == p.name) return p.id;
  return QPageSize::A4;
}

}  // namespace

int runSheet(const Invocation& inv) {
  const auto state = openProject(inv.project);
  const QFileInfo file(QFile::decodeName(inv.project.c_str()));
  // The title drops only the last suffix: "amp.v2.mrv" is titled "amp.v2", while the heading keeps
  // the whole file name.
  writeFileWhole(inv.output, benchSheetPdf(*state, BenchSheetHeading{file.fileName(), QDate::currentDate()},
                                           file.completeBaseName(), QPageSize(paperId(inv.paper))));
  return 0;
}

}  // namespace morvik
