#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <stdexcept>

#include "platform/export_progress.h"

namespace {

// An export that writes `lines` lines and fails after `failAfter` of them (never when -1).
void Export(QPushButton* button, int lines, int failAfter, QStringList* captions) {
  platform::TExportProgress progress(button);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  for (int k = 1; k <= lines; ++k) {
    if (k - 1 == failAfter) throw std::runtime_error("disk full");
    progress.Step(k, lines);
    captions->append(button->text());
  }
}

}  // namespace

TEST(ExportProgress, ShowsTheLineAndGivesTheButtonBackOnEveryWayOut) {
  QPushButton button(QStringLiteral("Excel"));
  struct Case {
    int lines;
    int failAfter;
    QStringList captions;
  } cases[] = {
      {3, -1, {"Excel (1 из 3)", "Excel (2 из 3)", "Excel (3 из 3)"}},
      {0, -1, {}},
      {3, 1, {"Excel (1 из 3)"}},  // an error in the middle of the export
      {2, 0, {}},                  // an error before the first line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines, failing after " << c.failAfter);
    QStringList captions;
    if (c.failAfter >= 0)
      EXPECT_THROW(Export(&button, c.lines, c.failAfter, &captions), std::runtime_error);
    else
      Export(&button, c.lines, c.failAfter, &captions);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(button.text(), "Excel");
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}
