#pragma once
// The program's schematic control event services. The instrument half: a probe's node or pin
// goes to the project's active instrument, a cancelled probe releases every instrument's probe
// buttons, a pin's current vector is named as an ammeter names it, a switch part's parameter
// reaches its instrument, and the project's instruments show or hide their frames. The graph
// half: the project's graph documents as probe graphs. The application object installs it at
// its start.
#include "ProbeGraphs.h"
#include "SchematicEvents.h"

namespace zantrax::shell {

class InstrumentEventServices : public SchematicEventServices {
 public:
  ProbeGraph* ProbeGraphOf(CCircuitProject& project) override {
    return m_graphs.ProbeGraphOf(project);
  }
  std::vector<ProbeGraph*> AnalysisGraphsOf(CCircuitProject& project) override {
    return m_graphs.AnalysisGraphsOf(project);
  }
  std::vector<ProbeGraph*> GraphsOf(CCircuitProject& project) override {
    return m_graphs.GraphsOf(project);
  }
  bool HasWaitingInstrument(CCircuitProject& project) override;
  void GiveNodeToInstrument(CCircuitProject& project, std::string_view node) override;
  void GivePinToInstrument(CCircuitProject& project, std::string_view part,
                           std::string_view pin) override;
  void UpdateInstruments(CCircuitProject& project) override;
  // Of a new ammeter of the project bound to the part and pin, asked without results.
  std::string PinCurrentVector(CCircuitProject& project, std::string_view part,
                               std::string_view pin) override;
  // SetProperty of the project's part-bound instrument of the part.
  bool SetPartInstrumentProperty(CCircuitProject& project, std::string_view part,
                                 std::string_view property, int value) override;
  void ShowProjectInstruments(CCircuitProject& project, bool show) override;
  // The passive-part form on the part's variant (EditPassivePartModel).
  std::optional<std::string> RunPassivePartForm(const ModelRequest& request) override;
  // The form's pending model (TakePendingPassivePartModel).
  std::optional<std::string> TakePendingPassiveModel() override;
  std::optional<std::string> TakePendingCurveTracerModel() override;
  // The curve tracer on the part of the active schematic form (TraceModelOfPart).
  std::optional<std::string> RunCurveTracer(const ModelRequest& request) override;
  // The circuit values panel while it exists (ParametersForm.cpp): its rows' labels, a row
  // selected as a click selects it, and its parameter name box.
  std::vector<std::string> ParameterRows() override;
  void SelectParameterRow(int row) override;
  void SetParameterName(std::string_view text) override;

 private:
  ProbeGraphs m_graphs;
};

}  // namespace zantrax::shell
