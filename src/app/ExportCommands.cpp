/*
 * Carries out the picture export, the parts list export and printing from the board's current
 * state. Each triggered action runs its method's whole body inside runCommand: a dialog asks
 * first, cancel leaves without output, then the state becomes bytes for writeFileWhole or is
 * painted on a paged device. Board and view are only read here. Printing has two ends, a printer
 * painted directly and a PDF built in memory, and both meet in paint().
 */
#include "app/ExportCommands.h"

#include <QAction>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "app/CommandErrors.h"
#include "app/DialogFolder.h"
#include "app/UiText.h"
#include "app/ViewOptions.h"
#include "base/WholeFile.h"
#include "board/PartsList.h"
#include "render/BenchSheet.h"
#include "render/BoardPicture.h"
#include "store/pq_store.h"

namespace morvik {

namespace {

// The hole pitch is 16 pixels and 0.1 inch.
constexpr double kPixelsPerInch = 160.0;

// Goes through the local file name encoding, because writeFileWhole takes a byte string and
// accented names must reach the disk as Qt would write them.
std::string pathOf(const QString& chosen) { return QFile::encodeName(chosen).toStdString(); }

}  // namespace

void paintRealSize(QPagedPaintDevice& device, int dpi, const QImage& picture) {
  QPainter painter(&device);
  // Crisp pixels: no smoothing when the picture is scaled to the device, and kept
  // whole in a PDF (Qt stores it as JPEG otherwise, which blurs one-pixel lines).
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  // Picture pixels become device pixels: at 1200 dpi the scale is 1200 / 160 = 7.5, so a picture
  // 320 pixels wide (20 holes) covers 2400 device pixels, which is 2 inches.
  const double scale = dpi / kPixelsPerInch;
  painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
}

ExportCommands::ExportCommands(QMenu* fileMenu, QAction* before, const BoardState& state, const ViewOptions& view,
                               Dialogs& dialogs, QObject* parent)
    : QObject(parent), state_(state), view_(view), dialogs_(dialogs) {
  Exportlskpknt1 = new QAction(this);
  Alkatrszlistaexportlsa1 = new QAction(this);
  Nyomtats1 = new QAction(this);
  retranslate();
  fileMenu->insertActions(before, {Exportlskpknt1, Alkatrszlistaexportlsa1, Nyomtats1});
  connect(Exportlskpknt1, &QAction::triggered, this, &ExportCommands::exportPicture);
  connect(Alkatrszlistaexportlsa1, &QAction::triggered, this, &ExportCommands::exportPartsList);
  connect(Nyomtats1, &QAction::triggered, this, &ExportCommands::print);
}

void ExportCommands::retranslate() {
  Exportlskpknt1->setText(ui("menu.file.exportPicture"));
  Alkatrszlistaexportlsa1->setText(ui("menu.file.exportPartsList"));
  Nyomtats1->setText(ui("menu.file.print"));
}

RenderOptions ExportCommands::marks(const Dialogs::OutputChoice& choice) const {
  // Not as seen means default-constructed options, whatever the view shows at the moment.
  return choice.asSeen ? view_.renderOptions() : RenderOptions{};
}

void ExportCommands::exportPicture() {
  runCommand(dialogs_, [this] {
    dialogs_.setExportSuggestion(exportSuggestion(state_.filename, QDir::homePath(), QStringLiteral("png")));
    const std::optional<QString> chosen = dialogs_.ExportDialog(Dialogs::ExportKind::Picture, pictureChoice_);
    if (!chosen) return;
    // Zoom and side come from the view in either case; asSeen decides the marks alone.
    const ViewTransform t = view_.transform();
    writeFileWhole(pathOf(*chosen), boardPng(state_, t.zoom, t.mirrored, marks(pictureChoice_)));
  });
}

void ExportCommands::exportPartsList() {
  runCommand(dialogs_, [this] {
    dialogs_.setExportSuggestion(exportSuggestion(state_.filename, QDir::homePath(), QStringLiteral("csv")));
    const std::optional<QString> chosen = dialogs_.ExportDialog(Dialogs::ExportKind::PartsList, listChoice_);
    if (!chosen) return;
    writeFileWhole(pathOf(*chosen), listChoice_.spreadsheet ? partsListSpreadsheet(state_) : partsListCsv(state_));
  });
}

QString ExportCommands::projectName() const {
  // completeBaseName cuts the last extension only: "amp.v2.x" gives "amp.v2".
  return state_.filename.empty() ? unnamedProject()
                                 : QFileInfo(QFile::decodeName(state_.filename.c_str())).completeBaseName();
}

void ExportCommands::paint(QPagedPaintDevice& device, int dpi) const {
  if (!printChoice_.benchSheet) {
    // Zoom is fixed at 1 because paintRealSize counts 16 pixels to a hole; the view's zoom would
    // change the printed size. The side still follows the view.
    paintRealSize(device, dpi, boardPicture(state_, 1, view_.transform().mirrored, marks(printChoice_)));
    return;
  }
  const QString file =
      state_.filename.empty() ? unnamedProject() : QFileInfo(QFile::decodeName(state_.filename.c_str())).fileName();
  paintBenchSheet(device, state_, BenchSheetHeading{file, QDate::currentDate()}, marks(printChoice_));
}

void ExportCommands::print() {
  runCommand(dialogs_, [this] {
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a file suggests the project's name in the project's folder, as
    // saving does. Only where the printer is a file already: a file name would make
    // a machine with printers print to a file by default.
    printer.setDocName(projectName());
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      const QString folder = folderForFiles ? folderForFiles() : QDir::currentPath();
      printer.setOutputFileName(QDir(folder).filePath(projectName() + QStringLiteral(".pdf")));
    }
    if (!dialogs_.PrintDialog(printer, printChoice_)) return;
    // Tested again because the dialog was handed the printer and may have changed its format or
    // file name. A PDF format without a file name is left to the printer itself.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
      paint(printer, printer.resolution());
      return;
    }
    // A PDF file is made in memory and written as every other file is.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
      // The inner scope ends the writer before the buffer is read, so the document is complete by
      // then. Layout and resolution come from the printer, so the page set in the dialog holds for
      // the file too.
      QPdfWriter writer(&pdf);
      writer.setPageLayout(printer.pageLayout());
      writer.setResolution(printer.resolution());
      writer.setCreator(QStringLiteral("Morvik"));
      if (printChoice_.benchSheet) writer.setTitle(projectName());
      paint(writer, writer.resolution());
    }
    writeFileWhole(pathOf(printer.outputFileName()), pdf.data().toStdString());
  });
}

}  // namespace morvik
