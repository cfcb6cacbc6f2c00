/*
 * Holds what instruments with two traces share: four terminal nodes, two trace signals and the
 * time signal that indexes them. Probing, renaming and pin lookup all go through SetTerminal, so a
 * derived class can update whatever it keeps for each node. The text helpers write the common
 * properties for a derived class's WriteText.
 */
#include "zantrax/instruments/TwoTraceInstrument.h"

#include "SourceSupport.h"
#include "platform/Text.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/signals.h"

namespace zantrax {

namespace {

// Takes a reference on the new signal, which Drop gives back; each signal made here needs one
// Drop.
TQVSignal* NewSignal(const char* title) {
  auto* signal = new TQVSignal(title, title);
  signal->Retain();
  return signal;
}

void Drop(TQVSignal*& signal) {
  if (signal) signal->Release();
  signal = nullptr;
}

}  // namespace

TTwoTraceInstrument::TTwoTraceInstrument(InstrumentKind kind, const char* trace1Title,
                                         const char* trace2Title, std::int32_t trace2Color)
    : TInstrument(kind), Trace2Color(trace2Color) {
  m_probeTerminal = 1;
  m_showDuringRun = true;
  m_timeSignal = NewSignal("time");
  m_timeSignal->SetXAxis(true);
  m_trace1Signal = NewSignal(trace1Title);
  m_trace2Signal = NewSignal(trace2Title);
  // Both traces share one time signal, so it has to exist before they are linked to it.
  m_trace1Signal->SetIndexSignal(m_timeSignal);
  m_trace2Signal->SetIndexSignal(m_timeSignal);
}

TTwoTraceInstrument::~TTwoTraceInstrument() {
  // The traces are released before the time signal they are indexed by.
  Drop(m_trace1Signal);
  Drop(m_trace2Signal);
  Drop(m_timeSignal);
}

const CString& TTwoTraceInstrument::TerminalNode(int trace, int terminal) const {
  if (trace == 2) return terminal == 2 ? negNode2 : posNode2;
  return terminal == 2 ? negNode1 : posNode1;
}

// Sets the counts to 0 and also clears the stored data, where a signal has any.
void TTwoTraceInstrument::ClearKeptSignals() {
  for (TQVSignal* s : {m_trace1Signal, m_trace2Signal, m_timeSignal}) {
    s->SetDataCount(0);
    if (CVirtualData* data = s->GetData()) data->Clear();
  }
}

void TTwoTraceInstrument::AttachFrame() { AttachHolderFrame(); }

void TTwoTraceInstrument::SetProbedNode(std::string_view node) {
  if (node.empty()) {
    sources::EndProbingWithoutNode(node);
    return;
  }
  SetTerminal(m_probeTrace, m_probeTerminal, node);
  RefreshNodeLists();
  // Samples taken from the former node don't belong to the new one, so the instrument starts
  // afresh.
  ResetAtRunStart();
}

void TTwoTraceInstrument::RenameNode(std::string_view oldName, std::string_view newName) {
  // All four terminals are checked, as one node may sit on several: renaming "a" changes both
  // posNode1 and negNode2 if both hold it. Empty terminals are passed over.
  for (int trace : {1, 2})
    for (int terminal : {1, 2}) {
      const CString& node = TerminalNode(trace, terminal);
      if (!node.empty() && platform::IEquals(node, oldName)) SetTerminal(trace, terminal, newName);
    }
  SetTitle("");
}

void TTwoTraceInstrument::ReleaseProbeButtons() {
  if (InstrumentFrame* frame = Frame()) frame->ReleaseProbeButtons();
}

// Pins 0 and 1 are the positive and negative terminals of trace 1, pins 2 and 3 those of trace 2.
// Without a usable control the nodes stay as they are.
void TTwoTraceInstrument::ReapplyNodes() {
  SchematicControl* c = m_doc ? m_doc->Ctl() : nullptr;
  if (!c || !*c) return;
  m_doc->SelectCircuit();
  SetTerminal(1, 1, c->GetNodeName(m_title, 0));
  SetTerminal(1, 2, c->GetNodeName(m_title, 1));
  const CString second = c->GetNodeName(m_title, 2);
  SetTerminal(2, 1, second);
  SetTerminal(2, 2, c->GetNodeName(m_title, 3));
  // A wired third pin turns the second trace on; an unwired one doesn't turn it off.
  if (!second.empty()) ShowTrace2 = true;
}

// The argument is not used: the title always follows Caption().
void TTwoTraceInstrument::SetTitle(std::string_view) {
  const CString caption = Caption();
  InstrumentRecord::SetTitle(caption);
  CaptionFrame(caption);
}

void TTwoTraceInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

std::string TTwoTraceInstrument::WriteNodesText() const {
  std::string out = QuotedProp("posNode1", posNode1) + " " + QuotedProp("negNode1", negNode1);
  out += QuotedProp("posNode2", posNode2) + " " + QuotedProp("negNode2", negNode2);
  if (ShowTrace1) out += " (prop ShowTrace1 1)";
  if (ShowTrace2) out += " (prop ShowTrace2 1)";
  return out;
}

std::string TTwoTraceInstrument::WriteTraceLooksText() const {
  return WholeProp("Trace1Color", Trace1Color) + WholeProp("Trace2Color", Trace2Color) +
         NumberProp("Trace1Gain", Trace1Gain) + NumberProp("Trace1Offset", Trace1Offset) +
         NumberProp("Trace2Gain", Trace2Gain) + NumberProp("Trace2Offset", Trace2Offset);
}

// The leading space lets the results be joined without separators.
std::string TTwoTraceInstrument::NumberProp(const char* name, double value) {
  return " " + PlainProp(name, NumberText(value));
}

std::string TTwoTraceInstrument::WholeProp(const char* name, std::int32_t value) {
  return " " + PlainProp(name, std::to_string(value));
}

}  // namespace zantrax
