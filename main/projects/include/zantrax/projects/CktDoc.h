#pragma once
// The main program's document of one schematic of a project. The circuit lives in the
// schematic control of the document's form; the document keeps where the schematic's file
// is, its title, the circuit text embedded in the project file, and the net and part names
// of the circuit. Every operation on the circuit first selects it in the control by the
// document's title (its file name when the title is empty).
//
// Paths are Linux paths: case is kept; the extension is the text after the last ".".
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "zantrax/core/document.h"
#include "zantrax/projects/MeterTakePlan.h"
#include "zantrax/projects/NameRefs.h"
#include "zantrax/projects/ProjectInstrument.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

class CCircuitProject;
class CSimulationResult;

class CCktDoc : public CDocument {
 public:
  // Titled "Untitled", no form, empty maps.
  CCktDoc();
  // Leaves its project (which rebuilds its name maps), drops its auto-save record.
  ~CCktDoc() override;

  void Print() override;
  void Copy() override;
  void Cut() override;
  void Paste() override;
  // A title that differs (ignoring case) is stored and passed to the control.
  void SetTitle(std::string_view title) override;
  // With a form, the control's answer; without one, whether no part or net is known.
  bool IsEmpty() override;
  bool IsSchematicDoc() const override { return true; }
  void Activate() override;
  void Deactivate() override;

  SchematicForm* GetSchematicForm() const { return dynamic_cast<SchematicForm*>(m_form); }
  // The control of the form; null without one.
  SchematicControl* Ctl() const;
  CCircuitProject* GetProject() const;

  void SelectCircuit();
  // Opens the ".scm" file into a new form, looking in the stored path, the program's
  // folder, then path1 and path2. Answers whether the document has a form.
  bool Open(std::string_view path1, std::string_view path2);
  SchematicForm* OpenFromEmbeddedText();
  // Writes the control's circuit text to the schematic's file; false when cancelled.
  bool Save();
  // The "(schematic " entry of the project text. For a recovery copy (auto-save) with
  // "Embed Schematics" off, the circuit shown in its window is embedded before its path, so
  // that changes not yet saved to its file come back.
  CString WriteProjectEntry(bool forRecovery = false);
  void RefreshNodeList(bool force);
  void RefreshDigitalNodeList(bool force);
  void RefreshPartList();
  void GenerateWireList();
  void ApplyDigitalInterfaceOptions();
  bool IsModified();
  void SelectModelFromZDF(std::string_view part, std::string_view modelText);
  void ExportToPCB(std::string_view target);
  void ChoosePartByName(std::string_view name);

  // ---- Meters: the live values of a run drawn on the schematic. Each list holds one
  // reference on each of its meters; a meter part found among the project's instruments is
  // held by both. Nothing happens without a control.
  // Sets the three meter-part marks from the control's parts.
  void ScanMeterParts();
  // Builds the three lists anew from the project's display options.
  void RebuildMeters();
  void SetMeterSamplePeriod(double period);
  // Coupling, function, sample period and range choices of the project to every meter.
  void ApplyMeterDisplayOptions();
  void BindMeters(CSimulationResult* results);
  // The meters without a frame take their values; with a control, every meter's readings then
  // widen the project's extremes as ShowRunValues does, and the interim pass that follows
  // leaves them.
  void MetersTakeValues(CSimulationResult* results);
  // Whether any voltmeter, ammeter or wattmeter is listed.
  bool HoldsMeters() const;
  // False as soon as a voltmeter or an ammeter has not settled (wattmeters are not asked).
  bool MetersSettled(CSimulationResult* results);
  // Widens the project's running extremes; a final pass pushes the values to the control,
  // selecting the circuit at most once and only when something is pushed. Answers whether it
  // selected the circuit.
  bool ShowRunValues(bool final);
  // The refresh of one schematic after a results block.
  void UpdateLiveDisplay(bool final);
  void ReleaseMeters();

  bool m_setUpTitleBox = false;
  CString m_embeddedText;
  CString m_circuitText;
  CString m_savedTitle;
  bool m_hasAmmeter = false, m_hasVoltmeter = false, m_hasDigitalOutput = false;
  bool m_refreshing = false;
  // Each part pin's net (lower-cased) as of the last net list rebuild, by part and pin.
  std::map<std::pair<std::string, int>, std::string> m_pinNets;
  NetRefMap m_netRefs;         // lower-cased keys
  NetRefMap m_digitalNetRefs;  // lower-cased keys
  PartRefMap m_partRefs;       // lower-cased keys
  CString m_nameSuffix;
  // Set by the form when its control reports a new wire, a removed part or a new part name;
  // cleared when the project is saved.
  bool m_changedMark = false;
  CString m_autosaveKey;
  // The stored path came from a project file: Save writes to it unasked only when it is a
  // ".scm" inside the project's folder.
  bool m_pathFromProjectFile = false;
  CTypedPtrArray<ProjectInstrument> m_voltmeters, m_ammeters, m_wattmeters;
  // How MetersTakeValues goes through each list.
  MeterTakePlan m_voltmeterTakes, m_ammeterTakes, m_wattmeterTakes;
  // Set while the project's extremes hold the readings MetersTakeValues took last; cleared by
  // ShowRunValues.
  bool m_extremesWidened = false;

 private:
  CString CircuitName() const { return m_title.empty() ? m_fileName : m_title; }
};

// Messages of the schematic document.
inline constexpr const char* kSchematicOpenError =
    "Error opening schematic file %s: apppath = %s, path1= %s, path2= %s";
inline constexpr const char* kSchematicExists =
    "This Schematic file already exists.  Continue with save?";
inline constexpr const char* kStoredPathQuestion =
    "The schematic \"%s\" is stored at %s, outside the project's folder.  Save it there?";

}  // namespace zantrax
