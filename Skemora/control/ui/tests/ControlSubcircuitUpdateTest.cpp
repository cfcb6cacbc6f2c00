// Placed digital subcircuits given their database versions in the control as shipped: parts X1
// and X2 of an inverter subcircuit HALF between input and output ports, whose database version
// has a second inverter after the first, updated through the document's commands as the view
// routes them; the wires are rebuilt by the next run, which shows the new outputs; a probed
// part refuses both commands.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/DocumentCommands.h"
#include "skemora/ModelContext.h"
#include "skemora/PortParts.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Tells by logic level which version of a subcircuit each placed part runs. SetUp places X1 and X2
// while the model cache holds the one-inverter text, wires each between its own input and output
// port, and then stores the two-inverter text under the same name. Outputs does a reset and one
// step: one inverter gives the opposite of the input, two give the input back, so a changed level
// shows a changed model. The tests send commands between such runs and also compare model
// pointers.
const std::string kInterface = " (Interface (port A) (port Y))";
const std::string kOneInverter =
    "(subckt HALF" + kInterface +
    " (instance U1 (cellRef (string Inverter 7404)))"
    " (net N1 (joined (portRef A) (portRef In (instanceRef U1))))"
    " (net N2 (joined (portRef Y (instanceRef U1)) (portRef Y))))";
// The interface is that of kOneInverter, so pins A and Y keep their names; net N2 now leads from
// U1 to U2, and Y moves to the new net N3.
const std::string kTwoInverters =
    "(subckt HALF" + kInterface +
    " (instance U1 (cellRef (string Inverter 7404)))"
    " (instance U2 (cellRef (string Inverter 7404)))"
    " (net N1 (joined (portRef A) (portRef In (instanceRef U1))))"
    " (net N2 (joined (portRef Y (instanceRef U1)) (portRef In (instanceRef U2))))"
    " (net N3 (joined (portRef Y (instanceRef U2)) (portRef Y))))";

class ControlSubcircuitUpdateTest : public ControlLogicFixture {
 protected:
  void SetUp() override {
    ControlLogicFixture::SetUp();
    control->widget()->resize(2400, 1800);
    Context().netlistLineTerminator = "\r\n";
    Call("SetDigitalMode");
    CachePort("Input Port", PortModel(15, 1));
    CachePort("Output Port", PortModel(16, 1));
    auto* half = new TSubcktModel;
    half->SetText(kOneInverter);
    half->ParseText(false);
    CachePort("HALF", half);

    in1 = PlacePort<TInPort>(true, "A1", {192, 192});
    in2 = PlacePort<TInPort>(true, "A2", {192, 1536});
    out1 = PlacePort<TOutPort>(false, "Q1", {4416, 1152});
    out2 = PlacePort<TOutPort>(false, "Q2", {4416, 2112});
    ASSERT_TRUE(in1 && in2 && out1 && out2);
    x1 = PlaceHalf("X1", {1920, 192});
    x2 = PlaceHalf("X2", {1920, 1536});
    ASSERT_TRUE(x1 && x2);
    const CPoint a1 = PinNamed(x1, "A"), y1 = PinNamed(x1, "Y");
    const CPoint a2 = PinNamed(x2, "A"), y2 = PinNamed(x2, "Y");
    // The vertical runs stand at x 960, 1152, 1536 and 1344, a column for each wire, so no two of
    // them can overlap.
    DrawWire({PinAt(in1, 0), {960, PinAt(in1, 0).y}, {960, a1.y}, a1});
    DrawWire({PinAt(in2, 0), {1152, PinAt(in2, 0).y}, {1152, a2.y}, a2});
    DrawWire({y1, {1536, y1.y}, {1536, PinAt(out1, 0).y}, PinAt(out1, 0)});
    DrawWire({y2, {1344, y2.y}, {1344, PinAt(out2, 0).y}, PinAt(out2, 0)});
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

    // The database's HALF: a second inverter after the first.
    auto stored = std::make_unique<TSubcktModel>();
    stored->SetText(kTwoInverters);
    stored->ParseText(false);
    ASSERT_TRUE(stored->StoreDB(2));
  }

  template <class Port>
  Port* PlacePort(bool input, const std::string& name, CPoint at) {
    bool found = false;
    CPart* part = input ? view->PlaceInputPort("Input Port", found, true)
                        : view->PlaceOutputPort("Output Port", found, true);
    auto* port = dynamic_cast<Port*>(part);
    // A part that is missing or of another type is given up before the click; SetUp's assertion
    // then keeps the test body from running.
    if (!port) return nullptr;
    Click(at);
    view->FinishEdit(false);
    port->SetRefName(name, false);
    return port;
  }
  TSubCkt* PlaceHalf(const std::string& name, CPoint at) {
    auto* part = dynamic_cast<TSubCkt*>(Place("HALF", at));
    if (!part) return nullptr;
    view->FinishEdit(false);
    part->SetRefName(name, false);
    return part;
  }

  // Q1 and Q2 after a reset and a step with both inputs at the level.
  std::pair<int, int> Outputs(int level) {
    for (TInPort* port : {in1, in2}) {
      port->Model()->portValue = level;
      port->Model()->SetPinsFromValue(level, 0, 0);
    }
    Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
    doc->m_stepInterval.SetInteger(1000);
    doc->m_bDigitalStateDirty = 1;
    doc->UpdateDigitalState();
    Call("AdvanceTime");
    return {out1->Model()->GetLogicPin(0)->logicLevel, out2->Model()->GetLogicPin(0)->logicLevel};
  }
  // The signal takes the frame's own route to the document, so the routing is tested along with
  // the command.
  void Command(int id) { emit frame->commandRequested(id); }
  // A part without a model gives -1, which cannot be mistaken for a model with no instances. For
  // HALF the count is 1 before an update and 2 after.
  static int Inverters(const TSubCkt* part) { return part->Model() ? part->Model()->SubModelCount() : -1; }
  // Every pin of the part's model is on a wire of the document.
  void ExpectPinsOnWires(const TSubCkt* part) {
    const TSubcktModel* model = part->Model();
    ASSERT_NE(model, nullptr);
    for (int i = 0; i < model->GetModelPinCount(); ++i) {
      const CBehPin* pin = model->GetModelPin(i);
      ASSERT_NE(pin, nullptr);
      // Either the pin's wire field or GetWire() may name the wire; the check fails only when both
      // are null.
      EXPECT_NE(pin->wire ? pin->wire : pin->GetWire(), nullptr) << part->GetRefName() << " " << pin->name;
    }
  }

  TInPort* in1 = nullptr;
  TInPort* in2 = nullptr;
  TOutPort* out1 = nullptr;
  TOutPort* out2 = nullptr;
  TSubCkt* x1 = nullptr;
  TSubCkt* x2 = nullptr;
};

TEST_F(ControlSubcircuitUpdateTest, UpdateSubcircuitsGivesEveryPartTheDatabaseVersion) {
  EXPECT_EQ(Outputs(0), std::make_pair(1, 1));
  EXPECT_EQ(Outputs(1), std::make_pair(0, 0));
  ASSERT_EQ(DocumentCommandEnabled(*doc, kIdUpdateSubcircuitsFromDatabase), true);

  Command(kIdUpdateSubcircuitsFromDatabase);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(doc->m_bWiresDirty, 1);
  // Until the next rebuild the parts' pins are on no wire.
  for (const TSubCkt* part : {x1, x2})
    for (CElementInList* e : part->GetIntPins()->First().Slots())
      if (const auto* pin = static_cast<const CIntPin*>(e)) {
        // This holds only between the command and the next Outputs call, whose run puts the pins
        // back on wires, so the loop must stay ahead of it.
        EXPECT_EQ(pin->GetWire(), nullptr) << part->GetRefName();
      }
  EXPECT_EQ(x1->Model()->refname, "X1");
  EXPECT_EQ(x2->Model()->refname, "X2");
  // Two inverters cancel: 0 becomes 1 and then 0 again.
  EXPECT_EQ(Outputs(0), std::make_pair(0, 0));
  EXPECT_EQ(Outputs(1), std::make_pair(1, 1));
  EXPECT_EQ(Inverters(x1), 2);
  EXPECT_EQ(Inverters(x2), 2);
  ExpectPinsOnWires(x1);
  ExpectPinsOnWires(x2);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlSubcircuitUpdateTest, UpdatePartChangesOnlyTheSelectedPart) {
  // Kept for its address: the same pointer later means that X1's model was not replaced.
  const TSubcktModel* before = x1->Model();
  doc->selection.AddElement(x2);
  Command(kIdUpdatePartFromDatabase);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(x1->Model(), before);
  // X1 still inverts, 0 to 1, while X2 inverts twice and gives 0 back.
  EXPECT_EQ(Outputs(0), std::make_pair(1, 0));
  EXPECT_EQ(Inverters(x1), 1);
  EXPECT_EQ(Inverters(x2), 2);
  ExpectPinsOnWires(x2);

  // In a probing document the command changes nothing.
  doc->isSubcircuit = true;
  // X1 still has the old version, so it is selected alone here: an update that got through would
  // replace its model and fail the last check.
  doc->selection.RemoveAll();
  doc->selection.AddElement(x1);
  Command(kIdUpdatePartFromDatabase);
  doc->isSubcircuit = false;
  EXPECT_EQ(x1->Model(), before);
}

TEST_F(ControlSubcircuitUpdateTest, AProbedPartRefusesBothCommandsForEveryPart) {
  Outputs(0);
  const TSubcktModel* old1 = x1->Model();
  const TSubcktModel* old2 = x2->Model();
  // Set by hand, with no probing window opened; the next line makes sure the part counts as
  // probed. X2 is the one selected, so the refusal cannot hang on the probed part being selected.
  x1->probed = 1;
  ASSERT_TRUE(x1->IsProbingWindowOpen());
  doc->selection.AddElement(x2);
  for (int id : {kIdUpdateSubcircuitsFromDatabase, kIdUpdatePartFromDatabase}) {
    SCOPED_TRACE(id);
    // The message list and the dirty flag are reset for each command, so the single message and
    // the unraised flag belong to that command.
    Messages().Clear();
    doc->m_bWiresDirty = 0;
    Command(id);
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Subcircuit is open for probing.  Can't update."});
    EXPECT_EQ(x1->Model(), old1);
    EXPECT_EQ(x2->Model(), old2);
    EXPECT_EQ(doc->m_bWiresDirty, 0);
  }
  // The mark is taken off before the last run, whose (1, 1) for level 0 shows both parts still on
  // one inverter.
  x1->probed = 0;
  Messages().Clear();
  EXPECT_EQ(Outputs(0), std::make_pair(1, 1));
}

TEST_F(ControlSubcircuitUpdateTest, TheModuleRestoresAStoredSubcircuitByItsModelRow) {
  const std::string id = Sql("SELECT id FROM SimModels WHERE Name = 'HALF';");
  // std::stoll throws on an empty text, so a missing row has to stop the test here.
  ASSERT_FALSE(id.empty());
  std::unique_ptr<CBehavior> restored(App().RestoreBehaviorDB(std::stoll(id), true));
  auto* model = dynamic_cast<TSubcktModel*>(restored.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->subcktText, kTwoInverters);
  EXPECT_EQ(model->dbName, "HALF");
  EXPECT_EQ(model->CBehavior::modelClass, 7);
  EXPECT_EQ(model->GetModelPinCount(), 2);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
