#include "skemora/MacroModelDialogWidgets.h"

#include <gtest/gtest.h>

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
      const std::vector<std::string> pins =
          k == 0 ? std::vector<std::string>{"+IN", "-IN", "OUT", "+VS", "-VS"}
                 : std::vector<std::string>{};
      this->parts.push_back(
          testing::PlaceNamedPart(doc, new CPart(&doc), name, "OPAMP", {200 * k, 0}, amp, pins));
    }
  }
  ~SharedAmp() { Behaviors().macroModelDialogs = nullptr; }

  QtMacroModelDialogs qt;
  testing::ScriptedModelDialogs names;
  CCktDoc doc;
  COpampBehavior* amp = nullptr;
  std::vector<CPart*> parts;
};

void ClickOk(QDialog& d) {
  d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// The parameter list's row of DC_dm_gain takes the text.
void TypeGain(ParamMacroModelDlg& dlg, const char* text) {
  dlg.ParamList()->setCurrentRow(2);
  dlg.ValueEdit()->setText(text);
  emit dlg.ValueEdit()->editingFinished();
}

TEST(MacroModelDialogWidgets, OkTakesTheEditedValuesRenameAndPartTitle) {
  SharedAmp s(2);
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    auto& dlg = static_cast<ParamMacroModelDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Parameterized Macro-model Properties");
    EXPECT_EQ(dlg.PartTitleEdit()->text(), "U1");
    EXPECT_EQ(dlg.ModelTitleLabel()->text(), "LM741");
    EXPECT_FALSE(dlg.SharedLabel()->isHidden());
    EXPECT_EQ(dlg.ParamList()->count(), 19);
    EXPECT_TRUE(dlg.ParamList()->item(2)->text().startsWith("DC_dm_gain"));
    EXPECT_EQ(dlg.DescriptionLabel()->text(), "Differential mode input resistance ");
    TypeGain(dlg, "100");
    EXPECT_EQ(dlg.DescriptionLabel()->text(), "DC differential mode gain ");
    s.names.names.push_back("LM358");
    dlg.RenameButton()->click();
    EXPECT_EQ(dlg.ModelTitleLabel()->text(), "LM358");
    dlg.PartTitleEdit()->setText("U7");
    ClickOk(dlg);
  });
  CBehavior* out = nullptr;
  s.amp->EditProperties(&s.doc, s.parts[0], &out);
  EXPECT_TRUE(shown);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(s.amp->FindParamValue(3)->GetText(), "100");
  EXPECT_TRUE(s.amp->FindParamValue(3)->IsGiven());
  EXPECT_EQ(s.amp->modelname, "LM358");
  EXPECT_EQ(s.amp->title, "LM358");
  EXPECT_EQ(s.parts[0]->GetRefName(), "U7");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(MacroModelDialogWidgets, CancelLeavesTheModelAsItWas) {
  SharedAmp s(2);
  const std::string before = s.amp->GetText();
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<ParamMacroModelDlg&>(d);
    TypeGain(dlg, "100");
    s.names.names.push_back("LM358");
    dlg.RenameButton()->click();
    dlg.PartTitleEdit()->setText("U7");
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
    auto& dlg = static_cast<ParamMacroModelDlg&>(d);
    EXPECT_TRUE(dlg.SharedLabel()->isHidden());
    s.names.names = {"other", ""};
    dlg.RenameButton()->click();
    dlg.RenameButton()->click();
    EXPECT_EQ(dlg.ModelTitleLabel()->text(), "LM741");
    // A model one part uses is unique already.
    dlg.MakeUniqueButton()->click();
    ClickOk(dlg);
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
    auto& dlg = static_cast<ParamMacroModelDlg&>(d);
    TypeGain(dlg, "90");
    s.names.names.push_back("MYAMP");
    Messages().Script({platform::Answer::Yes});
    dlg.MakeUniqueButton()->click();
  });
  CBehavior* out = nullptr;
  s.amp->EditProperties(&s.doc, s.parts[0], &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "This dialog must close itself before it can make the model unique.  OK?"});
  EXPECT_EQ(out->modelname, "MYAMP");
  EXPECT_EQ(dynamic_cast<COpampBehavior*>(out)->FindParamValue(3)->GetText(), "90");
  EXPECT_FALSE(s.amp->FindParamValue(3)->IsGiven());
  EXPECT_EQ(s.amp->modelname, "LM741");
  s.parts[0]->SetBehavior(out);
}

}  // namespace
}  // namespace skemora
