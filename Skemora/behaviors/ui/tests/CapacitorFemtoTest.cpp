// The capacitor dialog's OK with a capacitance in "f": the femto question, No keeping the
// dialog open with the text as typed.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/PassiveDialogs.h"
#include "skemora/ValueQuestions.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using platform::testing::WidgetApp;

// Each row builds a fresh dialog, enters a value and presses OK; asks and closes say what must
// follow. "10f" answered No asks and stays open, "10F" answered Yes asks and closes, while "10p"
// and "10u" close without a question although No is scripted.
TEST(CapacitorFemto, OkAsksForFemtoOnlyAndNoKeepsTheDialogOpen) {
  WidgetApp();
  const struct {
    int templateId;
    const char* typed;
    Answer answer;
    bool asks;
    bool closes;
  } cases[] = {
      {3125, "10f", Answer::No, true, false},  {3125, "10F", Answer::Yes, true, true},
      {3125, "10p", Answer::No, false, true},  {3125, "10u", Answer::No, false, true},
      {3128, "10f", Answer::No, false, true},  // a resistance is not asked about
  };
  for (const auto& c : cases) {
    Messages().Clear();
    Messages().Script({c.answer});
    PassiveEdit edit;
    edit.templateId = c.templateId;
    edit.valueText = "1u";
    edit.refName = "C1";
    std::unique_ptr<CPassiveDlg> owner;
    if (c.templateId == 3125)
      owner = std::make_unique<CCapacitorDlg>(edit);
    else
      owner = std::make_unique<CResistorDlg>(edit);
    CPassiveDlg& dlg = *owner;
    // Shown without exec(), so the click below runs straight through and the dialog object is
    // still there to be checked afterwards.
    dlg.show();
    dlg.ValueEdit()->setText(c.typed);
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(Messages().Texts(),
              c.asks ? std::vector<std::string>{kFemtoQuestion} : std::vector<std::string>{})
        << c.typed;
    EXPECT_EQ(dlg.isVisible(), !c.closes) << c.typed;
    // Compared in every row, so a Yes that closes the dialog must also leave the letter as typed.
    EXPECT_EQ(dlg.ValueEdit()->text(), c.typed);
  }
}

}  // namespace
}  // namespace skemora
