// "Diode Simulation Properties" on a shared model, on a real X display (a virtual one started by
// xvfb-run), grabbed from the screen and compared with the dialog's own rendering.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/DeviceModelDialogs.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

CDiodeBehavior* AddDiode(CCktDoc& doc, CPrimitiveModel* model, const std::string& name) {
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  auto* b = dynamic_cast<CDiodeBehavior*>(CreateBehaviorByType(6, name));
  b->refname = name;
  b->RebuildValues();
  part->SetBehavior(b);
  b->part = part;
  b->SetProcessModel(model);
  CCktDoc::AddToSharedList(doc.parts, part);
  return b;
}

// More than one colour in the image.
bool Drawn(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 3; y += 2)
    for (int x = 0; x < image.width() && colours.size() < 3; x += 2)
      colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return colours.size() > 1;
}

TEST(DiodeDialogOnScreen, TheSharedDiodesDialogIsDrawn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  CCktDoc doc;
  auto* type = new CPrimitiveModelType;
  type->name = "Diode";
  for (const char* name : {"is", "n", "rs", "bv"}) {
    auto definition = std::make_unique<CParmDefn>();
    definition->name = name;
    definition->description = std::string("The diode's ") + name;
    definition->type = kParmSet | kParmAsk | kParmReal;
    type->definitions.push_back(std::move(definition));
  }
  doc.AddModelType(type);
  auto* model = new CPrimitiveModel;
  model->SetTitle("D1N4148");
  model->SetModelType(type);
  model->RebuildValues();
  model->GetValue(0)->SetText("2.5n");
  CCktDoc::AddToSharedList(doc.m_processModels, model);
  CDiodeBehavior* d1 = AddDiode(doc, model, "D1");
  AddDiode(doc, model, "D2");

  DeviceModelEdit edit;
  edit.behavior = d1;
  edit.document = &doc;
  edit.part = d1->part;
  edit.partTitle = "D1";
  edit.modelName = "D1N4148";
  CDeviceModelDlg dialog(edit);
  dialog.move(20, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(300);

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "diode-simulation-properties.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_TRUE(dialog.SharedLabel()->isVisible());
  for (const char* name : {"modelGroup", "instanceGroup"}) {
    auto* group = dialog.findChild<QGroupBox*>(name);
    ASSERT_NE(group, nullptr) << name;
    const QRect onScreen(group->mapToGlobal(QPoint(0, 0)), group->size());
    const QImage seen = grab.toImage().copy(onScreen).convertToFormat(QImage::Format_RGB32);
    const QImage own = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Drawn(seen)) << name;
    EXPECT_EQ(seen.size(), own.size()) << name;
    EXPECT_TRUE(seen == own) << name;
  }
  const QRect label(dialog.SharedLabel()->mapToGlobal(QPoint(0, 0)),
                    dialog.SharedLabel()->size());
  EXPECT_TRUE(Drawn(grab.toImage().copy(label))) << "*MODEL IS BEING SHARED* not drawn";
}

}  // namespace
}  // namespace skemora
