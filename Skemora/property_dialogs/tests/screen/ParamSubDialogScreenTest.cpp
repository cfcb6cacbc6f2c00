// "Model properties" of a parameterised subcircuit shared by two parts, on a real X display (a
// virtual one started by xvfb-run), grabbed whole from the screen and compared with the
// dialog's own rendering.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/ParamSubModelDlg.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

// More than one colour in the image.
bool Drawn(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 3; y += 2)
    for (int x = 0; x < image.width() && colours.size() < 3; x += 2)
      colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return colours.size() > 1;
}

TEST(ParamSubDialogOnScreen, TheSharedSubcircuitsModelPropertiesAreDrawn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  CCktDoc doc;
  testing::AddSymbol(doc, "SUB", {"1", "2"});
  CParamSubModelType* definition = paramsubtest::MakeDefinition(
      "rdiv", ".subckt RDIV 1 2\r\nR1 1 2 {rval}\r\n.ends\r\n",
      {{"rval", "1k", kTypeReal, true, "Resistance of the divider"},
       {"tc", "0", kTypeReal, true, "Temperature coefficient"},
       {"tbl", "", kTypeParseTree, true, "Table of points"}});
  std::vector<CPart*> parts;
  for (const char* name : {"X1", "X2"}) {
    CParamSubBehavior* b = paramsubtest::MakeBehavior(definition, "RDIV");
    b->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    parts.push_back(testing::PlaceNamedPart(doc, new CPart(&doc), name, "SUB",
                                            {200 * static_cast<int>(parts.size()), 0}, b,
                                            parts.empty() ? std::vector<std::string>{"1", "2"}
                                                          : std::vector<std::string>{}));
  }

  ParamSubEdit edit;
  edit.behavior = static_cast<CParamSubBehavior*>(parts[0]->GetBehavior());
  edit.document = &doc;
  edit.part = parts[0];
  edit.partTitle = "X1";
  CParamSubModelDlg dialog(edit);
  dialog.move(20, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(300);

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "parameterised-subcircuit-properties.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_TRUE(dialog.SharedLabel()->isVisible());
  EXPECT_EQ(dialog.Editor()->List()->count(), 3);
  std::vector<QWidget*> areas{dialog.Editor()->List()};
  for (const char* name : {"paramsGroup", "modelGroup"}) {
    auto* group = dialog.findChild<QGroupBox*>(name);
    ASSERT_NE(group, nullptr) << name;
    areas.push_back(group);
  }
  for (QWidget* area : areas) {
    const std::string name = area->objectName().toStdString();
    const QRect onScreen(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QImage seen = grab.toImage().copy(onScreen).convertToFormat(QImage::Format_RGB32);
    const QImage own = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Drawn(seen)) << name;
    EXPECT_EQ(seen.size(), own.size()) << name;
    EXPECT_TRUE(seen == own) << name;
  }
}

}  // namespace
}  // namespace skemora
