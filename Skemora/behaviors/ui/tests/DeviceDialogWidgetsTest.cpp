// "Non-linear Properties", "Two-Port data" and "Marker Properties" driven by QTest offscreen through the
// behaviours' own editors: labels of the device type, the fit chosen, the marker names refused.
#include "skemora/DeviceDialogWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

QString LabelText(QDialog& d, const char* name) {
  auto* label = d.findChild<QLabel*>(name);
  return label ? label->text() : QString("<none>");
}

// Each test gets an empty document and the Qt editors set in the shared Behaviors() context, then
// reaches a dialog through EditProperties. Members are destroyed in reverse order, so doc goes
// before the events recorder it was pointed at.
class DeviceDialogWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Behaviors().markerDialogs = &qt;
    Behaviors().nonLinearDialogs = &qt;
    Behaviors().twoPortDialogs = &qt;
    doc.m_pControl = &events;
  }
  void TearDown() override { doc.m_pControl = nullptr; }

  // A part of the document with the behaviour of the code and two pins.
  template <class T>
  T& Add(int code, const std::string& name) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    CBehavior* b = CreateBehaviorByType(code, name);
    // The name is put on the part and on the behaviour alike, because a rename through the dialog
    // is checked in both places.
    b->refname = name;
    b->RebuildValues();
    auto* pins = new CIntPins;
    for (int k = 0; k < 2; ++k) {
      auto* pin = new CIntPin;
      pin->Retain();
      pins->First().Add(pin);
    }
    part->SetPinLists(pins, nullptr);
    part->SetBehavior(b);
    CCktDoc::AddToSharedList(doc.parts, part);
    // A cast to a reference throws std::bad_cast when the factory makes another class for the
    // code, so a wrong code ends the test here rather than in a later check.
    return dynamic_cast<T&>(*b);
  }

  QtDeviceDialogs qt;
  testing::RecordingControlEvents events;
  CCktDoc doc;
};

// Three edits run on one behaviour, each building on the last: an OK that changes much, a Cancel,
// and an OK that changes nothing. Each callback is set before EditProperties, since that call
// comes back only once the dialog has closed.
TEST_F(DeviceDialogWidgetsTest, TheConductorsDialogShowsItsLabelsAndTakesTheCubicSpline) {
  auto& g = Add<CPrimitiveBehaviorNL>(64, "R7");
  g.tableMode = 0;
  // Order 2 is shown as "Piece-wise Linear" and order 3 as "Cubic Spline". Starting from 2 and
  // from tableMode 0 makes the 3 and the 1 found after OK the dialog's own doing.
  g.dataTable.order = 2;
  g.dataTable.dataText = "0 0\n1 1";
  g.dataTable.above = 5;
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CNonLinearPropertiesDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Non-linear Properties");
    EXPECT_EQ(LabelText(d, "nameLabel"), "Conductor Name");
    EXPECT_EQ(LabelText(d, "nameRule"), "Name must start with 'R'");
    EXPECT_EQ(LabelText(d, "definition"),
              "Conductance for non-linear conductor is defined as d(I)/dV");
    EXPECT_EQ(LabelText(d, "equationLabel"), "I = ");
    EXPECT_EQ(LabelText(d, "example"), "e.g. v^2, or 2 * sin(v)");
    EXPECT_EQ(LabelText(d, "columnHeader"), "V  I");
    EXPECT_EQ(dlg.NameEdit()->text(), "R7");
    EXPECT_EQ(dlg.InterpolationBox()->currentText(), "Piece-wise Linear");
    // A limit held as a number is shown with six decimals, so 5 reads "5.000000".
    EXPECT_EQ(dlg.AboveEdit()->text(), "5.000000");
    EXPECT_EQ(dlg.DataEdit()->toPlainText(), "0 0\n1 1");
    EXPECT_TRUE(dlg.TableTitleEdit()->isHidden());
    dlg.InterpolationBox()->setCurrentText("Cubic Spline");
    // Emptied first, so that the typed keys make up the whole name.
    dlg.NameEdit()->clear();
    QTest::keyClicks(dlg.NameEdit(), "R8");
    QTest::mouseClick(dlg.UseBelowCheck(), Qt::LeftButton);
    // The field takes a scale suffix: "-2m" is read as -2 times 1e-3 and stored as -0.002.
    dlg.BelowEdit()->setText("-2m");
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  g.EditProperties(&doc, g.part, nullptr);
  EXPECT_EQ(g.dataTable.order, 3);
  EXPECT_EQ(g.tableMode, 1);
  EXPECT_EQ(g.dataTable.useBelow, 1);
  EXPECT_DOUBLE_EQ(g.dataTable.below, -2e-3);
  EXPECT_EQ(g.part->GetRefName(), "R8");
  EXPECT_EQ(g.refname, "R8");
  // The recorder writes a rename as old name, ">", new name.
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"R7>R8"});
  EXPECT_TRUE(doc.IsModified());

  // Cancel changes nothing; OK without a new name fires nothing.
  WhenShown([](QDialog& d) {
    // The box really is changed before Cancel, so order still being 3 afterwards shows that the
    // choice was dropped and not merely never made.
    static_cast<CNonLinearPropertiesDlg&>(d).InterpolationBox()->setCurrentText(
        "Piece-wise Linear");
    static_cast<CNonLinearPropertiesDlg&>(d).Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  g.EditProperties(&doc, g.part, nullptr);
  EXPECT_EQ(g.dataTable.order, 3);
  WhenShown([](QDialog& d) {
    static_cast<CNonLinearPropertiesDlg&>(d).Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  g.EditProperties(&doc, g.part, nullptr);
  // Still the single record of R7>R8: the name field held R8 already, and an OK with the same name
  // must not announce it again.
  EXPECT_EQ(events.newPartNames.size(), 1u);
}

// The two-port's settings shown and taken back: a new name made unique and announced once, the
// unit and format chosen, and the table text as typed.
TEST_F(DeviceDialogWidgetsTest, TheTwoPortDialogShowsItsSettingsAndTakesTheTable) {
  auto& n = Add<CTwoPortBehavior>(59, "N1");
  n.SetParamValue("freq-units", "MHz");
  n.SetParamValue("resistance", "75");
  n.tableText = "1 0.5 10\n";
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CTwoPortDataDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Two-Port data");
    EXPECT_EQ(LabelText(d, "columnHeader"),
              "Frequency    S11         S12         S21         S22");
    EXPECT_EQ(dlg.NameEdit()->text(), "N1");
    EXPECT_EQ(dlg.UnitBox()->currentText(), "MHz");
    // Button 0 starts out checked, so the "True" read from "mag-phase" below comes from the click
    // on button 1.
    EXPECT_TRUE(dlg.FormatButton(0)->isChecked());
    EXPECT_EQ(dlg.ResistanceEdit()->text(), "75");
    EXPECT_EQ(dlg.TableEdit()->toPlainText(), "1 0.5 10\n");
    dlg.NameEdit()->clear();
    QTest::keyClicks(dlg.NameEdit(), "N2");
    dlg.UnitBox()->setCurrentText("GHz");
    // On the button's mark: a radio button answers clicks on its mark and text only.
    QTest::mouseClick(dlg.FormatButton(1), Qt::LeftButton, {},
                      QPoint(6, dlg.FormatButton(1)->height() / 2));
    dlg.TableEdit()->setPlainText("1 0.9 -10\n2 0.8 -20\n");
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  n.EditProperties(&doc, n.part, nullptr);
  EXPECT_EQ(n.part->GetRefName(), "N2");
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"N1>N2"});
  EXPECT_EQ(n.GetParamValueText("freq-units"), "GHz");
  EXPECT_EQ(n.GetParamValueText("mag-phase"), "True");
  EXPECT_EQ(n.tableText, "1 0.9 -10\n2 0.8 -20\n");
  EXPECT_TRUE(doc.IsModified());
  // A table in the chosen format is taken without any message.
  EXPECT_TRUE(Messages().messages.empty());

  // Cancel leaves the text.
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CTwoPortDataDlg&>(d);
    // A text unlike both earlier tables, so a value kept by mistake on Cancel would show in the
    // comparison below.
    dlg.TableEdit()->setPlainText("9 9 9\n");
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  n.EditProperties(&doc, n.part, nullptr);
  EXPECT_EQ(n.tableText, "1 0.9 -10\n2 0.8 -20\n");
}

// Every kind goes through the same dialog class, and only the labels and the column header follow
// the device code. Each pass adds one more part to the same document and leaves by Cancel.
TEST_F(DeviceDialogWidgetsTest, EachKindHasItsOwnLabels) {
  const struct {
    int code;
    const char* name;
    const char* label;
    const char* header;
  } rows[] = {{60, "R1", "Resistor Name", "I  V"},
              {61, "C1", "Capacitor Name", "V  Q"},
              {62, "L1", "Inductor Name", "I  Flux"}};
  for (const auto& row : rows) {
    auto& b = Add<CPrimitiveBehaviorNL>(row.code, row.name);
    // The row can be captured by reference because the callback runs inside the EditProperties
    // call of the same pass.
    WhenShown([&](QDialog& d) {
      EXPECT_EQ(LabelText(d, "nameLabel"), row.label);
      EXPECT_EQ(LabelText(d, "columnHeader"), row.header);
      // No order is set on these behaviours, so the box shows what a newly made one starts with.
      EXPECT_EQ(static_cast<CNonLinearPropertiesDlg&>(d).InterpolationBox()->currentText(),
                "Cubic Spline");
      static_cast<CNonLinearPropertiesDlg&>(d).Buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    b.EditProperties(&doc, b.part, nullptr);
  }
}

TEST_F(DeviceDialogWidgetsTest, TheMarkerDialogRefusesBadNamesAndStaysOpen) {
  auto& m = Add<CMarkerBehavior>(43, "M1");
  // The order of the checks is tested as well. "a b;c" has a space and a semicolon and must get
  // the message about spaces; "a;b(c" has a semicolon and a parenthesis and must get the one about
  // semicolons.
  const std::vector<std::pair<const char*, const char*>> refused = {
      {"a b;c", "Name cannot contain spaces. Try another name."},
      {"a;b(c", "Name cannot contain semicolons. Try another name."},
      {"x+y", "Illegal character in marker name. Try another name."},
      {"0", "0 is reserved for ground.  Try another name."},
      {"", "Marker name can't be empty.  Try another name."}};
  std::vector<std::string> shown;
  bool stayedOpen = true;
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CMarkerPropertiesDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Marker Properties");
    EXPECT_EQ(dlg.TitleEdit()->text(), "M1");
    EXPECT_TRUE(dlg.NetNameCheck()->isChecked());
    for (const auto& [name, message] : refused) {
      dlg.TitleEdit()->clear();
      // For the last row nothing is typed, which leaves the cleared field empty and brings the
      // message for an empty name.
      QTest::keyClicks(dlg.TitleEdit(), name);
      dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
      // Joined with the earlier results, so a single refusal that closed the dialog is remembered
      // to the end.
      stayedOpen = stayedOpen && dlg.isVisible();
      shown.push_back(Messages().Last().text);
    }
    dlg.TitleEdit()->clear();
    QTest::keyClicks(dlg.TitleEdit(), "vout");
    QTest::mouseClick(dlg.InitialVoltageCheck(), Qt::LeftButton);
    dlg.InitialVoltageEdit()->setText("1");
    // The box was checked when the dialog opened, so this click clears it and the marker stops
    // being a net marker.
    QTest::mouseClick(dlg.NetNameCheck(), Qt::LeftButton);
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  m.EditProperties(&doc, m.part, nullptr);
  EXPECT_TRUE(stayedOpen);
  std::vector<std::string> expected;
  for (const auto& row : refused) expected.push_back(row.second);
  // Compared as whole lists, so each refused name must have brought its own message in the order
  // tried.
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(m.part->GetRefName(), "vout");
  EXPECT_EQ(m.name, "vout");
  EXPECT_EQ(m.enableIC, 1);
  EXPECT_EQ(m.ic, "1");
  EXPECT_TRUE(m.ParamFlag(4));
  EXPECT_FALSE(m.IsNetMarker());
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"M1>vout"});
  EXPECT_EQ(doc.m_bWiresDirty, 1);
}

}  // namespace
}  // namespace skemora
