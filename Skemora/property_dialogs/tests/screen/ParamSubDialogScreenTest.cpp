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
#include "ScreenSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/ParamSubModelDlg.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

// Draws the model properties of a subcircuit whose definition serves two parts, and compares the
// parameter list and two groups with their own rendering. The symbol and the definition are made
// first, then one behavior for each part, entered in the document and attached when the part is
// placed. The dialog edits the first part, while the second makes the definition shared and so
// brings up the label.
TEST(ParamSubDialogOnScreen, TheSharedSubcircuitsModelPropertiesAreDrawn) {
  ASSERT_ON_X_DISPLAY();

  CCktDoc doc;
  testing::AddSymbol(doc, "SUB", {"1", "2"});
  // Two real parameters with defaults 1k and 0 and one parse tree with an empty default make the
  // three rows counted below; the empty one is listed too.
  CParamSubModelType* definition = paramsubtest::MakeDefinition(
      "rdiv", ".subckt RDIV 1 2\r\nR1 1 2 {rval}\r\n.ends\r\n",
      {{"rval", "1k", kTypeReal, true, "Resistance of the divider"},
       {"tc", "0", kTypeReal, true, "Temperature coefficient"},
       {"tbl", "", kTypeParseTree, true, "Table of points"}});
  std::vector<CPart*> parts;
  for (const char* name : {"X1", "X2"}) {
    // Each part gets a behavior of its own; what X1 and X2 share is the definition.
    CParamSubBehavior* b = paramsubtest::MakeBehavior(definition, "RDIV");
    b->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    // The arguments are evaluated before push_back grows the vector, so X1 sees size 0 and lands
    // at x = 0 with "1" and "2", while X2 sees size 1 and lands at x = 200 with an empty list.
    parts.push_back(testing::PlaceNamedPart(doc, new CPart(&doc), name, "SUB",
                                            {200 * static_cast<int>(parts.size()), 0}, b,
                                            parts.empty() ? std::vector<std::string>{"1", "2"}
                                                          : std::vector<std::string>{}));
  }

  ParamSubEdit edit;
  // The cast holds because the loop above placed the part with a CParamSubBehavior.
  edit.behavior = static_cast<CParamSubBehavior*>(parts[0]->GetBehavior());
  edit.document = &doc;
  edit.part = parts[0];
  edit.partTitle = "X1";
  CParamSubModelDlg dialog(edit);
  ASSERT_TRUE(screentest::ShowPainted(dialog));
  const QPixmap grab = screentest::GrabAndKeep(dialog, "parameterised-subcircuit-properties.png");
  ASSERT_FALSE(grab.isNull());

  EXPECT_TRUE(dialog.SharedLabel()->isVisible());
  EXPECT_EQ(dialog.Editor()->List()->count(), 3);
  std::vector<QWidget*> areas{dialog.Editor()->List()};
  for (const char* name : {"paramsGroup", "modelGroup"}) {
    // The groups are found by object name, so renaming one in the dialog makes this null and fails
    // the test here.
    auto* group = dialog.findChild<QGroupBox*>(name);
    ASSERT_NE(group, nullptr) << name;
    areas.push_back(group);
  }
  for (QWidget* area : areas) screentest::ExpectShownAsOwn(grab, area, true);
}

}  // namespace
}  // namespace skemora
