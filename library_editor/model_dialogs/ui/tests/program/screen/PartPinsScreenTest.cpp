// The part pin matching of the starter diode on a real X display (a virtual one started by
// xvfb-run), in the library editor started on a copy of the build's starter database: the
// screen grabbed while the dialog is up shows the three lists and the symbol drawn inside its
// preview frame. Then the naming and active-flag dialogs on the diode's model.
//
// With ZX_SCREEN_WALK set each dialog stays up for a person to use (on their DISPLAY), and what
// it hands back is printed when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PinNamingDialogs.h"
#include "platform/QtMessageSink.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMatchModelPinsDlg.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/SimModelDialogs.h"

namespace {

using kettrin_test::KettrinAppTest;
using skemora::CMatchModelPinsDlg;

bool Walking() { return std::getenv("ZX_SCREEN_WALK") != nullptr; }

class PartPinsOnScreen : public KettrinAppTest {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    KettrinAppTest::SetUp();
    static platform::QtMessageSink boxes;
    if (Walking()) platform::SetMessageSink(&boxes);
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    ASSERT_TRUE(kettrin::RestoreByName(part, *kettrin::KettrinContext::Get().Sets().GetPartsSet(),
                                       "1N4148", true));
  }
  // Scripted: look, then Cancel (button 2 or the button box's); walking: the person's.
  static int Run(QDialog& dialog, std::function<void()> look) {
    if (!Walking())
      QTimer::singleShot(0, [&dialog, look] {
        dialog.move(20, 20);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300);
        look();
        dialog.reject();
      });
    return dialog.exec();
  }
  skemora::CPartTemplate part;
};

TEST_F(PartPinsOnScreen, TheMatchingDialogShowsItsListsAndTheDiodeInsideThePreviewFrame) {
  CMatchModelPinsDlg dialog(part);
  QImage screen;
  QRect frameOnScreen;
  const int result = Run(dialog, [&] {
    bool saved = false;
    platform::testing::SaveScreenOfWindow(dialog, "match-model-pins.png", saved);
    EXPECT_TRUE(saved);
    if (QScreen* s = dialog.screen()) screen = s->grabWindow(0).toImage();
    frameOnScreen = QRect(dialog.Preview()->mapToGlobal(QPoint(0, 0)), dialog.Preview()->size());
  });
  if (Walking()) {
    std::cout << "result " << result << "\n";
    for (const auto& c : dialog.Connections())
      std::cout << "part pin " << c->m_modelPinName << " -> " << c->m_symbolPinName << " bit "
                << c->m_bitNumber << " type " << c->m_type << " active " << c->m_active << "\n";
    GTEST_SKIP() << "walked";
  }
  EXPECT_EQ(dialog.ConnectionList()->count(), 2);
  EXPECT_EQ(dialog.ModelPinList()->count(), 1);  // "_empty_": both model pins are used
  ASSERT_FALSE(screen.isNull());
  // Dark pixels of the symbol inside the frame less its margin, none in the margin.
  const QRect inside = frameOnScreen.adjusted(5, 5, -5, -5);
  int drawn = 0, outside = 0;
  for (int y = frameOnScreen.top(); y <= frameOnScreen.bottom(); ++y)
    for (int x = frameOnScreen.left(); x <= frameOnScreen.right(); ++x)
      if (screen.pixelColor(x, y) != QColor(Qt::white)) ++(inside.contains(x, y) ? drawn : outside);
  EXPECT_GT(drawn, 20);
  EXPECT_EQ(outside, 0);
}

TEST_F(PartPinsOnScreen, TheNamingAndActiveFlagDialogsShowTheDiodesPins) {
  ASSERT_NE(part.GetBehavior(), nullptr);
  kettrin::CSpecifyPinNamesDlg names(*part.GetBehavior());
  int dark = 0;
  int result = Run(names, [&] {
    bool saved = false;
    dark = platform::testing::SaveScreenOfWindow(names, "specify-pin-names.png", saved);
    EXPECT_TRUE(saved);
  });
  if (Walking()) {
    std::cout << "names result " << result << "\n";
    for (int k = 0; k < names.Model().pins.GetSize(); ++k)
      if (const skemora::CBehPin* pin = names.Model().pins.GetAt(k))
        std::cout << "pin " << kettrin::PinNameRow(*pin) << "\n";
  } else {
    EXPECT_EQ(names.PinList()->count(), 2);
    EXPECT_GT(dark, 100);
  }
  skemora::CModelPinActiveDlg active(*part.GetBehavior(), nullptr,
                                     skemora::CModelPinActiveDlg::Form::kLibraryEditor);
  result = Run(active, [&] {
    bool saved = false;
    dark = platform::testing::SaveScreenOfWindow(active, "model-pin-active.png", saved);
    EXPECT_TRUE(saved);
  });
  if (Walking()) {
    std::cout << "active result " << result << "\n";
    for (int k = 0; k < active.Copy().pins.GetSize(); ++k)
      if (const skemora::CBehPin* pin = active.Copy().pins.GetAt(k))
        std::cout << "pin " << pin->name << " alias " << pin->symbolPin << " active " << pin->active
                  << " class " << pin->pinClass << " direction " << pin->direction << "\n";
    GTEST_SKIP() << "walked";
  }
  EXPECT_GT(dark, 100);
}

}  // namespace
