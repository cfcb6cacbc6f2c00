// The document's title block command through the Title Properties form the control installs,
// the circuit's result display options in its circuit text, and the bit pins of digital output
// ports and probes rebuilt from the wires at their pin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetlistCircuits.h"
#include "ShownControlFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/CTitlePropsDlg.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/StateDisplay.h"
#include "skemora/TTextField.h"
#include "skemora/TitleBlock.h"
#include "skemora/TitleBox.h"

namespace skemora {
namespace {

using namespace platform::automation;
using platform::testing::Messages;
using platform::testing::WhenShown;
using testing::DrawnCircuit;

// Fixture on top of the shown control. The tests change the document directly or through its
// commands, then read the result from the document's fields or from the circuit text the control
// returns through automation, so both sides must describe the same document.
class ControlTitleAndOptionsTest : public ShownControlTest {
 protected:
  CCktDoc& doc() { return *ctrl->ownDocument; }
  // Fetches the circuit text as an automation client would, by method name with no arguments. A
  // failed call is recorded by a non-fatal expectation and the test goes on. A result that is not
  // text comes back as an empty string, so later comparisons fail instead of reading the wrong
  // variant type.
  std::string Text() {
    std::vector<Variant> none;
    const CallResult r = ctrl->InvokeByName("GetEdifText", none);
    EXPECT_TRUE(r.ok());
    return r.value.type() == VarType::Text ? r.value.text() : "";
  }
  void Build(const std::string& text) { doc().BuildFromText(text); }

  // A title box of three bracketed fields: title, author, date.
  CPart& StarterTitleBox() {
    CSymbol symbol;
    symbol.SetTitle("Title Box");
    int y = 0;
    // Each field is 20 high and starts 30 below the one before, giving the bands 0 to 20, 30 to 50
    // and 60 to 80. The order matters: the form's rows are expected as title, author, date.
    for (const char* field : {"[title]", "[author]", "[date]"}) {
      symbol.InsertGraphicObject(-1, new TTextField(0, y, 200, y + 20, field));
      y += 30;
    }
    std::string entered;
    doc().AddSymbol(symbol, entered);
    // The document holds its title box by raw pointer, so the old box has to go before the pointer
    // is replaced. Deleting null is harmless.
    delete doc().m_pTitleBox;
    auto* box = new CTitleBox(&doc());
    // The name handed back by AddSymbol takes precedence, with the symbol's own title as the
    // fallback. It has to be set before BuildParamsFromSymbol, which works from the box's symbol.
    box->m_symbolname = entered.empty() ? "Title Box" : entered;
    doc().m_pTitleBox = box;
    BuildParamsFromSymbol(*box);
    // Cleared last, so that a modified flag seen later in a test comes from the command under test
    // and not from this setup.
    doc().SetModifiedFlag(false);
    return *box;
  }
  static std::string Param(const CPart& box, const char* name) {
    const CValue* value = box.GetParamValue(name);
    return value ? value->GetText() : "<none>";
  }
};

TEST_F(ControlTitleAndOptionsTest, WithoutATitleBoxOnlyTheDateChanges) {
  delete doc().m_pTitleBox;
  doc().m_pTitleBox = nullptr;
  doc().SetModifiedFlag(false);
  int opened = 0;
  // The comma expression counts the call and then answers true, as an accepted form would. If the
  // command did ask for properties here, the counter would show it.
  DocContext().titleProperties = [&](CCktDoc&, TitleProperties&) { return ++opened, true; };
  // Emptied first, so the match with today's date below can only come from the command writing it.
  doc().m_dateText.clear();
  ASSERT_TRUE(RunDocumentCommand(doc(), 40388));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(doc().m_dateText, TitleBlockDate());
  // Guards the equality above, which would also hold if both strings were empty.
  EXPECT_NE(doc().m_dateText.find(", "), std::string::npos) << doc().m_dateText;
  EXPECT_FALSE(doc().IsModified());
}

TEST_F(ControlTitleAndOptionsTest, ATitleTypedInTheFormReachesTheBoxAndTheCircuitText) {
  CPart& box = StarterTitleBox();
  std::vector<std::string> rows;
  // The handler is registered before the command runs, because the form is open only while the
  // command is executing. Row names are copied out into a local vector, as the form is not
  // available once the command has returned.
  WhenShown([&](QDialog& dialog) {
    auto& form = dynamic_cast<CTitlePropsDlg&>(dialog);
    for (const TitleRow& row : form.Properties().rows) rows.push_back(row.name);
    // Widgets are found by object name, which is the control id written as a decimal number. No
    // row is selected first, so the typed value lands in the row the form starts on, the title.
    form.findChild<QPlainTextEdit*>(QString::number(CTitlePropsDlg::kRowValue))
        ->setPlainText("Amplifier");
    form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_TRUE(RunDocumentCommand(doc(), 40388));
  EXPECT_EQ(rows, (std::vector<std::string>{"title", "author", "date"}));
  EXPECT_EQ(Param(box, "title"), "Amplifier");
  EXPECT_EQ(doc().m_circuitTitle, "Amplifier");
  // rfind with start position 0 can only match at the very beginning, so this is a prefix test:
  // the title property must come first in the text. The quotation marks belong to the expected
  // text.
  EXPECT_EQ(Text().rfind("(cktDoc (prop title \"Amplifier\")", 0), 0u) << Text().substr(0, 80);
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(ControlTitleAndOptionsTest, ClearingShowTitleBoxHidesTheBox) {
  StarterTitleBox();
  // Starts from a shown box so that unchecking is a real change; otherwise neither the 0 nor the
  // modified flag would prove anything.
  doc().showTitleBox = 1;
  WhenShown([](QDialog& dialog) {
    dialog.findChild<QCheckBox*>(QString::number(CTitlePropsDlg::kShowTitleBox))->setChecked(false);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  RunDocumentCommand(doc(), 40388);
  EXPECT_EQ(doc().showTitleBox, 0);
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(ControlTitleAndOptionsTest, AChosenFontReachesTheDocumentAndTheControl) {
  StarterTitleBox();
  WhenShown([](QDialog& dialog) {
    // The chooser opens inside the click on the font button, so its handler must be registered
    // before that click. The form's own OK is pressed only after the chooser has been accepted.
    WhenShown([](QDialog& chooser) {
      chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", 18));
      // The button box is looked up by name because QFontDialog carries a button box of its own,
      // which an unnamed recursive search could return instead.
      chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    dialog.findChild<QPushButton*>(QString::number(CTitlePropsDlg::kFontButton))->click();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  RunDocumentCommand(doc(), 40388);
  EXPECT_EQ(doc().m_titleBoxFont.faceName, "DejaVu Sans");
  // One choice of 18 points is stored in two scales: a negative height of -18 in the document's
  // font, and tenths of a point in the settings, 18 * 10 = 180.
  EXPECT_EQ(doc().m_titleBoxFont.height, -18);
  EXPECT_EQ(App().settings.titleBoxFont, "DejaVu Sans");
  EXPECT_EQ(App().settings.titleBoxPointSize, 180);
  // A document reset afterwards takes the control's font.
  EXPECT_EQ(DocContext().titleBoxFont.faceName, "DejaVu Sans");
}

TEST_F(ControlTitleAndOptionsTest, CancelLeavesTheBoxTheFontAndTheModifiedFlag) {
  CPart& box = StarterTitleBox();
  box.SetParamValue("title", "Filter");
  const common::LogFont font = doc().m_titleBoxFont;
  WhenShown([](QDialog& dialog) {
    // Text is typed before Cancel so the test shows an edit being discarded, not merely a form
    // left untouched.
    dialog.findChild<QPlainTextEdit*>(QString::number(CTitlePropsDlg::kRowValue))
        ->setPlainText("Amplifier");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  RunDocumentCommand(doc(), 40388);
  EXPECT_EQ(Param(box, "title"), "Filter");
  EXPECT_EQ(doc().m_titleBoxFont, font);
  EXPECT_FALSE(doc().IsModified());
  EXPECT_EQ(doc().m_dateText, TitleBlockDate()) << "the date is today's after Cancel too";
}

// ---- The result display options in the circuit text.

TEST_F(ControlTitleAndOptionsTest, EveryDisplayOptionRoundTripsThroughTheCircuitText) {
  Build(testing::LowPassText());
  const std::string plain = Text();
  struct Case {
    const char* what;
    std::function<void(StateDisplayOptions&)> set;
  };
  // Most cases change a single option from its default, so a setting lost in the text is reported
  // under its own label. Each range appears with both 1 and 2, since a reader that treated it as a
  // yes/no value would pass with 1 alone.
  const std::vector<Case> cases = {
      {"node voltages", [](StateDisplayOptions& o) { o.nodeVoltages = true; }},
      {"voltage texts", [](StateDisplayOptions& o) { o.voltageTexts = true; }},
      {"branch currents", [](StateDisplayOptions& o) { o.branchCurrents = true; }},
      {"current texts", [](StateDisplayOptions& o) { o.currentTexts = true; }},
      {"part power", [](StateDisplayOptions& o) { o.partPower = true; }},
      {"power texts", [](StateDisplayOptions& o) { o.powerTexts = true; }},
      {"voltage range 1", [](StateDisplayOptions& o) { o.voltageRange = 1; }},
      {"voltage range 2", [](StateDisplayOptions& o) { o.voltageRange = 2; }},
      {"current range 1", [](StateDisplayOptions& o) { o.currentRange = 1; }},
      {"current range 2", [](StateDisplayOptions& o) { o.currentRange = 2; }},
      {"power range 1", [](StateDisplayOptions& o) { o.powerRange = 1; }},
      {"power range 2", [](StateDisplayOptions& o) { o.powerRange = 2; }},
      {"fixed texts",
       [](StateDisplayOptions& o) {
         o.fixedVoltageMax = "5";
         o.fixedVoltageMin = "0";
         // The embedded quotation marks check that a string value survives quoting in the circuit
         // text and comes back unchanged.
         o.fixedCurrentMax = "1 \"m\"";
         o.fixedCurrentMin = "-1m";
         o.fixedPowerMax = "2";
         o.fixedPowerMin = "0.5";
       }},
      {"flags",
       [](StateDisplayOptions& o) {
         // These flags are set together, so the text differing from the plain one shows only that
         // something was written. The field by field comparison below is what covers each flag.
         o.zeroVoltageMidpoint = o.zeroVoltageMinimum = o.logWireColour = o.logBulgeSize = true;
         o.zeroCurrentMinimum = o.logArrowColour = o.logArrowSize = true;
         o.zeroPowerMidpoint = o.zeroPowerMinimum = o.logPartColour = true;
         o.overrideDefaultScaling = true;
       }},
  };
  for (const Case& c : cases) {
    Build(testing::LowPassText());
    StateDisplayOptions wanted;
    c.set(wanted);
    doc().GetStateDisplayOptions() = wanted;
    const std::string text = Text();
    EXPECT_NE(text, plain) << c.what;
    // Rebuilding from the plain text puts the options back to their defaults before the saved text
    // is read. Without it, values left over from the assignment above would satisfy the
    // comparisons even if the text carried none of them.
    Build(testing::LowPassText());
    ASSERT_EQ(doc().GetStateDisplayOptions().voltageRange, StateDisplayOptions{}.voltageRange);
    Build(text);
    const StateDisplayOptions& read = doc().GetStateDisplayOptions();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read.nodeVoltages, wanted.nodeVoltages);
    EXPECT_EQ(read.voltageTexts, wanted.voltageTexts);
    EXPECT_EQ(read.branchCurrents, wanted.branchCurrents);
    EXPECT_EQ(read.currentTexts, wanted.currentTexts);
    EXPECT_EQ(read.partPower, wanted.partPower);
    EXPECT_EQ(read.powerTexts, wanted.powerTexts);
    EXPECT_EQ(read.voltageRange, wanted.voltageRange);
    EXPECT_EQ(read.currentRange, wanted.currentRange);
    EXPECT_EQ(read.powerRange, wanted.powerRange);
    EXPECT_EQ(read.fixedVoltageMax, wanted.fixedVoltageMax);
    EXPECT_EQ(read.fixedVoltageMin, wanted.fixedVoltageMin);
    EXPECT_EQ(read.fixedCurrentMax, wanted.fixedCurrentMax);
    EXPECT_EQ(read.fixedCurrentMin, wanted.fixedCurrentMin);
    EXPECT_EQ(read.fixedPowerMax, wanted.fixedPowerMax);
    EXPECT_EQ(read.fixedPowerMin, wanted.fixedPowerMin);
    EXPECT_EQ(read.zeroVoltageMidpoint, wanted.zeroVoltageMidpoint);
    EXPECT_EQ(read.zeroVoltageMinimum, wanted.zeroVoltageMinimum);
    EXPECT_EQ(read.logWireColour, wanted.logWireColour);
    EXPECT_EQ(read.logBulgeSize, wanted.logBulgeSize);
    EXPECT_EQ(read.zeroCurrentMinimum, wanted.zeroCurrentMinimum);
    EXPECT_EQ(read.logArrowColour, wanted.logArrowColour);
    EXPECT_EQ(read.logArrowSize, wanted.logArrowSize);
    EXPECT_EQ(read.zeroPowerMidpoint, wanted.zeroPowerMidpoint);
    EXPECT_EQ(read.zeroPowerMinimum, wanted.zeroPowerMinimum);
    EXPECT_EQ(read.logPartColour, wanted.logPartColour);
    EXPECT_EQ(read.overrideDefaultScaling, wanted.overrideDefaultScaling);
  }
}

TEST_F(ControlTitleAndOptionsTest, DefaultOptionsWriteNothingOfTheirOwn) {
  Build(testing::LowPassText());
  const std::string text = Text();
  EXPECT_EQ(text.find("steady"), std::string::npos);
  EXPECT_EQ(text.find("scaling"), std::string::npos);
  StateDisplayOptions& options = doc().GetStateDisplayOptions();
  // Set to a non-default value first, so the check below shows that building from a text resets
  // the options and does not merge into the old ones.
  options.nodeVoltages = true;
  Build(text);
  EXPECT_FALSE(doc().GetStateDisplayOptions().nodeVoltages) << "a text without options reads "
                                                               "the defaults";
}

// ---- Bit pins from the wires at a pin.

// The bit names of the part's pins, in order.
std::vector<std::string> BitNames(const CPart& part) {
  std::vector<std::string> names;
  // Slots that are not CMiniPartPin, null ones included, fail the cast and are skipped.
  for (CElementInList* e : part.GetPartPins().Slots())
    if (auto* pin = dynamic_cast<CMiniPartPin*>(e)) names.push_back(pin->m_modelPinName);
  return names;
}

TEST_F(ControlTitleAndOptionsTest, APinRebuiltFromItsWiresGetsOneBitPerWire) {
  struct Case {
    int wires;
    std::vector<std::string> bits;
  };
  // Three wires give numbered bits, D:0 to D:2, while a single wire keeps the plain pin name D
  // with no suffix.
  for (const Case& c : {Case{3, {"D:0", "D:1", "D:2"}}, Case{1, {"D"}}}) {
    CCktDoc& d = doc();
    testing::AddSymbol(d, "PROBE1", {"D"});
    CPart* probe = testing::PlaceNamedPart(d, new CPart(&d), "P1", "PROBE1", CPoint{960, 960},
                                           CreateBehaviorByType(DeviceTypeOfName("RESISTOR"), ""),
                                           {"D"});
    // Gives the external pin its vertex, which the next lines fill with wires.
    probe->AttachPinVertices(&d);
    CVertex* vertex = probe->GetExtPin(0)->GetVertex();
    ASSERT_NE(vertex, nullptr);
    // Starts from no wires, so the bit count depends only on the wires added in the loop.
    vertex->WireIndices().clear();
    for (int i = 0; i < c.wires; ++i) {
      auto* wire = new CWire(&d);
      wire->SetPlainName("n" + std::to_string(i));
      d.AddWire(wire);
      // The vertex refers to wires by their index in the document, so the wire must be added to
      // the document before its index can be looked up.
      vertex->WireIndices().push_back(d.wires.IndexOf(wire));
    }
    probe->RebuildPinsFromWires(&d);
    EXPECT_EQ(BitNames(*probe), c.bits) << c.wires;
    EXPECT_EQ(probe->GetExtPin(0)->intPinCount, c.wires);
    // Internal pins follow the order of the vertex's wire list: with three wires, bits 0, 1 and 2
    // take the nodes n0, n1 and n2.
    for (int i = 0; i < c.wires; ++i)
      EXPECT_EQ(probe->GetIntPin(i)->nodeName, "n" + std::to_string(i)) << i;
  }
}

}  // namespace
}  // namespace skemora
