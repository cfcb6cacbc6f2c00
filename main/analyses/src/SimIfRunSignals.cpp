// Signals that exist before the engine's vectors arrive: the run-start signals and requested
// plots of a netlist project, the initial signals of a project's circuits, the per-run signals
// of instruments and probes in nested runs, and the signals of a new sweep or Monte Carlo run.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ControlCalls.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/simResSignals.h"

namespace zantrax {
namespace {

namespace calls = control_calls;
using platform::automation::Control;

constexpr std::string_view kPlotNotPrespecified =
    "Plot %s cannot be pre-specified.  After the simulation is complete you can add it to the "
    "graph.";
// Function codes for the expression trees of CreateVoltmeterRunSignals. The negation gets one
// argument; the difference gets two and subtracts the second from the first, so their order
// matters.
constexpr int kFnNegationCode = 0;
constexpr int kFnDifferenceCode = 21;

// Puts a yes or no question about one part to the schematic control: any nonzero reply means yes,
// and a missing control means no.
bool Asks(std::string_view method, Control* control, const std::string& ref) {
  return control && platform::automation::CallI2(control, calls::IdOf(method), ref) != 0;
}

// A part of a schematic control with a reference name, as the run-signal code reads it.
struct ControlPart {
  std::string ref;
  std::string spiceName;
  // Both stay empty when ReadParts is called without nodes, and node1 also when the part has fewer
  // than two.
  std::string node0, node1;
};

// Lists the control's parts in the control's order. A missing control gives an empty list, so
// callers can loop over the result without a check.
std::vector<ControlPart> ReadParts(Control* control, bool withNodes) {
  std::vector<ControlPart> parts;
  const int count =
      control ? platform::automation::CallI4(control, calls::IdOf("GetPartsListCount")) : 0;
  for (int i = 0; i < count; ++i) {
    ControlPart part;
    part.ref = calls::Text("GetPartRefname", control, static_cast<std::int16_t>(i));
    // The later questions address a part by its reference name, so a part without one cannot be
    // asked about and is left out.
    if (part.ref.empty()) continue;
    part.spiceName = calls::Text("GetPartSpiceName", control, part.ref);
    if (withNodes) {
      const int nodes =
          platform::automation::CallI2(control, calls::IdOf("GetNodeCount"), part.ref);
      // Node names are requested just as far as the node count allows: a part with one node fills
      // node0 and leaves node1 empty.
      if (nodes > 0) part.node0 = calls::Text("GetNodeName", control, part.ref, std::int16_t{0});
      if (nodes > 1) part.node1 = calls::Text("GetNodeName", control, part.ref, std::int16_t{1});
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

std::string Lower(std::string_view text) { return platform::AsciiLower(text); }

// The signal holds its id; both name maps find it under the keys.
void MapSignal(CSimulationResult& result, TQVSignal& signal, const std::string& titleKey,
               const std::string& spiceKey) {
  // The maps store the id and not the pointer, so the signal must have its final id before it is
  // mapped. A key already in a map is redirected to this signal.
  result.m_titleMap[titleKey] = signal.GetId();
  result.m_spiceMap[spiceKey] = signal.GetId();
}

// A signal made at run start: mapped under its name, bound to the result set and its index
// signal, named after the results document.
void SetUpRunStartSignal(CSimResParent& doc, CSimulationResult& result, TQVSignal& signal,
                         const std::string& name, bool shown) {
  // The same name serves as title key and spice key, so callers pass it in lower case already. The
  // index signal is taken from the result at this moment and must have been made earlier.
  signal.IsPrimitive = 1;
  signal.SetDisplay(shown);
  MapSignal(result, signal, name, name);
  signal.SetResult(&result);
  signal.resultName = doc.m_name;
  signal.SetIndexSignal(result.GetIndexSignal());
}

// The magnitude and phase views of an instrument's or probe's run signal, with the meter and
// marker display choices.
std::vector<TQVSignal*> RunViews(CSimulationResult& result, const CString& name,
                                 const CString& spice, CVirtualExpression* leaf) {
  const ComplexViewSettings v = MeterViewSettings(result);
  TQVSignal* magnitude = nullptr;
  TQVSignal* phase = nullptr;
  CreateMagnitudePhaseSignals(result, nullptr, name, spice, spice, v.bothViews, v.showMagnitude,
                              v.inDecibels, v.showPhase, v.inDegrees, true, magnitude, phase, leaf);
  // Which views come out depends on the meter settings, so the list holds none, one or two
  // signals. Callers go through it without having to test for null.
  std::vector<TQVSignal*> made;
  for (TQVSignal* s : {magnitude, phase})
    if (s) made.push_back(s);
  return made;
}

// A leaf made for a signal that was then not made is freed.
void FreeUnheld(CVirtualExpression* tree) {
  // A count of zero means that no signal or parent expression has taken the tree. A tree with
  // references belongs to its holders and is left alone.
  if (tree && tree->GetRefs() == 0) tree->Release();
}

CString WithSuffix(const CString& name, const CString& suffix) {
  return suffix.empty() ? name : CString(name + suffix);
}

// The function code of a view name read by TQVSignal::GetComplexViewName; -1 for none.
int ViewFunctionCode(std::string_view view) {
  if (view == "re") return kFnReal;
  if (view == "imag") return kFnImaginary;
  if (view == "mag") return kFnMagnitude;
  if (view == "ph") return kFnPhase;
  if (view == "db") return kFnDecibel;
  if (view == "ph_deg") return kFnPhaseDeg;
  return -1;
}

// The output a requested view of a complex output reads (v(2) for vdb(2), vm(2) or db(v(2)))
// and its function code; an empty name when the request is no view of a voltage or current.
std::pair<std::string, int> ViewOfOutput(const std::string& request) {
  // A temporary signal takes the request as its title, so the splitting into view and base output
  // is done by the signal class itself and follows the same rules as for real signals.
  TQVSignal probe;
  probe.SetTitle(request, true);
  probe.text = request;
  const int code = ViewFunctionCode(std::string(probe.GetComplexViewName()));
  const std::string base = Lower(probe.GetBaseName());
  // The shortest output accepted is four characters long, such as v(2). A base equal to the
  // request means that no view was split off, so the request is treated as a plain output.
  if (code < 0 || base == request || base.size() < 4 || base.back() != ')' ||
      (base.rfind("v(", 0) != 0 && base.rfind("i(", 0) != 0))
    return {};
  return {base, code};
}

// A requested view of a complex output: a signal computed from the output's vector, which is
// made hidden when no net or other request has made it. Null when the request is no such view.
template <typename MakeSignal>
TQVSignal* MakeViewRequest(CSimulationResult& result, const std::string& request,
                           MakeSignal&& make) {
  const auto [base, code] = ViewOfOutput(request);
  if (base.empty()) return nullptr;
  // The output's own vector has to exist before its leaf can be fetched. It is made hidden,
  // because the request asked for the view and not for the output itself.
  if (!result.FindSignal(base) && !make(base, false)) return nullptr;
  CVirtualExpression* leaf = result.FindSignalLeaf(base);
  if (!leaf) return nullptr;
  auto* node = new CFunctionalExpression(&result, request, code);
  // The node refers to the leaf of the existing output, so the view is computed from that vector.
  // For db(v(2)) the tree is the decibel function over v(2).
  node->AddArg(leaf);
  TQVSignal* made = nullptr;
  CreateResultSignal(result, request, request, request, true, false, false, made, node);
  // No signal took the tree, so it is freed here; the output made above stays in the result.
  if (!made) {
    FreeUnheld(node);
    return nullptr;
  }
  // The output is complex, but a view such as its magnitude or phase is one real number per point.
  made->IsComplex = 0;
  return made;
}

}  // namespace

// ---------------------------------------------------------------- run start of a netlist

void CSimIF::PrepareResultSignals() {
  // Prepares each results document in a fixed order: index signal, nets, ammeters, voltmeters,
  // then the requested plots. The index comes first because the later signals are bound to it, and
  // the requests come last because they look up the signals made before.
  if (!m_project) return;
  const std::vector<CString> nets = m_project->GetNetlistNetNames();
  const std::vector<CString> ammeters = m_project->GetNetlistAmmeters();
  const std::vector<NetlistVoltmeter> voltmeters = m_project->GetNetlistVoltmeters();
  // The loops run over a copy, so a change to m_resultsDocs during the work does not disturb them.
  const std::vector<CSimResParent*> docs = m_resultsDocs;
  // A deck without ".print" or ".plot" lines would get graphs without curves; its node
  // voltages are shown instead, as a schematic's run shows them when nothing is asked for.
  bool asksForNothing = true;
  // One document with a print request is enough to clear the flag for all of them.
  for (CSimResParent* doc : docs)
    if (CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
        result && !result->m_printNames.empty())
      asksForNothing = false;
  for (CSimResParent* doc : docs) {
    CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
    if (!result) continue;
    CResultAnalysis* analysis = result->GetSimulation();

    // The index signal; one made by an earlier run of the project is kept.
    const CString indexName = result->GetIndexVectorName();
    // An empty index name or the name "unused" means that the result gets no index signal here.
    if (!indexName.empty() && !platform::IEquals(indexName, "unused") &&
        !result->FindSignal(indexName)) {
      auto* index = new TQVSignal;
      index->text = indexName;
      index->IsPrimitive = 1;
      index->SetTitle(indexName);
      index->SetXAxis(true);
      index->SetSpiceName(indexName);
      index->SetSourceName(indexName);
      index->SetUnitsFromName(indexName);
      // The reference is taken before the signal is handed over. If the document refuses it with a
      // negative id, the release gives that reference back.
      index->Retain();
      const int id = doc->AddSignal(index);
      if (id < 0) {
        index->Release();
      } else {
        // The id has to be set before MapSignal, which copies it into both maps.
        index->SetId(id);
        result->AssignSignalColor(index);
        const std::string key = Lower(index->GetFullTitle());
        MapSignal(*result, *index, key, key);
        index->SetExpression(new CSimulationVector(result, key, key, false));
      }
    }

    // Makes a primitive signal that is no meter, under run 0, and sets it up for the run start. It
    // returns null when the result cannot create one, which callers that use the signal must
    // check.
    auto make = [&](const std::string& name, bool shown) -> TQVSignal* {
      TQVSignal* made = result->FindOrCreateSignal(name, name, 0, true, false, 0);
      if (made) SetUpRunStartSignal(*doc, *result, *made, name, shown);
      return made;
    };
    // The nets' signals, shown when the deck asks for nothing.
    for (const CString& net : nets) {
      const std::string name = Lower(net);
      TQVSignal* found = result->FindSignal(name);
      if (!found && analysis) {
        make(name, asksForNothing);
      } else if (found && asksForNothing && !found->display) {
        // The signal is left from an earlier run and was hidden then; showing it now also calls
        // for a colour.
        found->SetDisplay(true);
        result->AssignSignalColor(found);
      }
    }
    for (const CString& device : ammeters) {
      // The ammeter's current is named after the device, so a device VX gives i(vx). An existing
      // signal is switched on, while a new one starts hidden until a request below shows it.
      const std::string name = Lower("i(" + device + ")");
      if (TQVSignal* found = result->FindSignal(name))
        found->SetDisplay(true);
      else if (analysis)
        make(name, false);
    }
    // A voltmeter signal made by an earlier run of the project is kept.
    for (const NetlistVoltmeter& meter : voltmeters)
      if (!result->FindSignal("v(" + meter.name + ")"))
        result->CreateVoltmeterSignal(meter.name, meter.name, meter.positive, meter.reference);

    // The requested plots: a ".plot" request in the graph template, a ".print" request in the
    // table template of the results' kind.
    if (result->m_printNames.empty()) {
      // The node voltages shown above are the graph's plots.
      if (asksForNothing && analysis && !nets.empty()) {
        // The graph is switched on and gets a template if there is none for this kind in run mode
        // 1, so the node voltages have a place to appear.
        if (CSimulation* owner = AnalysisOfResult(result)) owner->m_outputs.DisplayGraph = true;
        if (!FindGraphTemplate(doc->m_kind, 0, 1)) NewRequestTemplate(doc, 0);
      }
      continue;
    }
    CSimulation* owner = AnalysisOfResult(result);
    if (owner) {
      // Both views are switched off first, and each request below turns its own back on. A deck
      // with nothing but plot requests thus ends with a graph and no table.
      owner->m_outputs.DisplayGraph = false;
      owner->m_outputs.DisplayTable = false;
    }
    CResultGraphDoc* graphTemplate = nullptr;
    for (std::size_t j = 0; j < result->m_printNames.size(); ++j) {
      const std::string name = Lower(result->m_printNames[j]);
      // Kind 1 marks a plot, which goes to graph type 0; other kinds go to the table, type 4. A
      // name beyond the end of the kinds list also counts as a table request.
      const bool plot = j < result->m_printKinds.size() && result->m_printKinds[j] == 1;
      const int graphType = plot ? 0 : 4;
      TQVSignal* signal = result->FindSignal(name);
      if (analysis) {
        graphTemplate = FindGraphTemplate(doc->m_kind, graphType, 1);
        if (owner) (plot ? owner->m_outputs.DisplayGraph : owner->m_outputs.DisplayTable) = true;
      }
      if (!graphTemplate) graphTemplate = NewRequestTemplate(doc, graphType);
      if (signal) {
        // A signal already shown keeps its colour; a hidden one is shown and gets one.
        if (!signal->display) {
          signal->SetDisplay(true);
          result->AssignSignalColor(signal);
        }
        // A net's signal made hidden above is requested here.
        if (graphTemplate && !graphTemplate->FindSignal(name))
          graphTemplate->AddSignal(signal, name);
        continue;
      }
      // In complex results a request may name a view such as vdb(2), which is computed from v(2).
      // If it is no such view, the next line makes a plain signal under the requested name.
      if (analysis && analysis->HasComplexResults()) signal = MakeViewRequest(*result, name, make);
      if (!signal) signal = make(name, true);
      // The user is told about this one plot, and the remaining requests are still handled.
      if (!signal) {
        CString message;
        message.Format(std::string(kPlotNotPrespecified).c_str(), name.c_str());
        platform::ShowMessage(message, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
        continue;
      }
      if (graphTemplate) graphTemplate->AddSignal(signal, name);
    }
  }
}

// Makes a template for the document's kind in run mode 1 and lists it among the templates before
// filling it with the result's signals. The answer is null without a graph factory or document, or
// when creation fails, so callers test it before adding signals.
CResultGraphDoc* CSimIF::NewRequestTemplate(CSimResParent* doc, int graphType) {
  if (!m_graphs || !doc) return nullptr;
  CResultGraphDoc* made = m_graphs->NewTemplateDoc(doc->m_kind, graphType, 1);
  if (!made) return nullptr;
  m_graphs->MarkTemplate(made);
  m_templates.push_back(made);
  m_graphs->AddSignalsFromResult(made, doc);
  return made;
}

CSimulation* CSimIF::AnalysisOfResult(const CSimulationResult* result) const {
  const CResultAnalysis* analysis = result ? result->GetSimulation() : nullptr;
  if (!analysis) return nullptr;
  // The type code gives a quick first guess, but it counts only if that object really is the
  // result's analysis. Otherwise the other kinds are searched, and last the two analyses held in
  // members of their own.
  if (CSimulation* a = KindObject(result->GetTypeCode()); a && a->AsResultAnalysis() == analysis)
    return a;
  for (int kind = 0; kind < kKindCount; ++kind)
    if (CSimulation* a = KindObject(kind); a && a->AsResultAnalysis() == analysis) return a;
  for (CSimulation* a : {static_cast<CSimulation*>(m_instrumentTran), m_plain})
    if (a && a->AsResultAnalysis() == analysis) return a;
  return nullptr;
}

// ---------------------------------------------------------------- initial plots

void CSimIF::CreateInitialPlots() {
  // The mark makes this a one-time step: without it nothing happens, and it is cleared at the end
  // so that the next call leaves the signals alone.
  if (!m_project || !m_project->GetInitialPlotsMark()) return;
  for (CSimResParent* doc : m_resultsDocs) {
    CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
    if (!result) continue;
    // The signals are released while the array still lists them. The array and both maps are then
    // emptied together, so that no map entry leads to an old id.
    for (TQVSignal* s : result->m_signals)
      if (s) s->Release();
    result->m_signals.RemoveAll();
    result->m_titleMap.clear();
    result->m_spiceMap.clear();
    CResultAnalysis* analysis = result->GetSimulation();
    // Meters start visible in real-valued results. With complex results, or with no analysis, they
    // start hidden.
    const bool meterShown = analysis && !analysis->HasComplexResults();

    auto add = [&](const std::string& title, const std::string& spiceKey, bool primitive,
                   bool meter, bool shown) {
      // The first signal with a title wins. If a node is called vm1 and a voltmeter VM1, both want
      // v(vm1); the nodes are added first, so the hidden node voltage stays and the voltmeter adds
      // nothing.
      if (result->m_titleMap.count(title)) return;
      auto* signal = new TQVSignal(title, title);
      signal->Retain();
      const int id = result->AddSignal(signal);
      if (id < 0) {
        signal->Release();
        return;
      }
      signal->SetId(id);
      signal->IsPrimitive = primitive ? 1 : 0;
      signal->isMeter = meter ? 1 : 0;
      signal->SetDisplay(shown);
      result->m_titleMap[title] = id;
      result->m_spiceMap[spiceKey] = id;
    };
    for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
      SimIfSchematic* schematic = m_project->GetSchematic(i);
      Control* control = schematic ? schematic->GetControl() : nullptr;
      if (!control) continue;
      const int nodes = platform::automation::CallI4(control, calls::IdOf("GetNodeListCount"));
      for (int n = 0; n < nodes; ++n) {
        const std::string node =
            calls::Text("GetNodeListEntry", control, static_cast<std::int16_t>(n));
        // Node 0 is ground and gets no voltage signal.
        if (node == "0") continue;
        const std::string title = Lower("v(" + node + ")");
        add(title, title, true, false, false);
      }
      for (const ControlPart& part : ReadParts(control, false)) {
        // The title carries the reference name and the second map key the spice name, so the
        // signal can be found under either one.
        const std::string ref = Lower(part.ref);
        const std::string spice = Lower(part.spiceName);
        // The questions are independent of each other. For a part that is both an ammeter and a
        // voltage source the later add finds the title taken and keeps the ammeter's signal.
        if (Asks("IsAmmeter", control, part.ref))
          add("i(" + ref + ")", "i(" + spice + ")", true, true, meterShown);
        if (Asks("IsVoltmeter", control, part.ref))
          add("v(" + ref + ")", "v(" + spice + ")", false, true, meterShown);
        if (Asks("IsMarkerProbe", control, part.ref))
          add("v(" + ref + ")", "v(" + spice + ")", false, true, meterShown);
        if (Asks("IsVSource", control, part.ref))
          add("i(" + ref + ")", "i(" + spice + ")", true, false, false);
      }
    }
  }
  m_project->ClearInitialPlotsMark();
}

// ---------------------------------------------------------------- nested runs

void CSimIF::CreateInstrumentRunSignals(CSimulationResult* result, int lastRun) {
  // With lastRun 0 the checks pass, but the loops below start at run 1 and make nothing. The work
  // also depends on the analysis asking for per-run instrument signals.
  if (!result || lastRun < 0 || !m_project) return;
  CResultAnalysis* analysis = result->GetSimulation();
  if (!analysis || !analysis->GetPerRunInstrumentSignals()) return;
  const bool complex = analysis->HasComplexResults();

  // The views of a run signal, put into the project's graphs with it when it is shown.
  auto views = [&](const CString& name, const CString& spice, CVirtualExpression* leaf,
                   bool intoGraphs) {
    // Magnitude and phase views exist for complex results alone; a real-valued run needs just the
    // signal itself.
    if (!complex) return;
    for (TQVSignal* view : RunViews(*result, name, spice, leaf))
      if (intoGraphs) m_project->RefreshSignalInGraphs(view);
  };
  // A probe's run signal over the leaf of its run quantity.
  auto probe = [&](const CString& name, const CString& spice, bool primitive) {
    CVirtualExpression* leaf = nullptr;
    // If the signal is already there, the leaf stays null and just the views are requested again.
    if (!result->FindSignal(name)) {
      // An existing leaf for the quantity is shared, and a new vector is made when there is none.
      leaf = result->FindSignalLeaf(spice);
      if (!leaf) leaf = new CSimulationVector(result, name, spice, complex);
      TQVSignal* made = nullptr;
      CreateResultSignal(*result, name, spice, spice, true, true, primitive, made, leaf);
      if (!made) {
        // Frees a leaf that was newly made here, while a leaf shared with another signal has
        // references and survives.
        FreeUnheld(leaf);
        return;
      }
    }
    views(name, spice, leaf, false);
  };

  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* schematic = m_project->GetSchematic(i);
    Control* control = schematic ? schematic->GetControl() : nullptr;
    if (!control) continue;
    SelectCircuit(*schematic, control);
    for (const ControlPart& part : ReadParts(control, true)) {
      // The part's roles are the same for all runs, so the control is asked once per part and not
      // inside the run loop.
      const bool ammeter = Asks("IsAmmeter", control, part.ref);
      const bool marker = Asks("IsMarkerProbe", control, part.ref);
      const bool voltageProbe = Asks("IsVoltageProbe", control, part.ref);
      const bool currentProbe = Asks("IsCurrentProbe", control, part.ref);
      const std::string probeText = voltageProbe || currentProbe
                                        ? calls::Text("GetProbeText", control, part.ref)
                                        : std::string();
      for (int n = 1; n <= lastRun; ++n) {
        if (ammeter) {
          // For an ammeter AM1 in run 2 the spice text is i(AM1)[2] and the signal's name is
          // i(am1)[2].
          const CString spice = platform::FormatC("i(%s)[%i]", part.ref.c_str(), n);
          const CString name = Lower(spice);
          CVirtualExpression* leaf = nullptr;
          bool shown = false;
          if (!result->FindSignal(name)) {
            // The run's signal follows the visibility of the ammeter's plain signal. If there is
            // none, it is shown for real-valued results and hidden for complex ones.
            const TQVSignal* whole = result->FindSignal("i(" + part.ref + ")");
            shown = whole ? whole->display != 0 : !complex;
            TQVSignal* made = nullptr;
            CreateResultSignal(*result, name, spice, spice, shown, true, true, made, nullptr);
            if (made) {
              made->isMeter = 1;
              if (shown) m_project->RefreshSignalInGraphs(made);
              // The views of run n follow run n's own leaf.
              leaf = made->GetExpression();
            }
          }
          views(name, spice, leaf, shown);
        }
        // A marker is named after itself but reads its node: marker M1 on node 5 gives, for run 2,
        // the name v(m1)[2] and the quantity v(5)[2].
        if (marker)
          probe(Lower(platform::FormatC("v(%s)[%i]", part.ref.c_str(), n)),
                platform::FormatC("v(%s)[%i]", part.node0.c_str(), n), false);
        if (voltageProbe)
          probe(Lower(platform::FormatC("%s[%i]", part.ref.c_str(), n)),
                platform::FormatC("%s[%i]", probeText.c_str(), n), false);
        // A text starting with a minus sign is a negated current and so no primitive quantity; an
        // empty text does not count as primitive either.
        if (currentProbe)
          probe(Lower(platform::FormatC("%s[%i]", part.ref.c_str(), n)),
                platform::FormatC("%s[%i]", probeText.c_str(), n),
                !probeText.empty() && probeText[0] != '-');
      }
    }
  }
  // The callee stops before its run count, hence the added one: lastRun 3 passes 4 and covers runs
  // 1 to 3, the same as above.
  CreateVoltmeterRunSignals(result, lastRun + 1);
}

void CSimIF::CreateVoltmeterRunSignals(CSimulationResult* result, int runCount) {
  if (!result || !m_project) return;
  CResultAnalysis* analysis = result->GetSimulation();
  const bool complex = analysis && analysis->HasComplexResults();
  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* schematic = m_project->GetSchematic(i);
    Control* control = schematic ? schematic->GetControl() : nullptr;
    if (!control) continue;
    SelectCircuit(*schematic, control);
    for (const ControlPart& part : ReadParts(control, true)) {
      if (!Asks("IsVoltmeter", control, part.ref)) continue;
      // Ground reads as no node: its voltage is never stored.
      const std::string a = part.node0 == "0" ? std::string() : part.node0;
      const std::string b = part.node1 == "0" ? std::string() : part.node1;
      for (int n = 1; n < runCount; ++n) {
        const CString name = platform::FormatC("v(%s)[%d]", part.ref.c_str(), n);
        CString spice;
        CVirtualExpression* expression = nullptr;
        bool shown = false;
        // A signal made earlier is kept, and its text and visibility are taken over for the views
        // below. The expression stays null in this case.
        if (TQVSignal* existing = result->FindSignal(name)) {
          spice = existing->text.empty() ? existing->GetFullTitle() : existing->text;
          shown = existing->display != 0;
        } else {
          // With both ends on ground or unconnected there is no voltage to read, so the meter gets
          // no run signal.
          if (a.empty() && b.empty()) continue;
          const TQVSignal* whole = result->FindSignal("v(" + part.ref + ")");
          shown = whole ? whole->display != 0 : !complex;
          auto leafOf = [&](const std::string& node) -> CVirtualExpression* {
            const CString voltage = platform::FormatC("v(%s)[%d]", node.c_str(), n);
            // Run n's leaf of the node voltage is reused if the result has one, so that several
            // meters on a node can share it.
            if (CVirtualExpression* leaf = result->FindSignalLeaf(voltage)) return leaf;
            return new CSimulationVector(result, node, voltage, complex);
          };
          if (!a.empty() && !b.empty()) {
            // A meter between nodes 3 and 7 reads, in run 2, (v(3)[2]-v(7)[2]). The text and the
            // tree below must describe the same difference.
            spice = platform::FormatC("(v(%s)[%d]-v(%s)[%d])", a.c_str(), n, b.c_str(), n);
            auto* difference = new CFunctionalExpression(result, name, kFnDifferenceCode);
            difference->AddArg(leafOf(a));
            difference->AddArg(leafOf(b));
            expression = difference;
          } else if (!b.empty()) {
            // With the first node on ground, the reading is zero minus the other node: 5 volts
            // there give a reading of -5.
            spice = platform::FormatC("-v(%s)[%d]", b.c_str(), n);
            auto* negation = new CFunctionalExpression(result, name, kFnNegationCode);
            negation->AddArg(leafOf(b));
            expression = negation;
          } else {
            spice = platform::FormatC("v(%s)[%d]", a.c_str(), n);
            // With the second node on ground the leaf itself is the whole expression, and no
            // function node is needed.
            expression = leafOf(a);
          }
          TQVSignal* made = nullptr;
          CreateResultSignal(*result, name, spice, spice, shown, true, false, made, expression);
          if (!made) {
            FreeUnheld(expression);
            continue;
          }
          made->isMeter = 1;
          if (shown) m_project->RefreshSignalInGraphs(made);
        }
        // Existing signals get here too, so their views are requested even when the signal itself
        // was not made in this call.
        if (!complex) continue;
        for (TQVSignal* view : RunViews(*result, name, spice, expression))
          if (shown) m_project->RefreshSignalInGraphs(view);
      }
    }
  }
}

// ---------------------------------------------------------------- sweep and Monte Carlo runs

void CSimIF::CreateSweepRunSignals(CSimulationResult* result, int runNumber, bool show) {
  if (!result) return;
  const int runKind = GetRunMode();
  // Outside a sweep or Monte Carlo run the level count is -1, and the first pass then does
  // nothing.
  const int levels = m_sweepRun ? GetSweepIndexCount() : m_monteCarloRun ? GetMCIndexCount() : -1;
  const CString suffixA = SeriesRunSuffix(levels, m_runIndices);
  // Built for one level fewer than suffixA; graphs of type 6 use it in the first pass.
  const CString suffixB = SeriesRunSuffix(levels - 1, m_runIndices);
  CParser parser(static_cast<const CTypedPtrArray<TQVSignal>*>(nullptr), result);
  const int kind = result->GetTypeCode();
  CSimResParent* referenceDoc = FindSimResParent(kind);
  CSimulationResult* reference = referenceDoc ? referenceDoc->GetSimResult() : nullptr;
  CSimResParent* doc = result->GetDoc();

  // The signals are collected up front because the passes may add new ones to the result while
  // they work.
  std::vector<TQVSignal*> bases;
  for (TQVSignal* s : result->m_signals) {
    // A nonnegative first run index marks a signal that belongs to a run. The collection stops
    // there, so it relies on the plain signals standing ahead of these in the array.
    if (s && s->runIndices[0] >= 0) break;
    if (s) bases.push_back(s);
  }

  // The graphs showing this result set, or one of the same kind, run slot and run kind.
  struct Taking {
    CResultGraphDoc* graph;
    int graphType;
    // Null when no template exists for this kind, graph type and run mode.
    CResultGraphDoc* graphTemplate;
  };
  std::vector<Taking> graphs;
  if (CResultProject* project = GetProject(); project && m_graphs) {
    for (int g = 0; g < project->GetGraphDocCount(); ++g) {
      CResultGraphDoc* graph = project->GetGraphDoc(g);
      if (!graph) continue;
      const SimIfGraphFactory::GraphKey key = m_graphs->KeyOf(graph);
      const CSimulationResult* shown = graph->GetSimulationResult();
      bool takes = shown == result;
      // A graph showing another result set qualifies when kind, run mode and run index all agree.
      // That is how an already open graph collects the curves of a new result set.
      if (!takes && shown && shown->GetTypeCode() == kind && key.subtype == runKind) {
        const CSimResParent* other = shown->GetDoc();
        takes = other && doc && other->m_runIndex == doc->m_runIndex;
      }
      if (takes)
        graphs.push_back({graph, key.graphType, FindGraphTemplate(kind, key.graphType, runKind)});
    }
  }

  // v is the plain name, C the name with the suffix for all levels and D the one with a level
  // fewer.
  struct Names {
    CString v, C, D;
  };
  auto namesOf = [&](const TQVSignal& s) {
    const CString t = s.GetFullTitle();
    CString base, view;
    TQVSignal::SplitViewName(t, base, view);
    Names names;
    if (view.empty()) {
      names.v = t;
      names.C = WithSuffix(t, suffixA);
      names.D = WithSuffix(t, suffixB);
    } else {
      // The suffix belongs to the output inside the view. With view db, base v(2) and suffix [3],
      // the plain name is db(v(2)) and the run's name db(v(2)[3]), not db(v(2))[3].
      names.v = platform::FormatC("%s(%s)", view.c_str(), base.c_str());
      names.C = suffixA.empty()
                    ? names.v
                    : platform::FormatC("%s(%s%s)", view.c_str(), base.c_str(), suffixA.c_str());
      names.D = suffixB.empty()
                    ? names.v
                    : platform::FormatC("%s(%s%s)", view.c_str(), base.c_str(), suffixB.c_str());
    }
    return names;
  };
  // The template signal of the graph, by the run's own name, else by the plain name. The
  // graph's second flag is not kept yet: an XY graph takes the inner suffix in the first pass.
  auto templateSignal = [](const Taking& g, const CString& runName, const CString& v) {
    if (!g.graphTemplate) return static_cast<TQVSignal*>(nullptr);
    TQVSignal* found = g.graphTemplate->FindSignal(runName);
    return found ? found : g.graphTemplate->FindSignal(v);
  };
  auto setRun = [&](TQVSignal& r) {
    r.SetRunNumber(runNumber);
    for (int k = 0; k < 4; ++k)
      r.runIndices[static_cast<std::size_t>(k)] = m_runIndices[static_cast<std::size_t>(k)];
  };
  // The template's signal, if there is one, decides the visibility. A signal hidden there is not
  // put into the graph at all.
  auto place = [&](const Taking& g, TQVSignal& r, const TQVSignal* ts) {
    if (ts) r.SetDisplay(ts->display != 0);
    if (r.display && m_project) m_project->AddRunSignalToGraph(g.graph, &r, runNumber != 0, show);
  };

  // First pass: the engine's vectors.
  for (TQVSignal* s : bases) {
    if (levels <= 1) break;
    // Leaves out the index itself, computed signals, meta plots, names that already carry a run
    // suffix and signals that run over a different index.
    if (s->isXaxis || !s->IsPrimitive || s->isMetaPlot || !s->HasNoRunSuffix() ||
        s->GetIndexSignal() != result->GetIndexSignal())
      continue;
    if (s->GetSourceName().empty()) s->SetSourceName(s->GetFullTitle());
    const Names names = namesOf(*s);
    const CString w = s->text;
    const CString A = WithSuffix(w, suffixA);
    const CString L = WithSuffix(w, suffixB);
    // The plain name may lead back to s itself, so r and s can be one signal. That is why the
    // texts needed later are copied before r is changed.
    TQVSignal* r = result->FindSignal(names.v);
    if (!r) {
      const TQVSignal* flags = nullptr;
      // The flags for a new signal come from the first source that has it: a graph's template,
      // then the listed results document of this kind, then the plain signal.
      for (const Taking& g : graphs)
        if ((flags = templateSignal(g, g.graphType == 6 ? names.D : names.C, names.v))) break;
      if (!flags && reference) flags = reference->FindSignal(names.v);
      if (!flags) flags = s;
      r = result->FindOrCreateSignal(names.v, w, 0, flags->IsPrimitive != 0, flags->isMeter != 0,
                                     runNumber);
    }
    if (!r) continue;
    const CString sourceName = s->GetSourceName();
    for (const Taking& g : graphs) {
      const bool inner = g.graphType == 6;
      TQVSignal* ts = templateSignal(g, inner ? names.D : names.C, names.v);
      TQVSignal* namesake = reference ? reference->FindSignal(names.v) : nullptr;
      if (ts) {
        ts->CopyAttributes(*r);
      } else if (namesake && namesake != r) {
        namesake->CopyAttributes(*r);
      } else {
        r->display = s->display;
        r->isMeter = s->isMeter;
        r->IsPrimitive = s->IsPrimitive;
      }
      r->indexname = result->GetIndexVectorName();
      // The run's name is in place just for the call that adds the curve to the graph. Plain title
      // and text are restored before the next graph, which may need the other suffix.
      r->SetTitle(inner ? names.D : names.C, true);
      r->SetSpiceName(inner ? L : A);
      setRun(*r);
      place(g, *r, ts);
      r->SetSourceName(sourceName);
      r->SetTitle(names.v, true);
      r->SetSpiceName(w);
      if (!ts) result->AssignSignalColor(r);
    }
  }

  // Second pass: the meters, whose texts are parsed with the run's suffix.
  for (TQVSignal* s : bases) {
    // This pass has no test on the level count, so meters are handled even in a run with a single
    // level.
    if (!s->isMeter || !s->HasNoRunSuffix()) continue;
    if (s->GetSourceName().empty()) s->SetSourceName(s->GetFullTitle());
    const Names names = namesOf(*s);
    const CString fullTitle = s->GetFullTitle();
    // A meter with an expression, or without a text, gives its text through GetRunText, where -1
    // is passed for the plain form and the run number for this run's form. Otherwise the stored
    // text is used and the suffix appended.
    const CString w = s->GetExpression() || s->text.empty() ? s->GetRunText(-1) : s->text;
    const CString A =
        s->GetExpression() || s->text.empty() ? s->GetRunText(runNumber) : WithSuffix(w, suffixA);
    TQVSignal* r = result->FindSignal(names.v);
    if (r) {
      // A signal found under the plain name takes the meter's current text and primitive flag; the
      // branch below creates a missing one and gives it a colour.
      r->SetSourceName(fullTitle);
      r->text = w;
      r->IsPrimitive = s->IsPrimitive;
    } else {
      const TQVSignal* flags = reference ? reference->FindSignal(names.v) : nullptr;
      if (!flags) flags = s;
      r = result->FindOrCreateSignal(fullTitle, w, 0, flags->IsPrimitive != 0, flags->isMeter != 0,
                                     runNumber);
      if (!r) continue;
      result->AssignSignalColor(r);
      r->display = s->display;
    }
    for (const Taking& g : graphs) {
      TQVSignal* ts = templateSignal(g, names.C, names.v);
      CVirtualExpression* tree = nullptr;
      // The previous tree is dropped before each graph, so each graph gets a tree made for it from
      // the plain text.
      r->SetExpression(nullptr);
      if (r->IsPrimitive) {
        tree = new CSimulationVector(result, fullTitle, w, false);
      } else {
        // The parser works on a copy, because w is still needed for restoring the text after the
        // signal has been placed.
        CString text = w;
        tree = parser.ParseIntoDataVector(text, suffixA, true);
        if (!tree) continue;
      }
      r->SetExpression(tree);
      r->isMeter = 1;
      r->SetSourceName(fullTitle);
      r->SetTitle(names.C, true);
      r->SetSpiceName(A);
      r->text = A;
      setRun(*r);
      place(g, *r, ts);
      // Undoes the renaming above. The tree set for this run stays on the signal, while title,
      // text and spice name return to the plain form that later lookups use.
      r->text = w;
      r->SetTitle(names.v, true);
      r->SetSpiceName(w);
    }
  }
}

}  // namespace zantrax
