/*
 * Opens the parameterized macro-model form through the op-amp's EditProperties, works its fields
 * and buttons from a callback, and checks the model, the parts and the messages once the call
 * returns. SharedAmp supplies a document with one op-amp model used by one or more parts, and the
 * callback has to be set before EditProperties, which returns only after the form has closed.
 * Names for a rename are queued in the scripted dialogs ahead of the click that asks for them. OK
 * writes to the shared model, Cancel leaves it alone, and making it unique hands back another
 * model.
 */
#include "skemora/MacroModelDialogWidgets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ParamMacroModelDlg.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// An op-amp shared by the document's list and the parts placed on it, run through its edit
// operation with the Qt form installed.
struct SharedAmp {
  explicit SharedAmp(int parts) {
    WidgetApp();
    Behaviors().macroModelDialogs = &qt;
    testing::AddSymbol(doc, "OPAMP", {"+IN", "-IN", "OUT", "+VS", "-VS"});
    amp = dynamic_cast<COpampBehavior*>(CreateBehaviorByType(28, ""));
    amp->RebuildValues();
    amp->title = amp->modelname = "LM741";
    amp->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, amp);
    for (int k = 0; k < parts; ++k) {
      const std::string name = "U" + std::to_string(k + 1);
      // The pin names are given with the first part only; later parts pass an empty list and use
      // the same model.
      const std::vector<std::string> pins =
          k == 0 ? std::vector<std::string>{"+IN", "-IN", "OUT", "+VS", "-VS"}
                 : std::vector<std::string>{};
      this->parts.push_back(
          testing::PlaceNamedPart(doc, new CPart(&doc), name, "OPAMP", {200 * k, 0}, amp, pins));
    }
  }
  // The shared context points at the qt member, so the pointer is cleared before that member is
  // destroyed.
  ~SharedAmp() { Behaviors().macroModelDialogs = nullptr; }

  QtMacroModelDialogs qt;
  testing::ScriptedModelDialogs names;
  CCktDoc doc;
  COpampBehavior* amp = nullptr;
  std::vector<CPart*> parts;
};

void ClickMacroOk(QDialog& d) {
  d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// The parameter list's row of DC_dm_gain takes the text, committed as the focus leaves it.
void TypeGain(CParamMacroModelDlg& dlg, const char* text) {
  ParamListEditor* editor = dlg.Editor();
  // Rows count from 0 and parameters from 1, so row 2 is the value that FindParamValue(3) returns
  // in the checks.
  editor->List()->setCurrentRow(2);
  editor->ValueEdit()->setFocus();
  editor->ValueEdit()->selectAll();
  QTest::keyClicks(editor->ValueEdit(), text);
  // Committed explicitly, so the value is taken whether or not the field has lost the focus.
  editor->Commit();
}

QLabel* Description(QDialog& d) { return d.findChild<QLabel*>("description"); }

TEST(MacroModelDialogWidgets, OkTakesTheEditedValuesRenameAndPartTitle) {
  SharedAmp s(2);
  // Taken before the edit to show that an OK leaves no extra holder of the model behind.
  const int references = s.amp->GetRefCount();
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    auto& dlg = static_cast<CParamMacroModelDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Parameterized Macro-model Properties");
    EXPECT_TRUE(dlg.SharedLabel()->isVisible());
    // The form's unused buttons are never seen.
    const QList<QPushButton*> unused = dlg.findChildren<QPushButton*>("unused");
    EXPECT_EQ(unused.size(), 5);
    for (QPushButton* button : unused) EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(dlg.PartTitleEdit()->text(), "U1");
    EXPECT_EQ(dlg.ModelTitleLabel()->text(), "LM741");
    EXPECT_FALSE(dlg.SharedLabel()->isHidden());
    EXPECT_EQ(dlg.Editor()->List()->count(), 19);
    EXPECT_TRUE(dlg.Editor()->List()->item(2)->text().startsWith("DC_dm_gain"));
    // Before any row is picked the text describes the first parameter; choosing row 2 in TypeGain
    // must change it to the gain's.
    EXPECT_EQ(Description(dlg)->text(), "Differential mode input resistance ");
    TypeGain(dlg, "100");
    EXPECT_EQ(Description(dlg)->text(), "DC differential mode gain ");
    // Queued before the click, because the rename asks for its name during the click.
    s.names.names.push_back("LM358");
    dlg.RenameModelButton()->click();
    EXPECT_EQ(dlg.ModelTitleLabel()->text(), "LM358");
    dlg.PartTitleEdit()->setText("U7");
    ClickMacroOk(dlg);
  });
  CBehavior* out = nullptr;
  s.amp->EditProperties(&s.doc, s.parts[0], &out);
  EXPECT_TRUE(shown);
  // Nothing comes back through out, since the model shared by both parts was itself changed.
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(s.amp->FindParamValue(3)->GetText(), "100");
  EXPECT_TRUE(s.amp->FindParamValue(3)->IsGiven());
  EXPECT_EQ(s.amp->modelname, "LM358");
  EXPECT_EQ(s.amp->title, "LM358");
  EXPECT_EQ(s.parts[0]->GetRefName(), "U7");
  EXPECT_EQ(s.amp->GetRefCount(), references);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(MacroModelDialogWidgets, CancelLeavesTheModelAsItWas) {
  SharedAmp s(2);
  // The model's whole text is compared, so a change to any parameter it writes would show, not
  // just the ones edited here.
  const std::string before = s.amp->GetText();
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CParamMacroModelDlg&>(d);
    TypeGain(dlg, "100");
    // A second value, and a given one made not given.
    ParamListEditor* editor = dlg.Editor();
    editor->List()->setCurrentRow(0);
    editor->ValueEdit()->selectAll();
    QTest::keyClicks(editor->ValueEdit(), "5Meg");
    editor->Commit();
    editor->List()->setCurrentRow(2);
    // TypeGain gave the row a value, so the box must be checked by now; otherwise the click below
    // would set it instead of clearing it.
    ASSERT_TRUE(editor->GivenCheck()->isChecked());
    editor->GivenCheck()->click();
    editor->Commit();
    s.names.names.push_back("LM358");
    dlg.RenameModelButton()->click();
    EXPECT_EQ(dlg.ModelTitleLabel()->text(), "LM358");
    dlg.PartTitleEdit()->setText("U7");
    // Escape rejects a QDialog just as the Cancel button does.
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  s.amp->EditProperties(&s.doc, s.parts[0], nullptr);
  EXPECT_EQ(s.amp->GetText(), before);
  EXPECT_EQ(s.parts[0]->GetRefName(), "U1");
  EXPECT_FALSE(s.doc.IsModified());
}

TEST(MacroModelDialogWidgets, RenameRefusesATakenOrEmptyName) {
  SharedAmp s(1);
  auto* other = dynamic_cast<COpampBehavior*>(CreateBehaviorByType(28, ""));
  other->title = other->modelname = "OTHER";
  CCktDoc::AddToSharedList(s.doc.m_sharedBehaviors, other);
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CParamMacroModelDlg&>(d);
    EXPECT_TRUE(dlg.SharedLabel()->isHidden());
    // One name for each of the two clicks. "other" is refused as taken although the listed model
    // is "OTHER", so case does not count, and the empty name is refused as invalid.
    s.names.names = {"other", ""};
    dlg.RenameModelButton()->click();
    dlg.RenameModelButton()->click();
    EXPECT_EQ(dlg.ModelTitleLabel()->text(), "LM741");
    // A model one part uses is unique already.
    dlg.MakeUniqueButton()->click();
    // The closing OK shows that the refused names left no trace: the model is still LM741.
    ClickMacroOk(dlg);
  });
  s.amp->EditProperties(&s.doc, s.parts[0], nullptr);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{
                                    "That name is already in use.  You must enter an unused name.",
                                    "Invalid Model Name", "This model is already unique."}));
  EXPECT_EQ(s.amp->modelname, "LM741");
}

TEST(MacroModelDialogWidgets, MakeModelUniqueClosesTheDialogAndGivesThePartANewModel) {
  SharedAmp s(2);
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CParamMacroModelDlg&>(d);
    TypeGain(dlg, "90");
    s.names.names.push_back("MYAMP");
    Messages().Script({platform::Answer::Yes});
    // No OK follows, because the scripted Yes lets this button close the form itself.
    dlg.MakeUniqueButton()->click();
  });
  CBehavior* out = nullptr;
  s.amp->EditProperties(&s.doc, s.parts[0], &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "This dialog must close itself before it can make the model unique.  OK?"});
  EXPECT_EQ(out->modelname, "MYAMP");
  // The edited 90 goes to the new model only; in the shared one the gain stays not given, so U2 is
  // unaffected.
  EXPECT_EQ(dynamic_cast<COpampBehavior*>(out)->FindParamValue(3)->GetText(), "90");
  EXPECT_FALSE(s.amp->FindParamValue(3)->IsGiven());
  EXPECT_EQ(s.amp->modelname, "LM741");
  s.parts[0]->SetBehavior(out);
}

// The part title goes through the parts' unique rename: another part's name is not taken.
TEST(MacroModelDialogWidgets, OkWithAnotherPartsNameGivesAUniqueOne) {
  SharedAmp s(2);
  // The hook is global, so it is set for this edit alone and cleared right after it. It returns
  // the name the part really got, which may differ from the one asked for.
  Behaviors().setUniqueRefName = [](CPart& part, const std::string& name) {
    part.SetUniqueRefName(name, 0, false);
    return part.GetRefName();
  };
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CParamMacroModelDlg&>(d);
    dlg.PartTitleEdit()->setText("U2");
    ClickMacroOk(dlg);
  });
  s.amp->EditProperties(&s.doc, s.parts[0], nullptr);
  Behaviors().setUniqueRefName = nullptr;
  // Only the difference from U2 is required, not the name chosen in its place; the user is told by
  // the message checked below.
  EXPECT_NE(s.parts[0]->GetRefName(), "U2");
  EXPECT_EQ(s.parts[1]->GetRefName(), "U2");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNameMadeUnique});
}

}  // namespace
}  // namespace skemora
