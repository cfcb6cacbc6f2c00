// The control's placement-by-name, part, parameter and user-defined parameter methods, called
// through its dispatch table on circuits its document builds from circuit text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetlistCircuits.h"
#include "ShownControlFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TitleBox.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using namespace platform::automation;
using platform::testing::Messages;
using testing::DrawnCircuit;
using testing::ShownControl;

// V1 (a 1 kHz sine, DC 2, AC on with magnitude 1) across R1 (1k) to ground; nets "in" and "0".
std::string SourceAndResistorText() {
  // The circuit is drawn in a local DrawnCircuit and leaves only as text, so the pointers here are
  // of no use to a caller. A test looks its parts up again in the document it loaded.
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CSourceBehavior& source = DrawnCircuit::SourceOf(v);
  source.SelectTransient(CTransient::kSinusoidal);
  source.useAC = 1;
  source.acMagnitude.SetText("1");
  source.dcValue.SetText("2");
  source.SetParamByName("freq", "1k");
  CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  // V1 pin 0 was joined to R1 pin 0 above, so naming the net at one of them names it for both.
  DrawnCircuit::Name(v, 0, "in");
  return c.Text();
}

// The tests reach the control by method name through the helpers Value, Short, Text and Call, then
// check the effect directly on the control's document and on its circuit view. Both sides work on
// the same objects, so a test may plant a field and see whether a call changes it.
class ControlPartMethodsTest : public ShownControlTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function. The macro stops this
    // one too, before ctrl is dereferenced.
    ASSERT_NO_FATAL_FAILURE(ShownControlTest::SetUp());
    // The cast gives null for a view of another type, which the assertion below turns into a fatal
    // failure.
    view = dynamic_cast<CCircuitView*>(ctrl->ownDocument->GetCktView());
    ASSERT_NE(view, nullptr);
  }

  // Builds the text into the control's own document and returns that document. A message still
  // held from before the load fails the check as well. Texts().front() runs only when the check
  // fails, so it is not reached with an empty list.
  CCktDoc& Load(const std::string& text) {
    ctrl->ownDocument->BuildFromText(text);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    return *ctrl->ownDocument;
  }
  // Looks the name up at each call, so the answer follows the circuit that is loaded now. Tests
  // that dereference the result at once rely on V1 and R1 being in the loaded text.
  CPart* Part(const char* name) { return ctrl->ownDocument->FindPartByRefName(name); }

  CCircuitView* view = nullptr;
};

TEST_F(ControlPartMethodsTest, PlacingByNameFillsThePendingFieldsAndStartsThePlacement) {
  CCktDoc& doc = *ctrl->ownDocument;
  // Blanks go from inside the value as well as from its ends: " 10 k " is stored as "10k" and " 5
  // % " as "5%".
  Value("ChoosePartByNameWithParamValueAndTol",
        {T("Resistor_generic"), T("resistance"), T(" 10 k "), T(" 5 % ")});
  EXPECT_EQ(view->pendingPartName, "Resistor_generic");
  EXPECT_EQ(view->pendingParamName, "resistance");
  EXPECT_EQ(view->pendingValue, "10k");
  EXPECT_EQ(view->pendingTolerance, "5%");
  EXPECT_EQ(doc.m_nEditKind, CCircuitView::kEditPendingPart);

  // Back to idle, so that the pending kind checked below can only come from the next call.
  doc.m_nEditKind = CCircuitView::kEditIdle;
  // The call before left "resistance", "10k" and "5%" behind. The empty fields below show that
  // placing by name alone clears them.
  Value("ChoosePartByName", {T("Capacitor_generic")});
  EXPECT_EQ(view->pendingPartName, "Capacitor_generic");
  EXPECT_EQ(view->pendingParamName, "");
  EXPECT_EQ(view->pendingValue, "");
  EXPECT_EQ(view->pendingTolerance, "");
  EXPECT_EQ(doc.m_nEditKind, CCircuitView::kEditPendingPart);

  Value("ChoosePartByNameWithValueAndTol", {T("C"), T("1 u"), T("10 %")});
  EXPECT_EQ(view->pendingValue, "1u");
  EXPECT_EQ(view->pendingTolerance, "10%");
  doc.m_nEditKind = CCircuitView::kEditIdle;
  // This form takes no tolerance, so the "10%" of the preceding call has to be gone afterwards.
  Value("ChoosePartByNameWithValue", {T("L"), T("2 m")});
  EXPECT_EQ(view->pendingPartName, "L");
  EXPECT_EQ(view->pendingValue, "2m");
  EXPECT_EQ(view->pendingTolerance, "");
  EXPECT_EQ(doc.m_nEditKind, CCircuitView::kEditPendingPart);

  // The name alone, and the presets, start nothing and leave the rest.
  doc.m_nEditKind = CCircuitView::kEditIdle;
  // A planted tolerance: it is still "1%" after the next call only if setting the name leaves the
  // other fields alone.
  view->pendingTolerance = "1%";
  Value("SetPlacePartName", {T("X")});
  EXPECT_EQ(view->pendingPartName, "X");
  EXPECT_EQ(view->pendingValue, "2m");
  EXPECT_EQ(view->pendingTolerance, "1%");
  // The first argument is not stored, since the pending name stays "X". The blank inside "t rue"
  // is dropped like those in the numbers.
  Value("PresetParamValue", {T("ignored"), T("isalias"), T("t rue")});
  EXPECT_EQ(view->pendingPartName, "X");
  EXPECT_EQ(view->pendingParamName, "isalias");
  EXPECT_EQ(view->pendingValue, "true");
  // Only the parameter name and the tolerance move. The value "true", set together with "isalias",
  // stays although the parameter name is now "tc1".
  Value("PresetParamTolerance", {T("ignored"), T("tc1"), T(" 2 % ")});
  EXPECT_EQ(view->pendingParamName, "tc1");
  EXPECT_EQ(view->pendingTolerance, "2%");
  EXPECT_EQ(view->pendingValue, "true");
  EXPECT_EQ(doc.m_nEditKind, CCircuitView::kEditIdle);
}

TEST_F(ControlPartMethodsTest, ChoosePartWithoutADatabaseSaysHowToOpenOne) {
  // The database is reached through CPartsDatabase::Current() and not through the control, so it
  // is closed there. The messages are cleared after that, because the whole list is compared
  // below.
  CPartsDatabase::Current().CloseDatabase();
  Messages().Clear();
  Value("ChoosePart");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The database is not open yet.  To select a part, "
                                     "firstOpen the database using 'Open Database...' in the "
                                     "File menu."});
}

TEST_F(ControlPartMethodsTest, PartQueriesFindPartsByTheirNamesInAnyCase) {
  CCktDoc& doc = Load(SourceAndResistorText());
  CPart* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  // A wrong type is planted on purpose. The call answers 4 and writes 4 back to the part, so it
  // works the type out again and does not trust the stored field.
  r1->m_deviceType = -1;
  EXPECT_EQ(Short("GetPartType", {T("r1")}), 4);
  EXPECT_EQ(r1->m_deviceType, 4);
  // The lookup ignores case but not blanks: " R1 " matches no part, unlike the values of the
  // placing methods, which lose theirs.
  EXPECT_EQ(Short("GetPartType", {T(" R1 ")}), -1);
  EXPECT_EQ(Short("FindPart", {T("r1")}), 1);
  EXPECT_EQ(Short("FindPart", {T("R9")}), 0);
  EXPECT_EQ(Short("GetPartPinCount", {T("R1")}), 2);
  // An unknown part gives -1 here, where FindPart gives 0.
  EXPECT_EQ(Short("GetPartPinCount", {T("R9")}), -1);

  // A part without a model has no type.
  CPart* bare = testing::AddPart(doc, 4, false);
  bare->SetRefNameAndBehavior("X9");
  bare->SetBehavior(nullptr);
  // The part was added and named by hand, so the name map is rebuilt for the lookup to find it. An
  // unknown name also answers -1, and without this step the check could pass without reaching the
  // part that has no model.
  doc.RebuildPartNameMap();
  EXPECT_EQ(Short("GetPartType", {T("x9")}), -1);

  CMiniPartPin* pin = r1->GetPartPin(0);
  ASSERT_NE(pin, nullptr);
  pin->m_name = "A";
  pin->m_modelPinName = "p";
  // The answer is the pin name, a tab and the model pin name: "A" and "p" give "A\tp".
  EXPECT_EQ(Text("GetPartPinName", {T("r1"), I2(0)}), "A\tp");
  // R1 has two pins, so 2 is the first index out of range and fails the call. An unknown part is
  // no error and gives empty text.
  EXPECT_EQ(Call("GetPartPinName", {T("R1"), I2(2)}).status, E_INVALIDARG);
  EXPECT_EQ(Text("GetPartPinName", {T("R9"), I2(0)}), "");

  r1->m_symbolOpenForEdit = 1;
  Value("NotifyCloseSymbolEditor", {T("r1")});
  EXPECT_EQ(r1->m_symbolOpenForEdit, 0);
  if (!doc.m_pTitleBox) SetupTitleBox(doc);
  ASSERT_NE(doc.m_pTitleBox, nullptr);
  doc.m_pTitleBox->m_symbolOpenForEdit = 1;
  // "TITLE BOX" stands for the document's title box and is not looked up as a part name.
  Value("NotifyCloseSymbolEditor", {T("TITLE BOX")});
  EXPECT_EQ(doc.m_pTitleBox->m_symbolOpenForEdit, 0);
}

TEST_F(ControlPartMethodsTest, ThePartCategoryComesFromTheActiveViewsCircuit) {
  CCktDoc& a = Load(SourceAndResistorText());
  Part("R1")->m_category = "Resistors";
  Part("V1")->m_category = "Sources";
  // The methods below take their circuit from this frame, which is shared state, and not from the
  // control they are called on.
  Hosting().currentFrame = ctrl->GetFrame();
  EXPECT_EQ(Text("GetPartCategory", {T("")}), "");
  // An empty name means the selected part, so the same call that gave "" above now gives R1's
  // category.
  a.selection.AddElement(Part("R1"));
  EXPECT_EQ(Text("GetPartCategory", {T("")}), "Resistors");
  // R1 is still selected here. A given name wins over the selection, and a name that is not found
  // gives "" with no fall back to it.
  EXPECT_EQ(Text("GetPartCategory", {T("v1")}), "Sources");
  EXPECT_EQ(Text("GetPartCategory", {T("nothere")}), "");
  a.selection.RemoveAll();

  // Another control's view is active: its circuit answers.
  auto other = ShownControl();
  other->ownDocument->BuildFromText(SourceAndResistorText());
  other->ownDocument->FindPartByRefName("R1")->m_category = "Other resistors";
  Hosting().currentFrame = other->GetFrame();
  // The call still goes through the first control. R1 exists in both circuits with different
  // categories, so the text shows which circuit answered.
  EXPECT_EQ(Text("GetPartCategory", {T("R1")}), "Other resistors");
  EXPECT_EQ(Context().currentDocument, other->ownDocument);
  // The frame belongs to the local other control. The shared field is cleared so that it does not
  // keep a pointer to it after the test.
  Hosting().currentFrame = nullptr;
}

TEST_F(ControlPartMethodsTest, InputFlagsComeFromThePartsModelOrAProcessModelOfThatName) {
  CCktDoc& doc = Load(SourceAndResistorText());
  // No part is called QMOD, so the queries on that name below have to fall through from the parts
  // to the process models.
  testing::ProcessModel(doc, "QMOD", "NPN_TYPE", 2, {{"bf", "100"}, {"vaf", "x"}});
  EXPECT_EQ(Short("IsInputParam", {T("R1"), T("resistance")}), 8192);
  EXPECT_EQ(Short("IsInputParam", {T("QMOD"), T("bf")}), 8192);
  EXPECT_EQ(Short("IsInputParam", {T("QMOD"), T("nosuch")}), 0);
  EXPECT_EQ(Short("IsInputParam", {T("NOTHING"), T("bf")}), 0);
  EXPECT_EQ(Short("IsParamPrimary", {T("R1"), T("resistance")}), 1);
  EXPECT_EQ(Short("IsParamPrimary", {T("R1"), T("nosuch")}), 0);
  EXPECT_EQ(Short("HasPrimaryParam", {T("R1")}), 1);
  EXPECT_EQ(Text("GetPrimaryParamName", {T("R1")}), "resistance");
  EXPECT_EQ(Text("GetPrimaryParamValue", {T("R1")}), "1k");
  Value("SetPrimaryParamValue", {T("R1"), T(" 2 k ")});
  EXPECT_EQ(Text("GetPrimaryParamValue", {T("R1")}), "2k");
  // Only a non-empty description is required, so its wording may change without breaking the test.
  EXPECT_EQ(Text("GetParamDescription", {T("V1"), T("freq")}).empty(), false);
}

TEST_F(ControlPartMethodsTest, SourceParameterClasses) {
  Load(SourceAndResistorText());
  struct Row {
    const char* name;
    int dc, ac, disto, transient;
  };
  // "acoffset" belongs to two classes and "trantype" to none. "anything" shows that transient
  // takes the names no other class claims. The mixed case of "ACMAG" and "distoPhase1" must not
  // matter.
  const Row rows[] = {
      {"DC", 1, 0, 0, 0},       {"acoffset", 0, 1, 1, 0},    {"ACMAG", 0, 1, 0, 0},
      {"acphase", 0, 1, 0, 0},  {"distoPhase1", 0, 0, 1, 0}, {"distomag2", 0, 0, 1, 0},
      {"trantype", 0, 0, 0, 0}, {"freq", 0, 0, 0, 1},        {"anything", 0, 0, 0, 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Short("IsParamDC", {T("V1"), T(row.name)}), row.dc) << row.name;
    EXPECT_EQ(Short("IsParamAC", {T("v1"), T(row.name)}), row.ac) << row.name;
    EXPECT_EQ(Short("IsParamDisto", {T("V1"), T(row.name)}), row.disto) << row.name;
    EXPECT_EQ(Short("IsParamTransient", {T("V1"), T(row.name)}), row.transient) << row.name;
    // R1 is not a source, so even the names that give 1 on V1 give 0 here.
    for (const char* method : {"IsParamDC", "IsParamAC", "IsParamDisto", "IsParamTransient"})
      EXPECT_EQ(Short(method, {T("R1"), T(row.name)}), 0) << method << " " << row.name;
  }
}

TEST_F(ControlPartMethodsTest, ParameterNamesValuesAndChanges) {
  CCktDoc& doc = Load(SourceAndResistorText());
  const int count = Short("GetParamCount", {T("R1")});
  int visible = 0;
  while (visible < count && !Text("GetParamName", {T("R1"), I2(visible)}).empty()) ++visible;
  EXPECT_EQ(Text("GetParamName", {T("R1"), I2(0)}), "resistance");
  // Counts the leading parameters that have a name. At least one of the counted parameters must be
  // without one, and the loop below checks that no name follows the first empty one.
  ASSERT_LT(visible, count);
  for (int i = visible; i < count; ++i) EXPECT_EQ(Text("GetParamName", {T("R1"), I2(i)}), "") << i;
  EXPECT_EQ(Short("GetParamCount", {T("R9")}), 0);
  EXPECT_EQ(Text("GetParamName", {T("R9"), I2(0)}), "");

  // A value reads back as its block of the circuit text.
  const std::string value = Text("GetParamValue", {T("R1"), T("resistance")});
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(value.rfind(" (value", 0), 0u) << value;
  EXPECT_NE(value.find("\"1k\""), std::string::npos) << value;
  EXPECT_EQ(Text("GetParamValue", {T("R1"), T("nosuch")}), "");
  EXPECT_NE(Text("GetParamValue", {T("V1"), T("freq")}), "");

  Value("SetParamValue", {T("r1"), T("resistance"), T("2k"), I2(1)});
  EXPECT_NE(Text("GetParamValue", {T("R1"), T("resistance")}).find("\"2k\""), std::string::npos);
  Value("SetParamValue", {T("V1"), T("freq"), T("2k"), I2(0)});
  // The source began at "1k". The answer of 2000.0 shows that the new text "2k" was read as a
  // number and reaches the frequency query.
  EXPECT_EQ(Value("GetMaxFrequency"), Variant(2000.0));

  // No such part: the process model of that name, its given values only.
  CPrimitiveModel* qmod =
      testing::ProcessModel(doc, "QMOD", "NPN_TYPE", 2, {{"bf", "100"}, {"vaf", "x"}});
  Value("SetParamValue", {T("QMOD"), T("bf"), T("50"), I2(0)});
  // "vaf" came from the text "x" and does not count as given, so this call must leave it that way,
  // while "bf" goes from 100 to 50. The indexes below follow the order of the list passed above.
  Value("SetParamValue", {T("QMOD"), T("vaf"), T("20"), I2(0)});
  EXPECT_DOUBLE_EQ(qmod->GetValue(0)->GetDouble(), 50.0);
  EXPECT_FALSE(qmod->GetValue(1)->IsGiven());
}

TEST_F(ControlPartMethodsTest, UserDefinedParametersByIndexAndByName) {
  CCktDoc& doc = Load(SourceAndResistorText());
  for (const char* name : {"Gain", "gain", "offset"}) {
    auto d = std::make_shared<CParmDefn>();
    d->name = name;
    doc.m_paramDefns.push_back(d);
    // Names and values are parallel lists joined by index, so each definition needs its value
    // pushed in the same pass.
    doc.m_paramValues.push_back(std::make_shared<CValue>(kTypeReal, -1));
  }
  doc.m_paramValues[0]->SetText("1");
  EXPECT_EQ(Short("GetGlobalVariableCount"), 3);
  // Setting by name reaches every definition that matches in any case: "Gain" and "gain" both
  // become "5", and "offset" keeps its empty text.
  Value("SetGlobalVariableValue", {T("gain"), T("5")});
  EXPECT_EQ(Text("GetGlobalVariableName", {I2(0)}), "Gain");
  EXPECT_EQ(Text("GetGlobalVariableValue", {I2(0)}), "5");
  EXPECT_EQ(Text("GetGlobalVariableValue", {I2(1)}), "5");
  EXPECT_EQ(Text("GetGlobalVariableValue", {I2(2)}), "");
  // Valid indexes are 0 to 2. The count itself and a negative index both fail the call.
  EXPECT_EQ(Call("GetGlobalVariableName", {I2(3)}).status, E_INVALIDARG);
  EXPECT_EQ(Call("GetGlobalVariableValue", {I2(-1)}).status, E_INVALIDARG);
}

}  // namespace
}  // namespace skemora
