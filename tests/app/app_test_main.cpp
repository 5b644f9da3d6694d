// Test main for the window tests: the editor's own application object on the
// offscreen platform, with the locale fixed.
#include <QLocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/MorvikApplication.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QLocale::setDefault(QLocale::c());
  morvik::MorvikApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
