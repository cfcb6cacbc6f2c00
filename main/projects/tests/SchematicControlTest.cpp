/*
 * Calls the wrapper around the schematic control against a scripted control and checks what
 * arrives and what comes back. CallEverything calls the methods in the order of
 * SchematicControl::MethodNames(), and the first test compares the recorded names with that list
 * one by one, so the two must be kept in step. The second test covers typed answers, failed calls
 * and a wrapper that holds no control.
 */
#include <set>

#include "ProjectFixture.h"

namespace zxtest {
namespace {

class SchematicControlTest : public ProjectWorld {};

// Calls every method of the wrapper once.
void CallEverything(SchematicControl& c) {
  // The order of these calls is part of the test. A new method gets its call at the place its name
  // has in MethodNames(), and the expected count of 193 rises with it; there is one call here for
  // each name. The paths, parts and models are made up: the first test compares method names only,
  // so the values do not matter, but the number and types of the arguments do.
  c.SelectCircuit("A");
  c.PrepareForSimulation();
  c.BuildFromTextFile("/a.scm");
  c.OpenDocumentFile("/a.ckt");
  c.GetEdifSimulationText();
  c.AppendEdifText("(cktDoc", 1);
  c.RestoreSchematicFromEdifText("");
  c.GetEdifText();
  c.SetCircuitTitle("A");
  c.IsEmptyCkt();
  c.IsModified();
  c.SetModified(0);
  c.IsAConlyCkt();
  c.DoPrintOperations("Print");
  // Methods without arguments are the easiest to mix up, because a call with a neighbour's DISPID
  // would still be accepted. Only the recorded name gives it away.
  c.DoOnCopy();
  c.DoOnCut();
  c.DoOnPaste();
  c.DoOnExportToPCB("Eagle");
  c.ChoosePartByName("R1");
  c.SelectModelFromZDF("R1", "(model)");
  c.GetDirtyWires();
  c.GenWireList(0, 1, 0);
  c.GetNodeListCount();
  c.GetNodeListEntry(0);
  c.GetDigitalNodeListCount();
  c.GetDigitalNodeListEntry(0);
  c.GetPartsListCount();
  c.GetPartRefname(0);
  c.GetPartSpiceName("r1");
  c.GetNodeCount("r1");
  c.GetPartType("r1");
  c.IsAmmeter("r1");
  c.IsVoltmeter("r1");
  c.IsDigitalPort("r1");
  c.IsDigitalInput("r1");
  c.GetNodeName("r1", 1);
  // The flags are plain ints here; the wrapper turns flags of this kind into 16-bit integers on
  // the way out, as the second test checks for the variant with nodes.
  c.GetDeckBody(1, 0, 0, 1, 0, 0, 1);
  c.GetDeckBodyNoSource("V1", 1, 0, 0, 1, 0);
  c.IsVSource("v1");
  c.IsMarkerProbe("p1");
  c.IsVoltageProbe("p1");
  c.IsCurrentProbe("p1");
  c.GetProbeText("p1");
  c.IsDigitalMarker("p1");
  c.IsXPort("x1");
  c.HasPrimaryParam("r1");
  c.GetPrimaryParamName("r1");
  c.GetPrimaryParamValue("r1");
  c.SetPrimaryParamValue("r1", "2k");
  c.GetModelName("q1");
  c.GetModelSpiceText("x1");
  c.HasACSource();
  c.NetworkAnalyzerExists("NA1");
  c.GetMaxFrequency();
  c.RenamePart("R1", "R2");
  c.GetPartPinCount("R1");
  c.GetPartPinName("R1", 0);
  c.GetElementString("R1");
  c.Get_Nodeset_cmd();
  c.Get_IC_cmd();
  c.SetSimulationMode(1);
  c.SetDAoutLow("0");
  c.SetDAoutHigh("5");
  c.SetDAoutX("2.5");
  c.SetADinLow("0.8");
  c.SetADinHigh("2");
  c.SetADtlh("1n");
  c.SetADthl("1n");
  c.SetDAtlh("1n");
  c.SetDAthl("1n");
  c.ClearStateDisplay();
  c.SetAnalogDisplayStatus(1, 1, 0, 1, 0, 0, 1, 0);
  c.SetMeterDisplayStatus(1);
  c.SetDigitalDisplayStatus(1, 1);
  c.SetDirtyCktState(0);
  c.SetDirtyOpState(0);
  c.GetBranchCurrentCount();
  c.GetBranchCurrentAmmeter(0);
  c.GetBranchCurrentRefName(0);
  c.GetBranchCurrentPinName(0);
  // Text and floating point arguments are mixed here, and the next call adds integers between
  // them, so a shifted argument would usually meet the wrong type.
  c.SetNodeVoltageDisplay("n1", 1.0, 1.0, 0.0, 5.0);
  c.SetBranchCurrentDisplay("R1", "1", 1e-3, 0.5, 0, 1, 0.5, 0, 1, 0);
  c.SetPartPowerDisplay("R1", 1e-3, 1e-3, 0, 1);
  c.SetWireValueDuringRun("d1", 1, 3);
  c.UpdateSchematicInteractive(3);
  c.GetParamCount("R1");
  c.GetParamName("R1", 0);
  c.GetParamValue("R1", "resistance");
  c.GetParamDescription("R1", "resistance");
  c.IsParamPrimary("R1", "resistance");
  c.IsParamDC("R1", "resistance");
  c.IsParamTransient("R1", "resistance");
  c.IsParamAC("R1", "resistance");
  c.IsParamDisto("R1", "resistance");
  c.IsInputParam("R1", "resistance");
  c.GetModelParamCount("2N2222");
  c.GetModelParamName("2N2222", 0);
  c.GetModelParamValue("2N2222", "bf");
  c.GetModelParamDescription("2N2222", "bf");
  c.IsModelParamPrimary("2N2222", "bf");
  c.GetProcessModelCount();
  c.GetProcessModelName(0);
  c.GetGlobalVariableCount();
  c.GetGlobalVariableName(0);
  c.GetGlobalVariableValue(0);
  c.SetGlobalVariableValue("gain", "2");
  c.SetParamValue("R1", "resistance", "2k", 1);
  c.SetModelParamValue("2N2222", "bf", "200");
  c.RestoreModelFromOriginal("Q1");
  c.SelectModel("D1", "1N4148");
  c.SetSourceTransient("V1", "(sourcebehavior (prop trantype sin))");
  c.SetDatabase("/parts.db");
  c.CloseDatabase();
  c.SetupTitleBox();
  // Here the two transfer calls stand alone. In use they come before SelectModelFromZDF and carry
  // a long model text in pieces.
  c.BeginTransferZDF("");
  c.ContinueTransferZDF("(x)");
  c.GetButtonStatus("Grid");
  c.GiveActiveCursor();
  c.GetUndoString();
  c.GetRedoString();
  c.CommandExists();
  c.SelectionExists();
  c.WireSelectionExists();
  c.PartSelectionExists();
  c.RecentPartExists();
  c.ScrapExists();
  c.GetPartCategory("Q1");
  c.IgnoreNextDestroy(1);
  c.GetModelZdfText("Q1");
  c.GetParamSubModelTypeZdfText("T");
  c.GetPrimitiveModelZdfText("M");
  c.GetPrimitiveModelTypeZdfText("T");
  c.ImportParamSubModelTypeDefnZDF("");
  c.ImportPrimitiveModelTypeDefnZDF("(modelType)");
  c.ImportPrimitiveModelZDF("");
  c.ImportMacroModelZDF("");
  c.DoOnEditUndo();
  c.DoOnEditRedo();
  c.DoOnEditRepeatPlaceDevice();
  c.DoOnClear();
  c.DoCopyPicToScrap();
  c.DoOnSelectAll();
  c.DoOnSelectWire();
  c.DoOnEditFindPart();
  c.DoOnSetPartProperties();
  c.DoOnSetDeviceProperties();
  c.DoOnSetProperties();
  c.DoOnPartOperationsEditModelAsText();
  c.DoOnEditDeviceDefects();
  c.DoOnPartOperationsChooseDeviceAndSection();
  c.DoOnPartMatchPins();
  c.DoOnPartPkgMatchPins();
  c.DoOnSetPartDisplay();
  c.DoOnEditSymbol();
  c.DoOnPartOperationsDoubleSize();
  c.DoOnEditOptions();
  c.DoOnEditToggleIeeeToGraphic();
  c.DoOnEditNextDeMorganSymbol();
  c.DoOnEditSelectSymbol();
  c.DoOnEditTitleBlock();
  c.DoOnChooseFont();
  c.DoOnEditTitleBlockSymbol();
  c.DoOnEditUserDefinedParameters();
  c.DoOnEditPassword();
  c.DoOnShowNodeNum();
  c.DoOnViewGrid();
  c.DoOnShowBorder();
  c.DoOnShowTitlebox();
  c.DoOnShowPageBoundaries();
  c.DoOnViewFit();
  // Not the same method as ClearStateDisplay further up: the names differ in the last letter only,
  // and each has its own entry in the list.
  c.ClearStateDisplays();
  c.DoOnFileCreateSubPart();
  c.ConnectToCadstar();
  c.DoOnSelectTool();
  c.DoOnWireSchemTool();
  // This and the next call differ only in the Neg of the name and take no arguments, so nothing
  // but the name in the record tells them apart.
  c.DoOnMagGlassTool();
  c.DoOnMagGlassToolNeg();
  c.DoOnTextTool();
  c.DoOnToolSignalProbe();
  c.DoOnRotate(1);
  c.DoOnFlip(2);
  c.DoOnViewZoom2(0.375);
  c.SetIntScrapEdifText("(scrap)");
  c.DoEagleOperations("update");
  c.DoOnCreateBillOfMaterials();
  c.DoOnSimulationCheckForWiringErrors();
  c.PresetParamValue("Marker", "isalias", "true");
  c.AddProbe("v", "db");
  c.SetEditMode(11);
  c.ChoosePartByNameWithValue("Resistor", "47.5k");
  c.PresetParamTolerance("Resistor_real", "r", "1%");
  c.GetEdifTextForSymbolFromID(4);
  // Unlike GetDeckBodyNoSource, which starts with the name of a source, this one starts with two
  // node names; five flags follow in both.
  c.GetDeckBodyNoSourceAtNodes("in", "0", 1, 0, 0, 1, 0);
}

TEST_F(SchematicControlTest, EveryMethodReachesTheServedMethodOfItsNameWithItsArguments) {
  ScriptedControl* control = NewControl();
  SchematicControl wrapper(control);
  CallEverything(wrapper);
  // Each call the control served is recorded under the name of the DISPID it came by; a
  // wrong DISPID, argument count or argument type would not be recorded or would be another.
  std::vector<std::string> expected;
  // CallEverything calls these methods too, but the control leaves no record of them, so their
  // names are taken out of the expected list. The wrapper still has to get through such calls
  // without harm to the ones that follow.
  std::set<DispId> notServed(common::skemora_dispatch::NotServedMethods().begin(),
                             common::skemora_dispatch::NotServedMethods().end());
  for (std::string_view name : SchematicControl::MethodNames())
    if (!notServed.count(Id(name))) expected.emplace_back(name);
  std::vector<std::string> recorded;
  for (const auto& call : control->calls()) recorded.push_back(call.name);
  // Comparing names in order also finds two swapped DISPIDs of the same signature. IsDigitalPort
  // and IsDigitalInput both take one part name, so a swap would pass every check of count and
  // type, yet the two names would stand in the wrong order here.
  EXPECT_EQ(recorded, expected);
  // The list and the calls could lose the same method together and still agree; the fixed count
  // notices that.
  EXPECT_EQ(SchematicControl::MethodNames().size(), 193u);
}

TEST_F(SchematicControlTest, AnswersComeBackTypedAndFailuresAnswerEmpty) {
  ScriptedControl* control = NewControl();
  // The answers are scripted before the wrapper calls. The count comes as a 32-bit integer, the
  // frequency as a double and the name as text, and each must come back in the method's own return
  // type.
  control->Answer(Id("GetNodeListCount"), Variant(std::int32_t{7}));
  control->Answer(Id("GetMaxFrequency"), Variant(1e6));
  control->Answer(Id("GetPartSpiceName"), "XR1");
  control->Fail(Id("IsEmptyCkt"), platform::automation::E_FAIL);
  SchematicControl wrapper(control);
  EXPECT_EQ(wrapper.GetNodeListCount(), 7);
  EXPECT_EQ(wrapper.GetMaxFrequency(), 1e6);
  EXPECT_EQ(wrapper.GetPartSpiceName("r1"), "XR1");
  // A failed call answers 0, just like a plain "no" or a method without a script, so a caller
  // cannot tell them apart from the value. No message box appears either.
  EXPECT_EQ(wrapper.IsEmptyCkt(), 0);
  EXPECT_EQ(wrapper.IsAConlyCkt(), 0);  // not scripted
  EXPECT_TRUE(Messages().messages.empty());

  // The deck body without a source at the nodes: the two nodes in their order, then the flags.
  control->Answer(Id("GetDeckBodyNoSourceAtNodes"), "R1 in out 1k\r\n");
  EXPECT_EQ(wrapper.GetDeckBodyNoSourceAtNodes("in", "0", 1, 1, 0, 1, 0), "R1 in out 1k\r\n");
  auto bodies = control->CallsOf(Id("GetDeckBodyNoSourceAtNodes"));
  ASSERT_EQ(bodies.size(), 1u);
  // The flags are not all alike, so most shifts among them would show. They are expected as 16-bit
  // integers, although the caller passes plain ints.
  EXPECT_EQ(bodies[0].args, (std::vector<Variant>{Variant("in"), Variant("0"),
                                                 Variant(std::int16_t{1}), Variant(std::int16_t{1}),
                                                 Variant(std::int16_t{0}), Variant(std::int16_t{1}),
                                                 Variant(std::int16_t{0})}));

  // A wrapper made without a control tests as false. Its calls do nothing and answer empty text or
  // 0, so callers need no check before each call.
  SchematicControl none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.GetEdifText(), "");
  EXPECT_EQ(none.GetNodeListCount(), 0);
  none.SelectCircuit("A");
}

}  // namespace
}  // namespace zxtest
