// The symbol editing hand-over on a real X display (a virtual one started by xvfb-run), in the
// library editor started on a copy of the build's starter database: the command list's
// "Simulation Models", the diode chosen and Edit..., and over its model editor sheet the
// application's symbol chooser, where "Edit Picture..." is clicked in the real Select Symbol.
// The screen grabbed then shows the symbol window alone over the main window; closing the
// symbol window brings the sheet and Select Simulation Model back. Both grabs are kept.
//
// The program's own choosers give mode 0, in which Select Symbol offers no "Edit Picture...";
// the sheet calls the chooser here in mode 1, where the dialog offers it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/ChooserDialogs.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolWindow.h"
#include "platform/WidgetTestSupport.h"

namespace {

using kettrin::CEditModelSheet;
using platform::testing::WhenShown;

class SymbolHandOverOnScreen : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    KettrinAppTest::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallSymbolWindows(*app);
    kettrin::InstallChooserDialogs(*app);
    kettrin::InstallModelEditorCommands(*app);
    kettrin::InstallSimModelDialogs(*app);
  }
  void TearDown() override {
    for (int id : {32826, 32786, 32781, 32914, 32827}) kettrin::UnregisterCommand(id);
    kettrin::Choosers().symbol = nullptr;
    kettrin::Choosers().simulationModel = nullptr;
    KettrinAppTest::TearDown();
  }
};

// The top-level windows shown, by title.
std::vector<std::string> ShownTopLevels() {
  std::vector<std::string> titles;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
      titles.push_back(w->windowTitle().toStdString());
  return titles;
}

// The pixels inside the widget where the screen differs from what the widget paints itself:
// none when nothing covers it.
int CoveredPixels(QWidget& widget) {
  QScreen* screen = widget.screen();
  if (!screen) return -1;
  const QImage shown = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage own = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at = widget.mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  int differing = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) {
      const QPoint p = at + QPoint(x, y);
      if (!shown.rect().contains(p) || shown.pixel(p) != own.pixel(x, y)) ++differing;
    }
  return differing;
}

TEST_F(SymbolHandOverOnScreen, EditPictureLeavesTheSymbolWindowAloneUntilItCloses) {
  kettrin::CMainFrame* frame = app->Frame();
  frame->move(0, 0);
  frame->resize(1000, 720);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

  bool chosen = false, grabbed = false, grabbedAfter = false;
  std::string name = "DIODE";
  std::unique_ptr<glyfedx::CSymbolTemplate> returned;
  std::vector<std::string> shownDuring, shownAfter;
  bool sheetHidden = false, selectHidden = false, sheetBack = false, selectBack = false;
  bool sheetModalAgain = false;
  int windows = 0, covered = -1, drawn = 0;
  std::string editedName;
  const glyfedx::CSymbolTemplate* edited = nullptr;

  WhenShown([&](QDialog& d) {
    auto* select = dynamic_cast<kettrin::CSelectSimModelDlg*>(&d);
    ASSERT_NE(select, nullptr);
    select->NameFilter()->setText("1N4148");
    QTest::mouseClick(select->ApplyFilterButton(), Qt::LeftButton);
    const auto found = select->ModelList()->findItems("1N4148", Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    select->ModelList()->setCurrentItem(found.front());
    WhenShown([&, select](QDialog& opened) {
      auto* sheet = dynamic_cast<CEditModelSheet*>(&opened);
      ASSERT_NE(sheet, nullptr);
      sheet->move(60, 90);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
      WhenShown([](QDialog& symbols) {
        auto* dlg = dynamic_cast<kettrin::CSymbolSelectDlg*>(&symbols);
        ASSERT_NE(dlg, nullptr);
        const auto diode = dlg->SymbolList()->findItems("DIODE", Qt::MatchFixedString);
        if (diode.size() != 1) return symbols.reject();
        dlg->SymbolList()->setCurrentItem(diode.front());
        auto* editPicture = dlg->findChild<QPushButton*>(
            QString::number(kettrin::CSymbolSelectDlg::kEditPictureButton));
        if (!editPicture || !editPicture->isVisible()) return symbols.reject();
        QTest::mouseClick(editPicture, Qt::LeftButton);
      });
      glyfedx::CSymbolTemplate* symbol = nullptr;
      chosen = app->ChooseSymbol(name, symbol, 1, sheet);
      returned.reset(symbol);
      QTest::qWait(400);

      sheetHidden = !sheet->isVisible();
      selectHidden = !select->isVisible();
      shownDuring = ShownTopLevels();
      const QList<QMdiSubWindow*> subWindows = app->WorkArea()->subWindowList();
      windows = static_cast<int>(subWindows.size());
      if (auto* window = subWindows.isEmpty() ? nullptr : dynamic_cast<kettrin::CSymbolFrame*>(subWindows.front())) {
        edited = window->Document().Symbol();
        if (edited) editedName = edited->m_strName;
        QWidget* view = window->SymbolView()->View()->viewport();
        covered = CoveredPixels(*view);
        drawn = platform::testing::SaveScreenOfWindow(*frame, "kettrin-symbol-hand-over.png", grabbed);
        window->close();
      }
      QApplication::processEvents();
      QTest::qWait(400);
      sheetBack = sheet->isVisible();
      selectBack = select->isVisible();
      sheetModalAgain = QApplication::activeModalWidget() == sheet;
      shownAfter = ShownTopLevels();
      platform::testing::SaveScreenOfWindow(*frame, "kettrin-symbol-hand-over-closed.png", grabbedAfter);
      sheet->reject();
    });
    QTest::mouseClick(select->EditButton(), Qt::LeftButton);
    QTest::mouseClick(select->CancelButton(), Qt::LeftButton);
  });
  QListWidget* commands = frame->CommandList();
  ASSERT_EQ(commands->item(1)->text(), "Simulation Models");
  const QPoint entry = commands->visualItemRect(commands->item(1)).center();
  QTest::mouseClick(commands->viewport(), Qt::LeftButton, {}, entry);
  QTest::mouseDClick(commands->viewport(), Qt::LeftButton, {}, entry);

  ASSERT_TRUE(chosen);
  ASSERT_NE(returned, nullptr);
  EXPECT_EQ(name, "DIODE");
  EXPECT_EQ(returned->m_strName, "DIODE");
  // While the symbol is edited: the sheet and Select Simulation Model hidden, Select Symbol
  // gone, one symbol window on a copy of its own, nothing over its view.
  EXPECT_TRUE(sheetHidden);
  EXPECT_TRUE(selectHidden);
  EXPECT_EQ(shownDuring, (std::vector<std::string>{frame->windowTitle().toStdString()}));
  EXPECT_EQ(windows, 1);
  EXPECT_NE(edited, returned.get());
  EXPECT_EQ(editedName, "DIODE");
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(covered, 0);
  EXPECT_GT(drawn, 300);  // the bars' icons, the menus and the diode's picture
  // Closed: both dialogs shown again, the sheet modal over the main window.
  EXPECT_TRUE(sheetBack);
  EXPECT_TRUE(selectBack);
  EXPECT_TRUE(sheetModalAgain);
  EXPECT_EQ(shownAfter.size(), 3u);
  EXPECT_TRUE(grabbedAfter);
  EXPECT_EQ(kettrin::KettrinContext::Get().dialogHiddenForSymbol.data(), nullptr);
}

}  // namespace
