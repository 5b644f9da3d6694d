#include "app/Unit1.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/ArrangeCommands.h"
#include "app/Autosave.h"
#include "app/BevelPanel.h"
#include "app/BoardScroller.h"
#include "app/BoardView.h"
#include "app/CommandErrors.h"
#include "app/Dialogs.h"
#include "app/EditHistory.h"
#include "app/ExportCommands.h"
#include "app/FileCommands.h"
#include "app/HelpMenu.h"
#include "app/RecentFiles.h"
#include "app/SchematicLink.h"
#include "app/ShelfGrid.h"
#include "app/StatusStrip.h"
#include "app/UiText.h"
#include "app/ViewOptions.h"
#include "app/WindowKeys.h"
#include "app/WindowLanguage.h"
#include "board/PartsList.h"
#include "catalogue/BuiltinStorage.h"
#include "icons/arrow.xpm"
#include "icons/morvik.xpm"
#include "render/BoardRenderer.h"
#include "render/QtText.h"

namespace morvik {
namespace {

// A shelf cell's tooltip: the whole name, which the cell may cut, the kind (as the
// catalogue names it, with how it is placed) and the number of legs.
QString shelfToolTip(const Talkatresz& entry) {
  Message kind = Message::value(fromCp1250(entry.tipus).toStdString());
  int legs = entry.labak;
  if (entry.ketpontos == 1) {
    kind = msg("shelf.twoEnds", kind);
    legs = 2;
  } else if (entry.tipus == "ic") {
    kind = msg("shelf.integrated", kind);
  } else if (entry.tipus == "sor") {
    kind = msg("shelf.row", kind);
  }
  const QString name = fromCp1250(entry.nev);
  return legs > 0 ? ui("shelf.tipLegs", name, kind, legs) : ui("shelf.tip", name, kind);
}

// The label stands left of its edit, three pixels away; a face wider than the one
// the layout was made for is narrowed until the caption fits there.
void placeLabel(QLabel* label, const QString& caption, const QFont& windowFont) {
  const QRect geometry = label->buddy()->geometry();
  label->setText(caption);
  const int room = geometry.left() - 3;
  QFont face = windowFont;
  const int width = QFontMetrics(face).horizontalAdvance(caption);
  if (width > room && face.pixelSize() > 8) {
    face.setPixelSize(std::max(8, face.pixelSize() * room / width));
    label->setFont(face);
  } else if (label->testAttribute(Qt::WA_SetFont)) {
    label->setFont(windowFont);  // narrowed for a caption of the other language
  }
  label->adjustSize();
  label->move(room - label->width(), geometry.top() + (geometry.height() - label->height()) / 2);
}

// A line edit with its label on the left, as the side panel lays them out.
PanelEdit* labelledEdit(QWidget* parent, QRect geometry, QLabel*& label) {
  auto* edit = new PanelEdit(parent);
  edit->setGeometry(geometry);
  label = new QLabel(parent);
  label->setBuddy(edit);
  return edit;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, CatalogueLocation where, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      catalogue_(std::move(where)),
      zip(makeBuiltinStorage()),
      editor_(state_, *this) {
  // The layout's positions and sizes are made for an 11-pixel sans-serif face.
  QFont windowFont(QStringLiteral("MS Sans Serif"));
  windowFont.setStyleHint(QFont::SansSerif);
  windowFont.setPixelSize(11);
  setFont(windowFont);
  setWindowIcon(QIcon(QPixmap(morvik_xpm)));
  // A few texts at a time, each time the event loop comes round, so that a pointer
  // movement meanwhile waits for a few texts at most.
  textsAhead_ = new QTimer(this);
  textsAhead_->setSingleShot(true);
  textsAhead_->setInterval(0);
  connect(textsAhead_, &QTimer::timeout, this, [this] {
    // The texts first: a movement without its text made waits longer than one
    // without its hole's area.
    const bool more = renderer_.textsPending() ? renderer_.prepareTexts(state_, 4) || renderer_.holesPending()
                                               : renderer_.prepareHoles(offscreen_, 8);
    if (more) textsAhead_->start();
  });
  buildControls();
  autosave = new Autosave(state_, Autosave::defaultFolder(), this);
  history_ = std::make_unique<EditHistory>(state_, al_nev, al_me, [this](bool fileChanged) {
    if (fileChanged) files->setCaption(state_.filename);
    drawit();
    refreshPartsList();
  });
  buildMenu();
  // Outer size 1005 x 521 at (192, 114); the frame is fitted once it is known (showEvent).
  setGeometry(192, 114, 1005, 521);
  FormCreate();
  buildViews();
  sugo = new HelpMenu(menuBar(), this);
  setWindowTitle(ui("window.caption"));
  retranslate();
  nameParts();
}

void TForm1::retranslate() {
  // The program's own caption, unless a file's name or nothing ("Új") stands there.
  if (state_.filename.empty() && !windowTitle().isEmpty()) setWindowTitle(ui("window.caption"));
  nyil->setToolTip(ui("panel.arrowTip"));
  rajzstatus->setToolTip(statusLineToolTip());
  Label1->setText(ui("panel.help"));
  placeLabel(al_nevLabel, ui("panel.name"), font());
  placeLabel(al_meLabel, ui("panel.quantity"), font());
  Button1->setText(ui("panel.delete"));
  groupCount->setText(ui("panel.selectedCount", shownGroup_));
  PageControl1->setTabText(PageControl1->indexOf(page_panel), ui("page.board"));
  PageControl1->setTabText(PageControl1->indexOf(page_alkatreszlista), ui("page.partsList"));
  showShelfToolTips();
  files->retranslate();
  recent->retranslate();
  exports->retranslate();
  Szerkeszts1->setTitle(ui("menu.edit"));
  Visszavons1->setText(ui("menu.edit.undo"));
  Mgis1->setText(ui("menu.edit.redo"));
  arrange->retranslate();
  nezet->retranslate();
  netlists->retranslate();
  sugo->retranslate();
}

void TForm1::chooseLanguage(Language language) {
  storeLanguage(language);
  if (language == currentLanguage()) return;
  useLanguage(language);
  retranslate();
  // What the side panel and the parts list show comes from the board, in either language.
  refreshPartsList();
  // The status line's leg count is a text in the language too.
  drawit();
}

void TForm1::showShelfToolTips() {
  for (int column = 0; column < ShelfGrid::kColumns; ++column) {
    const Talkatresz& entry = state_.shelfitem(column + 1);
    if (!entry.tipus.empty()) polc->setCellToolTip(column, shelfToolTip(entry));
  }
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  setCentralWidget(central);

  Panel1 = new BevelPanel(Bevel::Lowered, Bevel::Raised, central);
  Panel1->setFixedHeight(59);
  column->addWidget(Panel1);
  auto* shelfRow = new QHBoxLayout(Panel1->content());
  shelfRow->setContentsMargins(0, 0, 0, 0);
  shelfRow->setSpacing(0);

  nyilpanel = new BevelPanel(Bevel::Lowered, Bevel::Raised, Panel1->content());
  nyilpanel->setFixedWidth(56);
  nyilpanel->content()->setAutoFillBackground(true);
  QPalette white = nyilpanel->content()->palette();
  white.setColor(QPalette::Window, Qt::white);
  nyilpanel->content()->setPalette(white);
  nyil = new QLabel(nyilpanel->content());
  nyil->setPixmap(QPixmap(arrow_xpm));
  nyil->setAlignment(Qt::AlignCenter);
  nyil->installEventFilter(this);
  auto* arrowBox = new QVBoxLayout(nyilpanel->content());
  arrowBox->setContentsMargins(0, 0, 0, 0);
  arrowBox->addWidget(nyil);
  shelfRow->addWidget(nyilpanel);

  Panel2 = new BevelPanel(Bevel::Lowered, Bevel::None, Panel1->content());
  polc = new ShelfGrid(Panel2->content());
  auto* shelfBox = new QVBoxLayout(Panel2->content());
  shelfBox->setContentsMargins(0, 0, 0, 0);
  shelfBox->addWidget(polc);
  shelfRow->addWidget(Panel2, 1);
  connect(polc, &ShelfGrid::selectCell, this, &TForm1::polcSelectCell);
  connect(polc, &ShelfGrid::chosen, this, &TForm1::polcClick);

  PageControl1 = new QTabWidget(central);
  column->addWidget(PageControl1, 1);

  page_panel = new QWidget;
  auto* panelRow = new QHBoxLayout(page_panel);
  panelRow->setContentsMargins(0, 0, 0, 0);
  panelRow->setSpacing(0);
  rajzpanel = new QWidget(page_panel);
  rajzscroll = new BoardScroller(rajzpanel);
  rajz = new BoardView(rajzscroll->sheet());
  rajz->setGeometry(1, 1, 800, 385);
  rajzstatus = new StatusStrip(rajzpanel);
  rajzpanel->layout()->addWidget(rajzstatus);
  rajzpanel->layout()->setSpacing(0);
  panelRow->addWidget(rajzpanel, 1);
  connect(rajz, &BoardView::mouseDown, this, [this](int x, int y) {
    // The board takes the keyboard with the click, for its arrow keys.
    rajzscroll->setFocus(Qt::MouseFocusReason);
    runCommand(dialogs_, [&] { editor_.rajzMouseDown(x, y); });
  });
  connect(rajz, &BoardView::mouseMove, this, [this](int x, int y) {
    editor_.hideCursor();
    editor_.rajzMouseMove(x, y);
  });
  connect(rajz, &BoardView::mouseUp, this,
          [this](int x, int y, bool shift) { userAction([&] { editor_.rajzMouseUp(x, y, shift); }); });

  Panel3 = new QWidget(page_panel);
  Panel3->setFixedWidth(185);
  panelRow->addWidget(Panel3);
  Label1 = new QLabel(Panel3);
  Label1->setGeometry(8, 72, 169, 193);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  al_nev = labelledEdit(Panel3, QRect(61, 8, 118, 19), al_nevLabel);
  al_me = labelledEdit(Panel3, QRect(61, 32, 116, 19), al_meLabel);
  Button1 = new QPushButton(Panel3);
  // Shown only while several components are selected, which the edits cannot edit.
  groupCount = new QLabel(Panel3);
  groupCount->setGeometry(8, 56, 169, 14);
  groupCount->hide();
  Button1->setGeometry(32, 338, 105, 25);
  connect(al_nev, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!al_nev->shortened()) runCommand(dialogs_, [&] { editor_.al_nevChange(toCp1250(t)); });
    if (autosave) autosave->changed();
  });
  connect(al_me, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!al_me->shortened()) runCommand(dialogs_, [&] { editor_.al_meChange(toCp1250(t)); });
    if (autosave) autosave->changed();
  });
  // The status bar appears only with the first paste or key that did not fit.
  for (PanelEdit* edit : {al_nev, al_me})
    edit->onTooLong([this](const QString& message) { statusBar()->showMessage(message, 15000); });
  connect(Button1, &QPushButton::clicked, this, [this] { userAction([this] { editor_.Button1Click(); }); });

  page_alkatreszlista = new QWidget;
  auto* listBox = new QVBoxLayout(page_alkatreszlista);
  listBox->setContentsMargins(0, 0, 0, 0);
  Panel4 = new BevelPanel(Bevel::Lowered, Bevel::None, page_alkatreszlista);
  listBox->addWidget(Panel4);
  lista = new QPlainTextEdit(Panel4->content());
  lista->setFrameShape(QFrame::NoFrame);
  auto* memoBox = new QVBoxLayout(Panel4->content());
  memoBox->setContentsMargins(0, 0, 0, 0);
  memoBox->addWidget(lista);

  PageControl1->addTab(page_panel, QString());
  PageControl1->addTab(page_alkatreszlista, QString());
  PageControl1->setCurrentWidget(page_panel);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

  // Shelf, pages, board, side panel.
  setTabOrder(polc, PageControl1);
  setTabOrder(PageControl1, rajzscroll);
  setTabOrder(rajzscroll, al_nev);
  setTabOrder(al_nev, al_me);
  setTabOrder(al_me, Button1);
}

void TForm1::buildMenu() {
  FileCommands::Window window;
  window.frame = this;
  window.userAction = [this](const std::function<void()>& body) { userAction(body); };
  window.refreshPartsList = [this] { refreshPartsList(); };
  files = new FileCommands(menuBar(), std::move(window), state_, editor_, *history_, *autosave, dialogs_, this);
  buildEditingKeys();
}

void TForm1::buildEditingKeys() {
  Szerkeszts1 = menuBar()->addMenu(QString());
  Visszavons1 = Szerkeszts1->addAction(QString());
  Visszavons1->setShortcuts(commandKeys(QKeySequence::Undo, {Qt::CTRL | Qt::Key_Z}));
  Mgis1 = Szerkeszts1->addAction(QString());
  Mgis1->setShortcuts(commandKeys(QKeySequence::Redo, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}));
  history_->attach(Visszavons1, Mgis1, dialogs_);
  arrange = new ArrangeCommands(
      Szerkeszts1, rajzscroll, state_, editor_, [this](const std::function<void()>& body) { userAction(body); }, this);
  new KeysBeforeEdits({al_nev, al_me}, {Visszavons1, Mgis1}, this);

  addWindowKey(this, QKeySequence::Delete, [this] { userAction([this] { editor_.Button1Click(); }); });
  addWindowKey(this, QKeySequence::Cancel, [this] { userAction([this] { editor_.escapeKey(); }); });
  openMenuBarOnF10(this);
}

void TForm1::buildViews() {
  rajzscroll->fitSheet();
  nezet = new ViewOptions(menuBar(), this);
  recent = new RecentFiles(
      files->Fjl1, [this](const QString& path) { files->openRecent(path); }, this);
  exports = new ExportCommands(files->Fjl1, files->N1, state_, *nezet, dialogs_, this);
  exports->folderForFiles = [this] { return files->dialogFolder(); };
  netlists = new SchematicLink(files->Fjl1, files->N1, PageControl1, state_, dialogs_, this);
  files->attach(recent, netlists);
  connect(netlists->Kapcsolasilista1, &QAction::triggered, this,
          [this] { runCommand(dialogs_, [this] { netlists->loadCommand(); }); });
  connect(netlists, &SchematicLink::changed, this, [this] { runCommand(dialogs_, [this] { drawit(); }); });
  connect(nezet, &ViewOptions::languageChosen, this, &TForm1::chooseLanguage);
  connect(nezet, &ViewOptions::changed, this, [this] { runCommand(dialogs_, [this] { applyViewOptions(); }); });
  connect(rajzscroll, &BoardScroller::zoomWheel, this, [this](int steps, QPoint at) {
    const int before = nezet->zoom();
    nezet->blockSignals(true);
    nezet->setZoom(before + steps);
    nezet->blockSignals(false);
    if (nezet->zoom() != before) runCommand(dialogs_, [&] { applyViewOptions(at); });
  });
}

void TForm1::applyViewOptions(std::optional<QPoint> anchor) {
  const ViewTransform t = nezet->transform();
  if (t == rajz->transform()) {
    drawit();
    return;
  }
  const QPoint at = anchor.value_or(rajzscroll->viewport()->rect().center());
  const QPoint held = rajz->toPicture(rajz->mapFrom(rajzscroll->viewport(), at));
  rajz->setTransform(t);
  rajzstatus->setZoom(t.zoom);
  rajzscroll->fitSheet();
  drawit();
  rajzscroll->showAt(rajz->pos() + t.toView(held, offscreen_.width()), at);
}

void TForm1::FormCreate() { state_.formCreate(); }

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!fittedFrame_) {
    fittedFrame_ = true;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isEmpty()) resize(QSize(1005, 521) - frame);
  }
  // Not every window manager activates a new window; the board is shown all the same.
  QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::FormActivate() {
  if (!state_.firstactivate) return;
  // Cleared first, so that a failure below is not retried at the next activation.
  state_.firstactivate = false;
  runCommand(dialogs_, [this] {
    loadCatalogue(state_, catalogue_, *zip);
    for (int column = 0; column < ShelfGrid::kColumns; ++column) {
      const Talkatresz& entry = state_.shelfitem(column + 1);
      if (entry.tipus.empty()) continue;
      polc->setCellText(column, fromCp1250(entry.nev));
    }
    showShelfToolTips();
  });
  // Drawn whether or not the catalogue could be read: the board is there all the same.
  runCommand(dialogs_, [this] { drawit(); });
  // After the board is shown, so the question stands over the window it is about.
  QTimer::singleShot(0, this, [this] {
    files->offerRecovery();
    files->openStartFile();
  });
}

void TForm1::setStartFolder(const QString& folder) { files->setStartFolder(folder); }

void TForm1::setStartFile(const std::string& path) { files->setStartFile(path); }

void TForm1::PageControl1Change() {
  if (PageControl1->currentWidget() == page_alkatreszlista) runCommand(dialogs_, [this] { showalkatreszlista(); });
}

void TForm1::refreshPartsList() {
  // The page is a snapshot taken whenever it is chosen; while another page is shown
  // there is nothing to see, and a full board's long texts take time to lay out.
  if (PageControl1->currentWidget() == page_alkatreszlista) showalkatreszlista();
}

void TForm1::showalkatreszlista() {
  QStringList lines;
  // The memo lays out every line it shows whole; one of megabytes (a file's long
  // quantity) is shown by its beginning, as the side panel shows it.
  for (const std::string& line : partsListLines(state_)) lines << PanelEdit::beginningOf(line);
  lista->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm1::drawit() {
  showGroupCount();
  RenderOptions options = nezet->renderOptions();
  if (netlists) {
    options.circuit = &netlists->circuit();
    options.chosenHoles = netlists->chosenHoles();
  }
  const HoverCell hover = renderer_.draw(state_, offscreen_, options);
  if (netlists) netlists->refresh();
  state_.hovercol = hover.col;
  state_.hoverrow = hover.row;
  // Only what changed reaches the view; a picture that stayed as it was is not
  // painted again.
  // Only a mirrored view keeps the texts apart; the others need not have them listed.
  rajz->showPicture(offscreen_, renderer_.changed(), rajz->transform().mirrored ? renderer_.textArea() : QRegion());
  rajzstatus->showPicture(offscreen_, renderer_.changed());
  if ((renderer_.textsPending() || renderer_.holesPending()) && !textsAhead_->isActive()) textsAhead_->start();
}

void TForm1::polcSelectCell(int ACol) {
  polc->setCellColor(polc->Tag, QColor(255, 255, 255));
  polc->setCellColor(ACol, QColor(128, 128, 128));
  polc->Tag = ACol;
}

void TForm1::polcClick() {
  userAction([this] { editor_.polcClick(polc->currentColumn()); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nyil && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (nyil->rect().contains(mouse->position().toPoint())) {
      userAction([this] { editor_.nyilClick(); });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::showSelection(const std::string& nev2, const std::string& me) {
  al_nev->showBytes(nev2);
  al_me->showBytes(me);
}

void TForm1::showGroupCount() {
  const auto count = static_cast<qsizetype>(state_.group.size());
  if (count == shownGroup_) return;
  shownGroup_ = count;
  groupCount->setText(ui("panel.selectedCount", count));
  groupCount->setVisible(count > 0);
  al_nev->setEnabled(count == 0);
  al_me->setEnabled(count == 0);
}

void TForm1::tell(const Message& message) {
  // The bar is there only while it says something, so the window is laid out as
  // it always was the rest of the time.
  QStatusBar* bar = statusBar();
  if (!statusConnected_) {
    statusConnected_ = true;
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) { bar->setVisible(!text.isEmpty()); });
  }
  bar->show();
  bar->showMessage(QString::fromStdString(text(message)), 5000);
}

void TForm1::setArrowPressed(bool pressed) { nyilpanel->setInnerBevel(pressed ? Bevel::Lowered : Bevel::None); }

void TForm1::userAction(const std::function<void()>& body) {
  runCommand(dialogs_, [&] {
    const auto action = history_->action();
    body();
  });
  autosave->changed();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Refused until the query allows it: a save that fails part way keeps the window open.
  event->ignore();
  bool canClose = false;
  runCommand(dialogs_, [&] { files->FormCloseQuery(canClose); });
  if (!canClose) return;
  event->accept();
  runCommand(dialogs_, [this] { autosave->clean(); });
}

void TForm1::nameParts() {
  const std::pair<QObject*, const char*> parts[] = {
      {Panel1, "Panel1"},
      {nyilpanel, "nyilpanel"},
      {nyil, "nyil"},
      {Panel2, "Panel2"},
      {polc, "polc"},
      {PageControl1, "PageControl1"},
      {page_panel, "page_panel"},
      {Panel3, "Panel3"},
      {Label1, "Label1"},
      {al_nev, "al_nev"},
      {al_nevLabel, "al_nevLabel"},
      {al_me, "al_me"},
      {al_meLabel, "al_meLabel"},
      {Button1, "Button1"},
      {groupCount, "groupCount"},
      {rajzpanel, "rajzpanel"},
      {rajz, "rajz"},
      {page_alkatreszlista, "page_alkatreszlista"},
      {Panel4, "Panel4"},
      {lista, "lista"},
      {files, "files"},
      {autosave, "autosave"},
      {recent, "recent"},
      {Szerkeszts1, "Szerkeszts1"},
      {Visszavons1, "Visszavons1"},
      {Mgis1, "Mgis1"},
      {arrange, "arrange"},
      {rajzscroll, "rajzscroll"},
      {rajzstatus, "rajzstatus"},
      {nezet, "nezet"},
      {exports, "exports"},
      {netlists, "netlists"},
      {sugo, "sugo"},
  };
  for (const auto& [part, name] : parts) part->setObjectName(QLatin1String(name));
}

}  // namespace morvik
