/*
 * Hands the schematic control's requests on to the object that can serve them: the project's
 * active instrument, a part-bound instrument, a short-lived ammeter, or the passive-part and
 * curve-tracer forms. The methods work on the project passed in, while RunCurveTracer finds its
 * project through the active schematic form. Where a result is optional, an empty optional tells
 * the caller there is nothing to apply.
 */
#include "InstrumentEvents.h"

#include "CurveTracerBinding.h"
#include "PassivePartBinding.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "zantrax/projects/CktDoc.h"

#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CircuitProject.h"

namespace zantrax::shell {

bool InstrumentEventServices::HasWaitingInstrument(CCircuitProject& project) {
  return project.m_activeInstrument != nullptr;
}

void InstrumentEventServices::GiveNodeToInstrument(CCircuitProject& project,
                                                   std::string_view node) {
  // Without an active instrument the node is dropped silently; HasWaitingInstrument tells the two
  // cases apart beforehand.
  if (ProjectInstrument* active = project.m_activeInstrument) active->SetProbedNode(node);
}

void InstrumentEventServices::GivePinToInstrument(CCircuitProject& project, std::string_view part,
                                                  std::string_view pin) {
  if (ProjectInstrument* active = project.m_activeInstrument) active->SetProbedPin(part, pin);
}

void InstrumentEventServices::UpdateInstruments(CCircuitProject& project) {
  project.UpdateInstruments();
}

std::string InstrumentEventServices::PinCurrentVector(CCircuitProject& project,
                                                      std::string_view part, std::string_view pin) {
  // The ammeter lives for this call alone, so the name it finds is copied into a string before it
  // is destroyed.
  TAmmeterInstrument ammeter;
  ammeter.SetParent(&project);
  ammeter.SetPinName(pin);
  ammeter.SetPart(part);
  ammeter.FindCurrentVector(nullptr);
  return std::string(ammeter.m_signalName);
}

bool InstrumentEventServices::SetPartInstrumentProperty(CCircuitProject& project,
                                                        std::string_view part,
                                                        std::string_view property, int value) {
  ProjectInstrument* instrument = project.FindPartInstrument(part);
  if (!instrument) return false;
  // The value is narrowed to 16 bits, so it has to lie within -32768 to 32767 to arrive unchanged.
  instrument->SetProperty(property, static_cast<std::int16_t>(value));
  return true;
}

void InstrumentEventServices::ShowProjectInstruments(CCircuitProject& project, bool show) {
  project.SetInstrumentFramesVisible(show);
}

std::optional<std::string> InstrumentEventServices::RunPassivePartForm(const ModelRequest& request) {
  return EditPassivePartModel(request);
}

std::optional<std::string> InstrumentEventServices::TakePendingPassiveModel() {
  return TakePendingPassivePartModel();
}

std::optional<std::string> InstrumentEventServices::TakePendingCurveTracerModel() {
  // The qualification is needed: the bare name would find this member function first and call
  // itself without end.
  return zantrax::TakePendingCurveTracerModel();
}

std::optional<std::string> InstrumentEventServices::RunCurveTracer(const ModelRequest& request) {
  if (!App) return std::nullopt;
  auto* form = dynamic_cast<TSchematicForm*>(App->GetActiveSchematicForm());
  // Every link may be missing: no active form, a form of another class, no document or no project.
  // Each of them ends in no model.
  CCircuitProject* project = form && form->Document() ? form->Document()->GetProject() : nullptr;
  if (!project) return std::nullopt;
  return TraceModelOfPart(*form, *project, request.refName);
}

}  // namespace zantrax::shell
