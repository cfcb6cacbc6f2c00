#include "skemora/connectivity/NetlistDialogWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using platform::testing::WidgetApp;

class NetlistDialogWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { WidgetApp(); }
  QtNetlistDialogs qt;
  NetlistDialogs* previous = SetNetlistDialogs(&qt);
  void TearDown() override { SetNetlistDialogs(previous); }
};

TEST_F(NetlistDialogWidgetsTest, ThePartNameDialogIsPresetAndGivesWhatWasTypedOnOk) {
  CCktDoc doc;
  doc.m_subcircuitName = "old name";
  WhenShown([](QDialog& dialog) {
    auto& box = static_cast<PartNameDialog&>(dialog);
    EXPECT_EQ(box.windowTitle(), "Part Name");
    EXPECT_EQ(box.NameEdit()->text(), "old name");
    box.NameEdit()->clear();
    QTest::keyClicks(box.NameEdit(), "filter stage");
    box.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(doc.AskSubcircuitName(), "filter stage");
  EXPECT_EQ(doc.m_subcircuitName, "filter stage");

  WhenShown([](QDialog& dialog) {
    auto& box = static_cast<PartNameDialog&>(dialog);
    QTest::keyClicks(box.NameEdit(), " more");
    box.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_EQ(doc.AskSubcircuitName(), "filter stage");
}

TEST_F(NetlistDialogWidgetsTest,
       TheSaveAsDialogTakesTheFilterTheExtensionAndAsksBeforeOverwriting) {
  const QStringList filters =
      NameFiltersOf("netList (*.net)|*.net|Text file (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(filters, (QStringList{"netList (*.net)", "Text file (*.txt)", "All Files (*.*)"}));
  EXPECT_EQ(NameFiltersOf("Decks|*.cir||"), QStringList{"Decks (*.cir)"});

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  SetUpSaveDialog(dialog, SaveFileQuestion{"txt", "Text file (*.txt)|*.txt||", true, true});
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.defaultSuffix(), "txt");
  EXPECT_EQ(dialog.nameFilters(), QStringList{"Text file (*.txt)"});
  EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  SetUpSaveDialog(dialog, SaveFileQuestion{"net", "", true, false});
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(NetlistDialogWidgetsTest, ACancelledSaveAsWritesNothing) {
  CCktDoc doc;
  WhenShown([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(doc.SaveSubcircuitFile(0));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
