// The filter page's op-amp filter on a real X display: after "Active", "2nd" and "Create" the
// circuit window shows the "F17" schematic the page opened, its op-amp, two resistors and two
// capacitors each drawn with the value written into it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QRadioButton>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "MainFormUnit.h"
#include "PaintedTexts.h"
#include "ScreenGrab.h"
#include "TSchematicForm.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/FilterWiz.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

class OpAmpFilterOnScreen : public MainWindowOnScreen {
 protected:
  OpAmpFilterOnScreen() : MainWindowOnScreen(QSize(1280, 800)) {}
  void SetUp() override {
    MainWindowOnScreen::SetUp();
    if (Stopped()) return;
    platform::testing::Messages().Clear();
  }
  static void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(OpAmpFilterOnScreen, ActiveSecondOrderCreateShowsF17WithItsWrittenValues) {
  Click(form->LMDSpeedButtonWizard);
  auto* chooser = dynamic_cast<zantrax::TFormWizards*>(form->SideForm(7));
  ASSERT_NE(chooser, nullptr);
  Click(chooser->ListItem(2));
  Click(chooser->LMDButtonNext);
  auto* page = dynamic_cast<zantrax::TWizFilter*>(chooser->ShownPage());
  ASSERT_NE(page, nullptr);
  Click(page->SpdBtnActive);
  Click(page->SpdBtn2nd);
  Click(page->LMDSpeedButton3);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(form->app().GetActiveSchematicForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "F17");
  zantrax::TPageControl* tabs = ShowSchematicTab(*form, schematic);
  ASSERT_NE(tabs, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QWidget* port = view->viewport();
  QTest::qWait(300);
  const QPixmap grab = form->screen()->grabWindow(0);
  const std::filesystem::path png = ScreenFolder() / "wizards-filter-f17.png";
  EXPECT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  const QImage onScreen = AreaOf(grab, port, form->screen());
  EXPECT_GT(ColourCount(onScreen), 1);

  // The op-amp and the source by name, each resistor and capacitor with its value under its name.
  const std::vector<PaintedText> texts = PaintedTextsOf(port);
  for (const char* shown : {"U1", "V_in"}) {
    const PaintedText* t = FindPainted(texts, shown);
    ASSERT_NE(t, nullptr) << shown;
    EXPECT_TRUE(port->rect().contains(t->box.toRect())) << shown;
  }
  const std::pair<const char*, const char*> parts[] = {
      {"R1", "10k"}, {"R2", "10k"}, {"C1", "22.5079n"}, {"C2", "11.254n"}};
  for (const auto& [ref, value] : parts) {
    const PaintedText* name = FindPainted(texts, ref);
    ASSERT_NE(name, nullptr) << ref;
    EXPECT_TRUE(port->rect().contains(name->box.toRect())) << ref;
    // The value drawn under the name, from its left edge.
    bool under = false;
    for (const PaintedText& t : texts)
      under = under || (t.text == value && t.box.top() > name->box.bottom() &&
                        std::abs(t.box.left() - name->box.left()) < 20 &&
                        port->rect().contains(t.box.toRect()));
    EXPECT_TRUE(under) << ref << " " << value;
  }
}

}  // namespace
}  // namespace zxtest
