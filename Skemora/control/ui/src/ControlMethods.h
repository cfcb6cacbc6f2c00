#pragma once
// The control's served methods, one family to a source file. Each family lists the methods it
// serves by their names in the method table; the dispatch table takes a family's method for
// the row of that name, and every other row answers the empty value of its result.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/automation/Dispatch.h"

namespace skemora {

class CCircuitView;
class Cskemora_testCtrl;

// The two-byte integer a method answers; a flag answers 1 or 0.
inline platform::automation::Variant I2Value(int value) {
  return platform::automation::Variant(static_cast<std::int16_t>(value));
}

struct ServedMethod {
  std::string_view name;
  // Makes the method bound to the control that serves it (the control outlives its table).
  platform::automation::Method (*make)(Cskemora_testCtrl& ctrl);
};

// DoClick, Refresh (Cskemora_testCtrl.cpp).
std::span<const ServedMethod> StockMethods();
// Lists, deck bodies, wiring, the checks before a run and renames (ControlNetlistMethods.cpp).
std::span<const ServedMethod> NetlistMethods();
// The document rows (ControlDocumentMethods.cpp).
std::span<const ServedMethod> DocumentMethods();
// Circuit text, scrap and model text exchange (ControlTextMethods.cpp).
std::span<const ServedMethod> TextMethods();
// Part kind, probe, meter and initial-condition queries (ControlQueryMethods.cpp).
std::span<const ServedMethod> QueryMethods();
// Circuit kinds, run modes, the logic run, digital defaults and bridge texts
// (ControlModeMethods.cpp).
std::span<const ServedMethod> ModeMethods();
// Placing parts by name, part and parameter queries, user-defined parameters and the parts
// database (ControlPartMethods.cpp).
std::span<const ServedMethod> PartMethods();
// Meter and probe counts, the network analyzer, output names, probes and probing tools
// (ControlInstrumentMethods.cpp).
std::span<const ServedMethod> InstrumentMethods();
// The Monte Carlo defaults (ControlMonteCarloMethods.cpp).
std::span<const ServedMethod> MonteCarloMethods();
// Values, display switches and passes of the results shown on the schematic, the steady-state
// commands and the node names (ControlStateDisplayMethods.cpp).
std::span<const ServedMethod> StateDisplayMethods();
// The edit and view mirrors: command mirrors by route, tools, zoom, display switches and the
// menu-item queries (ControlMirrorMethods.cpp).
std::span<const ServedMethod> MirrorMethods();

// The PCB netlist exports (ControlPcbMethods.cpp).
std::span<const ServedMethod> PcbMethods();

// Models of parts, process models and their parameters, source waveforms and the model-text
// command (ControlModelMethods.cpp).
std::span<const ServedMethod> ModelMethods();
// The view's one-shot work of edit states 13 (the pending part's model chosen and made its
// own), 14 (the design file's text built in place of the circuit) and 15 (the update).
void RunPendingViewOperation(CCircuitView& view, int editState);

}  // namespace skemora
