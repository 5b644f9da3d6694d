/*
 * Prints a board at life size for the workbench: both sides with a ruler under each, then the
 * parts and wires as a list to tick off. paintBenchSheet picks an arrangement from the paper's
 * printable area, sets the page layout, and has layOut place everything in millimetres.
 * SheetPainter only turns those places into device units and draws them. The layout must be set
 * before the area is read, and the area before anything is placed. benchSheetPdf runs the same
 * steps on a PDF held in memory.
 */
#include "render/BenchSheet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Cp1250.h"
#include "board/Nets.h"
#include "board/PartsList.h"
#include "render/BoardLayout.h"
#include "render/BoardPicture.h"
#include "render/Canvas.h"
#include "render/QtText.h"
#include "render/ShownText.h"

namespace morvik {
namespace {

// Everything is laid out in millimetres from the top left of the printable area.
constexpr double kMmPerInch = 25.4;
constexpr double kBoardPixelsPerInch = 160.0;  // the hole pitch: 16 pixels, 0.1 inch
// Pixels to millimetres at life size: 16 pixels / 160 * 25.4 is 2.54 mm, one hole pitch.
constexpr double kBoardWidth = kViewWidth / kBoardPixelsPerInch * kMmPerInch;
constexpr double kBoardHeight = kViewHeight / kBoardPixelsPerInch * kMmPerInch;
constexpr double kMargin = 8;
constexpr double kGap = 6;  // between the two sides, and between list columns
constexpr double kHeadingHeight = 8;
constexpr double kCaptionHeight = 5;
constexpr double kRulerLength = 100;
constexpr double kRulerHeight = 9;  // with its numbers
// Caption, board, a 2 mm space and the ruler. paintSide uses the same distances, so a change in
// one must be made in the other.
constexpr double kSideHeight = kCaptionHeight + kBoardHeight + 2 + kRulerHeight;
constexpr double kLineHeight = 4.6;
constexpr double kBox = 2.8;
constexpr double kListColumnWidth = 86;

// Listed in the order of preference that arrangementFor follows.
enum class Arrangement { SideBySide, OneUnderTheOther, OnePerPage };

struct Side {
  bool solder = false;
  QPointF at;  // the board's top left corner
};

struct ListLine {
  enum Kind { Heading, Part, Wire } kind = Part;
  QString first;   // the heading, or the designator
  QString second;  // the name, or the wire's holes
  QString third;   // the quantity
};

// One page's content with places already fixed in millimetres, so the number of pages is known
// before the first is painted.
struct Page {
  std::vector<Side> sides;
  std::vector<std::pair<QPointF, ListLine>> lines;
};

QString holesOf(const Talkatresz& wire) {
  return fromCp1250(holeText(wire.pont[0])) + QStringLiteral(" – ") + fromCp1250(holeText(wire.pont[1]));
}

// Parts and wires are gathered apart, each in placed order, because a heading shows the count of
// what follows it. Both headings are written even when that count is 0.
std::vector<ListLine> listLines(const BoardState& state) {
  std::vector<ListLine> parts, wires;
  for (const Talkatresz& rec : state.placedComponents()) {
    const QString designator = fromCp1250(shownBytes(rec.nev2));
    if (isWire(rec))
      wires.push_back({ListLine::Wire, designator, holesOf(rec), {}});
    else
      parts.push_back({ListLine::Part, designator, fromCp1250(shownBytes(rec.nev)), fromCp1250(shownBytes(rec.me))});
  }
  std::vector<ListLine> lines;
  lines.push_back({ListLine::Heading, qtText(msg("sheet.parts", std::to_string(parts.size()))), {}, {}});
  lines.insert(lines.end(), parts.begin(), parts.end());
  lines.push_back({ListLine::Heading, qtText(msg("sheet.wires", std::to_string(wires.size()))), {}, {}});
  lines.insert(lines.end(), wires.begin(), wires.end());
  return lines;
}

// A board's corner on a whole pixel of the picture from the paper's corner
// (`margin` from it): on a device whose resolution is a multiple of 160 to the
// inch every pixel of the picture is then a whole block of the device's.
QPointF onPictureGrid(const QPointF& at, const QPointF& margin) {
  // 25.4 / 160 is 0.15875 mm.
  constexpr double kPixel = kMmPerInch / kBoardPixelsPerInch;
  // Rounded as a distance from the paper's corner, then taken back to the printable area. With a
  // margin of 8, 13 becomes 21 / 0.15875 = 132.28, so 132 pixels or 20.955 mm, and the result is
  // 12.955.
  const auto snap = [](double v, double from) { return std::round((v + from) / kPixel) * kPixel - from; };
  return {snap(at.x(), margin.x()), snap(at.y(), margin.y())};
}

// Where everything goes on pages of the printable size `area` (mm), `margin` from
// the paper's corner.
std::vector<Page> layOut(const QSizeF& area, const QPointF& margin, Arrangement arrangement,
                         const std::vector<ListLine>& lines) {
  std::vector<Page> pages(1);
  double listTop = kHeadingHeight;
  // The board's own top; its caption takes the kCaptionHeight above it.
  const double top = kHeadingHeight + kCaptionHeight;
  switch (arrangement) {
    case Arrangement::SideBySide: {
      // Each side centred in its half.
      const double half = area.width() / 2;
      // Never below zero, so a board wider than its half starts at the half's left edge and not
      // before it.
      const double inset = std::max(0.0, (half - kBoardWidth) / 2);
      pages[0].sides = {{false, {inset, top}}, {true, {half + inset, top}}};
      listTop += kSideHeight + 3;
      break;
    }
    case Arrangement::OneUnderTheOther: {
      const double inset = std::max(0.0, (area.width() - kBoardWidth) / 2);
      pages[0].sides = {{false, {inset, top}}, {true, {inset, top + kSideHeight + 2}}};
      // Two sides with 2 mm between them, then 3 mm before the list.
      listTop += 2 * kSideHeight + 5;
      break;
    }
    case Arrangement::OnePerPage: {
      const double inset = std::max(0.0, (area.width() - kBoardWidth) / 2);
      pages[0].sides = {{false, {inset, top}}};
      // The list goes on the last page, so here it starts under the solder side and not under the
      // component side.
      pages.emplace_back();
      pages[1].sides = {{true, {inset, top}}};
      listTop += kSideHeight + 3;
      break;
    }
  }
  for (Page& page : pages)
    for (Side& side : page.sides) side.at = onPictureGrid(side.at, margin);
  // The lists run down columns, the columns across the page, then on to the next page.
  const int columns = std::max(1, static_cast<int>((area.width() + kGap) / (kListColumnWidth + kGap)));
  // The column count adds one gap to the width because the last column needs none after it. A4
  // upright has 210 - 16 = 194 mm, and (194 + 6) / (86 + 6) gives 2 columns.
  double y = listTop;
  int column = 0;
  for (const ListLine& line : lines) {
    // A heading does not stand alone at the bottom of a column.
    const double needed = line.kind == ListLine::Heading ? 2 * kLineHeight : kLineHeight;
    if (y + needed > area.height()) {
      y = listTop;
      if (++column == columns) {
        column = 0;
        pages.emplace_back();
        // Added pages carry no board, so from here on columns start right under the page heading.
        listTop = kHeadingHeight;
        y = listTop;
      }
    }
    pages.back().lines.push_back({{column * (kListColumnWidth + kGap), y}, line});
    y += kLineHeight;
  }
  return pages;
}

// The sizes asked for here match what layOut uses: a heading and one side's height when the sides
// stand next to each other, a heading, two sides and the 2 mm between them when stacked. When
// neither fits, each side gets a page.
Arrangement arrangementFor(const QSizeF& portraitArea, const QSizeF& landscapeArea) {
  if (landscapeArea.width() >= 2 * kBoardWidth + kGap && landscapeArea.height() >= kHeadingHeight + kSideHeight)
    return Arrangement::SideBySide;
  if (portraitArea.height() >= kHeadingHeight + 2 * kSideHeight + 2) return Arrangement::OneUnderTheOther;
  return Arrangement::OnePerPage;
}

// Draws laid out pages on a device. Callers give millimetres, and the mm() overloads convert them
// just before each drawing call. It keeps references to the device and the heading, so both must
// outlive it.
class SheetPainter {
 public:
  SheetPainter(QPagedPaintDevice& device, const BenchSheetHeading& heading)
      : device_(device), heading_(heading), perMm_(device.logicalDpiX() / kMmPerInch) {}

  void paint(const std::vector<Page>& pages, const QImage& front, const QImage& back) {
    painter_.begin(&device_);
    // Board pixels are to be enlarged with hard edges, not blended into each other.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Kept whole in a PDF (Qt stores pictures as JPEG otherwise, which blurs lines).
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
    for (size_t i = 0; i < pages.size(); ++i) {
      // The device starts on its first page, so a new one is asked for only between pages.
      if (i > 0) device_.newPage();
      paintHeading(static_cast<int>(i) + 1, static_cast<int>(pages.size()));
      for (const Side& side : pages[i].sides) paintSide(side, side.solder ? back : front);
      for (const auto& [at, line] : pages[i].lines) paintLine(at, line);
    }
    painter_.end();
  }

 private:
  double mm(double v) const { return v * perMm_; }
  QPointF mm(const QPointF& p) const { return {mm(p.x()), mm(p.y())}; }
  QRectF mm(const QRectF& r) const { return {mm(r.topLeft()), mm(r.bottomRight())}; }

  QFont font(double points, bool bold) const {
    QFont f(Canvas::defaultFont().family());
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
  }

  // Draws one line of text, centred vertically in its box and cut with an ellipsis when too wide.
  // It leaves its own font and pen on the painter, so whoever draws lines afterwards sets a pen
  // first.
  void text(const QRectF& boxMm, const QString& s, double points, bool bold, Qt::Alignment align = Qt::AlignLeft) {
    painter_.setFont(font(points, bold));
    painter_.setPen(Qt::black);
    const QRectF box = mm(boxMm);
    // Measured for this device, so that the cut agrees with the width the text takes on paper.
    const QString shown = QFontMetricsF(painter_.font(), &device_).elidedText(s, Qt::ElideRight, box.width());
    painter_.drawText(box, static_cast<int>(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
  }

  void paintHeading(int page, int pages) {
    const double width = pageWidth();
    // The file name has the left 60 percent of the width and the date and page number the rest, so
    // a long name is shortened and does not run into them.
    text({0, 0, width * 0.6, 6}, heading_.fileName, 11, true);
    const QString right = heading_.date.toString(qtText(msg("sheet.dateFormat"))) + QStringLiteral("     ") +
                          qtText(msg("sheet.page", std::to_string(page), std::to_string(pages)));
    text({width * 0.6, 0, width * 0.4, 6}, right, 9, false, Qt::AlignRight);
    painter_.setPen(QPen(Qt::black, mm(0.2)));
    painter_.drawLine(mm(QPointF(0, 6.5)), mm(QPointF(width, 6.5)));
  }

  void paintSide(const Side& side, const QImage& picture) {
    text({side.at.x(), side.at.y() - kCaptionHeight, kBoardWidth, kCaptionHeight},
         qtText(msg(side.solder ? "sheet.solderSide" : "sheet.componentSide")), 9, true);
    // The target is given in millimetres, so the print's size depends on neither the picture's
    // pixel count nor the device's resolution.
    painter_.drawImage(mm(QRectF(side.at, QSizeF(kBoardWidth, kBoardHeight))), picture);
    paintRuler({side.at.x(), side.at.y() + kBoardHeight + 2});
  }

  // A line 100 mm long with a tick at every millimetre, longer ones at every five
  // and ten, and the centimetres numbered under it.
  void paintRuler(const QPointF& at) {
    // The longest ticks rise 3 mm from this line, so they end at the ruler's top and the numbers
    // go below.
    const double base = at.y() + 3;
    painter_.setPen(QPen(Qt::black, mm(0.25), Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(mm(QPointF(at.x(), base)), mm(QPointF(at.x() + kRulerLength, base)));
    painter_.setPen(QPen(Qt::black, mm(0.15), Qt::SolidLine, Qt::FlatCap));
    // Both ends get a tick, 101 in all. They are 3 mm long at 0, 10 and 20, 2 mm at 5 and 15, and
    // 1 mm at 7.
    for (int k = 0; k <= static_cast<int>(kRulerLength); ++k) {
      const double length = k % 10 == 0 ? 3 : k % 5 == 0 ? 2 : 1;
      const double x = at.x() + k;
      painter_.drawLine(mm(QPointF(x, base)), mm(QPointF(x, base - length)));
    }
    // Each number is centred in a box 8 mm wide around its tick: 3 has the box from 26 to 34,
    // centred on 30.
    for (int cm = 0; cm <= 10; ++cm)
      text({at.x() + 10 * cm - 4, base + 0.5, 8, 3}, QString::number(cm), 6, false, Qt::AlignHCenter);
    // The length is written beside the ruler, so a print that was scaled can be found out by
    // measuring it.
    text({at.x() + kRulerLength + 2, base - 2, 20, 4}, QStringLiteral("100 mm"), 7, false);
  }

  void paintLine(const QPointF& at, const ListLine& line) {
    if (line.kind == ListLine::Heading) {
      text({at.x(), at.y(), kListColumnWidth, kLineHeight}, line.first, 9, true);
      return;
    }
    painter_.setPen(QPen(Qt::black, mm(0.2)));
    painter_.setBrush(Qt::NoBrush);
    // The box to tick, centred in the line's height: (4.6 - 2.8) / 2 leaves 0.9 mm above and
    // below.
    painter_.drawRect(mm(QRectF(at.x(), at.y() + (kLineHeight - kBox) / 2, kBox, kBox)));
    const double x = at.x() + kBox + 1.5;
    if (line.kind == ListLine::Part) {
      text({x, at.y(), 16, kLineHeight}, line.first, 8, true);
      text({x + 17, at.y(), 34, kLineHeight}, line.second, 8, false);
      // The quantity gets what is left of the column: 86 - 56.3 = 29.7 mm.
      text({x + 52, at.y(), kListColumnWidth - (x + 52 - at.x()), kLineHeight}, line.third, 8, false);
    } else {
      text({x, at.y(), 16, kLineHeight}, line.first, 8, true);
      // A wire has no quantity, so its holes may run on to the column's end.
      text({x + 17, at.y(), kListColumnWidth - (x + 17 - at.x()), kLineHeight}, line.second, 8, false);
    }
  }

  // Read from the device, so the heading spans the width that it really allows.
  double pageWidth() const { return device_.pageLayout().paintRect(QPageLayout::Millimeter).width(); }

  QPagedPaintDevice& device_;
  const BenchSheetHeading& heading_;
  double perMm_;
  QPainter painter_;
};

}  // namespace

QString unnamedProject() { return qtText(msg("sheet.unnamed")); }

// Sets the device's page layout itself, keeping only its paper size: orientation and margins set
// by the caller are replaced. The device must not be painted on yet.
void paintBenchSheet(QPagedPaintDevice& device, const BoardState& state, const BenchSheetHeading& heading,
                     const RenderOptions& asSeen) {
  const QMarginsF margins(kMargin, kMargin, kMargin, kMargin);
  const QPageLayout portrait(device.pageLayout().pageSize(), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
  const QPageLayout landscape(device.pageLayout().pageSize(), QPageLayout::Landscape, margins, QPageLayout::Millimeter);
  // Both orientations are measured before either is set, as the choice of arrangement decides the
  // orientation.
  const Arrangement arrangement = arrangementFor(portrait.paintRect(QPageLayout::Millimeter).size(),
                                                 landscape.paintRect(QPageLayout::Millimeter).size());
  device.setPageLayout(arrangement == Arrangement::SideBySide ? landscape : portrait);
  // A printer may keep wider margins than asked for: what it allows is laid out.
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
  const std::vector<Page> pages = layOut(area.size(), area.topLeft(), arrangement, listLines(state));
  SheetPainter(device, heading)
      .paint(pages, boardPicture(state, 1, false, asSeen), boardPicture(state, 1, true, asSeen));
}

std::string benchSheetPdf(const BoardState& state, const BenchSheetHeading& heading, const QString& title,
                          const QPageSize& paper, const RenderOptions& asSeen) {
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    // The writer lives in a block of its own, so it is finished with the buffer before the bytes
    // are taken out.
    QPdfWriter writer(&pdf);
    writer.setResolution(1200);
    // Set before painting, because paintBenchSheet takes the paper size from the writer's layout.
    writer.setPageSize(paper);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Morvik"));
    paintBenchSheet(writer, state, heading, asSeen);
  }
  return pdf.data().toStdString();
}

}  // namespace morvik
