#pragma once
// A real main window in a fresh program folder, shown offscreen and activated.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "FakeDialogs.h"
#include "app/MorvikApplication.h"
#include "app/Unit1.h"

namespace morvik {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    CatalogueLocation where;
    where.programDir = folder.path().toStdString();
    where.userDir = folder.filePath(QStringLiteral("user")).toStdString();
    form = std::make_unique<TForm1>(dialogs, where);
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(&dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
  }
  void TearDown() override {
    static_cast<MorvikApplication*>(qApp)->setErrorDialogs(nullptr);
    // Destroyed without a close request, so no question is asked.
    form.reset();
  }

  QString path(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  FakeDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace morvik
