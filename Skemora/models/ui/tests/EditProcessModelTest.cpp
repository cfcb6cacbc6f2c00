// "Edit Process Model" over a working copy of a diode model whose type has a real "is" (given),
// a real "n" and a flag "tnom_on", used by one part and then two.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/ParamListEditor.h"
#include "skemora/ProcessModelDialogs.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;

// Drives the edit dialog, directly and through RunEditProcessModel, against one diode model that
// SetUp builds afresh for each test. The model's values sit in definition order, 0 "is" (given,
// 2.52n), 1 "n" and 2 "tnom_on", and the same numbers serve as list rows and as GetValue indexes.
// Edits pass through the dialog's ParamListEditor into its working copy, and the tests check that
// the model itself keeps its old values. RunEditProcessModel returns after its dialog closes, so
// the steps that act in the dialog are queued with WhenShown before the call.
class EditProcessModel : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    Context().currentDocument = &doc;
    auto* type = new CPrimitiveModelType;
    type->name = "D";
    type->identifiers = {"d"};
    type->modelClass = 2;
    int id = 1;
    for (const auto& [name, kind] : {std::pair{"is", kParmReal}, std::pair{"n", kParmReal},
                                     std::pair{"tnom_on", kParmFlag}}) {
      auto definition = std::make_unique<CParmDefn>();
      definition->name = name;
      definition->description = std::string("the ") + name;
      definition->defValue = kind == kParmFlag ? "F" : "1";
      definition->type = kParmSet | kParmAsk | kind;
      definition->paramID = id++;
      definition->modelType = "Process";
      definition->isInput = 1;
      // Taken before the push_back, so the size is the definition's own position: the three get
      // arrayIndex 0, 1 and 2 while paramID runs 1, 2 and 3.
      definition->arrayIndex = static_cast<std::int16_t>(type->definitions.size());
      type->definitions.push_back(std::move(definition));
    }
    doc.AddModelType(type);
    model = new CPrimitiveModel;
    model->SetDocument(&doc);
    model->SetTitle("D1N4148");
    model->SetModelType(type);
    // Needs the type set first, because the values follow its definitions; the GetValue(0) calls
    // below then reach "is".
    model->RebuildValues();
    model->deviceType = 6;
    model->description = "switching diode";
    model->GetValue(0)->SetText("2.52n");
    model->GetValue(0)->SetGiven(true);
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    Use("D1");
  }
  // The context holds a plain pointer to the doc member, which is destroyed with the fixture after
  // this runs, so the pointer must not outlive the test.
  void TearDown() override { Context().currentDocument = nullptr; }

  // Each call adds one more part whose behaviour points at the same model, so a second call is
  // what makes the model shared. The behaviour is created for type 6, the model's own deviceType.
  void Use(const std::string& name) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    CBehavior* b = CreateBehaviorByType(6, name);
    b->RebuildValues();
    part->SetBehavior(b);
    b->SetProcessModel(model);
    CCktDoc::AddToSharedList(doc.parts, part);
  }

  CCktDoc doc;
  CPrimitiveModel* model = nullptr;
};

TEST_F(EditProcessModel, RowsAreTheModelsAndTheSharedMarkCountsItsParts) {
  {
    CTechModelEditDlg dlg(*model, &doc);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Edit Process Model");
    QListWidget* list = dlg.Editor()->List();
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(list->item(row)->text().toStdString(), model->GetParamRowText(row));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dlg.ModelNameLabel()->text(), "D1N4148");
    EXPECT_FALSE(dlg.SharedLabel()->isVisible());
    EXPECT_EQ(dlg.Editor()->TabStopPixels(), TabStopPixels(*list, {75, 200}));
  }
  // The first dialog is already destroyed here; the shared mark is checked on a dialog opened with
  // two parts in place.
  Use("D2");
  CTechModelEditDlg dlg(*model, &doc);
  // isVisible() is false for a child of an unshown dialog, so the label check below would fail
  // without this.
  dlg.show();
  EXPECT_TRUE(dlg.SharedLabel()->isVisible());
  EXPECT_EQ(dlg.SharedLabel()->text(), "*SHARED MODEL*");
}

TEST_F(EditProcessModel, TypingGivesAValueAndClearingGivenKeepsTheText) {
  CTechModelEditDlg dlg(*model, &doc);
  dlg.show();
  ParamListEditor* e = dlg.Editor();
  e->List()->setCurrentRow(1);  // n, not given
  EXPECT_FALSE(e->GivenCheck()->isChecked());
  e->ValueEdit()->setFocus();
  // Real key events rather than setText, since it is the typing that must tick Given by itself.
  QTest::keyClicks(e->ValueEdit(), "1.8");
  EXPECT_TRUE(e->GivenCheck()->isChecked());
  e->GivenCheck()->click();
  EXPECT_FALSE(e->GivenCheck()->isChecked());
  // click() does not move the keyboard focus, so the value box still has it up to this point. The
  // copy is read after the focus has left the box.
  e->List()->setFocus();
  const CValue* n = dlg.WorkingCopy().GetValue(1);
  EXPECT_EQ(n->GetText(), "1.8");
  EXPECT_FALSE(n->IsGiven());
  EXPECT_FALSE(model->GetValue(1)->IsGiven());
}

TEST_F(EditProcessModel, AcceptValueOnTheLastRowStoresItAndGoesToTheFirst) {
  CTechModelEditDlg dlg(*model, &doc);
  dlg.show();
  ParamListEditor* e = dlg.Editor();
  e->List()->setCurrentRow(2);  // the flag
  EXPECT_TRUE(e->FlagBox()->isVisible());
  EXPECT_FALSE(e->ValueEdit()->isVisible());
  QStringList items;
  for (int k = 0; k < e->FlagBox()->count(); ++k) items << e->FlagBox()->itemText(k);
  EXPECT_EQ(items, (QStringList{"True", "False", "x"}));
  e->FlagBox()->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
  // signal is sent by hand.
  emit e->FlagBox()->activated(1);
  EXPECT_TRUE(e->GivenCheck()->isChecked());
  e->AcceptButton()->click();
  EXPECT_EQ(e->List()->currentRow(), 0);
  const CValue* flag = dlg.WorkingCopy().GetValue(2);
  // The default of the flag is already "F", so a false value alone would prove little; the given
  // mark shows that the accept reached the copy.
  EXPECT_TRUE(flag->IsGiven());
  EXPECT_FALSE(flag->GetFlag());
  e->List()->setCurrentRow(2);
  EXPECT_EQ(e->ActualLabel()->text(), "F");
}

TEST_F(EditProcessModel, OkHandsOverTheEditedCopyAndCancelNothing) {
  const std::string card = model->GetModelLine();
  // Both are recorded before the first run, so a change by the cancelled or the accepted edit
  // would show.
  const int held = model->GetRefCount();
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CTechModelEditDlg&>(d);
    ParamListEditor* e = dlg.Editor();
    e->ValueEdit()->setFocus();
    // The dialog opens on row 0, whose box holds "2.52n"; selecting it all lets "3n" replace that
    // text instead of being inserted into it.
    e->ValueEdit()->selectAll();
    QTest::keyClicks(e->ValueEdit(), "3n");
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_EQ(RunEditProcessModel(*model, &doc, nullptr), nullptr);
  EXPECT_EQ(model->GetModelLine(), card);

  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CTechModelEditDlg&>(d);
    ParamListEditor* e = dlg.Editor();
    e->ValueEdit()->setFocus();
    e->ValueEdit()->selectAll();
    QTest::keyClicks(e->ValueEdit(), "3n");
    // OK straight after typing: the box never lost the focus.
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  std::unique_ptr<CPrimitiveModel> edited = RunEditProcessModel(*model, &doc, nullptr);
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetValue(0)->GetText(), "3n");
  EXPECT_EQ(edited->GetTitle(), "D1N4148");
  // The same type object, compared by pointer: the copy refers to the model's type and does not
  // clone it.
  EXPECT_EQ(edited->GetModelType(), model->GetModelType());
  EXPECT_EQ(edited->modelClass, model->modelClass);
  EXPECT_EQ(edited->deviceType, 6);
  EXPECT_EQ(edited->description, "switching diode");
  EXPECT_EQ(model->GetValue(0)->GetText(), "2.52n");
  // The edited copy is still alive here, so it holds no counted reference on the model it came
  // from.
  EXPECT_EQ(model->GetRefCount(), held);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
