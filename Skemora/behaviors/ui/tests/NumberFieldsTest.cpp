// The numeric fields of the resistor and capacitor dialogs: text that is no number and no
// formula of the circuit's parameters is refused at OK with a message, the dialog stays open,
// and the part and its deck line keep the old value.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "DrawnRC.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CParmDefn.h"
#include "skemora/PassiveDialogs.h"
#include "skemora/PrimitiveDialogWidgets.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

class NumberFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Behaviors().primitiveDialogs = &qt;
  }
  QtPrimitiveDialogs qt;
};

struct Refusal {
  const char* text;
  const char* message;
};

// Each text typed as the part's value and OK pressed: the message, the dialog still open, then
// Cancel; the part's value and deck line as before, the document untouched.
void ExpectRefused(testing::DrawnRC& rc, CPart* part, const char* field,
                   std::initializer_list<Refusal> refusals) {
  const std::string line = rc.DeckLine(part->GetRefName());
  const std::string value = testing::DrawnRC::Primitive(part).FindParamValue(1)->GetText();
  ASSERT_FALSE(line.empty());
  for (const Refusal& r : refusals) {
    Messages().Clear();
    bool stayedOpen = false;
    WhenShown([&](QDialog& d) {
      auto& dlg = static_cast<CPassiveDlg&>(d);
      dlg.ValueEdit()->setText(r.text);
      dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
      stayedOpen = dlg.isVisible();
      EXPECT_EQ(dlg.focusWidget(), dlg.ValueEdit()) << r.text;
      dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    part->EditModelProperties(nullptr, 0);
    EXPECT_TRUE(stayedOpen) << field << " " << r.text;
    ASSERT_EQ(Messages().messages.size(), 1u) << field << " " << r.text;
    EXPECT_EQ(Messages().Last().text, r.message);
    EXPECT_EQ(testing::DrawnRC::Primitive(part).FindParamValue(1)->GetText(), value);
    EXPECT_EQ(rc.DeckLine(part->GetRefName()), line) << r.text;
    EXPECT_FALSE(rc.doc.IsModified()) << r.text;
  }
}

TEST_F(NumberFieldsTest, ResistanceAndCapacitanceRefuseWhatIsNoNumber) {
  testing::DrawnRC rc;
  ExpectRefused(
      rc, rc.r, "Resistance",
      {{"abc",
        "The Resistance \"abc\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over the "
        "circuit's parameters."},
       {"1kk",
        "The Resistance \"1kk\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over the "
        "circuit's parameters."},
       {"",
        "The Resistance must be given: a number such as 1k, 4.7u or 2Meg, or a formula over the "
        "circuit's parameters."},
       {"1e400", "The Resistance \"1e400\" is too large a number."}});
  ExpectRefused(
      rc, rc.c, "Capacitance",
      {{"abc",
        "The Capacitance \"abc\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over "
        "the circuit's parameters."},
       {"1kk",
        "The Capacitance \"1kk\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over "
        "the circuit's parameters."},
       {"",
        "The Capacitance must be given: a number such as 1k, 4.7u or 2Meg, or a formula over "
        "the circuit's parameters."},
       {"1e400", "The Capacitance \"1e400\" is too large a number."}});
}

// A number and a formula over a circuit parameter are taken and reach the deck; the
// capacitor's initial voltage may be left empty.
TEST_F(NumberFieldsTest, NumbersAndFormulasOfTheCircuitsParametersAreTaken) {
  testing::DrawnRC rc;
  auto d = std::make_shared<CParmDefn>();
  d->name = "rval";
  rc.doc.m_paramDefns.push_back(d);
  auto v = std::make_shared<CValue>(kTypeReal, 0);
  v->SetText("2k");
  rc.doc.m_paramValues.push_back(v);
  const auto set = [&](CPart* part, const char* text, const char* ic) {
    WhenShown([=](QDialog& dlg) {
      auto& passive = static_cast<CPassiveDlg&>(dlg);
      passive.ValueEdit()->setText(text);
      if (ic) passive.InitialConditionEdit()->setText(ic);
      passive.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    part->EditModelProperties(nullptr, 0);
  };
  set(rc.r, "{rval}", nullptr);
  set(rc.c, "4.7uF", "");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(rc.DeckWords("R1"), "R1 in out 2k");
  EXPECT_EQ(rc.DeckWords("C1"), "C1 out 0 4.7uF");
  EXPECT_TRUE(rc.doc.IsModified());
}

}  // namespace
}  // namespace skemora
