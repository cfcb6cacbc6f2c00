#pragma once
// Test doubles of the circuit document's seams: a control that records the events fired to
// the host, a circuit view that counts finished edits, and a process-model type.
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "skemora/CCktView.h"
#include "skemora/CElementInList.h"
#include "skemora/ControlEvents.h"
#include "skemora/ModelDialogs.h"
#include "skemora/SymbolScaling.h"
#include "skemora/StateDisplay.h"

namespace skemora::testing {

class RecordingControlEvents final : public ControlEvents {
 public:
  void SetCurrentDocument(CCktDoc* doc) override { current = doc; }
  CCktDoc* GetCurrentDocument() const override { return current; }
  void FireNotifyNewSchematicTitle(const std::string& title) override { titles.push_back(title); }
  void FireIsRunInSession(std::int16_t* flag) override {
    ++runQueries;
    if (flag) *flag = runInSession;
  }
  void FireNotifyNodeNameChange(const std::string& oldName, const std::string& newName) override {
    nodeNameChanges.push_back(oldName + ">" + newName);
  }
  void FireRequestModelDialog(const std::string& refName) override {
    modelDialogRequests.push_back(refName);
  }
  void FireNotifyNewPartName(const std::string& oldName, const std::string& newName) override {
    newPartNames.push_back(oldName + ">" + newName);
  }
  void FireNotifyRenameProbe(const std::string& oldName, const std::string& newName) override {
    probeRenames.push_back(oldName + ">" + newName);
  }
  void FireNotifySourceChange(const std::string& refName) override {
    sourceChanges.push_back(refName);
  }
  // Part events as "new R1 4" and "remove R1"; menu refreshes counted.
  void FireNotifyNewPart(const std::string& partName, std::int16_t partType) override {
    partEvents.push_back("new " + partName + " " + std::to_string(partType));
  }
  void FireNotifyRemovePart(const std::string& partName) override {
    partEvents.push_back("remove " + partName);
  }
  void FireNotifyDirtyMenus() override { ++dirtyMenus; }
  void FireCreatePCBExportErrorsWindow() override { ++pcbExportErrorWindows; }
  void FireCreateEagleSchematicExportErrorWindow() override { ++schematicExportErrorWindows; }
  int pcbExportErrorWindows = 0;
  void FireCreateBillOfMaterials(const std::string& bomString) override {
    bills.push_back(bomString);
  }
  std::vector<std::string> bills;
  int schematicExportErrorWindows = 0;
  // Probe announcements as "R1|v|db|signal".
  void FireNotifyAddProbe(const std::string& refName, const std::string& kind,
                          const std::string& function, const std::string& signal) override {
    probeEvents.push_back(refName + "|" + kind + "|" + function + "|" + signal);
  }
  std::vector<std::string> probeEvents;
  // Digital signal list entries as "U5|4|1\n2|1".
  void FireAddMeterToDigitalSignalList(const std::string& refName, std::int16_t bitCount,
                                       const std::string& nodeList,
                                       std::int16_t isXspicePart) override {
    digitalListEntries.push_back(refName + "|" + std::to_string(bitCount) + "|" + nodeList + "|" +
                                 std::to_string(isXspicePart));
  }
  std::vector<std::string> digitalListEntries;
  // The project-load events as "exists?", "create" and "circuit"; the host's answer to the
  // first is projectExists.
  void FireRecentlyLoadedProjectExists(std::int16_t* exists) override {
    loadEvents.push_back("exists?");
    if (exists) *exists = projectExists;
  }
  void FireCreateProject() override { loadEvents.push_back("create"); }
  void FireSetProjectCircuit() override { loadEvents.push_back("circuit"); }
  // SetCircuitSimulationMode as "mode 1".
  void FireSetCircuitSimulationMode(std::int16_t mode) override {
    loadEvents.push_back("mode " + std::to_string(mode));
  }
  // Wire events as "new out 1", "digital 2 0", "remove A", "dirty nodes", "signal P1 1 0".
  void FireNotifyNewWire(const std::string& nodeName, std::int16_t isExplicit) override {
    wireEvents.push_back("new " + nodeName + " " + std::to_string(isExplicit));
  }
  void FireNotifyNewDigitalWire(const std::string& nodeName, std::int16_t isExplicit) override {
    wireEvents.push_back("digital " + nodeName + " " + std::to_string(isExplicit));
  }
  void FireNotifyRemoveWire(const std::string& nodeName) override {
    wireEvents.push_back("remove " + nodeName);
  }
  void FireNotifyDirtyNodes() override { wireEvents.push_back("dirty nodes"); }
  void FireRunOpAnal() override { ++opRuns; }
  // The logic run's events: the times of UpdateAllPureDigitalViews, the flags of
  // SetInitialPlotsDirty, and InsertDigitalPortChange as "P1 1 9029 0 3 1".
  void FireUpdateAllPureDigitalViews(double time) override { digitalViewTimes.push_back(time); }
  void FireSetInitialPlotsDirty(std::int16_t flag) override { plotsDirty.push_back(flag); }
  void FireInsertDigitalPortChange(const std::string& refName, std::int32_t high, std::int32_t low,
                                   std::int16_t inverted, std::int16_t strength,
                                   std::int16_t forced) override {
    portChanges.push_back(refName + " " + std::to_string(high) + " " + std::to_string(low) + " " +
                          std::to_string(inverted) + " " + std::to_string(strength) + " " +
                          std::to_string(forced));
  }
  std::vector<double> digitalViewTimes;
  std::vector<std::int16_t> plotsDirty;
  std::vector<std::string> portChanges;
  void FireSetDigitalSignalProperties(const std::string& refName, std::int16_t nPins,
                                      std::int16_t isNegative) override {
    wireEvents.push_back("signal " + refName + " " + std::to_string(nPins) + " " +
                         std::to_string(isNegative));
  }
  // The subcircuit requests as "probe X1", "sub X1 PATH", in order.
  void FireOpenFileForProbe(const std::string& refName) override {
    subcircuitRequests.push_back("probe " + refName);
  }
  void FireOpenFileForSub(const std::string& refName, const std::string& path) override {
    subcircuitRequests.push_back("sub " + refName + " " + path);
  }
  std::vector<std::string> subcircuitRequests;
  // The port dialogs' events as "dirty", "rename U4 OUT", "input U4 0 4", in order.
  void FireSetDirtyDigitalSimResDoc() override { portDialogEvents.push_back("dirty"); }
  void FireChangeDigitalSignalName(const std::string& oldName, const std::string& newName) override {
    portDialogEvents.push_back("rename " + oldName + " " + newName);
  }
  void FireDigitalUpdateAfterInputChange(const std::string& refName, std::int16_t isNegative,
                                         std::int16_t bits) override {
    portDialogEvents.push_back("input " + refName + " " + std::to_string(isNegative) + " " +
                               std::to_string(bits));
  }
  std::vector<std::string> portDialogEvents;

  CCktDoc* current = nullptr;
  std::vector<std::string> titles;
  std::vector<std::string> nodeNameChanges;
  std::vector<std::string> modelDialogRequests;
  std::vector<std::string> newPartNames;
  std::vector<std::string> probeRenames;
  std::vector<std::string> sourceChanges;
  std::vector<std::string> partEvents;
  std::vector<std::string> wireEvents;
  int dirtyMenus = 0;
  std::vector<std::string> loadEvents;
  std::int16_t projectExists = 0;
  int runQueries = 0;
  std::int16_t runInSession = 0;
  int opRuns = 0;
};

class CountingCktView final : public CCktView {
 public:
  using CCktView::CCktView;
  void FinishEdit() override { ++finishedEdits; }
  bool RebuildWires(std::int16_t) override {
    ++wireRebuilds;
    return true;
  }
  int finishedEdits = 0;
  int wireRebuilds = 0;
};

// A circuit view that records the part operations asked of it as "detach R1", "refit R1",
// "wires R1".
class RecordingCktView final : public CCktView {
 public:
  using CCktView::CCktView;
  void DetachPartPins(CPart& part) override;
  void RefitPartSymbol(CPart& part) override;
  void InvalidatePartWires(CPart& part) override;
  double GetZoomFactor() const override { return zoom; }
  // Whole-view redraws, counted apart from the calls.
  void InvalidateAll() override { ++invalidations; }
  std::vector<std::string> calls;
  double zoom = 1.0;
  int invalidations = 0;
};

// A circuit view that records the result display passes asked of it, as "nodeVoltages 13",
// "branchCurrents 10 30", "meters 5", and "invalidate" for each whole-view invalidation.
class RecordingPassView final : public CCktView {
 public:
  using CCktView::CCktView;
  void InvalidateAll() override { calls.push_back("invalidate"); }
  void DrawMeters(QPainter*, int mode) override { Record("meters", mode); }
  void DrawNodeVoltages(QPainter*, int mode) override { Record("nodeVoltages", mode); }
  void DrawNodeVoltageTexts(QPainter*, int mode) override { Record("nodeVoltageTexts", mode); }
  void DrawBranchCurrents(QPainter*, int mode, int extra) override {
    Record("branchCurrents", mode, std::to_string(extra));
  }
  void DrawBranchCurrentTexts(QPainter*, int mode) override { Record("branchCurrentTexts", mode); }
  void DrawPower(QPainter*, int mode) override { Record("power", mode); }
  void DrawPowerTexts(QPainter*, int mode) override { Record("powerTexts", mode); }
  // The calls other than invalidations.
  std::vector<std::string> Passes() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c != "invalidate") out.push_back(c);
    return out;
  }
  std::vector<std::string> calls;

 private:
  void Record(const std::string& what, int mode, const std::string& more = {}) {
    calls.push_back(what + " " + std::to_string(mode) + (more.empty() ? "" : " " + more));
  }
};

// Answers the Steady State Display and Circuit State Display Options dialogs: OK with the
// options the script sets, or Cancel; installed while it lives. Records the options each
// dialog was opened with.
class ScriptedStateDisplayDialogs final : public StateDisplayDialogs {
 public:
  ScriptedStateDisplayDialogs() { previous_ = SetStateDisplayDialogs(this); }
  ~ScriptedStateDisplayDialogs() override { SetStateDisplayDialogs(previous_); }
  bool EditSteadyState(StateDisplayOptions& options) override { return Answer(options); }
  bool EditScaling(StateDisplayOptions& options) override { return Answer(options); }
  // The options the user leaves; none: Cancel.
  std::optional<StateDisplayOptions> answer;
  std::vector<StateDisplayOptions> shown;

 private:
  bool Answer(StateDisplayOptions& options) {
    shown.push_back(options);
    if (!answer) return false;
    options = *answer;
    return true;
  }
  StateDisplayDialogs* previous_ = nullptr;
};

// A view of the framework that is no circuit view.
class OtherView final : public CView {
 public:
  using CView::CView;
  std::string_view GetRuntimeClassName() const override { return "CEditView"; }
};

class FakeModelType final : public CElementInList {
 public:
  explicit FakeModelType(std::string letter) : name(std::move(letter)) {}
  bool IsPrimitiveModelType() const override { return true; }
  std::string name;
};

// Answers the Scale Part dialog with the factor the script sets (none: Cancel); installed
// while it lives. Records the factor each dialog was opened with.
class ScriptedScalePartDialogs final : public ScalePartDialogs {
 public:
  ScriptedScalePartDialogs() { previous_ = SetScalePartDialogs(this); }
  ~ScriptedScalePartDialogs() override { SetScalePartDialogs(previous_); }
  std::optional<double> AskScaleFactor(double initial) override {
    shown.push_back(initial);
    return answer;
  }
  std::optional<double> answer;
  std::vector<double> shown;

 private:
  ScalePartDialogs* previous_ = nullptr;
};

// Answers the model dialogs from scripts (an empty optional closes the dialog without OK) and
// records what each was asked; installed while it lives. A question past the end of its script
// throws, so a loop that would ask for ever fails the test instead.
class ScriptedModelDialogs final : public ModelDialogs {
 public:
  ScriptedModelDialogs() { previous_ = SetModelDialogs(this); }
  ~ScriptedModelDialogs() override { SetModelDialogs(previous_); }
  std::optional<int> AskConflict(int dialog, const std::string& newTitle) override {
    asked.push_back(std::to_string(dialog) + ":" + newTitle);
    return Next(conflicts);
  }
  std::optional<std::string> AskName(int dialog, const std::string& oldName) override {
    asked.push_back(std::to_string(dialog) + ":" + oldName);
    return Next(names);
  }
  std::optional<std::string> EditText(const std::string& text) override {
    asked.push_back("603:" + text);
    return Next(texts);
  }
  std::deque<std::optional<int>> conflicts;
  std::deque<std::optional<std::string>> names;
  std::deque<std::optional<std::string>> texts;
  std::vector<std::string> asked;

 private:
  template <class T>
  static T Next(std::deque<T>& script) {
    if (script.empty()) throw std::runtime_error("model dialog asked past its script");
    T answer = script.front();
    script.pop_front();
    return answer;
  }
  ModelDialogs* previous_ = nullptr;
};

}  // namespace skemora::testing
