// "Model Name" under offscreen Qt, driven with QTest while an untitled subcircuit model's store
// runs it modally through the installed Qt seam, over a real parts database file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CPart.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/LogicModels.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// A test arms OnDialog() and then calls StoreWithTitle(), which blocks in the form until the armed
// action presses a button. The model has no title while its part has one, so the form must propose
// the part's title.
class ModelNameDialog : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    platform::testing::WidgetApp();
    RegisterLogicModels();
    previous_ = SetLogicDialogs(&dialogs_);
    part.m_parttitle = "HALF";
    model = std::make_unique<TSubcktModel>();
    model->SetText("(subckt HALF (Interface (port A) (port Y)))");
    model->ParseText(false);
    // Cleared after the parsing, because the subcircuit's text carries a name too and the test
    // needs an untitled model.
    model->title.clear();
    model->part = &part;
    Messages().Clear();
  }
  void TearDown() override { SetLogicDialogs(previous_); }

  // While the next modal dialog is open: what it shows, then the action on it.
  void OnDialog(std::function<void(CModelNameDlg&)> action) {
    // The action is captured by value, since OnDialog() returns before the timer fires in the
    // form's modal loop.
    QTimer::singleShot(0, [this, action] {
      auto* dialog = qobject_cast<CModelNameDlg*>(QApplication::activeModalWidget());
      seen = dialog != nullptr;
      if (!dialog) return;
      // The texts are copied before the action runs, so they show the form as it opened and not
      // what was typed later.
      caption = dialog->windowTitle().toStdString();
      label = dialog->Label()->text().toStdString();
      shown = dialog->NameEdit()->text().toStdString();
      action(*dialog);
    });
  }
  static void Press(CModelNameDlg& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.Buttons()->button(which), Qt::LeftButton);
  }
  std::string StoredTitles() {
    // A title counts only if the SimModels row and its subcircuit row point at each other. Each
    // row found ends with a newline, and no rows give an empty string.
    return Sql("SELECT s.Name FROM SimModels s, [File Based Subcircuit] f "
               "WHERE f.parentID = s.id AND s.gutsID = f.id;");
  }

  QtLogicDialogs dialogs_;
  LogicDialogs* previous_ = nullptr;
  CPart part;
  std::unique_ptr<TSubcktModel> model;
  bool seen = false;
  std::string caption, label, shown;
};

TEST_F(ModelNameDialog, OkStoresUnderThePartsTitle) {
  OnDialog([](CModelNameDlg& d) { Press(d, QDialogButtonBox::Ok); });
  EXPECT_TRUE(model->StoreWithTitle(2));
  ASSERT_TRUE(seen);
  EXPECT_EQ(caption, "Model Name");
  EXPECT_EQ(label, "Model Name (for database storage)");
  EXPECT_EQ(shown, "HALF");
  EXPECT_EQ(model->title, "HALF");
  EXPECT_EQ(StoredTitles(), "HALF\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ModelNameDialog, AClearedNameOrCancelStoresNothing) {
  OnDialog([](CModelNameDlg& d) {
    d.NameEdit()->selectAll();
    QTest::keyClick(d.NameEdit(), Qt::Key_Delete);
    Press(d, QDialogButtonBox::Ok);
  });
  EXPECT_FALSE(model->StoreWithTitle(2));
  ASSERT_TRUE(seen);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Can't store behavior with empty title."});
  Messages().Clear();
  // The fixture's fields keep their values between two dialogs, so the flag is reset to prove that
  // the second one opened.
  seen = false;
  OnDialog([](CModelNameDlg& d) {
    // Typed without selecting first, so the field differs from the proposed title when Cancel
    // drops it.
    QTest::keyClicks(d.NameEdit(), "2");
    Press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(model->StoreWithTitle(2));
  ASSERT_TRUE(seen);
  EXPECT_EQ(shown, "HALF");
  EXPECT_EQ(model->title, "");
  EXPECT_EQ(StoredTitles(), "");
  // Counts every row, so a row left without its subcircuit, which StoredTitles() would not list,
  // is caught as well.
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels;"), "0\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
