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
#include "ScreenSupport.h"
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

// Draws the diode properties dialog for a model used by two parts and checks the screen against
// the widgets' own rendering. The model type and its definitions come first, then the model with
// its values, and then two diodes that AddDiode builds and attaches to that model. The dialog
// edits the first diode; the second is there only to make the model shared, which brings up the
// sharing label.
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

TEST(DiodeDialogOnScreen, TheSharedDiodesDialogIsDrawn) {
  ASSERT_ON_X_DISPLAY();

  CCktDoc doc;
  auto* type = new CPrimitiveModelType;
  type->name = "Diode";
  // The order here fixes the value indexes: "is" comes first, so GetValue(0) below is its value.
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
  // The values are laid out from the type's definitions, so the type has to be complete and set
  // before this call, and GetValue(0) can only follow it.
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
  ASSERT_TRUE(screentest::ShowPainted(dialog));
  const QPixmap grab = screentest::GrabAndKeep(dialog, "diode-simulation-properties.png");
  ASSERT_FALSE(grab.isNull());

  EXPECT_TRUE(dialog.SharedLabel()->isVisible());
  for (const char* name : {"modelGroup", "instanceGroup"}) {
    auto* group = dialog.findChild<QGroupBox*>(name);
    ASSERT_NE(group, nullptr) << name;
    screentest::ExpectShownAsOwn(grab, group, true);
  }
  // The grab covers the whole screen, so the label's global position serves directly as its
  // position in the image.
  const QRect label(dialog.SharedLabel()->mapToGlobal(QPoint(0, 0)),
                    dialog.SharedLabel()->size());
  // Asks only for more than one colour among every second pixel, not for particular text.
  EXPECT_TRUE(screentest::Drawn(grab.toImage().copy(label))) << "*MODEL IS BEING SHARED* not drawn";
}

}  // namespace
}  // namespace skemora
