// Test main for the window tests: the editor's own application object on the
// offscreen platform, with the locale and the fonts fixed.
#include <QLocale>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/MorvikApplication.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Only the faces the program carries: a font the machine has installed could
  // otherwise stand in for a character they lack and change what a test measures.
  setenv("FONTCONFIG_FILE", MORVIK_NO_SYSTEM_FONTS_CONF, 1);
  QLocale::setDefault(QLocale::c());
  // The editor's recovery file and settings go to a folder of the tests' own, never
  // to the user's.
  char state[] = "/tmp/morvik-app-tests-XXXXXX";
  if (mkdtemp(state) == nullptr) return 2;
  setenv("XDG_STATE_HOME", state, 1);
  setenv("XDG_CONFIG_HOME", state, 1);
  morvik::MorvikApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(state, ignored);
  return result;
}
