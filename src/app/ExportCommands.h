#pragma once
// Taking the board off the screen, from the "Fájl" menu: the picture as PNG (as
// mrvtool render makes it, at the view's zoom and side), the parts list as CSV (as
// mrvtool list --csv or --spreadsheet writes it), and the board printed at its real
// size or the bench sheet (as mrvtool sheet makes it). Asked for "as seen", the
// pictures carry the marks the view options show. Files are written whole or not at
// all, as projects are; errors go to the error box. Each dialog offers what was
// chosen in it last.

#include <QObject>
#include <QString>
#include <functional>

#include "app/Dialogs.h"
#include "render/CircuitMarks.h"

class QAction;
class QImage;
class QMenu;
class QPagedPaintDevice;

namespace morvik {

class BoardState;
class ViewOptions;

class ExportCommands : public QObject {
 public:
  // The items go into `fileMenu` before `before`.
  ExportCommands(QMenu* fileMenu, QAction* before, const BoardState& state, const ViewOptions& view, Dialogs& dialogs,
                 QObject* parent = nullptr);

  void exportPicture();
  void exportPartsList();
  void print();
  // The items' texts in the language now chosen.
  void retranslate();

  QAction* Exportlskpknt1;           // "Exportálás képként…"
  QAction* Alkatrszlistaexportlsa1;  // "Alkatrészlista exportálása…"
  QAction* Nyomtats1;                // "Nyomtatás…"

  // The folder a file dialog suggests (the project's, else where the editor was
  // started); the current one when unset.
  std::function<QString()> folderForFiles;

 private:
  RenderOptions marks(const Dialogs::OutputChoice& choice) const;
  // The file's name without its extension, or what an unsaved project is called.
  QString projectName() const;
  // What the print dialog chose, on a printer or a PDF writer.
  void paint(QPagedPaintDevice& device, int dpi) const;

  Dialogs::OutputChoice pictureChoice_;
  Dialogs::OutputChoice listChoice_;
  Dialogs::OutputChoice printChoice_;
  const BoardState& state_;
  const ViewOptions& view_;
  Dialogs& dialogs_;
};

// Paints the picture at the board's real size, 16 pixels to the 0.1 inch hole pitch,
// from the top left corner of the page's printable area; `dpi`: the device's pixels
// to the inch.
void paintRealSize(QPagedPaintDevice& device, int dpi, const QImage& picture);

}  // namespace morvik
