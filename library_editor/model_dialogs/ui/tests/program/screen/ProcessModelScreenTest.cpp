// "Select Process Model" as the command list's "Process Models" opens it (mode 6), on a real X
// display (a virtual one started by xvfb-run), in the library editor started on a copy of the
// build's starter database: the screen grabbed while it is up shows the filters, the list of
// the starter's process models, the previews and the buttons Delete, Edit... and New...; the
// process model sheet is grabbed on both pages. With ZX_SCREEN_WALK set the dialog stays up for
// a person to use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "KettrinAppFixture.h"
#include "kettrin/ProcessModelSheet.h"
#include "platform/QtMessageSink.h"
#include "skemora/ProcessModelDialogs.h"

namespace {

using kettrin_test::KettrinAppTest;

bool WalkingProcessModels() { return std::getenv("ZX_SCREEN_WALK") != nullptr; }

class ProcessModelsOnScreen : public KettrinAppTest {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    KettrinAppTest::SetUp();
    static platform::QtMessageSink boxes;
    if (WalkingProcessModels()) platform::SetMessageSink(&boxes);
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
  }
};

TEST_F(ProcessModelsOnScreen, TheManagingDialogShowsItsFiltersListPreviewsAndButtons) {
  skemora::CTechModelSelectDlg dialog(kettrin::ProcessModelLibraryOf(*app), skemora::ProcessSelectMode::kManage);
  int dark = 0;
  bool saved = false;
  int sheetDark[2] = {0, 0};
  if (!WalkingProcessModels())
    QTimer::singleShot(0, [&] {
      dialog.move(20, 20);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      const auto found = dialog.ModelList()->findItems("D1N4148", Qt::MatchFixedString);
      if (found.size() == 1) dialog.ModelList()->setCurrentItem(found.front());
      QTest::qWait(300);
      dark = platform::testing::SaveScreenOfWindow(dialog, "select-process-model-6.png", saved);
      EXPECT_TRUE(dialog.NameFilter()->isVisible());
      EXPECT_TRUE(dialog.KeywordFilter()->isVisible());
      EXPECT_TRUE(dialog.PreviewDescription()->isVisible());
      EXPECT_TRUE(dialog.PreviewContent()->isVisible());
      EXPECT_TRUE(dialog.PreviewContent()->toPlainText().startsWith(".model d1n4148"))
          << dialog.PreviewContent()->toPlainText().toStdString();
      for (QPushButton* b : {dialog.DeleteButton(), dialog.EditButton(), dialog.NewButton()})
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
      EXPECT_FALSE(dialog.SelectButton()->isVisible());
      EXPECT_FALSE(dialog.DuplicateButton()->isVisible());
      // The sheet over the selected model, both pages grabbed, then Cancel.
      QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<kettrin::CTechModelSheet*>(QApplication::activeModalWidget());
        if (!sheet) {
          ADD_FAILURE() << "no sheet";
          return;
        }
        sheet->move(40, 40);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        for (int page : {0, 1}) {
          sheet->Tabs()->setCurrentIndex(page);
          QTest::qWait(200);
          bool sheetSaved = false;
          sheetDark[page] = platform::testing::SaveScreenOfWindow(
              *sheet, page ? "process-model-sheet-values.png" : "process-model-sheet-general.png", sheetSaved);
          EXPECT_TRUE(sheetSaved);
        }
        sheet->reject();
      });
      dialog.EditButton()->click();
      dialog.reject();
    });
  dialog.exec();
  if (WalkingProcessModels()) GTEST_SKIP() << "walked";
  EXPECT_TRUE(saved);
  EXPECT_GT(dialog.ModelList()->count(), 10);
  EXPECT_EQ(dialog.ModelList()->findItems("D1N4148", Qt::MatchFixedString).size(), 1);
  EXPECT_GT(dark, 100);
  EXPECT_GT(sheetDark[0], 100);
  EXPECT_GT(sheetDark[1], 100);
}

}  // namespace
