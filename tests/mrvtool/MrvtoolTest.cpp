// Runs the built mrvtool on project files and holds its output against the editor:
// the picture and the parts list of a real main window that opened the same file.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ToolRun.h"
#include "WindowParts.h"
#include "app/BoardView.h"
#include "app/Dialogs.h"
#include "app/ExportCommands.h"
#include "app/FileCommands.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "catalogue/Catalogue.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

// Runs mrvtool on fixture and freshly written files and checks exit status, standard output and
// standard error, either against literal texts or against the editor itself. For the latter,
// OpenedEditor builds a main window and loads the same file through its command, with NoDialogs
// answering in the user's place so that nothing waits for a click; an export then goes where the
// test has pointed exportTo. The window keeps its zoom, side and pointer between calls, so these
// are set before a picture is taken or exported. In the expected statuses 2 stands for bad usage
// or a file that cannot be read or written, and 1 for a refused board or for faults found.
class NoDialogs : public Dialogs {
 public:
  int AskYesNoCancel(const QString&) override { return Cancel; }
  std::optional<QString> SaveDialog() override { return std::nullopt; }
  std::optional<QString> OpenDialog() override { return std::nullopt; }
  // The text is dropped, so a test learns of an editor error only through what the window then
  // shows or exports.
  void showError(const QString&) override {}
  // Every export goes to this file, when set.
  std::optional<QString> ExportDialog(ExportKind, OutputChoice& c) override {
    // The caller's choice is overwritten before the name is returned, just as a user would have
    // changed it in the dialog.
    c = choice;
    return exportTo;
  }
  bool PrintDialog(QPrinter&, OutputChoice&) override { return false; }
  std::optional<QString> exportTo;
  OutputChoice choice;  // what the export dialog's user chooses
};

// The editor's main window after its own open command read `path`.
struct OpenedEditor {
  // Both catalogue paths lead to the fresh temporary folder, so catalogue files elsewhere on the
  // machine do not come in through them.
  explicit OpenedEditor(const QString& path)
      : form(dialogs, CatalogueLocation{folder.path().toStdString(), folder.path().toStdString()}) {
    test::child<FileCommands>(form, "files")->load(QFile::encodeName(path).toStdString());
  }
  // The pointer is put far outside the picture, so that nothing drawn at its position can show,
  // and the board is redrawn before the picture is read. Both sides of a comparison are brought to
  // RGB32, so a differing pixel format does not count as a difference.
  QImage pictureWithPointerAway() {
    form.state().mousex = -10000;
    form.state().mousey = -10000;
    form.drawit();
    return test::child<BoardView>(form, "rajz")->picture().convertToFormat(QImage::Format_RGB32);
  }
  // The page has to be filled by the form before its text is read.
  QString partsPage() {
    form.showalkatreszlista();
    return test::child<QPlainTextEdit>(form, "lista")->toPlainText();
  }
  ViewOptions* nezet() const { return test::child<ViewOptions>(form, "nezet"); }
  ExportCommands* exports() const { return test::child<ExportCommands>(form, "exports"); }

  // The order of these members matters. They are built from top to bottom, and form needs the
  // folder's path and the dialogs in its constructor; they are destroyed in reverse, so form goes
  // before the dialogs and before the folder is deleted.
  QTemporaryDir folder;
  NoDialogs dialogs;
  TForm1 form;
};

// Empty when equal, else the first difference, so a failure says where.
std::string firstDifference(const QImage& got, const QImage& want) {
  // Sizes come first because the loops run over the wanted picture: with equal sizes no read falls
  // outside the other one. A picture left unscaled would give "size 800x385, want 2400x1155".
  if (got.size() != want.size())
    return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + ", want " +
           std::to_string(want.width()) + "x" + std::to_string(want.height());
  // Going row by row, it reports the topmost differing pixel and, within that row, the leftmost.
  // Colours are printed in hexadecimal with alpha in front, so opaque black reads ff000000.
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               QString::number(got.pixel(x, y), 16).toStdString() + ", want " +
               QString::number(want.pixel(x, y), 16).toStdString();
  return {};
}

// Repeats whole pixels without smoothing: at scale 3 the target columns 0 to 2 read source column
// 0, and 3 to 5 read column 1. The comparison therefore demands the same from --scale, which may
// neither blend colours nor draw finer detail.
QImage blownUp(const QImage& image, int scale) {
  QImage big(image.width() * scale, image.height() * scale, QImage::Format_RGB32);
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) big.setPixel(x, y, image.pixel(x / scale, y / scale));
  return big;
}

// The bytes are read without text translation, so the \r\n of a CSV survives. A file that cannot
// be opened gives an empty string, which then fails the comparison with a non-empty output.
std::string fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// ASSERT_TRUE returns from the function it stands in, which is why this returns void; a failure
// ends the helper and is recorded, but the calling test goes on. The file is closed on return, so
// a tool started afterwards sees all of it.
void writeFile(const QString& path, const std::string& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// board.mrv (see MakeFixtures.cpp): R1 and R2 share a strip, a wire joins R2 to C1,
// the LED shares the NE555's last strip, R3 and R4 lie off the drawn board. The
// file holds stale designators; the editor numbers them afresh.
struct OutputCase {
  // The test splits this into words and adds the project file itself.
  const char* args;
  const char* out;
};

// Holes are written column:row. In net 2 the wire Vez1 runs from 16:1 to 20:4, each end one hole
// away from a leg in the same strip, and so joins R2.2 (16:2) to C1.1 (20:5); the wire itself is
// not listed among the legs. In the CSV a value with a comma or a quote is quoted and its quotes
// are doubled, so piros "5mm" becomes "piros ""5mm""". The wire does count as a component in "ok
// 8".
const OutputCase kOutputCases[] = {
    {"list",
     "Alkatrészlista:\n"
     "R1 (10 k ohm)\n"
     "R2 (470 ohm)\n"
     "Vez1 ()\n"
     "C1 (1,5 uF)\n"
     "IC1 ()\n"
     "LED1 (piros \"5mm\")\n"
     "R3 (széles)\n"
     "R4 ()\n"},
    {"list --csv",
     "designator,name,kind,quantity,holes\r\n"
     "R1,Ellenállás,ellenallas,10 k ohm,10:1 10:7\r\n"
     "R2,Ellenállás,ellenallas,470 ohm,10:2 16:2\r\n"
     "Vez1,Vezeték,vezetek,,16:1 20:4\r\n"
     "C1,Kondenzátor,kondenzator,\"1,5 uF\",20:5 25:5\r\n"
     "IC1,NE555,ic,,30:9 31:9 32:9 33:9 30:12 31:12 32:12 33:12\r\n"
     "LED1,LED,led,\"piros \"\"5mm\"\"\",33:13 40:13\r\n"
     "R3,Ellenállás,ellenallas,széles,55:3 55:4\r\n"
     "R4,Ellenállás,ellenallas,,45:25 45:26\r\n"},
    {"nets",
     "net 1: R1.1 (10:1), R2.1 (10:2)\n"
     "net 2: R2.2 (16:2), C1.1 (20:5)\n"
     "net 3: IC1.8 (33:12), LED1.1 (33:13)\n"},
    {"nets --csv",
     "net,designator,leg,column,row\r\n"
     "1,R1,1,10,1\r\n"
     "1,R2,1,10,2\r\n"
     "2,R2,2,16,2\r\n"
     "2,C1,1,20,5\r\n"
     "3,IC1,8,33,12\r\n"
     "3,LED1,1,33,13\r\n"},
    {"nets --shorts", ""},
    {"check", "ok 8\n"},
};

TEST(Mrvtool, PrintsTheBoardFixture) {
  for (const OutputCase& c : kOutputCases) {
    SCOPED_TRACE(c.args);
    // The path is appended after the splitting, so a space in the fixture folder's name cannot
    // break it into two arguments.
    const ToolRun run = runTool(words(c.args) << fixture("board.mrv"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Mrvtool, ListIsTheEditorsPartsPage) {
  OpenedEditor editor(fixture("board.mrv"));
  const ToolRun run = runTool({QStringLiteral("list"), fixture("board.mrv")});
  // The text widget holds no line end after the last part, while mrvtool ends its last line, hence
  // the added newline.
  EXPECT_EQ(run.out, (editor.partsPage() + QLatin1Char('\n')).toStdString());
}

// The options go to mrvtool, while scale and mirrored tell the test how to turn the editor's
// picture into the expected one. The two descriptions have to be kept in step by hand.
struct RenderCase {
  const char* options;
  int scale;
  bool mirrored;
  bool noSystemFonts;  // fontconfig sees no font: only the face built into Morvik is there
};

// The last case repeats the first without system fonts and expects the same pixels, so lettering
// must not depend on the fonts installed.
const RenderCase kRenderCases[] = {
    {"", 1, false, false},
    {"--scale 3", 3, false, false},
    {"--solder-side", 1, true, false},
    {"--scale=2 --solder-side", 2, true, false},
    {"", 1, false, true},
};

TEST(Mrvtool, RenderIsTheEditorsPicture) {
  OpenedEditor editor(fixture("board.mrv"));
  const QImage own = editor.pictureWithPointerAway();
  // A hole takes 16 pixels, so 800 pixels hold columns 0 to 49 and 385 hold rows 0 to 23 and one
  // pixel more; R3 in column 55 and R4 in row 25 fall outside. The probe below lies at (504, 168),
  // the middle of the cell at column 31, row 10, between IC1's corners 30:9 and 33:12. A wrong
  // reference would make the later comparisons worthless, so these checks stop the test.
  ASSERT_EQ(own.size(), QSize(800, 385));
  // A picture of the parts, not a blank board: the NE555's body is black.
  ASSERT_EQ(own.pixel(16 * 31 + 8, 16 * 10 + 8), qRgb(0, 0, 0));
  // The window from the solder side: mirrored, with the NE555's name readable.
  editor.nezet()->Forrasztsioldal1->setChecked(true);
  const QImage ownBack = editor.pictureWithPointerAway();
  editor.nezet()->Forrasztsioldal1->setChecked(false);
  // A plain left-to-right flip would also turn the lettering round. If the two pictures were
  // equal, a tool that merely flipped its output would pass the solder-side cases.
  ASSERT_FALSE(ownBack == own.mirrored(true, false));

  QTemporaryDir out;
  for (const RenderCase& c : kRenderCases) {
    SCOPED_TRACE(std::string(c.options) + (c.noSystemFonts ? " without system fonts" : ""));
    const QString png = out.filePath(QStringLiteral("board.png"));
    // The cases share one file name. Without the removal, a run that wrote nothing could pass on
    // the picture of the case before.
    QFile::remove(png);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the child process gets this setting; the reference pictures were drawn above under the
    // test's own font setup.
    if (c.noSystemFonts) env.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral(MORVIK_NO_SYSTEM_FONTS_CONF));
    const ToolRun run =
        runTool(QStringList{QStringLiteral("render")} << words(c.options) << fixture("board.mrv") << png, env);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The side is chosen first and the enlargement comes last, so the lettering of the solder side
    // is the editor's own, only with bigger pixels.
    const QImage want = blownUp(c.mirrored ? ownBack : own, c.scale);
    EXPECT_EQ(firstDifference(QImage(png).convertToFormat(QImage::Format_RGB32), want), "");
  }
}

// The editor's exports, made with its own zoom and side, against mrvtool's output for
// the same file: the same picture, the same CSV bytes.
TEST(Mrvtool, TheEditorsExportsAreMrvtoolsOutput) {
  OpenedEditor editor(fixture("board.mrv"));
  // Somebody at the mouse with a tool and a pending end: the export shows neither.
  Talkatresz resistor;
  resistor.tipus = "ellenallas";
  resistor.betujel = "R";
  resistor.ketpontos = 1;
  editor.form.state().tool = resistor;
  // Moving to (48, 48) and releasing there sets the first end in column 48 / 16 = 3. The last move
  // takes the pointer on to (144, 64), column 9, row 4, with the second end still open.
  editor.form.editor().rajzMouseMove(16 * 3, 16 * 3);
  editor.form.editor().rajzMouseUp(16 * 3, 16 * 3);
  editor.form.editor().rajzMouseMove(16 * 9, 16 * 4);
  // If no end were pending, the export would have nothing to leave out and the comparisons would
  // not show what they are meant to.
  ASSERT_EQ(editor.form.state().firstcol, 3);
  QTemporaryDir out;
  const QString exported = out.filePath(QStringLiteral("exported.png"));
  const QString rendered = out.filePath(QStringLiteral("rendered.png"));
  struct Case {
    int zoom;
    bool mirrored;
    const char* options;
  };
  // Zoom and side on the left must say the same as the options on the right. The last case goes
  // back to the component side after a mirrored one, so a side left over from the case before
  // would show.
  const Case cases[] = {{1, false, ""}, {4, true, "--scale 4 --solder-side"}, {2, false, "--scale=2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The export takes zoom and side from the view, so both are set in each round before the
    // command is triggered.
    editor.nezet()->setZoom(c.zoom);
    editor.nezet()->Forrasztsioldal1->setChecked(c.mirrored);
    // This is the name NoDialogs hands back when the export command asks for one.
    editor.dialogs.exportTo = exported;
    editor.exports()->Exportlskpknt1->trigger();
    const ToolRun run =
        runTool(QStringList{QStringLiteral("render")} << words(c.options) << fixture("board.mrv") << rendered);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage want(rendered);
    // An image that fails to load has size 0x0, and two such images would count as equal below.
    // The size check rules that out; zoom 4, for example, demands 3200 by 1540 pixels.
    ASSERT_EQ(want.size(), QSize(800 * c.zoom, 385 * c.zoom));
    EXPECT_EQ(firstDifference(QImage(exported).convertToFormat(QImage::Format_RGB32),
                              want.convertToFormat(QImage::Format_RGB32)),
              "");
  }

  const QString csv = out.filePath(QStringLiteral("parts.csv"));
  editor.dialogs.exportTo = csv;
  editor.exports()->Alkatrszlistaexportlsa1->trigger();
  const ToolRun list = runTool({QStringLiteral("list"), QStringLiteral("--csv"), fixture("board.mrv")});
  ASSERT_EQ(list.exitCode, 0);
  // Compared as raw bytes, so line ends and quoting have to agree as well.
  EXPECT_EQ(fileBytes(csv), list.out);
  // The form for spreadsheets, chosen in the dialog.
  editor.dialogs.choice.spreadsheet = true;
  // This overwrites the same parts.csv, so the plain form had to be compared before.
  editor.exports()->Alkatrszlistaexportlsa1->trigger();
  const ToolRun sheet = runTool({QStringLiteral("list"), QStringLiteral("--spreadsheet"), fixture("board.mrv")});
  ASSERT_EQ(sheet.exitCode, 0);
  EXPECT_EQ(fileBytes(csv), sheet.out);
}

TEST(Mrvtool, CheckExitStatus) {
  QTemporaryDir dir;
  // One valid two-legged record serves as the pattern. The files made from it hold identical
  // copies lying on top of each other, which check does not object to: only the number of entries
  // matters.
  std::vector<Talkatresz> led(1);
  led[0].tipus = "led";
  led[0].betujel = "LED";
  led[0].ketpontos = 1;
  led[0].maxpont = 2;
  led[0].pont[0] = {1, 1};
  led[0].pont[1] = {1, 5};
  const auto copies = [&](size_t n) { return projectText(std::vector<Talkatresz>(n, led[0])); };
  // Keys count from 0, so 251 copies use the keys 0 to 250 and are accepted, while in the next
  // file the 252nd copy has key 251, the number the expected message names.
  writeFile(dir.filePath(QStringLiteral("full.mrv")), copies(251));
  writeFile(dir.filePath(QStringLiteral("overfull.mrv")), copies(252));
  writeFile(dir.filePath(QStringLiteral("bom.mrv")), "\xEF\xBB\xBF" + copies(2));

  struct Case {
    QString path;
    int exitCode;
    std::vector<std::string> outHas;  // each on a line of its own, in this order
  };
  const Case cases[] = {
      {fixture("board.mrv"), 0, {"ok 8"}},
      {dir.filePath(QStringLiteral("full.mrv")), 0, {"ok 251"}},
      // The 252nd component, under key 251, is one more than a board takes.
      {dir.filePath(QStringLiteral("overfull.mrv")), 1, {"a(z) 251. bejegyzés"}},
      // Every refused entry is named, not only the first the editor stops at.
      {fixture("outofgrid.mrv"), 1, {"a(z) 1. bejegyzés pontx1/ponty1 pontja (61, 3)", "a(z) 2. bejegyzés pontjainak"}},
      // Lines without entries: the editor opens this as an empty board.
      {fixture("garbage.mrv"), 0, {"ok 0"}},
      // A text editor's byte-order mark costs no entry.
      {dir.filePath(QStringLiteral("bom.mrv")), 0, {"ok 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const ToolRun run = runTool({QStringLiteral("check"), c.path});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines;
    // The output ends in a newline, which would leave an empty piece at the end of the split;
    // skipping empty parts keeps the line count equal to the number of messages.
    for (const QString& l : QString::fromStdString(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      lines.push_back(l.toStdString());
    // The loop indexes outHas by line number, so unequal counts must stop the test here.
    ASSERT_EQ(lines.size(), c.outHas.size()) << run.out;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NE(lines[i].find(c.outHas[i]), std::string::npos) << lines[i];
      // Each line about a refused entry has to name the file too; the "ok" lines need not.
      if (c.exitCode == 1) {
        EXPECT_NE(lines[i].find(c.path.toStdString()), std::string::npos) << lines[i];
      }
    }
  }
}

TEST(Mrvtool, UnreadableAndRefusedFilesGoToStandardErrorWithTheirName) {
  QTemporaryDir dir;
  // A UTF-8 name stays as it is inside the converted Hungarian message.
  const QString refused = dir.filePath(QStringLiteral("hibás tábla.mrv"));
  // The content is that of the out-of-grid fixture, so the file can be read and is refused for its
  // entries, which separates status 1 from status 2.
  writeFile(refused, fileBytes(fixture("outofgrid.mrv")));
  const QString missing = dir.filePath(QStringLiteral("nincs_ő.mrv"));
  const QString png = dir.filePath(QStringLiteral("out.png"));

  struct Case {
    QStringList args;
    // The file the message must name: the project file in most cases, but the picture in the last
    // one, where the project is fine and the target folder does not exist.
    QString named;
    int exitCode;
  };
  const Case cases[] = {
      {{QStringLiteral("check"), missing}, missing, 2},
      {{QStringLiteral("check"), dir.path()}, dir.path(), 2},
      {{QStringLiteral("list"), missing}, missing, 2},
      {{QStringLiteral("nets"), missing}, missing, 2},
      {{QStringLiteral("render"), missing, png}, missing, 2},
      {{QStringLiteral("list"), refused}, refused, 1},
      {{QStringLiteral("nets"), refused}, refused, 1},
      // 1 tells of a shorted part, so a file that cannot be judged is 2.
      {{QStringLiteral("nets"), QStringLiteral("--shorts"), refused}, refused, 2},
      {{QStringLiteral("render"), refused, png}, refused, 1},
      {{QStringLiteral("render"), fixture("board.mrv"), dir.filePath(QStringLiteral("no/such/folder.png"))},
       dir.filePath(QStringLiteral("no/such/folder.png")),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.named.toStdString()), std::string::npos) << run.err;
    // A render that fails must not leave a picture behind. None of the cases ever succeeds in
    // writing this file, so one check in each round is enough.
    EXPECT_FALSE(QFile::exists(png));
  }
}

// The refusal has to come before any reading. /dev/zero never reaches an end, and opening a FIFO
// for reading normally blocks until somebody opens it for writing, so a tool that simply read its
// input would hang here.
TEST(Mrvtool, HugeAndSpecialFilesAreRefusedUnread) {
  QTemporaryDir dir;
  const QString sparse = dir.filePath(QStringLiteral("huge.mrv"));
  {
    QFile f(sparse);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 100 shifted left by 30 bits is 107374182400 bytes, the number in the message below. It does
    // not fit into 32 bits, hence the qint64.
    ASSERT_TRUE(f.resize(qint64{100} << 30));  // a hole: takes no room
  }
  const QString fifo = dir.filePath(QStringLiteral("pipe.mrv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  // It begins with the closing quote because the path is put in front of it, and both commands
  // given the sparse file expect it.
  const std::string tooLarge =
      "\" fájl nem nyitható meg: túl nagy, mérete 107374182400 bájt, de legfeljebb 16 MiB (16777216 bájt) lehet.";
  struct Case {
    QStringList args;
    std::string message;
  };
  const Case cases[] = {
      {{QStringLiteral("check"), QStringLiteral("/dev/zero")},
       "A(z) \"/dev/zero\" nem nyitható meg: nem közönséges fájl, hanem eszköz."},
      {{QStringLiteral("check"), sparse}, "A(z) \"" + sparse.toStdString() + tooLarge},
      {{QStringLiteral("list"), sparse}, "A(z) \"" + sparse.toStdString() + tooLarge},
      {{QStringLiteral("check"), fifo},
       "A(z) \"" + fifo.toStdString() + "\" nem nyitható meg: nem közönséges fájl, hanem csővezeték (FIFO)."},
      {{QStringLiteral("check"), dir.path()},
       "A(z) \"" + dir.path().toStdString() + "\" nem nyitható meg: nem közönséges fájl, hanem mappa."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mrvtool: " + c.message + "\n");
  }
}

TEST(Mrvtool, UsageErrorsExitWithTwo) {
  // The lines cover missing or surplus file names, values out of range or left empty, and options
  // given to a command that does not take them. Some options also depend on another: --format and
  // --off-board are refused without --netlist, and --csv does not go together with --spreadsheet.
  const char* const cases[] = {
      "",
      "draw board.mrv",
      "check",
      "nets --csv",
      "list a.mrv b.mrv",
      "check --shorts a.mrv",
      "list --shorts a.mrv",
      "render a.mrv",
      "render --scale 0 a.mrv b.png",
      "render --scale 9 a.mrv b.png",
      "render --scale x a.mrv b.png",
      "render a.mrv b.png --scale",
      "list --solder-side a.mrv",
      "check --csv a.mrv",
      "nets --bogus a.mrv",
      "list --csv --spreadsheet a.mrv",
      "render --spreadsheet a.mrv b.png",
      "sheet a.mrv",
      "sheet a.mrv -o",
      "sheet a.mrv b.mrv -o c.pdf",
      "sheet --paper B0 a.mrv -o c.pdf",
      "sheet --paper= a.mrv -o c.pdf",
      "render --paper A4 a.mrv b.png",
      "check --netlist",
      "check --format json a.mrv",
      "check --off-board V1 a.mrv",
      "check --netlist n.txt --format xml a.mrv",
      "nets --netlist n.txt a.mrv",
  };
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    const ToolRun run = runTool(words(args));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // An unreadable file exits with 2 as well, and names like a.mrv need not exist. The pointer to
    // --help shows that the command line was refused, not the file.
    EXPECT_NE(run.err.find("mrvtool --help"), std::string::npos) << run.err;
  }
}

// A part counts as shorted when its own legs lie in one net. LED1 has both legs in column 24, at
// rows 3 and 4 of the same strip; R2 has its legs in columns 2 and 8, whose strips a wire joins.
// Only --shorts turns this into status 1: plain nets on the same file exits with 0.
TEST(Mrvtool, ShortedPartsAreListedAndSetTheExitStatus) {
  struct Case {
    const char* args;
    const char* out;
    int exitCode;
  };
  const Case cases[] = {
      {"nets --shorts",
       "short 1: LED1.1 (24:3), LED1.2 (24:4)\n"
       "short 2: R2.1 (2:0), R2.2 (8:0)\n",
       1},
      {"nets --shorts --csv",
       "short,designator,leg,column,row\r\n"
       "1,LED1,1,24,3\r\n"
       "1,LED1,2,24,4\r\n"
       "2,R2,1,2,0\r\n"
       "2,R2,2,8,0\r\n",
       1},
      // The nets themselves show the same: the wire joins R2's two strips.
      {"nets",
       "net 1: LED1.1 (24:3), LED1.2 (24:4)\n"
       "net 2: R2.1 (2:0), R2.2 (8:0)\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = runTool(words(c.args) << fixture("shorted.mrv"));
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

// With more than one file each result stands under a "== name" line, which a single file does not
// get. The header is printed for an unreadable file too, with nothing below it, since its message
// goes to standard error.
TEST(Mrvtool, CheckAndNetsTakeSeveralFilesEachUnderItsName) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("nincs.mrv"));
  struct Case {
    QStringList args;
    std::string out;
    int exitCode;
    bool errNamesMissing;
  };
  const std::string board = fixture("board.mrv").toStdString();
  const std::string outOfGrid = fixture("outofgrid.mrv").toStdString();
  const std::string shorted = fixture("shorted.mrv").toStdString();
  // Some expected texts are put together from runs on one file alone. This demands that the output
  // for several files is exactly those outputs joined under their headers; the wording itself is
  // pinned in other tests.
  const Case cases[] = {
      {{QStringLiteral("check"), fixture("board.mrv"), fixture("garbage.mrv")},
       "== " + board + "\nok 8\n== " + fixture("garbage.mrv").toStdString() + "\nok 0\n",
       0,
       false},
      // The worst status wins: a refused file (1), then one that cannot be read (2).
      {{QStringLiteral("check"), fixture("outofgrid.mrv"), fixture("board.mrv")},
       "== " + outOfGrid + "\n" + runTool({QStringLiteral("check"), fixture("outofgrid.mrv")}).out + "== " + board +
           "\nok 8\n",
       1,
       false},
      {{QStringLiteral("check"), missing, fixture("board.mrv")},
       "== " + missing.toStdString() + "\n== " + board + "\nok 8\n",
       2,
       true},
      {{QStringLiteral("nets"), QStringLiteral("--shorts"), fixture("board.mrv"), fixture("shorted.mrv")},
       "== " + board + "\n== " + shorted + "\n" +
           runTool({QStringLiteral("nets"), QStringLiteral("--shorts"), fixture("shorted.mrv")}).out,
       1,
       false},
      {{QStringLiteral("nets"), fixture("shorted.mrv"), missing, fixture("board.mrv")},
       "== " + shorted + "\n" + runTool({QStringLiteral("nets"), fixture("shorted.mrv")}).out + "== " +
           missing.toStdString() + "\n== " + board + "\n" + runTool({QStringLiteral("nets"), fixture("board.mrv")}).out,
       2,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    if (c.errNamesMissing)
      EXPECT_NE(run.err.find(missing.toStdString()), std::string::npos) << run.err;
    else
      EXPECT_EQ(run.err, "");
  }
}

// --- Holding boards against a netlist ---------------------------------------------

QString netlistFixture(const char* name) { return fixture("netlist/") + QLatin1String(name); }

// The 555 astable in each form, and a board laid out for it with one fault at a time.
TEST(MrvtoolNetlist, EachFaultGivesExactlyItsDifferences) {
  struct Case {
    const char* board;
    std::string out;
  };
  // "Szakadás" is a net fallen apart, its pieces divided by "|"; "Zárlat" is several nets joined,
  // followed by the wires that join them. One fault may give many lines: the reversed LED puts
  // both legs into the wrong strips, which breaks GND and LEDA apart and also joins the two
  // through Vez13 and Vez3. With the IC one column off, IC1.1 moves from 1:3 to 2:3 and its other
  // legs move along, so more nets are hit.
  const Case cases[] = {
      {"astable.mrv", ""},
      {"astable-missing-wire.mrv", "Szakadás: TH: C1.1 (0:6), IC1.6 (3:0), R2.2 (13:6) | IC1.2 (2:3)\n"},
      {"astable-extra-wire.mrv", "Zárlat: GND, VCC: Vez14 (1:4-4:4)\n"},
      {"astable-reversed-led.mrv",
       "Szakadás: GND: C1.2 (1:6), C2.2 (4:6), IC1.1 (1:3) | LED1.1 (7:6)\n"
       "Szakadás: LEDA: LED1.2 (6:6) | R3.2 (16:6)\n"
       "Zárlat: GND, LEDA: Vez13 (16:8-7:7)\n"
       "Zárlat: GND, LEDA: Vez3 (4:8-6:7)\n"},
      {"astable-ic-one-off.mrv",
       "Szakadás: CV: C2.1 (3:6) | IC1.5 (5:0)\n"
       "Szakadás: DIS: IC1.7 (3:0) | R1.2 (10:6), R2.1 (12:6)\n"
       "Szakadás: GND: C1.2 (1:6), C2.2 (4:6), LED1.1 (6:6) | IC1.1 (2:3)\n"
       "Szakadás: OUT: IC1.3 (4:3) | R3.1 (15:6)\n"
       "Szakadás: TH: C1.1 (0:6), R2.2 (13:6) | IC1.2 (3:3) | IC1.6 (4:0)\n"
       "Szakadás: VCC: IC1.4 (5:3) | IC1.8 (2:0) | R1.1 (9:6)\n"
       "Zárlat: CV, TH: Vez11 (4:2-3:7)\n"
       "Zárlat: DIS, GND, TH: Vez8 (2:5-3:1), Vez9 (3:2-13:7), Vez10 (13:8-0:7)\n"
       "Zárlat: DIS, VCC: Vez6 (2:2-10:7)\n"
       "Zárlat: OUT, TH: Vez12 (3:5-15:7)\n"
       "Zárlat: OUT, VCC: Vez4 (4:5-1:1), Vez5 (1:2-9:7)\n"},
      {"astable-extra-part.mrv", "Fölösleges alkatrész: R4 (30:15, 33:15)\n"},
      {"astable-missing-part.mrv", "Hiányzó alkatrész: C2\n"},
  };
  // Three netlist files against seven boards make 21 runs, and the expected text does not depend
  // on the netlist's form.
  for (const char* netlist : {"astable.txt", "astable.net", "astable.tango.net"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(netlist) + " " + c.board);
      const ToolRun run = runTool(
          {QStringLiteral("check"), QStringLiteral("--netlist"), netlistFixture(netlist), netlistFixture(c.board)});
      EXPECT_EQ(run.out, c.out);
      // The status follows from the expected text: no differences means 0, any difference 1.
      EXPECT_EQ(run.exitCode, c.out.empty() ? 0 : 1);
      EXPECT_EQ(run.err, "");
    }
}

// Designators are the file's own: one typed to match the schematic is not numbered afresh.
TEST(MrvtoolNetlist, DesignatorsAreReadAsTheFileHoldsThem) {
  const std::vector<Talkatresz> records = readProject(QFile::encodeName(netlistFixture("astable.mrv")).toStdString());
  // Without records the edits below would change nothing, and the result would say nothing about
  // designators.
  ASSERT_FALSE(records.empty());
  QTemporaryDir dir;
  std::vector<Talkatresz> renamed = records;
  for (Talkatresz& r : renamed)
    if (r.nev2 == "R2") r.nev2 = "r2";  // case does not matter
  // Numbered afresh, r2 would become R1 and R3 R2.
  std::erase_if(renamed, [](const Talkatresz& r) { return r.nev2 == "R1"; });
  const std::string path = dir.filePath(QStringLiteral("renamed.mrv")).toStdString();
  saveProject(path, renamed);
  const ToolRun run = runTool({QStringLiteral("check"), QStringLiteral("--netlist"), netlistFixture("astable.txt"),
                               QString::fromStdString(path)});
  // Only the part that was taken out may be reported. If r2 were not matched with the netlist's
  // R2, or R3 were renumbered, further lines would appear. The missing R1 gives a single line,
  // without an open for each of its nets.
  EXPECT_EQ(run.out, "Hiányzó alkatrész: R1\n");
}

TEST(MrvtoolNetlist, ExitStatusOfBoardsAndFilesThatCannotBeJudged) {
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("rossz.net"));
  writeFile(bad, "GND: R1.1\nVCC R1.2\n");
  const QString missing = dir.filePath(QStringLiteral("nincs.net"));
  const QString board = netlistFixture("astable.mrv");
  struct Case {
    QStringList args;
    int exitCode;
    // Left empty, it demands that nothing at all goes to standard error.
    std::string errHas;
  };
  // An out-of-grid board gives 1 under plain check but 2 here, where 1 already means that a board
  // differs from the netlist. With two boards, one that differs is enough for 1 even if the other
  // matches.
  const Case cases[] = {
      {{QStringLiteral("--netlist"), bad, board}, 2, "a(z) 2. sorban"},
      {{QStringLiteral("--netlist"), missing, board}, 2, "nincs.net"},
      {{QStringLiteral("--netlist"), netlistFixture("astable.txt"), fixture("outofgrid.mrv")}, 2, "outofgrid.mrv"},
      {{QStringLiteral("--netlist"), netlistFixture("astable.txt"), board, netlistFixture("astable-extra-part.mrv")},
       1,
       ""},
      {{QStringLiteral("--netlist=") + netlistFixture("astable.txt"), board, board}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
    const ToolRun run = runTool(QStringList{QStringLiteral("check")} << c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.errHas.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
  }
}

TEST(MrvtoolNetlist, JsonGivesTheSameDifferencesForOtherTools) {
  const ToolRun run = runTool({QStringLiteral("check"), QStringLiteral("--netlist"), netlistFixture("astable.txt"),
                               QStringLiteral("--format"), QStringLiteral("json"),
                               netlistFixture("astable-extra-wire.mrv"), netlistFixture("astable-missing-part.mrv")});
  EXPECT_EQ(run.exitCode, 1);
  // For a short, "pieces" holds one list of legs for each net joined: four for GND, three for VCC.
  // "holes" repeats their holes in the same order and adds the two ends of the wire, 4 + 3 + 2 = 9
  // in all. For a missing part the arrays are empty but still there. All boards share one
  // document, with no "==" headers between them.
  const std::string expected =
      "{\"netlist\":\"" + netlistFixture("astable.txt").toStdString() + "\",\"boards\":[\n" + "{\"board\":\"" +
      netlistFixture("astable-extra-wire.mrv").toStdString() +
      "\",\"matches\":false,\"differences\":[\n"
      "{\"kind\":\"Zárlat\",\"subject\":\"GND, VCC\",\"line\":\"Zárlat: GND, VCC: Vez14 (1:4-4:4)\","
      "\"pieces\":[[{\"part\":\"C1\",\"pin\":2,\"hole\":[1,6]},{\"part\":\"C2\",\"pin\":2,\"hole\":[4,6]},"
      "{\"part\":\"IC1\",\"pin\":1,\"hole\":[1,3]},{\"part\":\"LED1\",\"pin\":1,\"hole\":[6,6]}],"
      "[{\"part\":\"IC1\",\"pin\":4,\"hole\":[4,3]},{\"part\":\"IC1\",\"pin\":8,\"hole\":[1,0]},"
      "{\"part\":\"R1\",\"pin\":1,\"hole\":[9,6]}]],\"joiners\":[\"Vez14 (1:4-4:4)\"],"
      "\"holes\":[[1,6],[4,6],[1,3],[6,6],[4,3],[1,0],[9,6],[1,4],[4,4]]}]},\n"
      "{\"board\":\"" +
      netlistFixture("astable-missing-part.mrv").toStdString() +
      "\",\"matches\":false,\"differences\":[\n"
      "{\"kind\":\"Hiányzó alkatrész\",\"subject\":\"C2\",\"line\":\"Hiányzó alkatrész: C2\",\"pieces\":[],"
      "\"joiners\":[],\"holes\":[]}]}\n]}\n";
  EXPECT_EQ(run.out, expected);
}

// A netlist a real schematic tool wrote of one of its own examples (Debian's
// lepton-eda, "lepton-netlist -g tango" of its TwoStageAmp example): two transistors,
// two sources and three simulation directives, which are not soldered on a board.
TEST(MrvtoolNetlist, ARealToolsNetlistChecksCleanWithItsSourcesOffTheBoard) {
  const QString netlist = netlistFixture("twostageamp.tango.net");
  const QString board = netlistFixture("twostageamp.mrv");
  // The unmarked run comes first to show that these five parts are reported at all; otherwise the
  // silence of the marked run would prove little.
  const ToolRun unmarked = runTool({QStringLiteral("check"), QStringLiteral("--netlist"), netlist, board});
  EXPECT_EQ(unmarked.exitCode, 1);
  EXPECT_EQ(unmarked.out,
            "Hiányzó alkatrész: A1\nHiányzó alkatrész: A2\nHiányzó alkatrész: A3\nHiányzó alkatrész: VCC\n"
            "Hiányzó alkatrész: Vinput\n");
  // --off-board takes names separated by commas and may be repeated, in which case the lists add
  // up: three names and two cover all five parts. Case does not matter, as "a2" stands for A2.
  const ToolRun marked =
      runTool({QStringLiteral("check"), QStringLiteral("--netlist"), netlist, QStringLiteral("--off-board"),
               QStringLiteral("A1,a2,A3"), QStringLiteral("--off-board"), QStringLiteral("VCC,Vinput"), board});
  EXPECT_EQ(marked.exitCode, 0);
  EXPECT_EQ(marked.out, "");
  EXPECT_EQ(marked.err, "");
}

TEST(Mrvtool, HelpAndVersion) {
  // "list --help" names no project file, which would otherwise be a usage error, so help has to be
  // dealt with first.
  for (const char* args : {"--help", "-h", "list --help"}) {
    const ToolRun run = runTool(words(args));
    EXPECT_EQ(run.exitCode, 0) << args;
    EXPECT_EQ(run.out.rfind("Usage: mrvtool", 0), 0u) << args;
  }
  const ToolRun version = runTool({QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0);
  // Only the beginning is checked, so a new version number does not break the test.
  EXPECT_EQ(version.out.rfind("mrvtool ", 0), 0u);
}

TEST(Mrvtool, FileNamesMayBeginWithADash) {
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(fixture("board.mrv"), dir.filePath(QStringLiteral("-b.mrv"))));
  // The process is started directly in the folder so that the bare name can be passed; with its
  // full path the argument would begin with a slash and not with a dash.
  QProcess p;
  p.setWorkingDirectory(dir.path());
  // Without the "--" before it, "-b.mrv" would stand where an option may be read.
  p.start(QStringLiteral(MRVTOOL_PATH), {QStringLiteral("check"), QStringLiteral("--"), QStringLiteral("-b.mrv")});
  // The exit code means something only once the process has ended, so a tool still running after
  // 60 seconds stops the test here.
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(p.readAllStandardOutput().toStdString(), "ok 8\n");
}

}  // namespace
}  // namespace morvik
