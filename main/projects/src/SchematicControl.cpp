/*
 * Forwards typed C++ calls to the schematic control held in m_control, one late-bound call per
 * method, addressed by a numeric dispatch id. A method turns its name into a position in kNames
 * while compiling, reads the id at that position from a vector filled once from the shared method
 * table, copies its text arguments into std::string and passes them all to a helper chosen by
 * result type. The wrappers do not check arguments, cache results or remember earlier calls, so
 * order and ranges are up to the caller. The free function SendBehaviorTextToControl combines two
 * wrappers to deliver long text in pieces.
 */
#include "zantrax/projects/SchematicControl.h"

#include <array>
#include <vector>

#include "common/SkemoraDispatch.h"
#include "platform/automation/TypedCall.h"

namespace zantrax {

namespace {

using platform::automation::CallBool;
using platform::automation::CallI2;
using platform::automation::CallI4;
using platform::automation::CallR8;
using platform::automation::CallText;
using platform::automation::CallVoid;
using platform::automation::DispId;
using I2 = std::int16_t;
using I4 = std::int32_t;

// A name's place here is also its slot in the vector built by Ids. At and Ids both work from this
// array, so entries can be moved without touching the wrappers, though callers of MethodNames see
// the new order. A new method needs its name here and a larger size: more names than the size do
// not compile, while fewer leave empty names at the end. Spelling and case must match the shared
// table, because ids are found by comparing names.
constexpr std::array<std::string_view, 193> kNames = {"SelectCircuit",
                                                      "PrepareForSimulation",
                                                      "BuildFromTextFile",
                                                      "OpenDocumentFile",
                                                      "GetEdifSimulationText",
                                                      "AppendEdifText",
                                                      "RestoreSchematicFromEdifText",
                                                      "GetEdifText",
                                                      "SetCircuitTitle",
                                                      "IsEmptyCkt",
                                                      "IsModified",
                                                      "SetModified",
                                                      "IsAConlyCkt",
                                                      "DoPrintOperations",
                                                      "DoOnCopy",
                                                      "DoOnCut",
                                                      "DoOnPaste",
                                                      "DoOnExportToPCB",
                                                      "ChoosePartByName",
                                                      "SelectModelFromZDF",
                                                      "GetDirtyWires",
                                                      "GenWireList",
                                                      "GetNodeListCount",
                                                      "GetNodeListEntry",
                                                      "GetDigitalNodeListCount",
                                                      "GetDigitalNodeListEntry",
                                                      "GetPartsListCount",
                                                      "GetPartRefname",
                                                      "GetPartSpiceName",
                                                      "GetNodeCount",
                                                      "GetPartType",
                                                      "IsAmmeter",
                                                      "IsVoltmeter",
                                                      "IsDigitalPort",
                                                      "IsDigitalInput",
                                                      "GetNodeName",
                                                      "GetDeckBody",
                                                      "GetDeckBodyNoSource",
                                                      "IsVSource",
                                                      "IsMarkerProbe",
                                                      "IsVoltageProbe",
                                                      "IsCurrentProbe",
                                                      "GetProbeText",
                                                      "IsDigitalMarker",
                                                      "IsXPort",
                                                      "HasPrimaryParam",
                                                      "GetPrimaryParamName",
                                                      "GetPrimaryParamValue",
                                                      "SetPrimaryParamValue",
                                                      "GetModelName",
                                                      "GetModelSpiceText",
                                                      "HasACSource",
                                                      "NetworkAnalyzerExists",
                                                      "GetMaxFrequency",
                                                      "RenamePart",
                                                      "GetPartPinCount",
                                                      "GetPartPinName",
                                                      "GetElementString",
                                                      "Get_Nodeset_cmd",
                                                      "Get_IC_cmd",
                                                      "SetSimulationMode",
                                                      "SetDAoutLow",
                                                      "SetDAoutHigh",
                                                      "SetDAoutX",
                                                      "SetADinLow",
                                                      "SetADinHigh",
                                                      "SetADtlh",
                                                      "SetADthl",
                                                      "SetDAtlh",
                                                      "SetDAthl",
                                                      "ClearStateDisplay",
                                                      "SetAnalogDisplayStatus",
                                                      "SetMeterDisplayStatus",
                                                      "SetDigitalDisplayStatus",
                                                      "SetDirtyCktState",
                                                      "SetDirtyOpState",
                                                      "GetBranchCurrentCount",
                                                      "GetBranchCurrentAmmeter",
                                                      "GetBranchCurrentRefName",
                                                      "GetBranchCurrentPinName",
                                                      "SetNodeVoltageDisplay",
                                                      "SetBranchCurrentDisplay",
                                                      "SetPartPowerDisplay",
                                                      "SetWireValueDuringRun",
                                                      "UpdateSchematicInteractive",
                                                      "GetParamCount",
                                                      "GetParamName",
                                                      "GetParamValue",
                                                      "GetParamDescription",
                                                      "IsParamPrimary",
                                                      "IsParamDC",
                                                      "IsParamTransient",
                                                      "IsParamAC",
                                                      "IsParamDisto",
                                                      "IsInputParam",
                                                      "GetModelParamCount",
                                                      "GetModelParamName",
                                                      "GetModelParamValue",
                                                      "GetModelParamDescription",
                                                      "IsModelParamPrimary",
                                                      "GetProcessModelCount",
                                                      "GetProcessModelName",
                                                      "GetGlobalVariableCount",
                                                      "GetGlobalVariableName",
                                                      "GetGlobalVariableValue",
                                                      "SetGlobalVariableValue",
                                                      "SetParamValue",
                                                      "SetModelParamValue",
                                                      "RestoreModelFromOriginal",
                                                      "SelectModel",
                                                      "SetSourceTransient",
                                                      "SetDatabase",
                                                      "CloseDatabase",
                                                      "SetupTitleBox",
                                                      "BeginTransferZDF",
                                                      "ContinueTransferZDF",
                                                      "GetButtonStatus",
                                                      "GiveActiveCursor",
                                                      "GetUndoString",
                                                      "GetRedoString",
                                                      "CommandExists",
                                                      "SelectionExists",
                                                      "WireSelectionExists",
                                                      "PartSelectionExists",
                                                      "RecentPartExists",
                                                      "ScrapExists",
                                                      "GetPartCategory",
                                                      "IgnoreNextDestroy",
                                                      "GetModelZdfText",
                                                      "GetParamSubModelTypeZdfText",
                                                      "GetPrimitiveModelZdfText",
                                                      "GetPrimitiveModelTypeZdfText",
                                                      "ImportParamSubModelTypeDefnZDF",
                                                      "ImportPrimitiveModelTypeDefnZDF",
                                                      "ImportPrimitiveModelZDF",
                                                      "ImportMacroModelZDF",
                                                      "DoOnEditUndo",
                                                      "DoOnEditRedo",
                                                      "DoOnEditRepeatPlaceDevice",
                                                      "DoOnClear",
                                                      "DoCopyPicToScrap",
                                                      "DoOnSelectAll",
                                                      "DoOnSelectWire",
                                                      "DoOnEditFindPart",
                                                      "DoOnSetPartProperties",
                                                      "DoOnSetDeviceProperties",
                                                      "DoOnSetProperties",
                                                      "DoOnPartOperationsEditModelAsText",
                                                      "DoOnEditDeviceDefects",
                                                      "DoOnPartOperationsChooseDeviceAndSection",
                                                      "DoOnPartMatchPins",
                                                      "DoOnPartPkgMatchPins",
                                                      "DoOnSetPartDisplay",
                                                      "DoOnEditSymbol",
                                                      "DoOnPartOperationsDoubleSize",
                                                      "DoOnEditOptions",
                                                      "DoOnEditToggleIeeeToGraphic",
                                                      "DoOnEditNextDeMorganSymbol",
                                                      "DoOnEditSelectSymbol",
                                                      "DoOnEditTitleBlock",
                                                      "DoOnChooseFont",
                                                      "DoOnEditTitleBlockSymbol",
                                                      "DoOnEditUserDefinedParameters",
                                                      "DoOnEditPassword",
                                                      "DoOnShowNodeNum",
                                                      "DoOnViewGrid",
                                                      "DoOnShowBorder",
                                                      "DoOnShowTitlebox",
                                                      "DoOnShowPageBoundaries",
                                                      "DoOnViewFit",
                                                      "ClearStateDisplays",
                                                      "DoOnFileCreateSubPart",
                                                      "ConnectToCadstar",
                                                      "DoOnSelectTool",
                                                      "DoOnWireSchemTool",
                                                      "DoOnMagGlassTool",
                                                      "DoOnMagGlassToolNeg",
                                                      "DoOnTextTool",
                                                      "DoOnToolSignalProbe",
                                                      "DoOnRotate",
                                                      "DoOnFlip",
                                                      "DoOnViewZoom2",
                                                      "SetIntScrapEdifText",
                                                      "DoEagleOperations",
                                                      "DoOnCreateBillOfMaterials",
                                                      "DoOnSimulationCheckForWiringErrors",
                                                      "PresetParamValue",
                                                      "AddProbe",
                                                      "SetEditMode",
                                                      "ChoosePartByNameWithValue",
                                                      "PresetParamTolerance",
                                                      "GetEdifTextForSymbolFromID",
                                                      "GetDeckBodyNoSourceAtNodes"};

// Position of a name in kNames; a name missing from it does not compile.
consteval std::size_t At(std::string_view name) {
  // The scan runs in the compiler, so the length of the list costs nothing at run time. Whole
  // names are compared, case included: GetEdifText gives 7 and is not confused with
  // GetEdifSimulationText at 4. If a name were listed twice, the first position would be returned.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return i;
  // Reaching a throw during constant evaluation is a compile error, so a misspelt or unlisted name
  // stops the build and this exception is not raised in a running program.
  throw "method name not in the wrapper's list";
}

// The DISPIDs of kNames, from the shared method table (-1 for a name it lacks).
const std::vector<DispId>& Ids() {
  // A function-local static is initialised on the first call, with concurrent first calls made to
  // wait, so the method table is walked once. Rows added to the table after that moment are not
  // picked up. If the initialiser throws, the next call tries again.
  static const std::vector<DispId> ids = [] {
    // -1 serves both as the mark for a slot not yet filled and as the final value of a name
    // without a row; Automation defines it as DISPID_UNKNOWN. The vector has as many slots as
    // kNames has entries, so a position from At is in range for the unchecked indexing in ZX_ID.
    std::vector<DispId> v(kNames.size(), -1);
    // The first row with a given name wins, because a later one finds the slot already filled. If
    // a row IsModified has id 57, slot 10 becomes 57 and a second IsModified row changes nothing.
    // The inner loop runs on after a match, so a name listed twice in kNames would get its id in
    // both slots. Rows whose name is not in kNames are skipped.
    for (const auto& row : common::skemora_dispatch::MethodTable())
      for (std::size_t i = 0; i < kNames.size(); ++i)
        if (v[i] == -1 && row.name == kNames[i]) v[i] = row.id;
    return v;
  }();
  return ids;
}

// Gives the helpers an owning string. A view need not end in a null character and may be a slice
// of a larger buffer, as in SendBehaviorTextToControl. Used as an argument, the temporary lives
// until the end of the full expression, so the text lasts for the whole helper call. Bytes are
// copied as they are, with no change of encoding.
std::string S(std::string_view text) { return std::string(text); }

}  // namespace

// The # operator quotes the method name, At turns it into an index during compilation and Ids
// supplies the id at run time. The compile-time check covers the list, not the shared table: a
// listed name without a table row still builds and sends -1 to the helper. Nor can it notice a
// wrapper that uses some other listed name, so the argument must be kept equal to the name of the
// control method meant.
#define ZX_ID(name) Ids()[At(#name)]

// The array and its literals have static storage, so the span stays valid for the whole run and
// nothing is copied. It lists the names whether or not the table gave them an id, and it does not
// cause Ids to read the table.
std::span<const std::string_view> SchematicControl::MethodNames() { return kNames; }

// This is the pattern for the wrappers that take text. The view is copied before the call, so the
// caller may change or free its buffer as soon as the method returns. Whatever CallVoid returns is
// dropped here.
void SchematicControl::SelectCircuit(std::string_view name) {
  CallVoid(m_control, ZX_ID(SelectCircuit), S(name));
}
void SchematicControl::PrepareForSimulation() { CallVoid(m_control, ZX_ID(PrepareForSimulation)); }
// The bool is the result of CallVoid itself, which the other CallVoid wrappers discard. It is not
// a typed value fetched from the control, as the number from OpenDocumentFile is.
bool SchematicControl::BuildFromTextFile(std::string_view path) {
  return CallVoid(m_control, ZX_ID(BuildFromTextFile), S(path));
}
// The 16-bit result is handed on unchanged. It is not reduced to true or false, so its meaning is
// the control's and must not be assumed to match that of BuildFromTextFile.
I2 SchematicControl::OpenDocumentFile(std::string_view path) {
  return CallI2(m_control, ZX_ID(OpenDocumentFile), S(path));
}
CString SchematicControl::GetEdifSimulationText() {
  return CallText(m_control, ZX_ID(GetEdifSimulationText));
}
// The wrapper keeps nothing between pieces, so the caller has to send them in order and supply
// isFirst with each one. RestoreSchematicFromEdifText has no such flag and takes its text in a
// single call.
void SchematicControl::AppendEdifText(std::string_view text, I2 isFirst) {
  CallVoid(m_control, ZX_ID(AppendEdifText), S(text), isFirst);
}
void SchematicControl::RestoreSchematicFromEdifText(std::string_view text) {
  CallVoid(m_control, ZX_ID(RestoreSchematicFromEdifText), S(text));
}
CString SchematicControl::GetEdifText() { return CallText(m_control, ZX_ID(GetEdifText)); }
// The symbol is chosen by a 32-bit number rather than by name. Its entry in kNames sits far from
// the other EDIF names, which has no effect on the lookup.
CString SchematicControl::GetEdifTextForSymbolFromID(I4 symbolId) {
  return CallText(m_control, ZX_ID(GetEdifTextForSymbolFromID), symbolId);
}
void SchematicControl::SetCircuitTitle(std::string_view title) {
  CallVoid(m_control, ZX_ID(SetCircuitTitle), S(title));
}
// Yes/no answers fetched through CallI2 come back as the raw 16-bit value, not normalised to 0 or
// 1. Automation represents a true VARIANT_BOOL as -1, so a comparison with zero works for both
// forms while a comparison with 1 does not.
I2 SchematicControl::IsEmptyCkt() { return CallI2(m_control, ZX_ID(IsEmptyCkt)); }
I2 SchematicControl::IsModified() { return CallI2(m_control, ZX_ID(IsModified)); }
// No copy of the flag is kept on this side, so IsModified asks the control again on each call and
// is not answered from the value set here.
void SchematicControl::SetModified(I2 modified) {
  CallVoid(m_control, ZX_ID(SetModified), modified);
}
I2 SchematicControl::IsAConlyCkt() { return CallI2(m_control, ZX_ID(IsAConlyCkt)); }
// The operation is free text passed through as it stands, as in DoEagleOperations. An unknown word
// is not detected here, and since the method returns nothing the caller gets no sign of it from
// this call.
void SchematicControl::DoPrintOperations(std::string_view operation) {
  CallVoid(m_control, ZX_ID(DoPrintOperations), S(operation));
}
void SchematicControl::DoOnCopy() { CallVoid(m_control, ZX_ID(DoOnCopy)); }
void SchematicControl::DoOnCut() { CallVoid(m_control, ZX_ID(DoOnCut)); }
void SchematicControl::DoOnPaste() { CallVoid(m_control, ZX_ID(DoOnPaste)); }
void SchematicControl::DoOnExportToPCB(std::string_view target) {
  CallVoid(m_control, ZX_ID(DoOnExportToPCB), S(target));
}
void SchematicControl::ChoosePartByName(std::string_view part) {
  CallVoid(m_control, ZX_ID(ChoosePartByName), S(part));
}
// Takes the model's text itself, whereas SelectModel takes a model name. Both parameters are plain
// text, so swapping them would compile. The text goes over in one call, however long it is, and is
// not split the way SendBehaviorTextToControl splits its input.
I2 SchematicControl::SelectModelFromZDF(std::string_view part, std::string_view modelText) {
  return CallI2(m_control, ZX_ID(SelectModelFromZDF), S(part), S(modelText));
}

I2 SchematicControl::GetDirtyWires() { return CallI2(m_control, ZX_ID(GetDirtyWires)); }
// The three flags have the same type and are told apart by position alone, so their order here and
// in the call must agree with the control's method. No other wrapper runs this one on the caller's
// behalf; code that depends on its effect must call it first.
I2 SchematicControl::GenWireList(I2 reportErrors, I2 splitAD, I2 generatingSubckt) {
  return CallI2(m_control, ZX_ID(GenWireList), reportErrors, splitAD, generatingSubckt);
}
// Each use is a fresh call into the control, so a loop that reads the count in its condition pays
// for one call per pass. The count is 32 bits wide, unlike the index that GetNodeListEntry takes.
I4 SchematicControl::GetNodeListCount() { return CallI4(m_control, ZX_ID(GetNodeListCount)); }
// The index must fit in 16 bits, so 32767 is the highest position that can be asked for. A wider
// loop counter is narrowed on the way in: 40000 would arrive as -25536. The wrapper does no bounds
// check.
CString SchematicControl::GetNodeListEntry(I2 index) {
  return CallText(m_control, ZX_ID(GetNodeListEntry), index);
}
I4 SchematicControl::GetDigitalNodeListCount() {
  return CallI4(m_control, ZX_ID(GetDigitalNodeListCount));
}
// Belongs with GetDigitalNodeListCount. An index bounded by GetNodeListCount instead would be
// passed on without complaint, since the two lists are told apart by method name alone.
CString SchematicControl::GetDigitalNodeListEntry(I2 index) {
  return CallText(m_control, ZX_ID(GetDigitalNodeListEntry), index);
}
I4 SchematicControl::GetPartsListCount() { return CallI4(m_control, ZX_ID(GetPartsListCount)); }
// Turns a position into the reference name that the per-part queries below take as their key. A
// walk over the parts therefore goes from GetPartsListCount to an index, then to this name, and
// from there to calls such as GetPartType.
CString SchematicControl::GetPartRefname(I2 index) {
  return CallText(m_control, ZX_ID(GetPartRefname), index);
}
CString SchematicControl::GetPartSpiceName(std::string_view refName) {
  return CallText(m_control, ZX_ID(GetPartSpiceName), S(refName));
}
// Concerns the one part named by refName and gives the range for GetNodeName. GetNodeListCount
// takes no part and pairs with GetNodeListEntry instead.
I2 SchematicControl::GetNodeCount(std::string_view refName) {
  return CallI2(m_control, ZX_ID(GetNodeCount), S(refName));
}
I2 SchematicControl::GetPartType(std::string_view refName) {
  return CallI2(m_control, ZX_ID(GetPartType), S(refName));
}
I2 SchematicControl::IsAmmeter(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsAmmeter), S(refName));
}
I2 SchematicControl::IsVoltmeter(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsVoltmeter), S(refName));
}
I2 SchematicControl::IsDigitalPort(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsDigitalPort), S(refName));
}
I2 SchematicControl::IsDigitalInput(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsDigitalInput), S(refName));
}
// The index counts within the part named by refName, not within the list behind GetNodeListEntry.
// Count and index are both 16 bits wide here, so no narrowing takes place between them.
CString SchematicControl::GetNodeName(std::string_view refName, I2 index) {
  return CallText(m_control, ZX_ID(GetNodeName), S(refName), index);
}
// Seven flags of one type travel by position, so two swapped ones would compile and each reach the
// control as the other. The order in the signature, in the call below and in the control's method
// has to change together. isDCsim and isACsim exist in this variant alone; the two NoSource forms
// end at isInSubcircuit.
CString SchematicControl::GetDeckBody(I2 calcFormulas, I2 needsVirtAm, I2 deckFormat,
                                      I2 showErrors, I2 isInSubcircuit, I2 isDCsim, I2 isACsim) {
  return CallText(m_control, ZX_ID(GetDeckBody), calcFormulas, needsVirtAm, deckFormat, showErrors,
                  isInSubcircuit, isDCsim, isACsim);
}
// Puts the source name ahead of the first five flags of GetDeckBody, in the same order. Each flag
// therefore sits one place further along than it does there, which matters when a call is changed
// from one form to the other.
CString SchematicControl::GetDeckBodyNoSource(std::string_view source, I2 calcFormulas,
                                              I2 needsVirtAm, I2 deckFormat, I2 showErrors,
                                              I2 isInSubcircuit) {
  return CallText(m_control, ZX_ID(GetDeckBodyNoSource), S(source), calcFormulas, needsVirtAm,
                  deckFormat, showErrors, isInSubcircuit);
}
I2 SchematicControl::IsVSource(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsVSource), S(refName));
}
I2 SchematicControl::IsMarkerProbe(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsMarkerProbe), S(refName));
}
I2 SchematicControl::IsVoltageProbe(std::string_view name) {
  return CallI2(m_control, ZX_ID(IsVoltageProbe), S(name));
}
I2 SchematicControl::IsCurrentProbe(std::string_view name) {
  return CallI2(m_control, ZX_ID(IsCurrentProbe), S(name));
}
// Asks for the text directly, without first testing the name through IsVoltageProbe or
// IsCurrentProbe. A caller that is not sure what the name refers to has to make that test itself.
CString SchematicControl::GetProbeText(std::string_view name) {
  return CallText(m_control, ZX_ID(GetProbeText), S(name));
}
I2 SchematicControl::IsDigitalMarker(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsDigitalMarker), S(refName));
}
I2 SchematicControl::IsXPort(std::string_view refName) {
  return CallI2(m_control, ZX_ID(IsXPort), S(refName));
}
// The primary-parameter getters and the setter that follow do not consult this answer. Code that
// walks over arbitrary parts should ask here before using them.
I2 SchematicControl::HasPrimaryParam(std::string_view refName) {
  return CallI2(m_control, ZX_ID(HasPrimaryParam), S(refName));
}
CString SchematicControl::GetPrimaryParamName(std::string_view refName) {
  return CallText(m_control, ZX_ID(GetPrimaryParamName), S(refName));
}
CString SchematicControl::GetPrimaryParamValue(std::string_view refName) {
  return CallText(m_control, ZX_ID(GetPrimaryParamValue), S(refName));
}
// The value is sent as text and is not parsed or checked, so the control receives exactly the
// characters given. GetPrimaryParamValue likewise returns text, which the caller must convert if
// it needs a number.
void SchematicControl::SetPrimaryParamValue(std::string_view refName, std::string_view value) {
  CallVoid(m_control, ZX_ID(SetPrimaryParamValue), S(refName), S(value));
}
CString SchematicControl::GetModelName(std::string_view refName) {
  return CallText(m_control, ZX_ID(GetModelName), S(refName));
}
CString SchematicControl::GetModelSpiceText(std::string_view refName) {
  return CallText(m_control, ZX_ID(GetModelSpiceText), S(refName));
}
I2 SchematicControl::HasACSource() { return CallI2(m_control, ZX_ID(HasACSource)); }
I2 SchematicControl::NetworkAnalyzerExists(std::string_view part) {
  return CallI2(m_control, ZX_ID(NetworkAnalyzerExists), S(part));
}
// Fetched as a double through CallR8, so no digits are lost in a trip through text. The number is
// passed on without any scaling.
double SchematicControl::GetMaxFrequency() { return CallR8(m_control, ZX_ID(GetMaxFrequency)); }
// Reference names that the caller fetched earlier are its own copies and do not follow the rename,
// so later queries have to be given newName. Both arguments are text, with the old name first.
void SchematicControl::RenamePart(std::string_view oldName, std::string_view newName) {
  CallVoid(m_control, ZX_ID(RenamePart), S(oldName), S(newName));
}
I2 SchematicControl::GetPartPinCount(std::string_view part) {
  return CallI2(m_control, ZX_ID(GetPartPinCount), S(part));
}
// The index runs over the pins of the named part, for which GetPartPinCount gives the count.
// Neither wrapper keeps the part from one call to the next, so its name is passed each time.
CString SchematicControl::GetPartPinName(std::string_view part, I2 index) {
  return CallText(m_control, ZX_ID(GetPartPinName), S(part), index);
}
CString SchematicControl::GetElementString(std::string_view element) {
  return CallText(m_control, ZX_ID(GetElementString), S(element));
}
CString SchematicControl::Get_Nodeset_cmd() { return CallText(m_control, ZX_ID(Get_Nodeset_cmd)); }
CString SchematicControl::Get_IC_cmd() { return CallText(m_control, ZX_ID(Get_IC_cmd)); }
// Takes two node names where GetDeckBodyNoSource takes one source name, then the same five flags
// in the same order. Swapping nodeNamePos and nodeNameNeg compiles, so the positive one must be
// kept first.
CString SchematicControl::GetDeckBodyNoSourceAtNodes(std::string_view nodeNamePos,
                                                      std::string_view nodeNameNeg,
                                                      I2 calcFormulas, I2 needsVirtAm,
                                                      I2 deckFormat, I2 showErrors,
                                                      I2 isInSubcircuit) {
  return CallText(m_control, ZX_ID(GetDeckBodyNoSourceAtNodes), S(nodeNamePos), S(nodeNameNeg),
                  calcFormulas, needsVirtAm, deckFormat, showErrors, isInSubcircuit);
}

// The mode number is forwarded without a range check, as it is in SetEditMode and
// UpdateSchematicInteractive. These are three separate methods, and nothing here ties their
// numbers together.
void SchematicControl::SetSimulationMode(I2 mode) {
  CallVoid(m_control, ZX_ID(SetSimulationMode), mode);
}
// This setter and the eight after it, up to SetDAthl, take their setting as text, unlike the
// display setters further down, which take doubles. The string is not checked to be a number, and
// an empty one is forwarded too.
void SchematicControl::SetDAoutLow(std::string_view v) {
  CallVoid(m_control, ZX_ID(SetDAoutLow), S(v));
}
void SchematicControl::SetDAoutHigh(std::string_view v) {
  CallVoid(m_control, ZX_ID(SetDAoutHigh), S(v));
}
void SchematicControl::SetDAoutX(std::string_view v) {
  CallVoid(m_control, ZX_ID(SetDAoutX), S(v));
}
void SchematicControl::SetADinLow(std::string_view v) {
  CallVoid(m_control, ZX_ID(SetADinLow), S(v));
}
void SchematicControl::SetADinHigh(std::string_view v) {
  CallVoid(m_control, ZX_ID(SetADinHigh), S(v));
}
// The names of this and the next three setters differ just in the order of a few letters, and all
// four are in kNames. A mix-up inside ZX_ID would therefore compile and set a different value, so
// compare the letters when editing.
void SchematicControl::SetADtlh(std::string_view v) { CallVoid(m_control, ZX_ID(SetADtlh), S(v)); }
void SchematicControl::SetADthl(std::string_view v) { CallVoid(m_control, ZX_ID(SetADthl), S(v)); }
void SchematicControl::SetDAtlh(std::string_view v) { CallVoid(m_control, ZX_ID(SetDAtlh), S(v)); }
void SchematicControl::SetDAthl(std::string_view v) { CallVoid(m_control, ZX_ID(SetDAthl), S(v)); }

// A different control method from ClearStateDisplays, with its own entry and id. Since both
// spellings are listed, the compile-time check cannot tell when the wrong one has been written.
void SchematicControl::ClearStateDisplay() { CallVoid(m_control, ZX_ID(ClearStateDisplay)); }
// The flags run volt, current, power for the views, then volt, current, power for the texts, then
// the two force flags. All eight go over on each call, and the wrapper has no value meaning "leave
// as is". To change one setting, the caller must know what to send for the others.
void SchematicControl::SetAnalogDisplayStatus(I2 viewVolt, I2 viewCurrent, I2 viewPower,
                                              I2 viewVoltText, I2 viewCurrentText, I2 viewPowerText,
                                              I2 forceUpdate, I2 forceReplace) {
  CallVoid(m_control, ZX_ID(SetAnalogDisplayStatus), viewVolt, viewCurrent, viewPower, viewVoltText,
           viewCurrentText, viewPowerText, forceUpdate, forceReplace);
}
void SchematicControl::SetMeterDisplayStatus(I2 viewMeters) {
  CallVoid(m_control, ZX_ID(SetMeterDisplayStatus), viewMeters);
}
void SchematicControl::SetDigitalDisplayStatus(I2 viewDigital, I2 viewDigitalText) {
  CallVoid(m_control, ZX_ID(SetDigitalDisplayStatus), viewDigital, viewDigitalText);
}
void SchematicControl::SetDirtyCktState(I2 state) {
  CallVoid(m_control, ZX_ID(SetDirtyCktState), state);
}
void SchematicControl::SetDirtyOpState(I2 state) {
  CallVoid(m_control, ZX_ID(SetDirtyOpState), state);
}
// This count belongs to the three lookups that follow. They take a 32-bit index, so it can be
// carried over without the narrowing that GetNodeListEntry imposes.
I4 SchematicControl::GetBranchCurrentCount() {
  return CallI4(m_control, ZX_ID(GetBranchCurrentCount));
}
CString SchematicControl::GetBranchCurrentAmmeter(I4 index) {
  return CallText(m_control, ZX_ID(GetBranchCurrentAmmeter), index);
}
CString SchematicControl::GetBranchCurrentRefName(I4 index) {
  return CallText(m_control, ZX_ID(GetBranchCurrentRefName), index);
}
CString SchematicControl::GetBranchCurrentPinName(I4 index) {
  return CallText(m_control, ZX_ID(GetBranchCurrentPinName), index);
}
// Goes through CallText although the method returns nothing: the text is fetched and dropped, as
// in SetBranchCurrentDisplay and SetPartPowerDisplay. The helper determines which kind of result
// is requested, so it should not be changed to CallVoid without knowing the control's return type.
// The four doubles are told apart by position, and minValue is not checked against maxValue.
void SchematicControl::SetNodeVoltageDisplay(std::string_view node, double trueValue, double value,
                                             double minValue, double maxValue) {
  CallText(m_control, ZX_ID(SetNodeVoltageDisplay), S(node), trueValue, value, minValue, maxValue);
}
// After trueValue come two separate triples of value, minimum and maximum, the first for colour
// and the second for size. A value of 2 with a colour range of 0 to 5 and a size range of 0 to 10
// is sent as 2, 0, 5, 2, 0, 10. isAC closes the list as a 16-bit integer after the seven doubles.
void SchematicControl::SetBranchCurrentDisplay(std::string_view part, std::string_view pin,
                                               double trueValue, double valueColor,
                                               double minValueColor, double maxValueColor,
                                               double valueSize, double minValueSize,
                                               double maxValueSize, I2 isAC) {
  CallText(m_control, ZX_ID(SetBranchCurrentDisplay), S(part), S(pin), trueValue, valueColor,
           minValueColor, maxValueColor, valueSize, minValueSize, maxValueSize, isAC);
}
// Has the same four doubles in the same order as SetNodeVoltageDisplay, but the first argument
// names a part instead of a node. Both keys are text, so passing the wrong kind would compile.
void SchematicControl::SetPartPowerDisplay(std::string_view part, double trueValue, double value,
                                           double minValue, double maxValue) {
  CallText(m_control, ZX_ID(SetPartPowerDisplay), S(part), trueValue, value, minValue, maxValue);
}
// value is 32 bits wide and strength 16. If the two were exchanged, a large value would be cut
// down to 16 bits, 70000 becoming 4464, so the order matters for more than meaning.
void SchematicControl::SetWireValueDuringRun(std::string_view signal, I4 value, I2 strength) {
  CallVoid(m_control, ZX_ID(SetWireValueDuringRun), S(signal), value, strength);
}
void SchematicControl::UpdateSchematicInteractive(I2 mode) {
  CallVoid(m_control, ZX_ID(UpdateSchematicInteractive), mode);
}

I2 SchematicControl::GetParamCount(std::string_view part) {
  return CallI2(m_control, ZX_ID(GetParamCount), S(part));
}
// The index serves to find a parameter's name; its value, description and the Is queries are keyed
// by that name. A listing therefore goes from GetParamCount to an index, then to the name, and
// then to GetParamValue.
CString SchematicControl::GetParamName(std::string_view part, I2 index) {
  return CallText(m_control, ZX_ID(GetParamName), S(part), index);
}
CString SchematicControl::GetParamValue(std::string_view part, std::string_view name) {
  return CallText(m_control, ZX_ID(GetParamValue), S(part), S(name));
}
CString SchematicControl::GetParamDescription(std::string_view part, std::string_view name) {
  return CallText(m_control, ZX_ID(GetParamDescription), S(part), S(name));
}
I2 SchematicControl::IsParamPrimary(std::string_view part, std::string_view name) {
  return CallI2(m_control, ZX_ID(IsParamPrimary), S(part), S(name));
}
I2 SchematicControl::IsParamDC(std::string_view part, std::string_view name) {
  return CallI2(m_control, ZX_ID(IsParamDC), S(part), S(name));
}
I2 SchematicControl::IsParamTransient(std::string_view part, std::string_view name) {
  return CallI2(m_control, ZX_ID(IsParamTransient), S(part), S(name));
}
I2 SchematicControl::IsParamAC(std::string_view part, std::string_view name) {
  return CallI2(m_control, ZX_ID(IsParamAC), S(part), S(name));
}
I2 SchematicControl::IsParamDisto(std::string_view part, std::string_view name) {
  return CallI2(m_control, ZX_ID(IsParamDisto), S(part), S(name));
}
I2 SchematicControl::IsInputParam(std::string_view part, std::string_view name) {
  return CallI2(m_control, ZX_ID(IsInputParam), S(part), S(name));
}
// The first argument in this group is a model, not a part as in GetParamCount. Both are plain
// text, so the compiler does not catch a part name given here; GetModelName is the wrapper that
// leads from a part's reference name to a model name.
I2 SchematicControl::GetModelParamCount(std::string_view model) {
  return CallI2(m_control, ZX_ID(GetModelParamCount), S(model));
}
CString SchematicControl::GetModelParamName(std::string_view model, I2 index) {
  return CallText(m_control, ZX_ID(GetModelParamName), S(model), index);
}
CString SchematicControl::GetModelParamValue(std::string_view model, std::string_view name) {
  return CallText(m_control, ZX_ID(GetModelParamValue), S(model), S(name));
}
CString SchematicControl::GetModelParamDescription(std::string_view model, std::string_view name) {
  return CallText(m_control, ZX_ID(GetModelParamDescription), S(model), S(name));
}
I2 SchematicControl::IsModelParamPrimary(std::string_view model, std::string_view name) {
  return CallI2(m_control, ZX_ID(IsModelParamPrimary), S(model), S(name));
}
I4 SchematicControl::GetProcessModelCount() {
  return CallI4(m_control, ZX_ID(GetProcessModelCount));
}
// The index is 16 bits while GetProcessModelCount returns 32, so positions above 32767 cannot be
// asked for. The same holds for the two global variable getters that follow.
CString SchematicControl::GetProcessModelName(I2 index) {
  return CallText(m_control, ZX_ID(GetProcessModelName), index);
}
I4 SchematicControl::GetGlobalVariableCount() {
  return CallI4(m_control, ZX_ID(GetGlobalVariableCount));
}
CString SchematicControl::GetGlobalVariableName(I2 index) {
  return CallText(m_control, ZX_ID(GetGlobalVariableName), index);
}
CString SchematicControl::GetGlobalVariableValue(I2 index) {
  return CallText(m_control, ZX_ID(GetGlobalVariableValue), index);
}
// Writes by name, while GetGlobalVariableValue reads by position. To change the variable at index
// 3, fetch its name with GetGlobalVariableName(3) and pass that text here.
void SchematicControl::SetGlobalVariableValue(std::string_view name, std::string_view value) {
  CallVoid(m_control, ZX_ID(SetGlobalVariableValue), S(name), S(value));
}
// Three texts in the order part, name, value are followed by a flag that SetModelParamValue and
// PresetParamValue do not have. Part and name must not be exchanged, which the types would allow.
void SchematicControl::SetParamValue(std::string_view part, std::string_view name,
                                     std::string_view value, I2 showNewValue) {
  CallVoid(m_control, ZX_ID(SetParamValue), S(part), S(name), S(value), showNewValue);
}
void SchematicControl::SetModelParamValue(std::string_view model, std::string_view name,
                                          std::string_view value) {
  CallVoid(m_control, ZX_ID(SetModelParamValue), S(model), S(name), S(value));
}
I2 SchematicControl::RestoreModelFromOriginal(std::string_view part) {
  return CallI2(m_control, ZX_ID(RestoreModelFromOriginal), S(part));
}
I2 SchematicControl::SelectModel(std::string_view part, std::string_view modelName) {
  return CallI2(m_control, ZX_ID(SelectModel), S(part), S(modelName));
}
void SchematicControl::SetSourceTransient(std::string_view refName, std::string_view text) {
  CallVoid(m_control, ZX_ID(SetSourceTransient), S(refName), S(text));
}

// The answer from CallBool is rewritten as exactly 1 or 0, so the method has the same return type
// as its neighbours. Unlike the raw results fetched through CallI2, this one can be compared with
// 1.
I2 SchematicControl::SetDatabase(std::string_view path) {
  return CallBool(m_control, ZX_ID(SetDatabase), S(path)) ? 1 : 0;
}
// SetDatabase does not call this before switching to another path, and no other code here calls
// it. Pairing the two is left to the caller.
void SchematicControl::CloseDatabase() { CallVoid(m_control, ZX_ID(CloseDatabase)); }
void SchematicControl::SetupTitleBox() { CallVoid(m_control, ZX_ID(SetupTitleBox)); }
void SchematicControl::BeginTransferZDF(std::string_view text) {
  CallVoid(m_control, ZX_ID(BeginTransferZDF), S(text));
}
void SchematicControl::ContinueTransferZDF(std::string_view text) {
  CallVoid(m_control, ZX_ID(ContinueTransferZDF), S(text));
}
I2 SchematicControl::GetButtonStatus(std::string_view button) {
  return CallI2(m_control, ZX_ID(GetButtonStatus), S(button));
}
I2 SchematicControl::GiveActiveCursor() { return CallI2(m_control, ZX_ID(GiveActiveCursor)); }
CString SchematicControl::GetUndoString() { return CallText(m_control, ZX_ID(GetUndoString)); }
CString SchematicControl::GetRedoString() { return CallText(m_control, ZX_ID(GetRedoString)); }
I2 SchematicControl::CommandExists() { return CallI2(m_control, ZX_ID(CommandExists)); }
I2 SchematicControl::SelectionExists() { return CallI2(m_control, ZX_ID(SelectionExists)); }
I2 SchematicControl::WireSelectionExists() { return CallI2(m_control, ZX_ID(WireSelectionExists)); }
I2 SchematicControl::PartSelectionExists() { return CallI2(m_control, ZX_ID(PartSelectionExists)); }
// Read as a 32-bit result through CallI4, whereas the similar queries around it use CallI2. The
// helper and the declared return type have to be changed together.
I4 SchematicControl::RecentPartExists() { return CallI4(m_control, ZX_ID(RecentPartExists)); }
I2 SchematicControl::ScrapExists() { return CallI2(m_control, ZX_ID(ScrapExists)); }
CString SchematicControl::GetPartCategory(std::string_view refName) {
  return CallText(m_control, ZX_ID(GetPartCategory), S(refName));
}
void SchematicControl::IgnoreNextDestroy(I2 ignore) {
  CallVoid(m_control, ZX_ID(IgnoreNextDestroy), ignore);
}
// Keyed by a part's reference name. The next three lookups take a type name or a model name
// instead, and as these are all text, the wrong kind of key is not caught here.
CString SchematicControl::GetModelZdfText(std::string_view refName) {
  return CallText(m_control, ZX_ID(GetModelZdfText), S(refName));
}
CString SchematicControl::GetParamSubModelTypeZdfText(std::string_view typeName) {
  return CallText(m_control, ZX_ID(GetParamSubModelTypeZdfText), S(typeName));
}
CString SchematicControl::GetPrimitiveModelZdfText(std::string_view modelName) {
  return CallText(m_control, ZX_ID(GetPrimitiveModelZdfText), S(modelName));
}
CString SchematicControl::GetPrimitiveModelTypeZdfText(std::string_view typeName) {
  return CallText(m_control, ZX_ID(GetPrimitiveModelTypeZdfText), S(typeName));
}
// The import wrappers return nothing and send their text whole. A caller that needs to know what
// the control now holds has to query it afterwards, for example with GetPrimitiveModelTypeZdfText
// or GetPrimitiveModelZdfText.
void SchematicControl::ImportParamSubModelTypeDefnZDF(std::string_view text) {
  CallVoid(m_control, ZX_ID(ImportParamSubModelTypeDefnZDF), S(text));
}
void SchematicControl::ImportPrimitiveModelTypeDefnZDF(std::string_view text) {
  CallVoid(m_control, ZX_ID(ImportPrimitiveModelTypeDefnZDF), S(text));
}
void SchematicControl::ImportPrimitiveModelZDF(std::string_view text) {
  CallVoid(m_control, ZX_ID(ImportPrimitiveModelZDF), S(text));
}
void SchematicControl::ImportMacroModelZDF(std::string_view text) {
  CallVoid(m_control, ZX_ID(ImportMacroModelZDF), S(text));
}

// Delivers text of any length as one opening call and then pieces of at most 1000 bytes, in order.
// 2500 bytes go out as 1000, 1000 and 500; exactly 1000 go out as one piece; an empty text still
// causes one empty continuation. The pieces carry no number or transfer id, so other transfer
// calls on the same control should not come in between.
void SendBehaviorTextToControl(SchematicControl& control, std::string_view text) {
  constexpr std::size_t kPiece = 1000;
  // Comes before any piece. The opening text is left empty, so the whole content travels through
  // ContinueTransferZDF and the loop needs no special case for the first piece.
  control.BeginTransferZDF("");
  // The strict comparison leaves 1 to 1000 bytes for the call after the loop, unless the text was
  // empty from the start. With >= instead, 2000 bytes would go out as two full pieces and then an
  // empty third. The size counts bytes, so a line may be split between two pieces.
  while (text.size() > kPiece) {
    // substr on a view copies nothing; the copy is made inside ContinueTransferZDF, so no more
    // than 1000 bytes are duplicated there at a time.
    control.ContinueTransferZDF(text.substr(0, kPiece));
    // Must follow the send, or the first 1000 bytes would be skipped. The loop condition
    // guarantees more than kPiece bytes, as remove_prefix requires. The view was passed by value,
    // so the caller's own view does not move.
    text.remove_prefix(kPiece);
  }
  // Runs unconditionally: it carries the remainder of a long text and the whole of one that never
  // entered the loop.
  control.ContinueTransferZDF(text);
}


// ---- Edit, view, tool, placement and exchange commands.
void SchematicControl::DoOnEditUndo() { CallVoid(m_control, ZX_ID(DoOnEditUndo)); }
// Does not test whether there is anything to redo. GetRedoString is a separate query that the
// caller can make beforehand, as GetUndoString is for undo.
void SchematicControl::DoOnEditRedo() { CallVoid(m_control, ZX_ID(DoOnEditRedo)); }
void SchematicControl::DoOnEditRepeatPlaceDevice() {
  CallVoid(m_control, ZX_ID(DoOnEditRepeatPlaceDevice));
}
void SchematicControl::DoOnClear() { CallVoid(m_control, ZX_ID(DoOnClear)); }
void SchematicControl::DoCopyPicToScrap() { CallVoid(m_control, ZX_ID(DoCopyPicToScrap)); }
void SchematicControl::DoOnSelectAll() { CallVoid(m_control, ZX_ID(DoOnSelectAll)); }
void SchematicControl::DoOnSelectWire() { CallVoid(m_control, ZX_ID(DoOnSelectWire)); }
void SchematicControl::DoOnEditFindPart() { CallVoid(m_control, ZX_ID(DoOnEditFindPart)); }
// This, DoOnSetDeviceProperties and DoOnSetProperties are three commands with separate ids. All
// three names are listed, so using one in place of another would build without a complaint.
void SchematicControl::DoOnSetPartProperties() {
  CallVoid(m_control, ZX_ID(DoOnSetPartProperties));
}
void SchematicControl::DoOnSetDeviceProperties() {
  CallVoid(m_control, ZX_ID(DoOnSetDeviceProperties));
}
void SchematicControl::DoOnSetProperties() { CallVoid(m_control, ZX_ID(DoOnSetProperties)); }
void SchematicControl::DoOnPartOperationsEditModelAsText() {
  CallVoid(m_control, ZX_ID(DoOnPartOperationsEditModelAsText));
}
void SchematicControl::DoOnEditDeviceDefects() {
  CallVoid(m_control, ZX_ID(DoOnEditDeviceDefects));
}
void SchematicControl::DoOnPartOperationsChooseDeviceAndSection() {
  CallVoid(m_control, ZX_ID(DoOnPartOperationsChooseDeviceAndSection));
}
void SchematicControl::DoOnPartMatchPins() { CallVoid(m_control, ZX_ID(DoOnPartMatchPins)); }
void SchematicControl::DoOnPartPkgMatchPins() { CallVoid(m_control, ZX_ID(DoOnPartPkgMatchPins)); }
void SchematicControl::DoOnSetPartDisplay() { CallVoid(m_control, ZX_ID(DoOnSetPartDisplay)); }
void SchematicControl::DoOnEditSymbol() { CallVoid(m_control, ZX_ID(DoOnEditSymbol)); }
void SchematicControl::DoOnPartOperationsDoubleSize() {
  CallVoid(m_control, ZX_ID(DoOnPartOperationsDoubleSize));
}
void SchematicControl::DoOnEditOptions() { CallVoid(m_control, ZX_ID(DoOnEditOptions)); }
void SchematicControl::DoOnEditToggleIeeeToGraphic() {
  CallVoid(m_control, ZX_ID(DoOnEditToggleIeeeToGraphic));
}
void SchematicControl::DoOnEditNextDeMorganSymbol() {
  CallVoid(m_control, ZX_ID(DoOnEditNextDeMorganSymbol));
}
void SchematicControl::DoOnEditSelectSymbol() { CallVoid(m_control, ZX_ID(DoOnEditSelectSymbol)); }
void SchematicControl::DoOnEditTitleBlock() { CallVoid(m_control, ZX_ID(DoOnEditTitleBlock)); }
void SchematicControl::DoOnChooseFont() { CallVoid(m_control, ZX_ID(DoOnChooseFont)); }
void SchematicControl::DoOnEditTitleBlockSymbol() {
  CallVoid(m_control, ZX_ID(DoOnEditTitleBlockSymbol));
}
void SchematicControl::DoOnEditUserDefinedParameters() {
  CallVoid(m_control, ZX_ID(DoOnEditUserDefinedParameters));
}
void SchematicControl::DoOnEditPassword() { CallVoid(m_control, ZX_ID(DoOnEditPassword)); }
// Like the grid, border, title box and page boundary commands that follow, this takes no on/off
// argument. A caller cannot state through it whether the item should end up shown or hidden.
void SchematicControl::DoOnShowNodeNum() { CallVoid(m_control, ZX_ID(DoOnShowNodeNum)); }
void SchematicControl::DoOnViewGrid() { CallVoid(m_control, ZX_ID(DoOnViewGrid)); }
void SchematicControl::DoOnShowBorder() { CallVoid(m_control, ZX_ID(DoOnShowBorder)); }
void SchematicControl::DoOnShowTitlebox() { CallVoid(m_control, ZX_ID(DoOnShowTitlebox)); }
void SchematicControl::DoOnShowPageBoundaries() {
  CallVoid(m_control, ZX_ID(DoOnShowPageBoundaries));
}
void SchematicControl::DoOnViewFit() { CallVoid(m_control, ZX_ID(DoOnViewFit)); }
// The plural form is a method of its own and does not go through ClearStateDisplay. Keep the final
// s in both the method name and the macro argument.
void SchematicControl::ClearStateDisplays() { CallVoid(m_control, ZX_ID(ClearStateDisplays)); }
void SchematicControl::DoOnFileCreateSubPart() {
  CallVoid(m_control, ZX_ID(DoOnFileCreateSubPart));
}
void SchematicControl::ConnectToCadstar() { CallVoid(m_control, ZX_ID(ConnectToCadstar)); }
void SchematicControl::DoOnSelectTool() { CallVoid(m_control, ZX_ID(DoOnSelectTool)); }
void SchematicControl::DoOnWireSchemTool() { CallVoid(m_control, ZX_ID(DoOnWireSchemTool)); }
void SchematicControl::DoOnMagGlassTool() { CallVoid(m_control, ZX_ID(DoOnMagGlassTool)); }
void SchematicControl::DoOnMagGlassToolNeg() { CallVoid(m_control, ZX_ID(DoOnMagGlassToolNeg)); }
void SchematicControl::DoOnTextTool() { CallVoid(m_control, ZX_ID(DoOnTextTool)); }
void SchematicControl::DoOnToolSignalProbe() { CallVoid(m_control, ZX_ID(DoOnToolSignalProbe)); }
// The number is forwarded as given, with no reduction to a range; DoOnFlip treats its argument the
// same way. Which values are meaningful is decided by the control.
void SchematicControl::DoOnRotate(std::int16_t turn) {
  CallVoid(m_control, ZX_ID(DoOnRotate), turn);
}
void SchematicControl::DoOnFlip(std::int16_t flip) { CallVoid(m_control, ZX_ID(DoOnFlip), flip); }
// The factor stays a double up to the helper. Zero and negative factors are not filtered out, so
// the caller has to pass a usable one.
void SchematicControl::DoOnViewZoom2(double factor) {
  CallVoid(m_control, ZX_ID(DoOnViewZoom2), factor);
}
// Hands the text over and does nothing more: no paste is triggered from here. A caller that wants
// one has to make a separate DoOnPaste call afterwards.
void SchematicControl::SetIntScrapEdifText(std::string_view text) {
  CallVoid(m_control, ZX_ID(SetIntScrapEdifText), S(text));
}
void SchematicControl::DoEagleOperations(std::string_view operation) {
  CallVoid(m_control, ZX_ID(DoEagleOperations), S(operation));
}
// One of two DoOn commands that bring something back; the other is the wiring check below. Both
// use CallText, while the remaining DoOn wrappers use CallVoid and return nothing.
CString SchematicControl::DoOnCreateBillOfMaterials() {
  return CallText(m_control, ZX_ID(DoOnCreateBillOfMaterials));
}

// The control's text is the whole answer. There is no separate pass or fail value, so the caller
// has to judge the outcome from the text itself.
CString SchematicControl::DoOnSimulationCheckForWiringErrors() {
  return CallText(m_control, ZX_ID(DoOnSimulationCheckForWiringErrors));
}
// Takes the same part, name and value as SetParamValue but without showNewValue, and it reaches a
// different control method. The two are not interchangeable, even though their first three
// arguments match.
void SchematicControl::PresetParamValue(std::string_view part, std::string_view name,
                                        std::string_view value) {
  CallVoid(m_control, ZX_ID(PresetParamValue), S(part), S(name), S(value));
}
// Both arguments are text and are told apart by position, type first and function second. Neither
// is compared with a list of known values here.
void SchematicControl::AddProbe(std::string_view probeType, std::string_view probeFunction) {
  CallVoid(m_control, ZX_ID(AddProbe), S(probeType), S(probeFunction));
}
void SchematicControl::SetEditMode(std::int16_t mode) {
  CallVoid(m_control, ZX_ID(SetEditMode), mode);
}
// A separate control method rather than ChoosePartByName followed by a setter: part and value
// travel together in one call. The value is text and is not parsed on this side.
void SchematicControl::ChoosePartByNameWithValue(std::string_view part, std::string_view value) {
  CallVoid(m_control, ZX_ID(ChoosePartByNameWithValue), S(part), S(value));
}
// The tolerance is sent as text, in the place where PresetParamValue has its value. The two
// signatures are identical, so calling one for the other compiles and would store a tolerance as a
// value or the reverse.
void SchematicControl::PresetParamTolerance(std::string_view part, std::string_view name,
                                            std::string_view tolerance) {
  CallVoid(m_control, ZX_ID(PresetParamTolerance), S(part), S(name), S(tolerance));
}

#undef ZX_ID

}  // namespace zantrax
