/*
 * Checks what a behaviour asks, reports and writes: the password and defects dialogs of
 * EditDefects, the model event sent to a document's control, and the converter lines with their
 * error message. EditDefects goes from the password question to the defects dialog, which works on
 * a clone, and copies chosen fields back when the dialog is accepted. Scripted dialogs supply the
 * answers and count how often they were shown, and the message recorder holds the texts that a
 * user would have seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BehaviorTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorVariants.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using behaviortest::AddPin;
using platform::testing::Messages;

constexpr const char* kWrongPassword = "Password is incorrect.";

// A document with the password "Secret" and a behaviour with two pins. The dialog handler marks
// defects on the second pin of whatever pinOwner it is given, so each test can see whether the
// change reaches b.
class EditDefectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetPassword("Secret");
    behavior.SetDocument(&doc);
    a = AddPin(behavior, "A", "1");
    b = AddPin(behavior, "B", "2");
    dialogs.editDefects = [this](DeviceDefectsEdit& edit) {
      // Copied before the handler changes anything, so it holds what EditDefects passed in. The
      // tests compare its pinOwner by address and do not follow it.
      seen = edit;
      CBehPin* pin = edit.pinOwner->pins.GetAt(1);
      pin->defectFlags[CBehPin::kDefectFixedVoltage] = 1;
      pin->defectFlags[CBehPin::kDefectShorted] = 1;
      pin->fixedVoltage = 3.3;
      // Changed on purpose although defects have nothing to do with names: b must still be called
      // "B" after an accepted dialog.
      pin->name = "renamed in the clone";
      edit.useDefects = true;
      return answer;
    };
  }

  CCktDoc doc;
  CBehavior behavior;
  CBehPin* a = nullptr;
  CBehPin* b = nullptr;
  testing::ScriptedBehaviorDialogs dialogs;
  DeviceDefectsEdit seen;
  // What the defects dialog returns: true accepts the edit, false cancels it.
  bool answer = true;
};

// "secrets" is the right password plus one letter, so a match on the beginning is not enough. The
// refusal comes before the defects dialog, which is not shown.
TEST_F(EditDefectsTest, AWrongPasswordIsRefusedAndChangesNothing) {
  dialogs.passwords = {std::string("secrets")};
  behavior.EditDefects();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kWrongPassword});
  EXPECT_EQ(dialogs.defectsDialogs, 0);
  EXPECT_EQ(b->defectFlags[CBehPin::kDefectFixedVoltage], 0);
  EXPECT_EQ(behavior.useFaults, 0);
  EXPECT_EQ(doc.m_bPasswordGiven, 0);
}

// nullopt stands for a cancelled password dialog. Unlike a wrong password it gives no message,
// though the edit ends just the same.
TEST_F(EditDefectsTest, CancellingThePasswordSaysNothing) {
  dialogs.passwords = {std::nullopt};
  behavior.EditDefects();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(dialogs.defectsDialogs, 0);
}

// "sECRET" opens "Secret", so the comparison ignores case. Once given, the password is remembered
// in the document and not in the behaviour.
TEST_F(EditDefectsTest, TheRightPasswordUnlocksUntilTheDocumentCloses) {
  dialogs.passwords = {std::string("sECRET")};
  behavior.EditDefects();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(doc.m_bPasswordGiven, 1);
  EXPECT_TRUE(seen.passwordEnabled);
  EXPECT_TRUE(seen.passwordEntered);
  EXPECT_NE(seen.pinOwner, &behavior);
  // The defects and fixed voltage come back, nothing else of the clone's pins.
  EXPECT_EQ(b->defectFlags[CBehPin::kDefectFixedVoltage], 1);
  EXPECT_EQ(b->defectFlags[CBehPin::kDefectShorted], 1);
  EXPECT_EQ(b->fixedVoltage, 3.3);
  EXPECT_EQ(b->name, "B");
  EXPECT_EQ(a->defectFlags[CBehPin::kDefectFixedVoltage], 0);
  EXPECT_EQ(behavior.useFaults, 1);
  EXPECT_TRUE(doc.IsModified());
  // No second question while the document is open.
  behavior.EditDefects();
  EXPECT_EQ(dialogs.passwordDialogs, 1);
  EXPECT_EQ(dialogs.defectsDialogs, 2);
}

TEST_F(EditDefectsTest, CancelLeavesTheBehaviourAsItWas) {
  doc.SetPassword("");
  // The handler still edits the clone before it returns false, so the checks below show that a
  // cancelled edit is thrown away.
  answer = false;
  behavior.EditDefects();
  EXPECT_EQ(dialogs.passwordDialogs, 0);
  EXPECT_EQ(dialogs.defectsDialogs, 1);
  EXPECT_EQ(b->defectFlags[CBehPin::kDefectFixedVoltage], 0);
  EXPECT_EQ(behavior.useFaults, 0);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(EditDefectsTest, APasswordSetInTheDialogIsKeptProtected) {
  doc.SetPassword("");
  dialogs.editDefects = [](DeviceDefectsEdit& edit) {
    edit.newPassword = "Fresh";
    edit.passwordEnabled = true;
    edit.passwordEntered = true;
    return true;
  };
  behavior.EditDefects();
  EXPECT_EQ(doc.isPasswordEnabled, 1);
  EXPECT_EQ(doc.m_bPasswordGiven, 1);
  EXPECT_TRUE(doc.PasswordMatches("fresh"));
  // The stored field must not contain the password as typed; PasswordMatches is the way to test
  // one.
  EXPECT_EQ(doc.defectPassword.find("Fresh"), std::string::npos);
}

TEST(BehaviorMessages, TheModelEventNamesThePart) {
  CCktDoc doc;
  testing::RecordingControlEvents control;
  doc.m_pControl = &control;
  CPart part;
  part.SetRefName("Q3");
  CBehavior b;
  b.FireModelEvent(&doc, &part);
  EXPECT_EQ(control.modelDialogRequests, std::vector<std::string>{"Q3"});
  // Without a document there is no control to notify, so the call does nothing and the count stays
  // at 1.
  b.FireModelEvent(nullptr, &part);
  EXPECT_EQ(control.modelDialogRequests.size(), 1u);
}

// Pins are sorted into the two brackets by pinClass, 1 for analog and 2 for digital, and not by
// position: the digital pin sits between the analog ones here.
TEST(BehaviorMessages, ConverterLinesNameTheNodesOfEachClass) {
  CWire in1, in2, out;
  in1.SetName("IN1", true);
  in2.SetName("IN2", true);
  out.SetName("DOUT", true);
  CConverterBehavior converter;
  CBehPin* analog1 = AddPin(converter, "a1", "");
  CBehPin* digital = AddPin(converter, "d", "");
  CBehPin* analog2 = AddPin(converter, "a2", "");
  analog1->pinClass = analog2->pinClass = 1;
  digital->pinClass = 2;
  analog1->wire = &in1;
  analog2->wire = &in2;
  digital->wire = &out;
  // The spacing is part of the expected text. The A to D line puts a blank before each node name,
  // the D to A line puts one after it and swaps the two groups.
  EXPECT_EQ(converter.GetADConverterLine(), "A_ADconverterAuto [ IN1 IN2] [ DOUT] adConverter");
  EXPECT_EQ(converter.title, "A_ADconverterAuto");
  EXPECT_EQ(converter.GetDAConverterLine(), "A_DAconverterAuto [DOUT ] [IN1 IN2 ] daConverter");
  EXPECT_TRUE(Messages().messages.empty());

  // A pin without a wire ends the line at that point: IN1 is already written, the rest is missing,
  // and the text built so far is returned along with the message.
  analog2->wire = nullptr;
  EXPECT_EQ(converter.GetADConverterLine(), "A_ADconverterAuto [ IN1");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"No wire attached to pin of A to D converter."});
  // The wires are locals of this test, so the pins let go of them before the converter and its
  // pins are destroyed.
  analog1->wire = analog2->wire = digital->wire = nullptr;
}

}  // namespace
}  // namespace skemora
