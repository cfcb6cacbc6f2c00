// Whole CADSTAR designs imported after the control's own start-up over the starter parts
// database: the scale question answered in the real dialog, ConnectToCadstar through the
// control's dispatch table with the design registered and running, values, models, text
// fields, and a failing call that leaves the document as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "InMemoryCadstar.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "platform/automation/Registry.h"
#include "platform/automation/RunningObjects.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CValue.h"
#include "skemora/CWire.h"
#include "skemora/CadstarImport.h"
#include "skemora/CategoryDialogs.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/TTextField.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
using cadstartest::FakeComponent;
using cadstartest::FakeDesign;
using cadstartest::FakeNet;
using cadstartest::FakeTerminal;
using platform::Answer;
using platform::testing::Messages;

// One grid step in CADSTAR units for a design imported with the scale answered as 254000. TwoPin
// sets its pins 4 * G = 1016000 units apart, which is then four grid points.
constexpr std::int32_t G = 254000;
// The class registry and the running object table must both be keyed by this one id, and TearDown
// revokes by it too.
constexpr automation::Guid kCadstarClass = automation::Guid::Of("{5C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}");

// A component of two pins drawn as a box between them, left to right.
FakeComponent TwoPin(const std::string& ref, const std::string& partName, std::int32_t x,
                     std::int32_t y, const char* first = "1", const char* second = "2") {
  // The outline is closed by repeating its first corner, so five points give four lines. For R2 at
  // (0, 4 * G) the pins stand at (0, 4 * G) and (4 * G, 4 * G), and the box reaches half a grid
  // step above and below them.
  FakeComponent c;
  c.refDes = ref;
  c.partName = partName;
  c.pins = {{first, x, y}, {second, x + 4 * G, y}};
  c.figures = {{{x, y - G / 2, 1}, {x + 4 * G, y - G / 2, 2}, {x + 4 * G, y + G / 2, 2},
                {x, y + G / 2, 2}, {x, y - G / 2, 2}}};
  return c;
}

// A parameter the part lacks gives "" instead of a null access, so a wrong parameter name fails
// the comparison and does not crash the run.
std::string Tolerance(const CPart& part, const char* name) {
  const CValue* v = part.GetParamValue(name);
  return v ? v->GetTolerance() : "";
}

class CadstarDesignImport : public ModuleRestoreTest {
 protected:
  // The starter database has to be in place before StartModule, as the start-up works from the
  // file at path. Messages are cleared last so that the tests count only what the import itself
  // says.
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
    StartModule();
    Context().currentDocument = doc;
    Messages().Clear();
  }
  // Revoked here and not in the test body, so that a test stopped halfway by an ASSERT leaves no
  // running object for the next one to find.
  void TearDown() override {
    automation::RunningObjectTable::Current().Revoke(kCadstarClass);
    ModuleRestoreTest::TearDown();
  }

  // OK (or Cancel) in the scale question once it is up, with the text typed.
  void AnswerScale(const std::string& text, bool ok = true) {
    // The answer is set up before the import is called, because the import opens the dialog itself
    // and the test gets no control until it is closed. The lambda runs after AnswerScale has
    // returned, so text and ok are captured by copy.
    platform::testing::WhenShown([=, this](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Import From CADSTAR");
      auto* edit = d.findChild<QLineEdit*>(QString::number(CCADSTARImportDlg::kPointsEdit));
      // Read before typing, so shownScale holds what the dialog offered and not the answer.
      shownScale = edit->text().toStdString();
      // The typed keys must replace the offered number; without the selection they would be
      // inserted into it.
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromStdString(text));
      auto* box = d.findChild<QDialogButtonBox*>();
      QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
  }
  void Import(std::vector<FakeComponent> components, std::vector<FakeNet> nets) {
    // The design is built by a callback, which copies the components and nets because the
    // application is a member and outlives this call.
    application = design.Application([this, components, nets] { return design.Design(components, nets); });
    AnswerScale("254000");
    doc->ImportFromCadstar(application);
  }
  // The list can hold empty slots and elements of other kinds; IsPart is what makes the
  // static_cast valid. The result follows slot order.
  std::vector<CPart*> Parts() const {
    std::vector<CPart*> out;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
    return out;
  }
  CPart* Part(const std::string& ref) const { return doc->FindPartByRefName(ref); }
  // The texts come in draw list order, so the comparisons in the tests check the order of the
  // fields as well. A part whose symbol cannot be loaded gives an empty list.
  std::vector<std::string> FieldTexts(const CPart& part) const {
    std::vector<std::string> texts;
    CSymbol symbol;
    if (!part.LoadSymbol(symbol)) return texts;
    for (TGraphicObject* g : symbol.GetDrawList())
      if (auto* field = dynamic_cast<TTextField*>(g)) texts.push_back(field->GetText());
    return texts;
  }

  FakeDesign design;
  CadstarRef application;
  std::string shownScale;
};

TEST_F(CadstarDesignImport, TheScaleQuestionsCancelChangesNothingAndKeepsThePointsPerGrid) {
  // A value unlike the typed 254000 lets the test tell the offered scale, the kept scale and the
  // cancelled input apart.
  Cadstar().import.SetPointsPerGridPoint(1000);
  application = design.Application([this] { return design.Design({TwoPin("R1", "Resistor_generic", 0, 0)}, {}); });
  AnswerScale("254000", false);
  doc->ImportFromCadstar(application);
  EXPECT_EQ(shownScale, "1000");
  EXPECT_EQ(Cadstar().import.m_pointsPerGridPoint, 1000);
  EXPECT_EQ(doc->parts.GetSize(), 0);
  EXPECT_TRUE(design.log->calls.empty()) << "CADSTAR is not asked anything";
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(CadstarDesignImport, AnApplicationWithoutADesignIsAnErrorConnecting) {
  // With no callback to build a design the application exists but has none to hand out, so the
  // import gets past the scale question and fails afterwards.
  application = design.Application(nullptr);
  AnswerScale("254000");
  doc->ImportFromCadstar(application);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kCadstarConnectionError});
  EXPECT_EQ(doc->parts.GetSize(), 0);
  EXPECT_EQ(doc->m_bImporting, 0);
  // Qt returns null here only when no override cursor is left on its stack, so a busy cursor set
  // for the import must be restored on the error path too.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CadstarDesignImport, AFailingCallLeavesTheDocumentAsItWasAndTheFlagDown) {
  std::vector<int> importingWhenRead;
  // The predicate sees the calls as they are made. It notes the importing flag at each component's
  // reference name and lets the import fail only when the nets are asked for, by which time both
  // components have been read.
  design.log->failWhen = [&](const cadstartest::RecordedCall& call) {
    if (call.object == "component" && call.id == cadstar::kComponentRefDes)
      importingWhenRead.push_back(doc->m_bImporting);
    return call.object == "nets";
  };
  // One Yes for each resistor, whose mapping to the database part has to be accepted.
  Messages().Script({Answer::Yes, Answer::Yes});
  Import({TwoPin("R1", "Resistor_generic", 0, 0), TwoPin("R2", "Resistor_generic", 0, 4 * G)},
         {FakeNet{"N1", {}}});
  EXPECT_EQ(importingWhenRead, (std::vector<int>{1, 1})) << "set while the components are read";
  ASSERT_FALSE(Messages().Texts().empty());
  // The mapping questions are recorded in the same list, so the error is looked for at its end.
  EXPECT_EQ(Messages().Texts().back(), kCadstarConnectionError);
  // Two components were read before the failure, so these zero counts show that nothing of a
  // half-finished import stays behind, neither parts nor packages, wires or symbols.
  EXPECT_EQ(doc->parts.GetSize(), 0);
  EXPECT_EQ(doc->partPackages.GetSize(), 0);
  EXPECT_EQ(doc->wires.GetSize(), 0);
  EXPECT_EQ(doc->vertices.GetSize(), 0);
  EXPECT_TRUE(doc->m_symbols.empty());
  EXPECT_EQ(doc->m_bImporting, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CadstarDesignImport, ValuesTolerancesAndTextFieldsOfTheImportedParts) {
  FakeComponent r1 = TwoPin("R1", "Resistor_generic", 0, 0);
  // The value text is parsed with its scale suffix: "4.7k" becomes 4700 and "22n" becomes 22e-9.
  // The tolerance is kept as text beside the value.
  r1.attributes = {{"value", "4.7k"}, {"tolerance", "5"}};
  FakeComponent c1 = TwoPin("C1", "Capacitor_generic", 0, 4 * G);
  c1.attributes = {{"value", "22n"}};
  // No attributes and no value field expected: this is the case that shows the third field depends
  // on the kind of part.
  FakeComponent l1 = TwoPin("L1", "Inductor", 0, 8 * G);
  Messages().Script({Answer::Yes, Answer::Yes, Answer::Yes});
  Import({r1, c1, l1}, {});
  ASSERT_NE(Part("R1"), nullptr);
  ASSERT_NE(Part("C1"), nullptr);
  ASSERT_NE(Part("L1"), nullptr);
  EXPECT_DOUBLE_EQ(Part("R1")->GetParamValue("Resistance")->GetDouble(), 4700.0);
  EXPECT_EQ(Tolerance(*Part("R1"), "Resistance"), "5");
  EXPECT_DOUBLE_EQ(Part("C1")->GetParamValue("Capacitance")->GetDouble(), 22e-9);
  EXPECT_EQ(FieldTexts(*Part("R1")), (std::vector<std::string>{"[refname]", "[devName]", "[resistance]"}));
  EXPECT_EQ(FieldTexts(*Part("C1")), (std::vector<std::string>{"[refname]", "[devName]", "[capacitance]"}));
  EXPECT_EQ(FieldTexts(*Part("L1")), (std::vector<std::string>{"[refname]", "[devName]"}))
      << "an inductor gets no value field";
  CSymbol symbol;
  ASSERT_TRUE(Part("R1")->LoadSymbol(symbol));
  const TTextField* ref = symbol.FindTextField("refname");
  ASSERT_NE(ref, nullptr);
  // The field is 100 wide and 32 high and its bottom edge lies on y = 0, so it extends upwards
  // from there.
  EXPECT_EQ(ref->GetBounds(), (CRect{0, -32, 100, 0}));

  // Fields the symbol has already are not added again.
  CadstarImported again;
  // The same part goes through AddCadstarTextFields a second time; the unchanged list of three
  // shows that the call can be repeated.
  again.parts = {Part("R1")};
  AddCadstarTextFields(*doc, again);
  EXPECT_EQ(FieldTexts(*Part("R1")), (std::vector<std::string>{"[refname]", "[devName]", "[resistance]"}));
  EXPECT_TRUE(doc->m_bWiresDirty);
}

TEST_F(CadstarDesignImport, AskingBeforeADifferentValueKeepsTheOldOneOnNo) {
  Messages().Script({Answer::Yes});
  Import({TwoPin("R1", "Resistor_generic", 0, 0)}, {});
  CPart* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  // No value attribute was given, so this is the value the part brought from the starter database.
  const double before = r1->GetParamValue("Resistance")->GetDouble();
  Messages().Clear();
  Messages().Script({Answer::No});
  // The last argument turns the question on. With No the call must leave the number alone, and
  // exactly one message must have been shown.
  r1->SetValueFromEagle("10k", "", true);
  EXPECT_EQ(Messages().Texts().size(), 1u);
  EXPECT_DOUBLE_EQ(r1->GetParamValue("Resistance")->GetDouble(), before);
  Messages().Clear();
  Messages().Script({Answer::Yes});
  // Yes takes over both the number and the tolerance, so "10k" with "2" gives 10000 and "2".
  r1->SetValueFromEagle("10k", "2", true);
  EXPECT_DOUBLE_EQ(r1->GetParamValue("Resistance")->GetDouble(), 10000.0);
  EXPECT_EQ(Tolerance(*r1, "Resistance"), "2");
  Messages().Clear();
  // The tolerance differs now, "" against "2", and still nothing is asked: only a different value
  // raises the question.
  r1->SetValueFromEagle("10k", "", true);
  EXPECT_TRUE(Messages().Texts().empty()) << "the same value asks nothing";
}

TEST_F(CadstarDesignImport, AParameterisedSubcircuitTakesTheValueIntoItsRAndC) {
  using paramsubtest::MakeBehavior;
  using paramsubtest::MakeDefinition;
  const char* const text = ".subckt rc 1 2\r\nR1 1 2 {R}\r\nC1 1 2 {C}\r\n.ends\r\n";
  struct Case {
    std::vector<paramsubtest::Param> params;
    std::string r, c, field;
  };
  // With both R and C present, each takes 4.7k but only [R] gets a text field; [C] is shown when
  // there is no R. An empty expected text marks a parameter that the definition does not have.
  const Case cases[] = {
      {{{"R", "1k"}, {"C", "1n"}}, "4.7k", "4.7k", "[R]"},
      {{{"C", "1n"}}, "", "4.7k", "[C]"},
  };
  for (const Case& k : cases) {
    auto* part = new CPart(doc);
    part->SetBehavior(MakeBehavior(MakeDefinition("rc", text, k.params), "X1"));
    doc->AddPart(part, false);
    // Asking is switched off here, so no answer needs to be scripted.
    part->SetValueFromEagle("4.7k", "5", false);
    for (const auto& [name, expected] : {std::pair{"R", k.r}, std::pair{"C", k.c}}) {
      if (expected.empty()) continue;
      EXPECT_EQ(part->GetBehavior()->GetParamValueText(name), expected) << name;
      EXPECT_EQ(Tolerance(*part, name), "5") << name;
    }
    CSymbol symbol;
    // A part made by hand has no symbol to put fields on, so an empty one is stored for it. The
    // title differs per case, for example "rc_symbol_[R]", so the second case does not meet the
    // fields of the first.
    symbol.SetTitle("rc_symbol_" + k.field);
    doc->ReplaceSymbol(symbol);
    part->m_symbolname = symbol.GetTitle();
    CadstarImported added;
    added.parts = {part};
    AddCadstarTextFields(*doc, added);
    EXPECT_EQ(FieldTexts(*part), (std::vector<std::string>{"[refname]", "[devName]", k.field}));
  }
}

TEST_F(CadstarDesignImport, AModelIsRestoredOnceAndEachPartHoldsItsOwnClone) {
  int restores = 0;
  // The installed function is copied before it is replaced. The counting wrapper forwards to this
  // copy; calling the member instead would make it call itself without end.
  auto restore = Cadstar().restoreBehavior;
  ASSERT_TRUE(restore) << "the start-up installs the restore";
  Cadstar().restoreBehavior = [&](const std::string& name) {
    ++restores;
    return restore(name);
  };
  std::vector<FakeComponent> parts;
  for (const char* ref : {"Q1", "Q2", "Q3"}) {
    // The y position grows with the list, 0, 4 * G and 8 * G, so the boxes do not overlap. The
    // part name matches nothing in the database, which leaves the qvModel attribute as the source
    // of the model.
    FakeComponent q = TwoPin(ref, "NOT_IN_THE_DATABASE", 0, static_cast<std::int32_t>(parts.size()) * 4 * G);
    q.attributes = {{"qvModel", "2N3904"}};
    parts.push_back(q);
  }
  Import(parts, {});
  EXPECT_EQ(restores, 1);
  // A set of addresses: a behaviour shared by two parts would be counted once and bring the size
  // below 3.
  std::set<const CBehavior*> models;
  for (const char* ref : {"Q1", "Q2", "Q3"}) {
    CPart* q = Part(ref);
    ASSERT_NE(q, nullptr) << ref;
    ASSERT_NE(q->GetBehavior(), nullptr) << ref;
    EXPECT_EQ(q->GetBehavior()->GetName(), "2N3904") << ref;
    EXPECT_EQ(q->m_modelname, "2N3904") << ref;
    models.insert(q->GetBehavior());
  }
  EXPECT_EQ(models.size(), 3u) << "each part has its own clone";

  // A model the database lacks is looked up once and leaves every part without one.
  restores = 0;
  for (FakeComponent& q : parts) {
    // The first three parts are still in the document, so new names are needed for Part() to find
    // the ones from this second import.
    q.refDes += "X";
    q.attributes = {{"qvModel", "NO_SUCH_MODEL"}};
  }
  Messages().Clear();
  Import(parts, {});
  EXPECT_EQ(restores, 1);
  for (const char* ref : {"Q1X", "Q2X", "Q3X"}) {
    ASSERT_NE(Part(ref), nullptr) << ref;
    EXPECT_EQ(Part(ref)->GetBehavior(), nullptr) << ref;
  }
}

TEST_F(CadstarDesignImport, PieceEndsOnAPinMoveToItAndNameItsNode) {
  Messages().Script({Answer::Yes});
  CadstarImportState& state = Cadstar().import;
  // Reading and placing are called directly, without the dialog, so the scale is set by hand.
  state.SetPointsPerGridPoint(G);
  application = design.Application([this] {
    // The net has one piece from (4 * G, 0), where pin 2 of R1 stands, to (6 * G, 0), where the
    // second terminal is left empty and names no pin.
    return design.Design({TwoPin("R1", "Resistor_generic", 0, 0)},
                         {FakeNet{"VOUT", {{FakeTerminal{4 * G, 0, 6, "R1 2"}, FakeTerminal{},
                                            {{4 * G, 0, 2}, {4 * G + 2 * G, 0, 2}}}}}});
  });
  CadstarImported added;
  ASSERT_TRUE(ReadCadstarDesign(*doc, application, added));
  PlaceCadstarDesign(*doc, added);
  CPart* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  CExtPin* pin = r1->FindExtPin("2");
  ASSERT_NE(pin, nullptr);
  ASSERT_EQ(state.m_pointPairs.size(), 1u);
  const TPointPair& pair = state.m_pointPairs[0];
  // The pin's location is relative to the part, so the part's top left corner is added to get the
  // document point that the wire end must meet.
  EXPECT_EQ(pair.x1, r1->GetTopLeft().x + pin->GetLocation().x);
  EXPECT_EQ(pair.y1, r1->GetTopLeft().y + pin->GetLocation().y);
  EXPECT_EQ((CPoint{pair.x2, pair.y2}), state.ToDocument(6 * G, 0)) << "the free end keeps its point";
  // The net name is stored on the internal pin, reached from the drawn pin through its firstIntPin
  // index.
  CIntPin* internal = r1->GetIntPins()->List(0).GetAt(pin->firstIntPin);
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->nodeName, "VOUT");
  EXPECT_EQ(internal->explicitName, 1);
  // Placing leaves the pairs in the shared import state, as the size check above shows, so the
  // test empties it.
  state.m_pointPairs.clear();
}

TEST_F(CadstarDesignImport, ConnectToCadstarFindsTheRegisteredRunningDesign) {
  const automation::Variant none;
  // Each stage expects the call itself to succeed: a CADSTAR that is not found or not running is
  // reported by a message, not by a failed invoke.
  auto connect = [&] { ASSERT_TRUE(control->InvokeByName("ConnectToCadstar", {}).ok()); };
  connect();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kCadstarNotFound});

  Messages().Clear();
  automation::ClassRecord record;
  record.clsid = kCadstarClass;
  record.progId = kCadstarProgId;
  record.typeName = "CADSTAR";
  ASSERT_TRUE(automation::ClassRegistry().Register(record));
  connect();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kCadstarNotRunning});
  EXPECT_EQ(doc->parts.GetSize(), 0);

  // An object that is no CADSTAR application stops without a word.
  Messages().Clear();
  automation::RunningObjectTable::Current().Register(kCadstarClass,
                                                     std::make_shared<automation::RunningObject>());
  connect();
  EXPECT_TRUE(Messages().Texts().empty());

  application = design.Application([this] {
    return design.Design({TwoPin("R1", "Resistor_generic", 0, 0), TwoPin("R2", "Resistor_generic", 0, 4 * G)},
                         {FakeNet{"MID", {{FakeTerminal{4 * G, 0, 6, "R1 2"}, FakeTerminal{4 * G, 4 * G, 6, "R2 2"},
                                           {{4 * G, 0, 2}, {4 * G, 4 * G, 2}}}}}});
  });
  // Registered under the same class id, this application takes the place of the plain object from
  // the stage before.
  automation::RunningObjectTable::Current().Register(
      kCadstarClass, std::make_shared<cadstartest::RunningApplication>(application));
  Messages().Script({Answer::Yes, Answer::Yes});
  // Set up only now, as this is the first of the four calls expected to get as far as the scale
  // question.
  AnswerScale("254000");
  connect();
  EXPECT_EQ(Cadstar().connection.get() != nullptr, true);
  std::vector<std::string> refs;
  for (CPart* part : Parts()) refs.push_back(part->GetRefName());
  EXPECT_EQ(refs, (std::vector<std::string>{"R1", "R2"}));
  EXPECT_GT(doc->segments.GetSize(), 0) << "the net is wired";
  EXPECT_TRUE(doc->m_bWiresDirty);
  EXPECT_EQ(doc->m_bImporting, 0);
  for (CPart* part : Parts()) {
    EXPECT_EQ(part->GetTopLeft().x % doc->gridSpacing, 0) << part->GetRefName() << " on the grid";
  }
  // TearDown revokes the running object but not the class record, so the record is removed here.
  ASSERT_TRUE(automation::ClassRegistry().Unregister(kCadstarClass));
}

TEST_F(CadstarDesignImport, ACircuitAlreadyInTheDocumentStaysWhereItWas) {
  Messages().Script({Answer::Yes});
  Import({TwoPin("C9", "Capacitor_generic", 0, 0)}, {});
  CPart* c9 = Part("C9");
  ASSERT_NE(c9, nullptr);
  // Moved away from where the import put it, so that a second import that placed old parts again
  // would change its position.
  c9->Offset(500, 700);
  const CPoint at = c9->GetTopLeft();
  const std::vector<std::string> fields = FieldTexts(*c9);
  Messages().Script({Answer::Yes});
  Import({TwoPin("R1", "Resistor_generic", 0, 0)}, {});
  ASSERT_NE(Part("R1"), nullptr);
  EXPECT_EQ(c9->GetTopLeft(), at);
  EXPECT_EQ(FieldTexts(*c9), fields);
  EXPECT_TRUE(doc->m_bWiresDirty);
}

}  // namespace
}  // namespace skemora
