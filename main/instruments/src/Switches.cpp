#include <cmath>

#include "SourceSupport.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/instruments/EngineParams.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

namespace {

// The control of the schematic window that holds the instrument's part, its circuit
// selected; null when the part's schematic has no window.
SchematicControl* PartControl(const TInstrument& instrument) {
  CCircuitProject* project = instrument.Project();
  if (!project || instrument.m_title.empty()) return nullptr;
  CCktDoc* doc =
      PartSchematic(*project, platform::AsciiLower(std::string(instrument.m_title)), instrument.m_doc);
  SchematicControl* c = doc && doc->GetSchematicForm() ? doc->Ctl() : nullptr;
  if (!c || !*c) return nullptr;
  doc->SelectCircuit();
  return c;
}

// The holder gives the instrument its frame when it has none: the application's, else the
// program's holder through the projects' context.
void AskHolderForFrame(TInstrument& instrument) {
  if (instrument.Frame()) return;
  if (AppServices* app = App()) app->AttachInstrumentFrame(instrument);
  if (!instrument.Frame()) instrument.TInstrument::AttachFrame();
}

// The part's name follows its reference while its schematic has a window.
void TakePartName(TInstrument& instrument, CString& partName) {
  if (instrument.m_doc && instrument.m_doc->GetSchematicForm()) partName = instrument.m_title;
}

}  // namespace

// ---- The switch.

TSwitchInstrument::TSwitchInstrument() : TInstrument(InstrumentKind::Switch) {
  m_usePart = true;
  TSwitchInstrument::ResetAtRunStart();
  m_closedResistance = m_openResistance = 1.0;
  SetFrameHeights(49, 49);
}

void TSwitchInstrument::AttachFrame() { AskHolderForFrame(*this); }

void TSwitchInstrument::SetProperty(std::string_view name, std::int16_t value) {
  if (!platform::IEquals(name, "IsClosed")) return;
  m_deviceName = "r:" + std::string(m_title);
  const bool closed = value != 0;
  EngineParams(Project()).Alter(m_deviceName, "resistance",
                                closed ? m_closedResistance : m_openResistance);
  const int index = closed ? 0 : 1;
  InstrumentFrame* frame = Frame();
  if (frame && frame->StateIndex() != index) frame->SetStateIndex(index);
}

void TSwitchInstrument::ResetAtRunStart() {
  TInstrument::ResetAtRunStart();
  SchematicControl* c = PartControl(*this);
  if (!c) return;
  m_openResistance = sources::ParamNumber(*c, m_title, "r_open");
  m_closedResistance = sources::ParamNumber(*c, m_title, "r_closed");
}

void TSwitchInstrument::ReapplyNodes() { TakePartName(*this, m_partName); }

CString TSwitchInstrument::WriteText() const {
  return "(switchInstrument " + std::string(WriteCommonText()) +
         QuotedProp("partName", m_partName) + " " + QuotedProp("pinName", m_pinName) +
         QuotedProp("rOpen", NumberText(m_openResistance)) + " " +
         QuotedProp("rClosed", NumberText(m_closedResistance)) + ")";
}

namespace {

// A resistance written as a quoted engineering text; a bare number is read as well.
double ResistanceOf(const CProp& prop) {
  const CString text = PropText(prop);
  if (text.empty()) return prop.m_value.GetDouble();
  CValue value;
  value.SetRealFromText(text);
  return value.GetDouble();
}

}  // namespace

bool TSwitchInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  if (is("partName"))
    m_partName = PropText(prop);
  else if (is("pinName"))
    m_pinName = PropText(prop);
  else if (is("rOpen"))
    m_openResistance = ResistanceOf(prop);
  else if (is("rClosed"))
    m_closedResistance = ResistanceOf(prop);
  else
    return false;
  return true;
}

void TSwitchInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(!m_title.empty() ? m_title
                                : CString("Switch (" + std::string(m_partName) + ":" +
                                          std::string(m_pinName) + ")"));
}

// ---- The toggle.

TToggleInstrument::TToggleInstrument() : TInstrument(InstrumentKind::Toggle) {
  m_usePart = true;
  SetFrameHeights(49, 49);
}

void TToggleInstrument::AttachFrame() { AskHolderForFrame(*this); }

void TToggleInstrument::ReapplyNodes() { TakePartName(*this, m_partName); }

void TToggleInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(!m_title.empty() ? m_title : CString(text));
}

// ---- The fuse.

TFuseInstrument::TFuseInstrument() : TInstrument(InstrumentKind::Fuse) {
  m_usePart = true;
  TFuseInstrument::ResetAtRunStart();
  SetFrameHeights(49, 256);
}

void TFuseInstrument::ResetAtRunStart() {
  TInstrument::ResetAtRunStart();
  const bool markedBlown = !m_intact;
  if (SchematicControl* c = PartControl(*this)) {
    // The starter fuse holds its resistance as "R_intact"; a fuse subcircuit as "R".
    const char* name = sources::HasParam(*c, m_title, "R_intact") ? "R_intact" : "R";
    m_resistance = sources::ParamNumber(*c, m_title, name);
  }
  m_intact = true;
  if (markedBlown) ShowState();
}

void TFuseInstrument::TakeValues(CSimulationResult*) {
  // Without a resistance there is no intact conductance to compare with.
  if (!(m_resistance > 0) || !std::isfinite(m_resistance)) return;
  m_deviceName = DeviceName();
  const std::optional<double> g = EngineParams(Project()).GetParamFloat(m_deviceName, "conductance");
  if (!g) return;
  // Within 1e-5 of the intact conductance, relative to it, so that a fuse of any resistance
  // is told from its broken state.
  const bool intact = std::fabs(*g * m_resistance - 1) < 1e-5;
  if (intact == m_intact) return;
  m_intact = intact;
  ShowState();
}

void TFuseInstrument::ShowState() {
  if (SchematicControl* c = PartControl(*this))
    c->SetParamValue(m_title, "intact", m_intact ? "true" : "false", 1);
}

void TFuseInstrument::ReapplyNodes() {
  if (m_doc && m_doc->GetSchematicForm()) m_doc->SelectCircuit();
}

}  // namespace zantrax
