// "Bus Connections" under offscreen Qt, driven with QTest while the bus's connection edit runs
// it modally through the installed Qt seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BusConnectionsDialog.h"
#include "skemora/BusPartRegistration.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPinLists.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/TBus.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Each test queues an action with OnDialog and then calls EditConnections, which blocks in the
// modal dialog until that action closes it.
class BusConnectionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    RegisterBusPartWithDialogs();
    // The earlier dialogs are kept for TearDown to put back, since dialogs_ dies with the fixture
    // and must not stay installed.
    previous_ = SetLogicDialogs(&dialogs_);
    bus = new TBus;
    bus->SetDocument(&doc);
    bus->SetRefName("B1");
    auto* extPins = new CExtPins;
    for (int i = 0; i < 5; ++i) {
      auto* ext = new CExtPin;
      // Gives "in" at (40, 0) and "out1" to "out4" at (40, 20) to (40, 80). The four out pins are
      // the group pins that the dialog's four rows edit.
      ext->SetPinName(i == 0 ? "in" : "out" + std::to_string(i));
      ext->SetLocation(40, 20 * i);
      ext->SetPart(bus);
      ext->AddToList(extPins->First());
    }
    bus->SetPinLists(new CIntPins, extPins);
    bus->pinCount = 5;
    bus->AddToList(doc.parts);
    bus->Retain();
  }
  void TearDown() override { SetLogicDialogs(previous_); }

  // While the next modal dialog is open: the action on it.
  void OnDialog(std::function<void(CBusConnectionsDlg&)> action) {
    // The zero timer fires once an event loop runs, which is the dialog's own loop inside exec().
    // The action is captured by value because the parameter is gone by then.
    QTimer::singleShot(0, [this, action] {
      auto* dialog = qobject_cast<CBusConnectionsDlg*>(QApplication::activeModalWidget());
      // With no such dialog open, seen stays false and the tests' ASSERT_TRUE(seen) reports it.
      seen = dialog != nullptr;
      if (!dialog) return;
      caption = dialog->windowTitle().toStdString();
      rows = static_cast<int>(dialog->Edits().size());
      action(*dialog);
    });
  }
  static void Type(QLineEdit* edit, const char* text) {
    edit->setFocus();
    // Selecting the old text makes the first key replace it instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void Press(CBusConnectionsDlg& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.Buttons()->button(which), Qt::LeftButton);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // Groups count from 0 and leave out the "in" pin, so group 0 belongs to "out1".
    for (int g = 0; g < 4; ++g) out.push_back(bus->GetGroupText(g));
    return out;
  }

  CCktDoc doc;
  TBus* bus = nullptr;
  QtLogicDialogs dialogs_;
  LogicDialogs* previous_ = nullptr;
  bool seen = false;
  std::string caption;
  int rows = 0;
};

TEST_F(BusConnectionsDialog, OkSetsTheTypedListsOfTheFourGroupPins) {
  OnDialog([](CBusConnectionsDlg& d) {
    // The box must be clear for the typed lists to count; with it checked they are ignored.
    d.AutoDistribute()->setChecked(false);
    const char* typed[] = {"0:1", "2:3", "4", "5:7"};
    for (int i = 0; i < 4; ++i) Type(d.Edits()[static_cast<std::size_t>(i)], typed[i]);
    Press(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(bus->EditConnections());
  ASSERT_TRUE(seen);
  EXPECT_EQ(caption, "Bus Connections");
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(bus->autoDistribute, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0:1", "2:3", "4", "5:7"}));
  EXPECT_EQ(bus->m_modified, 1);
  EXPECT_EQ(doc.m_bWiresDirty, 1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BusConnectionsDialog, AListThatDoesNotReadKeepsTheDialogOpenOnItsRow) {
  ASSERT_TRUE(bus->SetGroupText(1, "6"));
  bus->autoDistribute = 0;
  bool stayedOpen = false;
  bool focused = false;
  OnDialog([&](CBusConnectionsDlg& d) {
    // "2:" is a range without its end. Row index 1 appears as pin 2 in the message, which counts
    // from one.
    Type(d.Edits()[1], "2:");
    // Focus is moved to another row first, so finding it on row 1 afterwards proves that the
    // refusal put it there.
    d.Edits()[3]->setFocus();
    Press(d, QDialogButtonBox::Ok);
    stayedOpen = d.isVisible();
    focused = d.focusWidget() == d.Edits()[1];
    // The refused OK leaves the modal loop running, so without this Cancel EditConnections would
    // not return.
    Press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(bus->EditConnections());
  ASSERT_TRUE(seen);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(focused);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Wire list for pin 2 is not valid: 2:"});
  EXPECT_EQ(bus->GetGroupText(1), "6");
  EXPECT_EQ(bus->m_modified, 0);
}

TEST_F(BusConnectionsDialog, CancelChangesNothingAndAutoDistributeIgnoresTheLists) {
  ASSERT_TRUE(bus->SetGroupText(0, "0:3"));
  bus->autoDistribute = 0;
  OnDialog([](CBusConnectionsDlg& d) {
    Type(d.Edits()[0], "9");
    Press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(bus->EditConnections());
  EXPECT_EQ(bus->GetGroupText(0), "0:3");
  EXPECT_EQ(bus->m_modified, 0);

  OnDialog([](CBusConnectionsDlg& d) {
    EXPECT_FALSE(d.AutoDistribute()->isChecked());
    d.AutoDistribute()->setChecked(true);
    // The same unreadable list is refused when the box is clear; here it must pass without a
    // message.
    Type(d.Edits()[0], "2:");
    Press(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(bus->EditConnections());
  EXPECT_EQ(bus->autoDistribute, 1);
  EXPECT_TRUE(Messages().messages.empty());
  // With the flag back at 0 the list set at the start is read again, showing that neither "9" nor
  // "2:" reached it.
  bus->autoDistribute = 0;
  EXPECT_EQ(bus->GetGroupText(0), "0:3");
}

TEST_F(BusConnectionsDialog, LabelsAreDrawnOnlyWhenShown) {
  bus->autoDistribute = 0;
  ASSERT_TRUE(bus->SetGroupText(0, "0:3"));
  bus->position = {10, 30};
  // Each call paints on a fresh white image, so two results differ just by what the bus drew. The
  // size and format match those of blank, which lets the images be compared whole.
  auto draw = [&] {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    bus->DrawOwnGraphics(&painter);
    painter.end();
    return image;
  };
  QImage blank(200, 200, QImage::Format_ARGB32);
  blank.fill(Qt::white);
  bus->hideLabels = 1;
  EXPECT_EQ(draw(), blank);
  bus->hideLabels = 0;
  const QImage shown = draw();
  ASSERT_NE(shown, blank);
  // The text sits at the first group pin (50, 50), above it.
  bool near = false;
  // The bus at (10, 30) plus "out1" at (40, 20) gives (50, 50). The scan covers x 50 to 89 and y
  // 30 to 49, and stops at the first pixel that is not white.
  for (int y = 30; y < 50 && !near; ++y)
    for (int x = 50; x < 90 && !near; ++x) near = shown.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(near);
}

}  // namespace
}  // namespace skemora
