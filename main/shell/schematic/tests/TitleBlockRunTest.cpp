// The title block in the program as shipped: Edit -> "Edit Title Block Fields..." opens
// "Title Properties" on the new schematic's title box; a title typed there reaches the box and
// the circuit text, and the circuit is left modified.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <string>

#include "DrawnByClicks.h"
#include "platform/WidgetTestSupport.h"

namespace zxtest {
namespace {

using platform::testing::WhenShown;

class TitleBlockRun : public NewcomerWalk {};

TEST_F(TitleBlockRun, ATitleTypedInTitlePropertiesReachesTheBoxAndTheCircuit) {
  if (HasFatalFailure()) return;
  QAction* item = MenuItem("&Edit", "Edit Title Block Fields...");
  ASSERT_NE(item, nullptr);
  QString caption;
  std::vector<std::string> rows;
  WhenShown([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    auto* list = dialog.findChild<QTreeWidget*>("2258");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      rows.push_back(list->topLevelItem(i)->text(0).toStdString());
    // Row 0 is in the edit when the form opens.
    dialog.findChild<QPlainTextEdit*>("2372")->setPlainText("Amplifier");
    if (const char* dir = std::getenv("ZX_SCREEN_DIR")) {
      dialog.grab().save(QString("%1/title-properties.png").arg(dir));
    }
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  item->trigger();
  QApplication::processEvents();
  EXPECT_EQ(caption, "Title Properties");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "title");
  const std::string text = SheetText();
  EXPECT_EQ(text.rfind("(cktDoc (prop title \"Amplifier\")", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(SheetCtl()->IsModified(), 0);
}

}  // namespace
}  // namespace zxtest
