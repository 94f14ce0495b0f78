// Test entry point: a real application object on Qt's offscreen platform. Started again by
// a test as a second workstation, the same binary runs that workstation instead.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/dialogs.h"
#include "tests/support/workstation.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::TApplication app(argc, argv);
  // Qt's own dialogs in Russian, as the application loads them.
  platform::InstallQtTranslations();
  // Remembered window geometry and column widths go to a folder of this run, never into
  // the settings of the user who runs the tests.
  QTemporaryDir settingsDir;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  if (testsupport::IsWorkstationProcess()) return testsupport::RunWorkstationProcess();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
