// The side panel's "Wizards" page on a real X display: the chooser's list after "Wizards", the
// stepped attenuator's page after its entry and "&Next >", and the "Ladder 12" schematic its
// Create opens from the build's templates, the filter page as created and the "F9" ladder its
// Create opens, each grabbed from the screen.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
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
#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/wizards/FilterWiz.h"
#include "zantrax/wizards/StepAttnWiz1.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

class WizardsOnScreen : public MainWindowOnScreen {
 protected:
  WizardsOnScreen() : MainWindowOnScreen(QSize(1280, 800)) {}
  void SetUp() override {
    MainWindowOnScreen::SetUp();
    if (Stopped()) return;
    platform::testing::Messages().Clear();
  }
  // What the window draws where the widget is: the widget over its ancestors' backgrounds, as
  // the screen shows it (a widget drawn alone has the palette's window colour behind it, where
  // the side panel's sheet is lighter).
  static QImage DrawnInWindow(QWidget* w) {
    QWidget* top = w->window();
    return top->grab(QRect(w->mapTo(top, QPoint(0, 0)), w->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // The screen grabbed once the widgets show what the window draws there (tried again for two
  // seconds at most, as a paint may still be on its way), kept under the name.
  QPixmap Grab(const std::vector<QWidget*>& widgets, const std::string& name) {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QTest::qWait(300);
    QScreen* screen = form->screen();
    const auto asDrawn = [&](const QPixmap& g) {
      for (QWidget* w : widgets)
        if (AreaOf(g, w, screen) != DrawnInWindow(w)) return false;
      return true;
    };
    QPixmap grab = screen->grabWindow(0);
    for (int tries = 0; tries < 20 && !grab.isNull() && !asDrawn(grab); ++tries) {
      QTest::qWait(100);
      grab = screen->grabWindow(0);
    }
    const std::filesystem::path png = ScreenFolder() / name;
    EXPECT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    for (QWidget* w : widgets) {
      const QImage onScreen = AreaOf(grab, w, screen);
      EXPECT_TRUE(onScreen == DrawnInWindow(w))
          << w->objectName().toStdString() << " differs; see " << png;
      EXPECT_GT(ColourCount(onScreen), 1) << w->objectName().toStdString();
    }
    return grab;
  }
  // The widget shows within the side panel's area on screen.
  void ExpectWithinSidePanel(QWidget* w) {
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    const QRect panel(form->PageControlTabSheet->mapToGlobal(QPoint(0, 0)),
                      form->PageControlTabSheet->size());
    const QRect area(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(panel.contains(area)) << w->objectName().toStdString();
  }
};

TEST_F(WizardsOnScreen, TheChooserItsAttenuatorPageAndTheLadderItCreates) {
  QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
  auto* chooser = dynamic_cast<zantrax::TFormWizards*>(form->SideForm(7));
  ASSERT_NE(chooser, nullptr);
  for (int i = 0; i < zantrax::TFormWizards::kItemCount; ++i) ExpectWithinSidePanel(chooser->ListItem(i));
  ExpectWithinSidePanel(chooser->LMDButtonNext);
  Grab({static_cast<QWidget*>(chooser->LMDRadioGroupWiz), chooser->LMDButtonNext}, "wizards-chooser.png");

  QTest::mouseClick(chooser->ListItem(0), Qt::LeftButton);
  QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
  auto* page = dynamic_cast<zantrax::TWizStepAttn*>(chooser->ShownPage());
  ASSERT_NE(page, nullptr);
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
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(form->app().GetActiveSchematicForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "Ladder 12");
  zantrax::TPageControl* tabs = ShowSchematicTab(*form, schematic);
  ASSERT_NE(tabs, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QWidget* port = view->viewport();
  Grab({static_cast<QWidget*>(tabs->tabBar()), port}, "wizards-ladder-12.png");

  // Every resistor in sight with the value written into it, each value under its name.
  const zantrax::AttenuatorDesign design = zantrax::DesignAttenuator(page->Inputs());
  const std::vector<PaintedText> texts = PaintedTextsOf(port);
  const PaintedText* source = FindPainted(texts, "V_in");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(port->rect().contains(source->box.toRect()));
  for (int m = 1; m <= 23; ++m) {
    const std::string ref = "R" + std::to_string(m);
    const std::string value(zantrax::FormatSpiceNumber(design.R(m), false));
    const PaintedText* name = FindPainted(texts, ref);
    const PaintedText* written = FindPainted(texts, value);
    ASSERT_NE(name, nullptr) << ref;
    ASSERT_NE(written, nullptr) << ref << " " << value;
    EXPECT_TRUE(port->rect().contains(name->box.toRect())) << ref;
    EXPECT_TRUE(port->rect().contains(written->box.toRect())) << value;
    EXPECT_GT(written->box.top(), name->box.bottom()) << ref;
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
  for (QToolButton* b : page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    ExpectWithinSidePanel(b);
    shown.push_back(b);
  }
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
  ASSERT_EQ(zantrax::FilterChoice.TypeCode, 9);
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
  EXPECT_EQ(values[zantrax::FilterPart::C1], "21.2207n");
}

}  // namespace
}  // namespace zxtest
