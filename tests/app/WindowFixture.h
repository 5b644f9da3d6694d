/*
 * Gives a test its own main window on an empty temporary folder and hands it the window's parts.
 * SetUp passes that folder as the program directory and a path beneath it as the user directory,
 * then shows the window and lets pending events run, so a test body starts after the first
 * activation. The window and the application object share one FakeDialogs, so a test reads the
 * messages of both in one place. The accessors look a part up by name at the time of the call and
 * keep no pointers.
 */
#pragma once
// A real main window in a fresh program folder, shown offscreen and activated.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "FakeDialogs.h"
#include "WindowParts.h"
#include "app/ArrangeCommands.h"
#include "app/Autosave.h"
#include "app/BevelPanel.h"
#include "app/BoardScroller.h"
#include "app/BoardView.h"
#include "app/ExportCommands.h"
#include "app/FileCommands.h"
#include "app/HelpMenu.h"
#include "app/MorvikApplication.h"
#include "app/PanelEdit.h"
#include "app/RecentFiles.h"
#include "app/SchematicLink.h"
#include "app/ShelfGrid.h"
#include "app/StatusStrip.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"

namespace morvik {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp makes googletest skip the test body but still call TearDown, where
    // form may be null; resetting a null pointer is harmless.
    ASSERT_TRUE(folder.isValid());
    CatalogueLocation where;
    where.programDir = folder.path().toStdString();
    where.userDir = folder.filePath(QStringLiteral("user")).toStdString();
    form = std::make_unique<TForm1>(dialogs, where);
    // The downcast holds because the test main creates a MorvikApplication as the application
    // object.
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(&dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Delivers what is still queued after the window is exposed, so that the tests find the first
    // activation already done.
    QApplication::processEvents();
  }
  void TearDown() override {
    // The application object outlives this test and dialogs does not, so the pointer must be
    // withdrawn before the fixture goes.
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(nullptr);
    // Destroyed without a close request, so no question is asked.
    form.reset();
  }

  QString path(const QString& name) const { return folder.filePath(name); }

  // The window's parts, by the names the program knows them by.
  template <class Part>
  Part* part(const char* name) const {
    return test::child<Part>(*form, name);
  }
  BevelPanel* Panel1() const { return part<BevelPanel>("Panel1"); }
  BevelPanel* nyilpanel() const { return part<BevelPanel>("nyilpanel"); }
  QLabel* nyil() const { return part<QLabel>("nyil"); }
  ShelfGrid* polc() const { return part<ShelfGrid>("polc"); }
  QTabWidget* PageControl1() const { return part<QTabWidget>("PageControl1"); }
  QWidget* page_panel() const { return part<QWidget>("page_panel"); }
  QWidget* Panel3() const { return part<QWidget>("Panel3"); }
  QLabel* Label1() const { return part<QLabel>("Label1"); }
  PanelEdit* al_nev() const { return part<PanelEdit>("al_nev"); }
  QLabel* al_nevLabel() const { return part<QLabel>("al_nevLabel"); }
  PanelEdit* al_me() const { return part<PanelEdit>("al_me"); }
  QLabel* al_meLabel() const { return part<QLabel>("al_meLabel"); }
  QPushButton* Button1() const { return part<QPushButton>("Button1"); }
  QLabel* groupCount() const { return part<QLabel>("groupCount"); }
  BoardView* rajz() const { return part<BoardView>("rajz"); }
  QWidget* page_alkatreszlista() const { return part<QWidget>("page_alkatreszlista"); }
  QPlainTextEdit* lista() const { return part<QPlainTextEdit>("lista"); }
  FileCommands* files() const { return part<FileCommands>("files"); }
  Autosave* autosave() const { return part<Autosave>("autosave"); }
  RecentFiles* recent() const { return part<RecentFiles>("recent"); }
  QMenu* Szerkeszts1() const { return part<QMenu>("Szerkeszts1"); }
  QAction* Visszavons1() const { return part<QAction>("Visszavons1"); }
  QAction* Mgis1() const { return part<QAction>("Mgis1"); }
  ArrangeCommands* arrange() const { return part<ArrangeCommands>("arrange"); }
  BoardScroller* rajzscroll() const { return part<BoardScroller>("rajzscroll"); }
  StatusStrip* rajzstatus() const { return part<StatusStrip>("rajzstatus"); }
  ViewOptions* nezet() const { return part<ViewOptions>("nezet"); }
  ExportCommands* exports() const { return part<ExportCommands>("exports"); }
  SchematicLink* netlists() const { return part<SchematicLink>("netlists"); }
  HelpMenu* sugo() const { return part<HelpMenu>("sugo"); }

  // The order of these three matters: members are destroyed last to first, so a window still alive
  // goes before the dialogs it was given, and the folder is removed last.
  QTemporaryDir folder;
  FakeDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace morvik
