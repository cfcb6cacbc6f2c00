// The model dialogs as the control's library installs them, met through the control created by
// its ProgID: a double click on a placed capacitor opens "Capacitor Properties", whose value
// reaches the deck; DoOnEditUserDefinedParameters opens "Edit user-defined parameters", whose
// OK puts the parameters into the next circuit text; an op-amp macro-model's Edit Model opens
// "Parameterized Macro-model Properties", a parameterised subcircuit's double click its
// "Model properties", and a digital source's double click "Edit Input Vector", whose OK puts
// the expanded table into the source's model.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "HostedControlSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

// The deck line of the part, without its line end; empty when the deck has none.
std::string DeckLine(const std::string& deck, const std::string& name) {
  // The newline in front and the space behind make the name match a whole first word: C1 finds "C1
  // out 0 1u" but neither "C10 out 0 1u" nor a mention of C1 further along a line. Since rfind
  // searches from the end, the last such line wins. A name on the very first line of the text is
  // not found, because no newline precedes it.
  std::size_t at = deck.rfind("\n" + name + " ");
  if (at == std::string::npos) return {};
  ++at;
  // On a last line without a line end, find_first_of gives npos; npos - at is still longer than
  // what remains, so substr stops at the end of the text.
  return deck.substr(at, deck.find_first_of("\r\n", at) - at);
}

// The tests read the deck with the same seven arguments before and after a dialog, so a difference
// comes from the dialog and not from the options. The casts matter: a bare 1 would be passed as an
// int instead of a 16-bit integer.
std::string ModelDialogDeck(ProgIdControl& control) {
  return control.Text("GetDeckBody", std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
                      std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
}

TEST_F(HostedLibraryTest, ADoubleClickOnACapacitorOpensItsDialogAndTheValueReachesTheDeck) {
  DrawnCircuit c;
  c.DrawSymbols();
  c.TwoPin("C1", "CAPACITOR", "1u");
  ProgIdControl control;
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();
  auto* view = control.widget()->findChild<QAbstractScrollArea*>("circuitView");
  ASSERT_NE(view, nullptr);
  QWidget* window = control.widget()->window();
  QApplication::setActiveWindow(window);
  // Setting the active window is only a request. Waiting for it matters because a widget gets the
  // keyboard focus only in an active window, and the Home key below needs that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Home);  // the capacitor fills the window, centred
  QApplication::processEvents();
  // Proves the starting value, so that finding 10p later can only be the dialog's doing.
  ASSERT_NE(DeckLine(ModelDialogDeck(control), "C1").find("1u"), std::string::npos)
      << ModelDialogDeck(control);

  bool shown = false;
  // The handler has to be registered before the double click, so that it is waiting when the
  // dialog opens. It also closes the dialog with OK, which is what lets the test go on to read the
  // deck.
  WhenShown([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Capacitor Properties");
    auto* value = d.findChild<QLineEdit*>("value");
    ASSERT_NE(value, nullptr);
    // With the old text selected, the typed keys replace it instead of being added to it.
    value->selectAll();
    QTest::keyClicks(value, "10p");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  // Mouse events of a scroll area belong to its viewport, whereas the Home key went to the view
  // itself. The centre hits the part because Home has just fitted it there.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
  QApplication::processEvents();
  // Without this flag, a dialog that never opened would pass unnoticed, since the checks inside
  // the handler would simply not run.
  ASSERT_TRUE(shown);
  const std::string line = DeckLine(ModelDialogDeck(control), "C1");
  EXPECT_NE(line.find("10p"), std::string::npos) << line;
}

// Each kind of part opens its own form on a double click; Cancel leaves its deck line alone.
TEST_F(HostedLibraryTest, ADoubleClickOpensTheFormOfEachKindOfPart) {
  // The kinds share one two-pin RES symbol and differ only in device type, so the form is chosen
  // by type and not by drawing. Captions are compared exactly, down to the small p of "MOSFET
  // properties".
  const struct {
    const char* type;
    const char* caption;
  } cases[] = {{"RESISTOR", "Resistor Properties"},
               {"INDUCTOR", "Inductor Properties"},
               {"SWITCH", "Switch Properties"},
               {"CSWITCH", "Current Controlled Switch Properties"},
               {"MOSFET", "MOSFET properties"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    DrawnCircuit circuit;
    circuit.DrawSymbols();
    circuit.Part("P1", "RES", c.type, {"1", "2"});
    ProgIdControl control;
    control.SendCircuit(circuit.Text(), 1000);
    QApplication::processEvents();
    auto* view = control.widget()->findChild<QAbstractScrollArea*>("circuitView");
    ASSERT_NE(view, nullptr);
    QWidget* window = control.widget()->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QApplication::processEvents();
    // The whole circuit text is kept, so that a change Cancel leaves anywhere in the circuit would
    // show, not just one in the part's value.
    const std::string before = control.Text("GetEdifText");
    // Stays empty when no dialog opens, so the caption comparison below also covers that case.
    std::string shown;
    WhenShown([&](QDialog& d) {
      shown = d.windowTitle().toStdString();
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(shown, c.caption);
    EXPECT_EQ(control.Text("GetEdifText"), before);
  }
}

TEST_F(HostedLibraryTest, DoOnEditUserDefinedParametersOpensTheFormAndOkKeepsItsParameters) {
  DrawnCircuit c;
  c.DrawSymbols();
  c.TwoPin("R1", "RESISTOR", "1k");
  ProgIdControl control;
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();
  // The circuit must start without user-defined parameters, otherwise the searches below would
  // prove nothing.
  ASSERT_EQ(control.Text("GetEdifText").find("ParamDefnWithValue"), std::string::npos);

  // Cancel: nothing new in the text.
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Edit user-defined parameters");
    // A parameter is added before Cancel so that there is something to discard; cancelling an
    // untouched form would show little.
    d.findChild<QPushButton*>("newParameter")->click();
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  // The test relies on this call returning only once the handler has closed the dialog: the flag
  // and the circuit text are read straight afterwards, without processing events.
  EXPECT_TRUE(control.Call("DoOnEditUserDefinedParameters").ok());
  ASSERT_TRUE(shown);
  EXPECT_EQ(control.Text("GetEdifText").find("ParamDefnWithValue"), std::string::npos);

  // A new handler is registered for the second opening. It sets no flag; the parameter turning up
  // in the text is the proof that it ran.
  WhenShown([](QDialog& d) {
    d.findChild<QPushButton*>("newParameter")->click();
    auto* name = d.findChild<QLineEdit*>("paramName");
    name->selectAll();
    QTest::keyClicks(name, "rgain");
    auto* value = d.findChild<QLineEdit*>("value");
    value->selectAll();
    QTest::keyClicks(value, "2.2k");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(control.Call("DoOnEditUserDefinedParameters").ok());
  const std::string text = control.Text("GetEdifText");
  // The definition, its name and its value are looked for separately. The value is expected as
  // typed, 2.2k, not converted to 2200.
  EXPECT_NE(text.find("ParamDefnWithValue"), std::string::npos) << text;
  EXPECT_NE(text.find("rgain"), std::string::npos) << text;
  EXPECT_NE(text.find("2.2k"), std::string::npos) << text;
}

// The control's view of the circuit with the one part filling it, active for the clicks.
QAbstractScrollArea* ShownView(ProgIdControl& control) {
  // Returns null instead of asserting, because the ASSERT macros work only in functions returning
  // void; callers assert the result. The order counts: events are processed so the view is up to
  // date, the window becomes active, then the view takes the focus and the Home key.
  QApplication::processEvents();
  auto* view = control.widget()->findChild<QAbstractScrollArea*>("circuitView");
  if (!view) return nullptr;
  QWidget* window = control.widget()->window();
  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowActive(window)) return nullptr;
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Home);
  QApplication::processEvents();
  return view;
}

// A macro-model is no primitive device: the double click opens "Edit Part", whose "Edit
// Model..." opens the macro-model's own form.
TEST_F(HostedLibraryTest, AnOpampMacroModelsEditModelOpensItsProperties) {
  DrawnCircuit c;
  c.DrawSymbols();
  CPart* amp = c.Part("U1", "RES", "OPAMP", {"1", "2"});
  // A macro-model is shared: it lives in the document's list of shared behaviours.
  CBehavior* model = amp->GetBehavior();
  // Title and model name are both set before the circuit is written out, as the control sees
  // nothing but that text.
  model->title = model->modelname = "LM741";
  model->SetDocument(&c.doc);
  CCktDoc::AddToSharedList(c.doc.m_sharedBehaviors, model);
  ProgIdControl control;
  control.SendCircuit(c.Text(), 1000);
  QAbstractScrollArea* view = ShownView(control);
  ASSERT_NE(view, nullptr);
  std::string part, form;
  WhenShown([&](QDialog& d) {
    part = d.windowTitle().toStdString();
    QPushButton* editModel = nullptr;
    // The button is looked up by its caption, so the test depends on the exact wording including
    // the three dots.
    for (QPushButton* button : d.findChildren<QPushButton*>())
      if (button->text() == "Edit Model...") editModel = button;
    ASSERT_NE(editModel, nullptr);
    // The inner handler must be in place before the click on the next lines opens the second
    // dialog. It cancels that form first, and only then does the outer handler cancel "Edit Part".
    WhenShown([&](QDialog& properties) {
      form = properties.windowTitle().toStdString();
      EXPECT_NE(properties.findChild<QListWidget*>("params"), nullptr);
      properties.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    editModel->click();
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
  QApplication::processEvents();
  // The handlers only record the titles. A dialog that never came up leaves its string empty and
  // fails here.
  EXPECT_EQ(part, "Edit Part");
  EXPECT_EQ(form, "Parameterized Macro-model Properties");
}

TEST_F(HostedLibraryTest, AParameterisedSubcircuitsValueTypedInModelPropertiesReachesTheText) {
  DrawnCircuit c;
  c.DrawSymbols();
  // The definition has one real parameter, rtop, with 1k as its default; the subcircuit uses it as
  // the value of R1 through {rtop}. The definition joins the document before a behaviour based on
  // it is placed.
  CParamSubModelType* definition = paramsubtest::MakeDefinition(
      "rdiv", ".subckt rdiv 1 2\r\nR1 1 2 {rtop}\r\n.ends\r\n",
      {{"rtop", "1k", kTypeReal, true, "Top resistor"}});
  ASSERT_TRUE(c.doc.AddParamSubModelType(definition));
  CParamSubBehavior* sub = paramsubtest::MakeBehavior(definition, "rdiv");
  sub->SetDocument(&c.doc);
  CCktDoc::AddToSharedList(c.doc.m_sharedBehaviors, sub);
  testing::PlaceNamedPart(c.doc, new CPart(&c.doc), "X1", "RES", {384, 0}, sub, {"1", "2"})
      ->AttachPinVertices(&c.doc);
  ProgIdControl control;
  control.SendCircuit(c.Text(), 1000);
  QAbstractScrollArea* view = ShownView(control);
  ASSERT_NE(view, nullptr);
  // The default is 1k, so 4k7 can enter the text only through the dialog.
  ASSERT_EQ(control.Text("GetEdifText").find("4k7"), std::string::npos);
  std::string shown;
  WhenShown([&](QDialog& d) {
    shown = d.windowTitle().toStdString();
    auto* value = d.findChild<QLineEdit*>("value");
    ASSERT_NE(value, nullptr);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "4k7");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
  QApplication::processEvents();
  ASSERT_EQ(shown, "Model properties");
  const std::string text = control.Text("GetEdifText");
  EXPECT_NE(text.find("4k7"), std::string::npos) << text;
}

TEST_F(HostedLibraryTest, ADigitalSourcesInputVectorReachesItsModelInTheCircuitText) {
  DrawnCircuit c;
  c.DrawSymbols();
  CPart* source = c.Part("U1", "ONE", "XSPICE", {"pin"});
  c.Model(source, "DSRC1", "d_source", 0, {{"input", ""}});
  // The code model reads its table as text.
  CPrimitiveModel* model = source->GetBehavior()->GetProcessModel();
  // Replaces the definition's flags as a whole, leaving a settable text parameter. RebuildValues
  // must come after it, so that the model's values are made again to suit the changed definition.
  model->GetModelType()->definitions[0]->type = kParmSet | kTypeString;
  model->RebuildValues();
  ProgIdControl control;
  control.SendCircuit(c.Text(), 1000);
  QAbstractScrollArea* view = ShownView(control);
  ASSERT_NE(view, nullptr);
  std::string shown;
  WhenShown([&](QDialog& d) {
    shown = d.windowTitle().toStdString();
    auto* table = d.findChild<QPlainTextEdit*>("vectorText");
    auto* bits = d.findChild<QLineEdit*>("bitCount");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(bits, nullptr);
    // One row with 0 in the first column and 5 in the second. With a width of four bits the 5
    // becomes 0 1 0 1, highest bit first, while the first column stays, which gives the 0 1 0 1 0
    // expected below.
    table->setPlainText("0 5");
    bits->selectAll();
    QTest::keyClicks(bits, "4");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
  QApplication::processEvents();
  ASSERT_EQ(shown, "Edit Input Vector");
  const std::string text = control.Text("GetEdifText");
  EXPECT_NE(text.find("0 1 0 1 0"), std::string::npos) << text;
}

}  // namespace
}  // namespace skemora
