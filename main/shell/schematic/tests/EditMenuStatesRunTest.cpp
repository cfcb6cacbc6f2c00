// The edit menu of the program as shipped (its own start-up, the real schematic control)
// follows the edits it makes: after a resistor picked by a click is deleted through the menu,
// "Undo" is enabled at once and brings it back, and "Redo" then lays the delete again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "RealControlFixture.h"
#include "TSchematicForm.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

class EditMenuStates : public RealProgram {
 protected:
  QAction* Item(const char* name) { return form->findChild<QAction*>(name); }
  std::vector<std::string> Parts(zantrax::CCktDoc& doc) {
    std::vector<std::string> names;
    doc.SelectCircuit();
    for (int i = 0; i < doc.Ctl()->GetPartsListCount(); ++i)
      names.emplace_back(doc.Ctl()->GetPartRefname(static_cast<std::int16_t>(i)));
    return names;
  }
};

TEST_F(EditMenuStates, UndoIsOfferedAtOnceAfterADeleteFromTheMenu) {
  zantrax::TSchematicForm* f = StartupSchematicForm(*form);
  ASSERT_NE(f, nullptr);
  const std::string divider = DrawnDivider();
  ASSERT_FALSE(divider.empty());
  LoadCircuit(*form, f, divider);
  zantrax::CCktDoc* doc = f->Document();
  const std::vector<std::string> all = Parts(*doc);
  ASSERT_EQ(all.size(), 4u);
  const std::string picked = PickResistor(f);
  ASSERT_FALSE(picked.empty()) << "no click picked a resistor";

  QAction* del = Item("MenuItemDelete");
  QAction* undo = Item("Undo1");
  QAction* redo = Item("Redo1");
  ASSERT_TRUE(del && undo && redo);
  ASSERT_TRUE(del->isEnabled());
  del->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Parts(*doc).size(), 3u);
  // Nothing is selected now, and the delete can be undone.
  EXPECT_FALSE(del->isEnabled());
  ASSERT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  undo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Parts(*doc), all);
  ASSERT_TRUE(redo->isEnabled());
  redo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Parts(*doc).size(), 3u);
  EXPECT_TRUE(undo->isEnabled());
}

}  // namespace
}  // namespace zxtest
