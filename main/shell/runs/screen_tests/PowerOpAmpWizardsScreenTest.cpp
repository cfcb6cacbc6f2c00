// The "Wizards" page's DC power supply and op-amp circuits pages on a real X display: the
// supply page on its full-wave bridge with the regulator's entries greyed, then on the simple
// half-wave, the op-amp page on the inverting amplifier with its cutoff greyed under
// "Bi-polar", and the "DCPS FWB" schematic the supply's Create opens, each grabbed from the
// screen.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <iostream>
#include <string>

#include "DrawnDivider.h"
#include "MainFormUnit.h"
#include "PaintedTexts.h"
#include "ScreenGrab.h"
#include "TSchematicForm.h"
#include "WizardPagesOnScreen.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/DCPSWiz1.h"
#include "zantrax/wizards/WizMiscOpAmp1.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

// Drives one chooser through the supply page, back to the list, on to the op-amp page and back
// again, and ends on the schematic that the supply's Create opens. NextOn makes the moves from
// list to page, so the chooser must be showing its list when it is called, which is why
// TLMDSpdBtnBack is clicked before the second and third calls. Grab and ExpectWithinSidePanel come
// from the base fixture and judge the widgets in a window of 1280 by 900.
class PowerOpAmpWizardsOnScreen : public WizardPagesOnScreen {
 protected:
  PowerOpAmpWizardsOnScreen() : WizardPagesOnScreen(QSize(1280, 900)) {}
  // Clicks the entry, then Next, and lets pending events run before asking for the page. The
  // result is a plain QWidget, so callers cast it to the page type they expect and assert on it: a
  // wrong item number shows up as a null cast.
  QWidget* NextOn(zantrax::TFormWizards* chooser, int item) {
    QTest::mouseClick(chooser->ListItem(item), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    QApplication::processEvents();
    return chooser->ShownPage();
  }
};

TEST_F(PowerOpAmpWizardsOnScreen, TheSupplyAndOpAmpPagesAndTheBridgeTheSupplyCreates) {
  QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
  auto* chooser = dynamic_cast<zantrax::TFormWizards*>(form->SideForm(7));
  ASSERT_NE(chooser, nullptr);
  auto* supply = dynamic_cast<zantrax::TWizDCPS*>(NextOn(chooser, 1));
  ASSERT_NE(supply, nullptr);
  ExpectWithinSidePanel(supply->ImageFWB);
  ExpectWithinSidePanel(supply->LMDSpeedButton2);
  EXPECT_FALSE(supply->ImageHWSimple->isVisible());
  // Greyed means disabled but still on the page: these entries also go to Grab below, which fails
  // if one is a single flat colour.
  EXPECT_FALSE(supply->InputFrameRegDropV->LMDEditInput->isEnabled());
  EXPECT_FALSE(supply->InputFrameInputMinACV->LMDEditInput->isEnabled());
  EXPECT_FALSE(supply->LabelRegDropV->isEnabled());
  Grab({static_cast<QWidget*>(supply->ImageFWB), supply->InputFrameRegDropV,
        supply->InputFrameInputMinACV, supply->LabelRegDropV, supply->LabelInputMinACV},
       "wizards-dcps-bridge.png");

  // The half-wave choice must swap the pictures, not add one: ImageFWB was in view above and has
  // to be hidden now.
  QTest::mouseClick(supply->TypeHalfWave, Qt::LeftButton);
  ExpectWithinSidePanel(supply->ImageHWSimple);
  EXPECT_FALSE(supply->ImageFWB->isVisible());
  EXPECT_EQ(supply->LMDComboBoxConFig->currentText(), "Simple");
  Grab({static_cast<QWidget*>(supply->ImageHWSimple), supply->LMDComboBoxConFig},
       "wizards-dcps-half-wave.png");

  QTest::mouseClick(chooser->TLMDSpdBtnBack, Qt::LeftButton);
  auto* opamp = dynamic_cast<zantrax::TWizMiscOpAmp*>(NextOn(chooser, 3));
  ASSERT_NE(opamp, nullptr);
  QTest::mouseClick(opamp->CircuitItems[2], Qt::LeftButton);
  EXPECT_EQ(opamp->Label1->text(), "Gain");
  ExpectWithinSidePanel(opamp->LMDRadioGroupInvPSType);
  ExpectWithinSidePanel(opamp->EditInvFreq);
  EXPECT_TRUE(opamp->InvBipolar->isChecked());
  EXPECT_FALSE(opamp->EditInvFreq->isEnabled());
  EXPECT_FALSE(opamp->LabelInvFreq->isEnabled());
  Grab({static_cast<QWidget*>(opamp->Notebook->currentWidget()), opamp->Label1,
        opamp->LMDSpeedButton1},
       "wizards-opamp-inverting.png");

  QTest::mouseClick(chooser->TLMDSpdBtnBack, Qt::LeftButton);
  // The page is fetched again instead of reusing the earlier pointer. The half-wave was chosen
  // before, yet the title expected below is the bridge's, so the test also relies on the reopened
  // page starting on the bridge.
  supply = dynamic_cast<zantrax::TWizDCPS*>(NextOn(chooser, 1));
  ASSERT_NE(supply, nullptr);
  QTest::mouseClick(supply->LMDSpeedButton2, Qt::LeftButton);
  QApplication::processEvents();
  // The base SetUp emptied the message list, so whatever is in it now was raised during this test.
  // ADD_FAILURE lets the test go on to the schematic.
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(form->app().GetActiveSchematicForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "DCPS FWB");
  zantrax::TPageControl* tabs = ShowSchematicTab(*form, schematic);
  ASSERT_NE(tabs, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QWidget* port = view->viewport();
  Grab({static_cast<QWidget*>(tabs->tabBar()), port}, "wizards-dcps-fwb.png");

  // The parts in sight with their names, the capacitor with the value written into it.
  const std::vector<PaintedText> texts = PaintedTextsOf(port);
  for (const char* ref : {"V_Transformer_Secondary", "D1", "D2", "D3", "D4", "C1", "I_Load_1"}) {
    const PaintedText* name = FindPainted(texts, ref);
    ASSERT_NE(name, nullptr) << ref;
    EXPECT_TRUE(port->rect().contains(name->box.toRect())) << ref;
  }
  // C1 needs no null check, since the loop above has already asserted that name.
  const PaintedText* c1 = FindPainted(texts, "C1");
  const PaintedText* written = FindPainted(texts, "7m");
  ASSERT_NE(written, nullptr);
  EXPECT_TRUE(port->rect().contains(written->box.toRect()));
  // Qt's y grows downwards, so a larger top puts the value under the name.
  EXPECT_GT(written->box.top(), c1->box.bottom());
}

}  // namespace
}  // namespace zxtest
