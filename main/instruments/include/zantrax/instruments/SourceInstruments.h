#pragma once
// The instruments that act on the circuit rather than measure it: the function generator and
// the power supply add their sources to every netlist and change them while a run is live; the
// switch opens and closes its part's resistor during a run, the toggle only shows a choice, and
// the fuse watches its part's switch in the engine and marks the part blown. A bound instrument
// (m_usePart) stands for a part placed on a schematic: its part reference is m_title and its
// name m_refName (the reference, made unique among the project's instruments).
#include <string>
#include <string_view>

#include "zantrax/instruments/Instrument.h"

namespace zantrax {

class SchematicControl;

// A voltage source between two nodes: a sine, square or triangle wave about an offset.
class TFuncGeneratorInstrument final : public TInstrument {
 public:
  TFuncGeneratorInstrument();

  // Its frame made by the holder when it has none, then loaded.
  void AttachFrame() override;
  // Shows a warning and answers true when a voltage source of a schematic lies across the
  // generator's two nodes, in either order.
  bool CheckSourceConflict() override;
  // The probed node becomes the terminal's (m_probeTerminal: 1 positive, 2 negative) unless it
  // is empty while a schematic tab is active: that ends the probing, the tab's control back to
  // its select tool.
  void SetProbedNode(std::string_view node) override;
  void RenameNode(std::string_view oldName, std::string_view newName) override;
  void ReleaseProbeButtons() override;
  double GetSourceFrequency() override { return m_frequency; }
  void RefreshNodeLists() override { LoadFrame(); }
  // "v<name> <pos> <neg> <source>" and a line feed; empty nodes are written, and kept, as "0".
  CString EmitSources() override;
  void TakeValues(CSimulationResult*) override {}
  void ComputeAndShow() override {}
  void ModelToFrame() override;
  // The frame's settings, and its nodes for a free generator; a bound one takes its part's.
  void FrameToModel() override;
  // A bound generator's nodes are its part's pin nodes 0 and 1.
  void ReapplyNodes() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  // The part reference, else "Function Gen (pos,neg)".
  void SetTitle(std::string_view text) override;
  void RefreshFrame() override;

  // The node, selected in the frame's node box when it lists it.
  void SetPosNode(std::string_view node);
  void SetNegNode(std::string_view node);
  // A bound generator's part takes the waveform as its source transient.
  void UpdateSchematicSource();
  // During a live run the running source takes the present settings: its waveform kind first,
  // then the numbers. A frequency of 0 or below sends nothing.
  void AlterRunningSource();
  CString Caption() const;
  // "v" and the name: the source's device in the netlist and the engine.
  CString DeviceName() const { return "v" + std::string(m_refName); }

  double m_frequency = 1000.0;  // Hz
  double m_amplitude = 1.0;     // V, peak about the offset
  double m_offset = 0.0;        // V
  double m_riseTime = 1e-9;     // s, the square wave's edges
  CString m_waveform = "sin";   // "sin", "square", "triangle" or "custom"
  CString m_posNode;
  CString m_negNode = "0";
};

// A bench supply: a +V and a -V output of the same magnitude about the common node "0", each a
// source in series with R_ser from the common node and R_par across the output; regulated, or
// unregulated with a higher voltage unloaded, a sag with load and a ripple on top.
class TPSInstrument final : public TInstrument {
 public:
  TPSInstrument();

  void AttachFrame() override;
  // Shows a warning and answers true when a voltage source of a schematic lies across the two
  // outputs or across one output and the common node.
  bool CheckSourceConflict() override;
  void SetProbedNode(std::string_view node) override;
  void RenameNode(std::string_view oldName, std::string_view newName) override;
  // The ripple's frequency when it has a waveform, also while regulated; 0 otherwise.
  double GetSourceFrequency() override;
  void RefreshNodeLists() override { LoadFrame(); }
  // Three lines per connected output ("NC" leaves it out).
  CString EmitSources() override;
  // The output voltage and the currents of the two sources from the newest point.
  void TakeValues(CSimulationResult* result) override;
  // The readings in the frame, unless it is collapsed.
  void ComputeAndShow() override;
  void ResetAtRunStart() override {}
  void ModelToFrame() override;
  // The frame's settings and nodes for a free supply; a bound one takes its part's nodes.
  void FrameToModel() override;
  void ReapplyNodes() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  void ClearBeforeRead() override { m_regulated = false; }
  // The part reference, else "Power Supply (pos,neg)".
  void SetTitle(std::string_view text) override;
  void RefreshFrame() override;

  // The node and its signal, selected in the frame's box when it lists it.
  void SetPosNode(std::string_view node);
  void SetNegNode(std::string_view node);
  // During a live run each connected output's source takes the present settings, then both
  // series resistors theirs.
  void AlterRunningSource();
  // The rated current changed: during a live run the series resistors take the new R_ser.
  void SetRatedCurrent(double current);
  // 1e-12 while regulated or without a rated current, else 0.01 * regulation * voltage /
  // current, so that the unloaded (1 + 0.01 * regulation) * voltage falls to the voltage at
  // the rated current.
  double SeriesResistance() const;
  // (1 + 0.01 * regulation) * voltage.
  double UnloadedVoltage() const;
  // The source text of both outputs as the netlist writes it.
  CString SourceText() const;
  CString Caption() const;

  bool m_regulated = true;
  double m_regulation = 5.0;  // percent
  double m_voltage = 15.0;    // V, both outputs
  double m_current = 1.0;     // A, rated
  double m_outputVoltage = 0.0, m_positiveCurrent = 0.0, m_negativeCurrent = 0.0;  // readings
  double m_amplitude = 15.0;  // the voltage entry's copy, kept in the block
  double m_noiseFrequency = 1000.0;
  double m_noiseAmplitude = 0.0;
  CString m_posNode = "NC", m_commonNode = "0", m_negNode = "NC";
  CString m_noiseWaveform = "sin";  // "sin", "square" or "triangle"
  // "v(node)"; empty (positive) or "0" (negative) for ground.
  CString m_posSignal, m_negSignal;
};

// A two-pin switch part (a parameterised subcircuit whose model name holds "switch"): its
// resistor in the engine is "r:" and the part reference.
class TSwitchInstrument final : public TInstrument {
 public:
  TSwitchInstrument();

  void AttachFrame() override;
  // "IsClosed" (any case): during a live run the resistor takes the closed (value not 0) or
  // open resistance; the frame's state follows.
  void SetProperty(std::string_view name, std::int16_t value) override;
  void TakeValues(CSimulationResult*) override {}
  void ComputeAndShow() override {}
  // The part's "r_open" and "r_closed" when the project's part map knows the part.
  void ResetAtRunStart() override;
  void ReapplyNodes() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  // The part reference, else "Switch (part:pin)".
  void SetTitle(std::string_view text) override;

  CString m_deviceName;  // "r:" and the part reference, set before each change
  CString m_partName, m_pinName;
  double m_closedResistance = 1.0, m_openResistance = 1.0;  // ohms
};

// A 0/1 choice in a frame that changes nothing.
class TToggleInstrument final : public TInstrument {
 public:
  TToggleInstrument();

  void AttachFrame() override;
  void TakeValues(CSimulationResult*) override {}
  void ComputeAndShow() override {}
  void ResetAtRunStart() override {}
  void ReapplyNodes() override;
  CString WriteText() const override { return {}; }
  // The part reference, else the text.
  void SetTitle(std::string_view text) override;

  CString m_partName;
};

// A fuse part: after each results block of a run its switch's conductance in the engine says
// whether it still conducts, and the part is marked intact or blown on the schematic.
class TFuseInstrument final : public TInstrument {
 public:
  TFuseInstrument();

  void AttachFrame() override {}
  void TakeValues(CSimulationResult* result) override;
  void ComputeAndShow() override {}
  // The part's intact resistance read again; the fuse starts the run intact (a part the last
  // run marked blown is marked intact again).
  void ResetAtRunStart() override;
  void ReapplyNodes() override;
  CString WriteText() const override { return {}; }

  // "s:x" and the part reference and ":w1": the fuse's switch in the engine.
  CString DeviceName() const { return "s:x" + std::string(m_title) + ":w1"; }

  double m_resistance = 0.0;  // ohms; 0: not watched
  bool m_intact = true;
  CString m_deviceName;

 private:
  // Marks the part intact or blown on its schematic.
  void ShowState();
};

}  // namespace zantrax
