#pragma once
// TTwoTraceInstrument: what the oscilloscope and the transient signal recorder share. Two
// traces, each an input node against a reference node (terminal 1 and terminal 2 of trace 1
// or 2), shown, scaled and coloured alike; the probe sets the terminal m_probeTrace and
// m_probeTerminal designate; a rename moves every terminal on the old node; a part-bound one
// (m_usePart, its part's reference as m_title) takes its part's four pins; and while no frame
// shows them, the traces are kept in three counted signals, both traces indexed by the time
// signal. Each kind sets its own terminals (the node's vector or expression, its frame list)
// and its caption.
#include <cstdint>
#include <string_view>

#include "zantrax/instruments/Instrument.h"

namespace zantrax {

class TQVSignal;

class TTwoTraceInstrument : public TInstrument {
 public:
  // The kept signals: "time", and the two traces under these titles.
  TTwoTraceInstrument(InstrumentKind kind, const char* trace1Title, const char* trace2Title,
                      std::int32_t trace2Color);
  // The kept signals go with it.
  ~TTwoTraceInstrument() override;

  void AttachFrame() override;
  // Sets the terminal the probe selection designates (m_probeTrace, m_probeTerminal), refills
  // the node lists and starts again; an empty name ends the probing when a schematic tab is
  // active.
  void SetProbedNode(std::string_view node) override;
  // Every terminal on the old node moves to the new one, not only the one the probe points
  // at: a trace left on the old name would read a node that no longer exists. The title
  // follows.
  void RenameNode(std::string_view oldName, std::string_view newName) override;
  void ReleaseProbeButtons() override;
  // A part-bound one takes its part's four pin nodes; a connected pin 2 shows trace 2.
  void ReapplyNodes() override;
  // The text is not used: the caption, on the record and on the frame.
  void SetTitle(std::string_view text) override;
  void RefreshFrame() override;

  // The instrument's title, else the kind's own text of its nodes.
  virtual CString Caption() const = 0;
  // The kept signals emptied, their data too, the time signal with them.
  void ClearKeptSignals();

  CString posNode1 = "0", negNode1 = "0", posNode2 = "0", negNode2 = "0";
  bool ShowTrace1 = true, ShowTrace2 = false;
  bool VAutoMode = true;
  double Trace1Gain = 1, Trace2Gain = 1;
  double Trace1Offset = 0, Trace2Offset = 0;
  double VertVoltsDiv = 1;
  std::int32_t Trace1Color = 255, Trace2Color;
  std::int32_t m_probeTrace = 1;  // with m_probeTerminal, the terminal the probe sets
  TQVSignal* m_trace1Signal = nullptr;
  TQVSignal* m_trace2Signal = nullptr;
  TQVSignal* m_timeSignal = nullptr;

 protected:
  // Terminal 1 is the trace's input node, terminal 2 its reference node.
  virtual void SetTerminal(int trace, int terminal, std::string_view node) = 0;
  const CString& TerminalNode(int trace, int terminal) const;
  // The block's four nodes, then the shown traces' flags.
  std::string WriteNodesText() const;
  // Both traces' colours, then their gains and offsets.
  std::string WriteTraceLooksText() const;
  // " (prop name value)", the value a number as the blocks write it, or a whole one.
  static std::string NumberProp(const char* name, double value);
  static std::string WholeProp(const char* name, std::int32_t value);
};

}  // namespace zantrax
