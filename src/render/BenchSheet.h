#pragma once
// The bench sheet: the page one solders from. The board from the component side
// and from the solder side (mirrored, its texts readable) at real size, each
// centred in its area with a 100 mm ruler under it to check that the printer did
// not scale the page; the file's name, the date and the page number; and the parts
// list and the wire list with a box to tick for each line. Paper that holds both
// sides side by side is used across (A4, Letter); smaller paper has them one under
// the other, or one to a page. The lists run on over as many pages as they need.

#include <QDate>
#include <QPageSize>
#include <QString>
#include <string>

#include "board/BoardState.h"
#include "render/CircuitMarks.h"

class QPagedPaintDevice;

namespace morvik {

struct BenchSheetHeading {
  QString fileName;  // shown on every page; the project's name is the document's title
  QDate date;
};

// Paints the sheet on `device` (a printer or a PDF writer), setting its orientation
// and margins; `asSeen` as boardPicture takes it.
void paintBenchSheet(QPagedPaintDevice& device, const BoardState& state, const BenchSheetHeading& heading,
                     const RenderOptions& asSeen = {});

// The sheet as PDF file bytes on `paper`, titled `title`.
std::string benchSheetPdf(const BoardState& state, const BenchSheetHeading& heading, const QString& title,
                          const QPageSize& paper, const RenderOptions& asSeen = {});

// What the sheet calls a project without a file.
QString unnamedProject();

}  // namespace morvik
