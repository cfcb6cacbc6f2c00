#pragma once
// The main program's wrapper of the schematic control's automation methods: each method
// calls the control by the DISPID that the shared method table gives its name, with the
// arguments in the declared types. A call that fails (no control, a method the control does
// not serve, a failure inside it) answers the empty value: 0, 0.0 or "".
//
// Every query works on the circuit last selected with SelectCircuit. The wrapper does not
// own the control.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/automation/Control.h"
#include "zantrax/core/CString.h"

namespace zantrax {

class SchematicControl {
 public:
  explicit SchematicControl(platform::automation::Control* control = nullptr)
      : m_control(control) {}

  platform::automation::Control* control() const { return m_control; }
  void SetControl(platform::automation::Control* control) { m_control = control; }
  explicit operator bool() const { return m_control != nullptr; }

  // The method names the wrapper calls, each found in the shared method table.
  static std::span<const std::string_view> MethodNames();

  // ---- Circuit, text and document.
  void SelectCircuit(std::string_view name);
  // Wires, node names and part checks of the selected circuit made ready for a netlist.
  void PrepareForSimulation();
  // False when the file's circuit did not come (the control has said why).
  bool BuildFromTextFile(std::string_view path);
  // Reads a circuit file into the control's document; nonzero when it was read.
  std::int16_t OpenDocumentFile(std::string_view path);
  // The simulation set-up text the control took from the file it last opened.
  CString GetEdifSimulationText();
  void AppendEdifText(std::string_view text, std::int16_t isFirst);
  void RestoreSchematicFromEdifText(std::string_view text);
  CString GetEdifText();
  // The text of the parts database's symbol of that ID; empty when the database has none. The
  // control answers it once more through ReturnRequestedSymbol after its view's next paint.
  CString GetEdifTextForSymbolFromID(std::int32_t symbolId);
  void SetCircuitTitle(std::string_view title);
  std::int16_t IsEmptyCkt();
  std::int16_t IsModified();
  void SetModified(std::int16_t modified);
  std::int16_t IsAConlyCkt();
  void DoPrintOperations(std::string_view operation);
  void DoOnCopy();
  void DoOnCut();
  void DoOnPaste();
  void DoOnExportToPCB(std::string_view target);
  void ChoosePartByName(std::string_view part);
  std::int16_t SelectModelFromZDF(std::string_view part, std::string_view modelText);

  // ---- Wires, nets and parts.
  std::int16_t GetDirtyWires();
  std::int16_t GenWireList(std::int16_t reportErrors, std::int16_t splitAD,
                           std::int16_t generatingSubckt);
  std::int32_t GetNodeListCount();
  CString GetNodeListEntry(std::int16_t index);
  std::int32_t GetDigitalNodeListCount();
  CString GetDigitalNodeListEntry(std::int16_t index);
  std::int32_t GetPartsListCount();
  CString GetPartRefname(std::int16_t index);
  CString GetPartSpiceName(std::string_view refName);
  std::int16_t GetNodeCount(std::string_view refName);
  std::int16_t GetPartType(std::string_view refName);
  std::int16_t IsAmmeter(std::string_view refName);
  std::int16_t IsVoltmeter(std::string_view refName);
  std::int16_t IsDigitalPort(std::string_view refName);
  std::int16_t IsDigitalInput(std::string_view refName);
  // The name of the part's node at index (0 first).
  CString GetNodeName(std::string_view refName, std::int16_t index);
  // The circuit's netlist body (every part's lines); NoSource leaves the named source part out.
  CString GetDeckBody(std::int16_t calcFormulas, std::int16_t needsVirtAm, std::int16_t deckFormat,
                      std::int16_t showErrors, std::int16_t isInSubcircuit, std::int16_t isDCsim,
                      std::int16_t isACsim);
  CString GetDeckBodyNoSource(std::string_view source, std::int16_t calcFormulas,
                              std::int16_t needsVirtAm, std::int16_t deckFormat,
                              std::int16_t showErrors, std::int16_t isInSubcircuit);
  std::int16_t IsVSource(std::string_view refName);
  std::int16_t IsMarkerProbe(std::string_view refName);
  std::int16_t IsVoltageProbe(std::string_view name);
  std::int16_t IsCurrentProbe(std::string_view name);
  CString GetProbeText(std::string_view name);
  std::int16_t IsDigitalMarker(std::string_view refName);
  std::int16_t IsXPort(std::string_view refName);
  std::int16_t HasPrimaryParam(std::string_view refName);
  CString GetPrimaryParamName(std::string_view refName);
  CString GetPrimaryParamValue(std::string_view refName);
  // The part's primary value becomes the text (blanks removed by the control).
  void SetPrimaryParamValue(std::string_view refName, std::string_view value);
  CString GetModelName(std::string_view refName);
  // The SPICE text of the part's model (a subcircuit's lines or a ".model" line); empty for a
  // part without one.
  CString GetModelSpiceText(std::string_view refName);
  std::int16_t HasACSource();
  std::int16_t NetworkAnalyzerExists(std::string_view part);
  double GetMaxFrequency();
  void RenamePart(std::string_view oldName, std::string_view newName);
  std::int16_t GetPartPinCount(std::string_view part);
  CString GetPartPinName(std::string_view part, std::int16_t index);
  CString GetElementString(std::string_view element);
  CString Get_Nodeset_cmd();
  CString Get_IC_cmd();
  // The circuit's deck body with no source left between the two nodes, for a test source of
  // the caller's own there (nodes by name, "0" the ground).
  CString GetDeckBodyNoSourceAtNodes(std::string_view nodeNamePos, std::string_view nodeNameNeg,
                                     std::int16_t calcFormulas, std::int16_t needsVirtAm,
                                     std::int16_t deckFormat, std::int16_t showErrors,
                                     std::int16_t isInSubcircuit);

  // ---- Modes and the analog-digital interface.
  void SetSimulationMode(std::int16_t mode);
  void SetDAoutLow(std::string_view value);
  void SetDAoutHigh(std::string_view value);
  void SetDAoutX(std::string_view value);
  void SetADinLow(std::string_view value);
  void SetADinHigh(std::string_view value);
  void SetADtlh(std::string_view value);
  void SetADthl(std::string_view value);
  void SetDAtlh(std::string_view value);
  void SetDAthl(std::string_view value);

  // ---- Live values.
  void ClearStateDisplay();
  void SetAnalogDisplayStatus(std::int16_t viewVolt, std::int16_t viewCurrent,
                              std::int16_t viewPower, std::int16_t viewVoltText,
                              std::int16_t viewCurrentText, std::int16_t viewPowerText,
                              std::int16_t forceUpdate, std::int16_t forceReplace);
  void SetMeterDisplayStatus(std::int16_t viewMeters);
  void SetDigitalDisplayStatus(std::int16_t viewDigital, std::int16_t viewDigitalText);
  void SetDirtyCktState(std::int16_t state);
  void SetDirtyOpState(std::int16_t state);
  std::int32_t GetBranchCurrentCount();
  CString GetBranchCurrentAmmeter(std::int32_t index);
  CString GetBranchCurrentRefName(std::int32_t index);
  CString GetBranchCurrentPinName(std::int32_t index);
  void SetNodeVoltageDisplay(std::string_view node, double trueValue, double value, double minValue,
                             double maxValue);
  void SetBranchCurrentDisplay(std::string_view part, std::string_view pin, double trueValue,
                               double valueColor, double minValueColor, double maxValueColor,
                               double valueSize, double minValueSize, double maxValueSize,
                               std::int16_t isAC);
  void SetPartPowerDisplay(std::string_view part, double trueValue, double value, double minValue,
                           double maxValue);
  void SetWireValueDuringRun(std::string_view signal, std::int32_t value, std::int16_t strength);
  void UpdateSchematicInteractive(std::int16_t mode);

  // ---- Parameters, models and variables.
  std::int16_t GetParamCount(std::string_view part);
  CString GetParamName(std::string_view part, std::int16_t index);
  CString GetParamValue(std::string_view part, std::string_view name);
  CString GetParamDescription(std::string_view part, std::string_view name);
  std::int16_t IsParamPrimary(std::string_view part, std::string_view name);
  std::int16_t IsParamDC(std::string_view part, std::string_view name);
  std::int16_t IsParamTransient(std::string_view part, std::string_view name);
  std::int16_t IsParamAC(std::string_view part, std::string_view name);
  std::int16_t IsParamDisto(std::string_view part, std::string_view name);
  std::int16_t IsInputParam(std::string_view part, std::string_view name);
  std::int16_t GetModelParamCount(std::string_view model);
  CString GetModelParamName(std::string_view model, std::int16_t index);
  CString GetModelParamValue(std::string_view model, std::string_view name);
  CString GetModelParamDescription(std::string_view model, std::string_view name);
  std::int16_t IsModelParamPrimary(std::string_view model, std::string_view name);
  std::int32_t GetProcessModelCount();
  CString GetProcessModelName(std::int16_t index);
  std::int32_t GetGlobalVariableCount();
  CString GetGlobalVariableName(std::int16_t index);
  CString GetGlobalVariableValue(std::int16_t index);
  void SetGlobalVariableValue(std::string_view name, std::string_view value);
  void SetParamValue(std::string_view part, std::string_view name, std::string_view value,
                     std::int16_t showNewValue);
  void SetModelParamValue(std::string_view model, std::string_view name, std::string_view value);
  std::int16_t RestoreModelFromOriginal(std::string_view part);
  // The part takes the model of that name restored from the control's parts database; 0 when
  // it was not taken.
  std::int16_t SelectModel(std::string_view part, std::string_view modelName);
  // The waveform of the first source behaviour the text builds becomes the source part's
  // current one; nothing for a part that is not a source.
  void SetSourceTransient(std::string_view refName, std::string_view text);

  // ---- Host form: the parts database, the title box, the mirrored command states.
  // Nonzero when the control opened the parts database of that path.
  std::int16_t SetDatabase(std::string_view path);
  void CloseDatabase();
  void SetupTitleBox();
  // The transfer buffer: Begin sets it, Continue appends; text-taking methods given an empty
  // text use it.
  void BeginTransferZDF(std::string_view text);
  void ContinueTransferZDF(std::string_view text);
  // Keys "Grid", "Snap", "node", "partname", "partvalue", "perpendicular", "border",
  // "titleBox", "boundaries": nonzero when that view setting is on.
  std::int16_t GetButtonStatus(std::string_view button);
  // The active tool: 0 select, 1 wire, 2 text, 3 zoom in, 6 probe, 8 zoom out.
  std::int16_t GiveActiveCursor();
  CString GetUndoString();
  CString GetRedoString();
  std::int16_t CommandExists();
  std::int16_t SelectionExists();
  std::int16_t WireSelectionExists();
  std::int16_t PartSelectionExists();
  std::int32_t RecentPartExists();
  std::int16_t ScrapExists();
  CString GetPartCategory(std::string_view refName);
  // Nonzero: the control keeps its circuit when it is next destroyed.
  void IgnoreNextDestroy(std::int16_t ignore);
  // Behaviour texts of a part's model and of named model types.
  CString GetModelZdfText(std::string_view refName);
  CString GetParamSubModelTypeZdfText(std::string_view typeName);
  CString GetPrimitiveModelZdfText(std::string_view modelName);
  CString GetPrimitiveModelTypeZdfText(std::string_view typeName);
  // The control reads a parameterised-subcircuit definition, a process model type, a
  // process model or a subcircuit model ("MacroBehavior") from the text; given an empty text,
  // from the transfer buffer. A subcircuit model joins the circuit's shared models.
  void ImportParamSubModelTypeDefnZDF(std::string_view text);
  void ImportPrimitiveModelTypeDefnZDF(std::string_view text);
  void ImportPrimitiveModelZDF(std::string_view text);
  void ImportMacroModelZDF(std::string_view text);

  // ---- Edit, view, tool, placement and exchange commands of the main window.
  void DoOnEditUndo();
  void DoOnEditRedo();
  void DoOnEditRepeatPlaceDevice();
  void DoOnClear();
  void DoCopyPicToScrap();
  void DoOnSelectAll();
  void DoOnSelectWire();
  void DoOnEditFindPart();
  void DoOnSetPartProperties();
  void DoOnSetDeviceProperties();
  void DoOnSetProperties();
  void DoOnPartOperationsEditModelAsText();
  void DoOnEditDeviceDefects();
  void DoOnPartOperationsChooseDeviceAndSection();
  void DoOnPartMatchPins();
  void DoOnPartPkgMatchPins();
  void DoOnSetPartDisplay();
  void DoOnEditSymbol();
  void DoOnPartOperationsDoubleSize();
  void DoOnEditOptions();
  void DoOnEditToggleIeeeToGraphic();
  void DoOnEditNextDeMorganSymbol();
  void DoOnEditSelectSymbol();
  void DoOnEditTitleBlock();
  void DoOnChooseFont();
  void DoOnEditTitleBlockSymbol();
  void DoOnEditUserDefinedParameters();
  void DoOnEditPassword();
  void DoOnShowNodeNum();
  void DoOnViewGrid();
  void DoOnShowBorder();
  void DoOnShowTitlebox();
  void DoOnShowPageBoundaries();
  void DoOnViewFit();
  void ClearStateDisplays();
  void DoOnFileCreateSubPart();
  void ConnectToCadstar();
  void DoOnSelectTool();
  void DoOnWireSchemTool();
  void DoOnMagGlassTool();
  void DoOnMagGlassToolNeg();
  void DoOnTextTool();
  void DoOnToolSignalProbe();
  // turn: 1 clockwise, -1 counter-clockwise, 2 half a turn.
  void DoOnRotate(std::int16_t turn);
  // flip: 0 horizontal, 2 vertical.
  void DoOnFlip(std::int16_t flip);
  void DoOnViewZoom2(double factor);
  void SetIntScrapEdifText(std::string_view text);
  void DoEagleOperations(std::string_view operation);
  CString DoOnCreateBillOfMaterials();
  // The wiring report: wire errors and the packages' common pins.
  CString DoOnSimulationCheckForWiringErrors();
  void PresetParamValue(std::string_view part, std::string_view name, std::string_view value);
  // probeType "v" or "i"; probeFunction "", "db", "mag" or "phdeg".
  void AddProbe(std::string_view probeType, std::string_view probeFunction);
  void SetEditMode(std::int16_t mode);
  // The part to place next with its value preset (blanks removed by the control).
  void ChoosePartByNameWithValue(std::string_view part, std::string_view value);
  void PresetParamTolerance(std::string_view part, std::string_view name,
                            std::string_view tolerance);

 private:
  platform::automation::Control* m_control;
};

// The behaviour text in pieces of at most 1,000 characters into the control's transfer
// buffer: BeginTransferZDF(""), then ContinueTransferZDF with each piece (one empty piece for
// an empty text). An import given an empty text reads it next.
void SendBehaviorTextToControl(SchematicControl& control, std::string_view text);

}  // namespace zantrax
