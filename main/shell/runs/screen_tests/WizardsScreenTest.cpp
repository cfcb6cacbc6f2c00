// The side panel's "Wizards" page on a real X display: the chooser's list after "Wizards", the
// stepped attenuator's page after its entry and "&Next >", and the "Ladder 12" schematic its
// Create opens from the build's templates, the filter page as created and the "F9" ladder its
// Create opens, each grabbed from the screen.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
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
#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/wizards/FilterWiz.h"
#include "zantrax/wizards/StepAttnWiz1.h"
#include "zantrax/wizards/TubeCirWiz.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

// Three tests take the same path with different wizards: open the chooser, pick an entry, go Next,
// check the page, press Create and examine the schematic that becomes active. The texts painted in
// the circuit view are then searched for part names, and in the first two tests also for values
// that the test gets from the design functions itself. The schematic's tab has to be shown before
// its view is grabbed or its texts are read.
class WizardsOnScreen : public WizardPagesOnScreen {
 protected:
  WizardsOnScreen() : WizardPagesOnScreen(QSize(1280, 800)) {}
};

TEST_F(WizardsOnScreen, TheChooserItsAttenuatorPageAndTheLadderItCreates) {
  QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
  // A null here means that side form 7 is not the chooser; the fatal assertion keeps the lines
  // below from using it.
  auto* chooser = dynamic_cast<zantrax::TFormWizards*>(form->SideForm(7));
  ASSERT_NE(chooser, nullptr);
  // Runs to kItemCount, so an entry added to the list is checked for fitting the panel too.
  for (int i = 0; i < zantrax::TFormWizards::kItemCount; ++i) ExpectWithinSidePanel(chooser->ListItem(i));
  ExpectWithinSidePanel(chooser->LMDButtonNext);
  Grab({static_cast<QWidget*>(chooser->LMDRadioGroupWiz), chooser->LMDButtonNext}, "wizards-chooser.png");

  QTest::mouseClick(chooser->ListItem(0), Qt::LeftButton);
  QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
  auto* page = dynamic_cast<zantrax::TWizStepAttn*>(chooser->ShownPage());
  ASSERT_NE(page, nullptr);
  // The ladder type is clicked before the checks, as ImageLadder and the title "Ladder 12"
  // expected later belong to it.
  QTest::mouseClick(page->TypeLadder, Qt::LeftButton);
  for (QWidget* w : {static_cast<QWidget*>(page->ImageLadder),
                     static_cast<QWidget*>(page->LMDLabelAttenMax),
                     static_cast<QWidget*>(page->LMDSpeedButton2)})
    ExpectWithinSidePanel(w);
  EXPECT_EQ(page->LMDLabelAttenMax->text(), "-33 dB");
  EXPECT_EQ(page->LMDSpeedButton2->text(), "Create");
  Grab({static_cast<QWidget*>(page->ImageLadder), page->LMDLabelAttenMax, page->LMDSpeedButton2},
       "wizards-attenuator.png");

  QTest::mouseClick(page->LMDSpeedButton2, Qt::LeftButton);
  QApplication::processEvents();
  // Messages raised since SetUp cleared the list may explain a failed Create, so they are reported
  // before the schematic is asserted.
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(form->app().GetActiveSchematicForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "Ladder 12");
  // The tab is brought up first because Grab compares the viewport with the screen, where a view
  // on a hidden tab would not appear.
  zantrax::TPageControl* tabs = ShowSchematicTab(*form, schematic);
  ASSERT_NE(tabs, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QWidget* port = view->viewport();
  Grab({static_cast<QWidget*>(tabs->tabBar()), port}, "wizards-ladder-12.png");

  // Every resistor in sight with the value written into it, each value under its name.
  const zantrax::AttenuatorDesign design = zantrax::DesignAttenuator(page->Inputs());
  // Collected once for the whole viewport; the boxes are held against port->rect() directly, so
  // both must be in the viewport's own coordinates.
  const std::vector<PaintedText> texts = PaintedTextsOf(port);
  const PaintedText* source = FindPainted(texts, "V_in");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(port->rect().contains(source->box.toRect()));
  for (int m = 1; m <= 23; ++m) {
    const std::string ref = "R" + std::to_string(m);
    // The expected text is worked out from the page's inputs, not typed in, and formatted as a
    // SPICE number to match what the schematic paints.
    const std::string value(zantrax::FormatSpiceNumber(design.R(m), false));
    const PaintedText* name = FindPainted(texts, ref);
    const PaintedText* written = FindPainted(texts, value);
    ASSERT_NE(name, nullptr) << ref;
    ASSERT_NE(written, nullptr) << ref << " " << value;
    EXPECT_TRUE(port->rect().contains(name->box.toRect())) << ref;
    EXPECT_TRUE(port->rect().contains(written->box.toRect())) << value;
    EXPECT_GT(written->box.top(), name->box.bottom()) << ref;
    // Ties the value to its own name and not to a neighbour's: with the name centred at x 300, the
    // value's centre must lie between 280 and 320.
    EXPECT_LT(std::abs(written->box.center().x() - name->box.center().x()), 20) << ref;
  }
}

TEST_F(WizardsOnScreen, TheFilterPageAsCreatedAndTheThirdOrderLadderItCreates) {
  QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
  auto* chooser = dynamic_cast<zantrax::TFormWizards*>(form->SideForm(7));
  ASSERT_NE(chooser, nullptr);
  QTest::mouseClick(chooser->ListItem(2), Qt::LeftButton);
  QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
  auto* page = dynamic_cast<zantrax::TWizFilter*>(chooser->ShownPage());
  ASSERT_NE(page, nullptr);
  std::vector<QWidget*> shown;
  // Direct children only, so tool buttons nested deeper, inside another widget of the page, are
  // not counted.
  for (QToolButton* b : page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    ExpectWithinSidePanel(b);
    shown.push_back(b);
  }
  // Guards the loop above, which would pass without checking anything if no button were found.
  // Four more widgets are added below, so Grab gets 27.
  ASSERT_EQ(shown.size(), 23u);
  for (QWidget* w : {static_cast<QWidget*>(page->LMDComboBoxFilterType),
                     static_cast<QWidget*>(page->TInputVFrameFo),
                     static_cast<QWidget*>(page->InputVFrameR1),
                     static_cast<QWidget*>(page->LMDSpeedButton3)}) {
    ExpectWithinSidePanel(w);
    shown.push_back(w);
  }
  EXPECT_EQ(page->LMDComboBoxFilterType->currentText(), "Low-pass passive 1st-order RC filter");
  EXPECT_EQ(page->TInputVFrameFo->LMDComboBoxVExp->currentText(), " kHz");
  // Pressed buttons are drawn sunken, disabled ones greyed: the two look apart from a raised one.
  const QImage pressed = DrawnInWindow(page->SpdBtnLp);
  const QImage raised = DrawnInWindow(page->SpdBtnHP);
  const QImage greyed = DrawnInWindow(page->SpdBtnIC);
  EXPECT_NE(pressed, raised);
  EXPECT_NE(greyed, raised);
  Grab(shown, "wizards-filter.png");

  QTest::mouseClick(page->SpdBtn3rd, Qt::LeftButton);
  // FilterChoice is shared state outside the page. The click on SpdBtn3rd must have set its
  // TypeCode before the values are computed, and the title "F9" expected below carries the same
  // number.
  ASSERT_EQ(zantrax::FilterChoice.TypeCode, 9);
  // Taken before Create is pressed, from the inputs the page holds at that moment, and kept for
  // comparison with the drawing.
  const zantrax::FilterValueTexts values = zantrax::ComputeFilterValues(page->Inputs());
  QTest::mouseClick(page->LMDSpeedButton3, Qt::LeftButton);
  QApplication::processEvents();
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(form->app().GetActiveSchematicForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "F9");
  zantrax::TPageControl* tabs = ShowSchematicTab(*form, schematic);
  ASSERT_NE(tabs, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QWidget* port = view->viewport();
  Grab({static_cast<QWidget*>(tabs->tabBar()), port}, "wizards-filter-f9.png");

  // The ladder's parts in sight, each with the value written into it.
  const std::vector<PaintedText> texts = PaintedTextsOf(port);
  for (const zantrax::FilterPart part : {zantrax::FilterPart::C1, zantrax::FilterPart::L1,
                                         zantrax::FilterPart::L2, zantrax::FilterPart::R1}) {
    const std::string ref = zantrax::FilterPartName(part);
    const PaintedText* name = FindPainted(texts, ref);
    const PaintedText* written = FindPainted(texts, values[part]);
    ASSERT_NE(name, nullptr) << ref;
    ASSERT_NE(written, nullptr) << ref << " " << values[part];
    EXPECT_TRUE(port->rect().contains(name->box.toRect())) << ref;
    EXPECT_TRUE(port->rect().contains(written->box.toRect())) << values[part];
  }
  // The loop compares the drawing with ComputeFilterValues itself, so a change in the calculation
  // could alter both sides alike. This fixed number pins the calculation too.
  EXPECT_EQ(values[zantrax::FilterPart::C1], "21.2207n");
}

TEST_F(WizardsOnScreen, TheTubePageAndTheLongTailSplitterItCreatesWithItsTriodes) {
  QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
  auto* chooser = dynamic_cast<zantrax::TFormWizards*>(form->SideForm(7));
  ASSERT_NE(chooser, nullptr);
  QTest::mouseClick(chooser->ListItem(4), Qt::LeftButton);
  QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
  auto* page = dynamic_cast<zantrax::TWizTubeCir*>(chooser->ShownPage());
  ASSERT_NE(page, nullptr);
  // Taken from the notebook's current page, so the panel check and the grab follow the diagram
  // that is showing; the index check below confirms that it is the first.
  QWidget* diagram = page->Notebook1->currentWidget();
  for (QWidget* w : {static_cast<QWidget*>(page->LMDComboBox1), diagram,
                     static_cast<QWidget*>(page->LMDRadioGroupType),
                     static_cast<QWidget*>(page->LMDSpeedButton2)})
    ExpectWithinSidePanel(w);
  EXPECT_EQ(page->LMDComboBox1->currentText(), "Morcant Cathode Follower");
  EXPECT_EQ(page->Notebook1->currentIndex(), 0);
  EXPECT_EQ(page->LMDRadioGroupType->title(), "Output Impedance");
  EXPECT_TRUE(page->LevelItems[0]->isChecked());
  Grab({static_cast<QWidget*>(page->LMDComboBox1), diagram, page->LMDRadioGroupType,
        page->LMDSpeedButton2},
       "wizards-tube.png");

  // "Long-Tail Phase Splitter" stepped to with the keys, "Med." and "Create".
  page->LMDComboBox1->setFocus();
  // Eight steps down from the entry checked above. The assertion after the loop stops the test if
  // the list's order or length has changed, before a different circuit is created.
  for (int i = 0; i < 8; ++i) QTest::keyClick(page->LMDComboBox1, Qt::Key_Down);
  ASSERT_EQ(page->LMDComboBox1->currentText(), "Long-Tail Phase Splitter");
  // LevelItems[0] was checked until now; the second level is what the "Med" in the schematic's
  // title answers to.
  QTest::mouseClick(page->LevelItems[1], Qt::LeftButton);
  QTest::mouseClick(page->LMDSpeedButton2, Qt::LeftButton);
  QApplication::processEvents();
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(form->app().GetActiveSchematicForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "Long-Tail Phase splitter Med");
  zantrax::TPageControl* tabs = ShowSchematicTab(*form, schematic);
  ASSERT_NE(tabs, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QWidget* port = view->viewport();
  Grab({static_cast<QWidget*>(tabs->tabBar()), port}, "wizards-tube-long-tail.png");

  // Both triodes in sight, each named and drawn in its symbol's envelope around its name's left.
  const std::vector<PaintedText> texts = PaintedTextsOf(port);
  // This image starts at the viewport's top left, as the text boxes do, so a box position can be
  // used as a pixel position.
  const QImage drawn = DrawnInWindow(port);
  for (const char* ref : {"VT1", "VT2"}) {
    const PaintedText* name = FindPainted(texts, ref);
    ASSERT_NE(name, nullptr) << ref;
    EXPECT_TRUE(port->rect().contains(name->box.toRect())) << ref;
    // The envelope lies left of the name: dark pixels there.
    const QRect envelope(name->box.left() - 60, name->box.top() - 20, 50, 60);
    int dark = 0;
    // For a name box at left 200 and top 100 the rectangle starts at (140, 80) and is 50 by 60.
    // QRect's right() and bottom() are the last pixels inside, 189 and 139, and the loops stop
    // just before them. The clamps keep pixel() inside the image when a triode sits near the edge.
    for (int y = std::max(0, envelope.top()); y < std::min(drawn.height(), envelope.bottom()); ++y)
      for (int x = std::max(0, envelope.left()); x < std::min(drawn.width(), envelope.right()); ++x)
        if (qGray(drawn.pixel(x, y)) < 80) ++dark;
    // At most 49 by 59 pixels are looked at, 2891 in all, so more than 20 dark ones is a low bar
    // that a thin outline meets and an empty patch does not.
    EXPECT_GT(dark, 20) << ref;
  }
}

}  // namespace
}  // namespace zxtest
