// The bench sheet and the parts list for spreadsheets from mrvtool, read back as a
// person or a spreadsheet program meets them: the PDF as pixels and as text
// (poppler's pdftoppm, pdftotext and pdfinfo), the CSV field by field.
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ToolRun.h"
#include "mrvtool/OpenedBoard.h"
#include "render/BoardPicture.h"
#include "render/Canvas.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

// --- the spreadsheet form -------------------------------------------------------

// Records of fields as a spreadsheet program reads them: `separator` between the
// fields, CR LF after each record, quoted fields with their quotes doubled.
std::vector<std::vector<std::string>> readCsv(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& field = records.back().back();
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      records.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      records.emplace_back(1);
    } else {
      field += c;
    }
  }
  if (records.back() == std::vector<std::string>(1)) records.pop_back();
  return records;
}

TEST(Spreadsheet, ThePartsListReadsBackFieldByFieldWithItsAccents) {
  const ToolRun run = runTool({QStringLiteral("list"), QStringLiteral("--spreadsheet"), fixture("board.mrv")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.out.substr(0, 3), "\xEF\xBB\xBF");  // the byte-order mark
  const std::vector<std::vector<std::string>> records = readCsv(run.out.substr(3), ';');
  const std::vector<std::vector<std::string>> want = {
      {"Jelölés", "Név", "Fajta", "Mennyiség", "Lyukak"},
      {"R1", "Ellenállás", "ellenállás", "10 k ohm", "10:1 10:7"},
      {"R2", "Ellenállás", "ellenállás", "470 ohm", "10:2 16:2"},
      {"Vez1", "Vezeték", "vezeték", "", "16:1 20:4"},
      {"C1", "Kondenzátor", "kondenzátor", "1,5 uF", "20:5 25:5"},  // the decimal comma stays in its field
      {"IC1", "NE555", "IC", "", "30:9 31:9 32:9 33:9 30:12 31:12 32:12 33:12"},
      {"LED1", "LED", "LED", "piros \"5mm\"", "33:13 40:13"},
      {"R3", "Ellenállás", "ellenállás", "széles", "55:3 55:4"},
      {"R4", "Ellenállás", "ellenállás", "", "45:25 45:26"},
  };
  EXPECT_EQ(records, want);
  // Nothing but CR LF ends a line, and a field with the separator or a quote is quoted.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(want.size()));
  EXPECT_NE(run.out.find("\r\nC1;Kondenzátor;kondenzátor;1,5 uF;20:5 25:5\r\n"), std::string::npos);
  EXPECT_NE(run.out.find(";\"piros \"\"5mm\"\"\";"), std::string::npos);

  // The plain CSV keeps its form.
  const ToolRun csv = runTool({QStringLiteral("list"), QStringLiteral("--csv"), fixture("board.mrv")});
  ASSERT_EQ(csv.exitCode, 0);
  EXPECT_EQ(csv.out.substr(0, 37), "designator,name,kind,quantity,holes\r\n");
}

// --- the bench sheet --------------------------------------------------------------

// Runs one of poppler's tools; its standard output, or nothing when it is missing or fails.
std::optional<std::string> poppler(const char* tool, const QStringList& args) {
  const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (path.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(path, args);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return std::nullopt;
  return p.readAllStandardOutput().toStdString();
}

// A field of pdfinfo's report, without the blanks that align it.
std::string infoField(const std::string& info, const std::string& name) {
  const size_t at = info.find("\n" + name + ":");
  if (at == std::string::npos) return {};
  const size_t from = info.find_first_not_of(' ', at + name.size() + 2);
  return info.substr(from, info.find('\n', from) - from);
}

// 320 to the inch: every pixel of a board's picture a 2 x 2 block of the page's.
constexpr int kDpi = 320;
constexpr double kMmPerPagePixel = 25.4 / kDpi;

// A page, or its part `area` (pixels at `dpi`), without smoothed edges on lines and texts.
QImage pageImage(const QString& pdf, const QString& folder, int page, int dpi = kDpi, const QRect& area = QRect()) {
  const QString base = folder + QStringLiteral("/page");
  QStringList args = {QStringLiteral("-r"),  QString::number(dpi),        QStringLiteral("-aa"),
                      QStringLiteral("no"),  QStringLiteral("-aaVector"), QStringLiteral("no"),
                      QStringLiteral("-f"),  QString::number(page),       QStringLiteral("-l"),
                      QString::number(page), QStringLiteral("-png"),      QStringLiteral("-singlefile")};
  if (!area.isNull())
    args << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y") << QString::number(area.y())
         << QStringLiteral("-W") << QString::number(area.width()) << QStringLiteral("-H")
         << QString::number(area.height());
  if (!poppler("pdftoppm", args << pdf << base)) return {};
  return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The picture's strips are its only grey (with an LED's lead between them): the
// box of a board's grey pixels within `area` of the page spans its strips, from
// picture pixel (2, 2) to (797, 333).
QRect greyBox(const QImage& page, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((page.pixel(x, y) | 0xff000000u) == qRgb(128, 128, 128)) box |= QRect(x, y, 1, 1);
  return box;
}

// The board's picture whose strips lie in `strips` on the page at kDpi, read back
// from the middle of each pixel's block at four times that resolution (poppler
// blends a picture's pixels at the edges of their blocks).
QImage readBack(const QString& pdf, const QString& folder, const QRect& strips) {
  constexpr int kFine = 2;
  const QRect area((strips.topLeft() - QPoint(8, 8)) * kFine, QSize(800 + 16, 385 + 16) * 2 * kFine);
  const QImage fine = pageImage(pdf, folder, 1, kDpi * kFine, area);
  if (fine.isNull()) return {};
  const QRect found = greyBox(fine, fine.rect());
  // Strips from picture pixel 2 to 797: 796 pixels.
  const double pixel = (found.width() + 1) / 796.0;
  const QPointF origin = QPointF(found.topLeft()) - QPointF(2, 2) * pixel;
  QImage picture(800, 385, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QPoint at = (origin + QPointF(x + 0.5, y + 0.5) * pixel).toPoint();
      picture.setPixel(x, y, fine.rect().contains(at) ? fine.pixel(at) | 0xff000000u : 0);
    }
  return picture;
}

// The longest run of black pixels along a row of `area`.
int longestBlackRun(const QImage& page, const QRect& area) {
  int longest = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int run = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
      run = (page.pixel(x, y) | 0xff000000u) == qRgb(0, 0, 0) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

int differing(const QImage& a, const QImage& b, const QRect& except = QRect()) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) && !except.contains(x, y);
  return n;
}

TEST(BenchSheet, BothSidesAtRealSizeWithRulersAndTheListsToTickOff) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
  const ToolRun run = runTool({QStringLiteral("sheet"), fixture("board.mrv"), QStringLiteral("-o"), pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");

  const std::optional<std::string> info = poppler("pdfinfo", {pdf});
  ASSERT_TRUE(info) << "pdfinfo (poppler-utils, scripts/install-deps) is missing";
  EXPECT_EQ(infoField("\n" + *info, "Title"), "board");
  EXPECT_EQ(infoField(*info, "Pages"), "1");
  EXPECT_EQ(infoField(*info, "Page size"), "842 x 595 pts (A4)");  // across

  const QImage page = pageImage(pdf, dir.path(), 1);
  ASSERT_NEAR(page.width(), 297 / kMmPerPagePixel, 2);
  ASSERT_NEAR(page.height(), 210 / kMmPerPagePixel, 2);
  const QRect front = greyBox(page, QRect(0, 0, page.width() / 2, page.height()));
  const QRect back = greyBox(page, QRect(page.width() / 2, 0, page.width() / 2, page.height()));
  ASSERT_FALSE(front.isEmpty());
  ASSERT_FALSE(back.isEmpty());
  for (const QRect& strips : {front, back}) {
    // 50 columns and 21 rows of holes at 2.54 mm, within 1 %.
    const double pitchAcross = strips.width() * kMmPerPagePixel * 16 / 796;
    const double pitchDown = strips.height() * kMmPerPagePixel * 16 / 332;
    EXPECT_NEAR(pitchAcross, 2.54, 0.0254);
    EXPECT_NEAR(pitchDown, 2.54, 0.0254);
    // Side by side, each centred in its half of the page, level with the other.
    EXPECT_EQ(strips.top(), front.top());
    // A ruler 100 mm long under the board.
    const QRect below(strips.left() - 40, strips.bottom() + 10, strips.width() + 80, 200);
    EXPECT_NEAR(longestBlackRun(page, below) * kMmPerPagePixel, 100, 1);
  }
  // Each side centred in its half of the printable area: the two alike about the
  // middle of the paper.
  EXPECT_NEAR((front.center().x() + back.center().x()) / 2.0, page.width() / 2.0, 3);
  EXPECT_GT(front.left(), 10 / kMmPerPagePixel);

  // Pixel for pixel the board from either side; from the solder side the mirror of
  // the component side except for the NE555's name, which reads as written.
  const auto state = openProject(fixture("board.mrv").toStdString());
  const QImage frontPicture = readBack(pdf, dir.path(), front);
  const QImage backPicture = readBack(pdf, dir.path(), back);
  ASSERT_FALSE(frontPicture.isNull());
  ASSERT_FALSE(backPicture.isNull());
  EXPECT_EQ(differing(frontPicture, boardPicture(*state, 1, false)), 0);
  EXPECT_EQ(differing(backPicture, boardPicture(*state, 1, true)), 0);
  const QRect icBody(800 - 1 - 536, 152, 536 - 488 + 1, 200 - 152);  // mirrored: legs 30..33, rows 9..12
  EXPECT_EQ(differing(backPicture, frontPicture.mirrored(true, false), icBody), 0);
  EXPECT_GT(differing(backPicture, frontPicture.mirrored(true, false)), 20);
  QFont bold = Canvas::defaultFont();
  bold.setBold(true);
  const QFontMetrics metrics(bold, &backPicture);
  // "NE555" from its corner at (16 * 30 + 10, 16 * 9 + 24), in the box it takes.
  const QRect name(490, 168, metrics.horizontalAdvance(QStringLiteral("NE555")), metrics.height());
  EXPECT_TRUE(backPicture.copy(QRect(800 - 1 - name.right(), name.top(), name.width(), name.height())) ==
              frontPicture.copy(name));

  // The heading and the lists, with the wire by its two holes.
  const std::optional<std::string> text = poppler("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text);
  for (const char* shown :
       {"board.mrv", "1. oldal / 1", "Alkatrészoldal", "Forrasztási oldal (tükrözve)", "100 mm", "Alkatrészek (7)",
        "Vezetékek (1)", "R1", "10 k ohm", "IC1", "NE555", "LED1", "piros \"5mm\"", "1,5 uF", "Vez1", "16:1 – 20:4"})
    EXPECT_NE(text->find(shown), std::string::npos) << shown << "\n" << *text;
}

TEST(BenchSheet, SmallerPaperHasTheSidesOneUnderTheOther) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("a5.pdf"));
  const ToolRun run = runTool({QStringLiteral("sheet"), QStringLiteral("--paper"), QStringLiteral("a5"),
                               fixture("board.mrv"), QStringLiteral("-o"), pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::optional<std::string> info = poppler("pdfinfo", {pdf});
  ASSERT_TRUE(info);
  EXPECT_EQ(infoField(*info, "Page size"), "420 x 595 pts (A5)");  // upright
  const QImage page = pageImage(pdf, dir.path(), 1);
  ASSERT_FALSE(page.isNull());
  const QRect top = greyBox(page, QRect(0, 0, page.width(), page.height() / 2));
  const QRect bottom = greyBox(page, QRect(0, page.height() / 2, page.width(), page.height() / 2));
  ASSERT_FALSE(top.isEmpty());
  ASSERT_FALSE(bottom.isEmpty());
  EXPECT_EQ(top.left(), bottom.left());
  EXPECT_NEAR(top.width() * kMmPerPagePixel * 16 / 796, 2.54, 0.0254);
  EXPECT_NEAR(bottom.width() * kMmPerPagePixel * 16 / 796, 2.54, 0.0254);
}

TEST(BenchSheet, AFullBoardsListsRunOnOverNumberedPages) {
  QTemporaryDir dir;
  std::vector<Talkatresz> parts;
  for (int32_t i = 0; i < kMaxPlaced; ++i) {
    Talkatresz r;
    r.tipus = i % 5 == 0 ? "vezetek" : "ellenallas";
    r.betujel = i % 5 == 0 ? "Vez" : "R";
    r.nev = i % 5 == 0 ? "Vezetek" : "Ellenallas";
    r.me = "1k";
    r.ketpontos = 1;
    r.maxpont = 2;
    r.pont[0] = {i % 50, i % 20};
    r.pont[1] = {i % 50, i % 20 + 1};
    parts.push_back(r);
  }
  const QString project = dir.filePath(QStringLiteral("full.mrv"));
  {
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string text = projectText(parts);
    f.write(text.data(), static_cast<qint64>(text.size()));
  }
  const QString pdf = dir.filePath(QStringLiteral("full.pdf"));
  const ToolRun run = runTool({QStringLiteral("sheet"), project, QStringLiteral("-o"), pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::optional<std::string> info = poppler("pdfinfo", {pdf});
  ASSERT_TRUE(info);
  const int pages = std::stoi(infoField(*info, "Pages"));
  EXPECT_GE(pages, 2);
  const std::optional<std::string> text = poppler("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text);
  for (int page = 1; page <= pages; ++page) {
    const std::string number = std::to_string(page) + ". oldal / " + std::to_string(pages);
    EXPECT_NE(text->find(number), std::string::npos) << number;
  }
  // Every line is there, the last ones too.
  EXPECT_NE(text->find("Alkatrészek (200)"), std::string::npos);
  EXPECT_NE(text->find("Vezetékek (51)"), std::string::npos);
  EXPECT_NE(text->find("R200 "), std::string::npos);
  EXPECT_NE(text->find("Vez51 "), std::string::npos);
}

}  // namespace
}  // namespace morvik
