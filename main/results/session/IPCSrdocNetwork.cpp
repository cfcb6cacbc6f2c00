// The network analysis's parameters (Z, Y, H and S, plain and normalised) built from its runs,
// and the graph or table that shows the chosen set.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zantrax {

namespace {

// Builds the network parameters as formula texts over the node voltages and source currents of
// numbered runs, then attaches them as hidden signals to the sweep's result set, sharing one
// frequency index. They are evaluated in dependency order, since the S formulas read the
// normalised Y signals. A graph or table is then created as the options ask, and the plain
// parameters of the chosen set go into it, split into magnitude and phase or copied whole
// according to the graph type. Plots that arrive with only a text are parsed at the end, when the
// whole plot list is known.
constexpr int kNetworkAnalysis = 28;

// Parameter ids of the network analysis.
enum NetworkParam : int {
  kPortPositive1 = 1,
  kPortReference1 = 2,
  kPortPositive2 = 3,
  kPortReference2 = 4,
  kStepBy = 11,
  kParamType = 16,
  kGraphType = 17,
  kZ0 = 18,
  kUseDB = 20,
  kUseDegrees = 21,
  kSource1 = 22,
  kSource2 = 23,
  kUseSource1 = 24,
  kUseSource2 = 25,
};

// The format with each "%s" replaced by the next argument.
CString Fill(std::string_view format, std::initializer_list<const CString*> args) {
  // With "v(%s)[0]" and a node named in, the result is "v(in)[0]". A "%s" with no argument left
  // disappears, spare arguments are ignored, and any other percent sign is copied as it stands.
  CString out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next != args.end()) out += **next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The text the analysis stores for the parameter: its answer without the leading blank, or the
// default when it stores none.
CString ParamText(const CResultAnalysis* analysis, int id, std::string_view fallback) {
  // Just one leading blank is removed, and the emptiness test comes after that, so a stored text
  // of a single blank also gives the default.
  CString text = analysis ? analysis->GetParamText(id) : CString();
  if (!text.empty() && text[0] == ' ') text = text.Mid(1);
  return text.empty() ? CString(fallback) : text;
}

// A missing or non-numeric text gives 0, which the caller takes as the first parameter set (z) and
// the magnitude graph.
int ParamInteger(const CResultAnalysis* analysis, int id) {
  CString text = ParamText(analysis, id, "0");
  text.Trim();
  return std::atoi(text.c_str());
}

// A missing text counts as set, and so does anything other than "false", "f" or "0", in any letter
// case.
bool ParamFlag(const CResultAnalysis* analysis, int id) {
  CString text = ParamText(analysis, id, "TRUE");
  text.Trim();
  return !(platform::IEquals(text, "false") || platform::IEquals(text, "f") || text == "0");
}

// The signal names in the order the signals are attached.
constexpr std::string_view kOnePortNames[] = {"y11", "y11'", "z11'", "z11", "s11", "h11", "h11'"};
// These are attached in addition to the one-port names, and only for two ports. h12 and h21 have
// no primed form because they are ratios of two voltages or two currents, so the reference
// impedance does not enter.
constexpr std::string_view kTwoPortNames[] = {"z12", "z21", "z22",  "z12'", "z21'", "z22'", "y12",
                                              "y21", "y22", "y12'", "y21'", "y22'", "s12",  "s21",
                                              "s22", "h12", "h21",  "h22",  "h22'"};

}  // namespace

// The bracketed number picks the run. Runs 0 and 1 drive port 1 with port 2 open and then shorted;
// runs 2 and 3 drive port 2 with port 1 open and then shorted. So the Z formulas read runs 0 and
// 2, the Y formulas 1 and 3, and the H formulas 1 and 2. Primed names are normalised by z0:
// impedances are divided by it, admittances multiplied.
std::map<std::string, CString> NetworkParameterTexts(const NetworkPorts& ports, bool twoPort) {
  const CString &p1 = ports.p1, &n1 = ports.n1, &p2 = ports.p2, &n2 = ports.n2;
  const CString &s1 = ports.s1, &s2 = ports.s2, &z0 = ports.z0;
  // A port referenced to node "0" needs no voltage difference, so its formulas use the positive
  // node alone.
  const bool g1 = n1 == "0", g2 = n2 == "0";
  std::map<std::string, CString> t;
  // The minus sign is there because a SPICE source counts current flowing into its positive
  // terminal, the opposite of current into the port. With 1 V and a source current of -0.02 A, z11
  // is 50, and z11' with z0 of 50 is 1.
  t["z11"] = g1 ? Fill("-(v(%s)[0] / i(%s)[0])", {&p1, &s1})
                : Fill("-((v(%s)[0] - v(%s)[0]) / i(%s)[0])", {&p1, &n1, &s1});
  t["z11'"] = g1 ? Fill("-(v(%s)[0] / i(%s)[0]) / %s", {&p1, &s1, &z0})
                 : Fill("-((v(%s)[0] - v(%s)[0]) / i(%s)[0]) / %s", {&p1, &n1, &s1, &z0});
  // Port 1 driven with port 2 shorted is run 1; a one-port analysis has run 0 alone.
  const std::string_view r = twoPort ? "1" : "0";
  // Rewrites every "[1]" to the run that holds the data: "v(%s)[1]" becomes "v(%s)[0]" for one
  // port and stays as it is for two. It must work on the format before Fill, so that text inside
  // node or source names is never altered.
  auto run = [&](std::string_view format) {
    std::string f(format);
    for (std::size_t at = f.find("[1]"); at != std::string::npos; at = f.find("[1]", at + 3))
      f.replace(at + 1, 1, r);
    return f;
  };
  t["y11"] = g1 ? Fill(run("-(i(%s)[1] / v(%s)[1])"), {&s1, &p1})
                : Fill(run("-(i(%s)[1] / (v(%s)[1] - v(%s)[1]))"), {&s1, &p1, &n1});
  t["y11'"] = g1 ? Fill(run("-(i(%s)[1] / v(%s)[1]) * %s"), {&s1, &p1, &z0})
                 : Fill(run("-(i(%s)[1] / (v(%s)[1] - v(%s)[1])) * %s"), {&s1, &p1, &n1, &z0});
  t["h11'"] = g1 ? Fill(run("-(v(%s)[1] / i(%s)[1]) / %s"), {&p1, &s1, &z0})
                 : Fill(run("-((v(%s)[1] - v(%s)[1]) / i(%s)[1]) / %s"), {&p1, &n1, &s1, &z0});
  t["h11"] = g1 ? Fill(run("-(v(%s)[1] / i(%s)[1])"), {&p1, &s1})
                : Fill(run("-(v(%s)[1] - v(%s)[1]) / i(%s)[1]"), {&p1, &n1, &s1});
  // With one port the map ends here, holding just the names of kOnePortNames. A matched port has
  // Y11' of 1 and so an s11 of 0; an open one has Y11' of 0 and an s11 of 1.
  if (!twoPort) {
    t["s11"] = "(1 - Y11')  / (Y11' + 1)";
    return t;
  }
  // The S texts name other signals instead of runs, so the primed Y signals must exist and be
  // evaluated first. For a series resistor equal to z0, Y11' and Y22' are 1 and Y12' and Y21' are
  // -1, which gives (0 * 2 + 1) / (2 * 2 - 1), or 1/3.
  t["s11"] = "((1 - Y11') * (Y22' + 1) + (Y12' * Y21')) / ((Y11' + 1) * (Y22' + 1) - Y12' * Y21')";
  t["y21'"] = g1 ? Fill("-(i(%s)[1] / v(%s)[1]) * %s", {&s2, &p1, &z0})
                 : Fill("-(i(%s)[1] / (v(%s)[1] - v(%s)[1])) * %s", {&s2, &p1, &n1, &z0});
  t["y21"] = g1 ? Fill("-(i(%s)[1] / v(%s)[1])", {&s2, &p1})
                : Fill("-(i(%s)[1] / (v(%s)[1] - v(%s)[1]))", {&s2, &p1, &n1});
  t["y22'"] = g2 ? Fill("-(i(%s)[3] / v(%s)[3]) * %s", {&s2, &p2, &z0})
                 : Fill("-(i(%s)[3] / (v(%s)[3] - v(%s)[3])) * %s", {&s2, &p2, &n2, &z0});
  t["y22"] = g2 ? Fill("-(i(%s)[3] / v(%s)[3])", {&s2, &p2})
                : Fill("-(i(%s)[3] / (v(%s)[3] - v(%s)[3]))", {&s2, &p2, &n2});
  t["y12'"] = g2 ? Fill("-(i(%s)[3] / v(%s)[3]) * %s", {&s1, &p2, &z0})
                 : Fill("-(i(%s)[3] / (v(%s)[3] - v(%s)[3])) * %s", {&s1, &p2, &n2, &z0});
  t["y12"] = g2 ? Fill("-(i(%s)[3] / v(%s)[3])", {&s1, &p2})
                : Fill("-(i(%s)[3] / (v(%s)[3] - v(%s)[3]))", {&s1, &p2, &n2});
  // No minus sign here: both currents are source currents with the same sign convention, so the
  // signs cancel.
  t["h21"] = Fill("(i(%s)[1] / i(%s)[1])", {&s2, &s1});
  if (g1 && g2)
    t["h12"] = Fill("(v(%s)[2] / v(%s)[2])", {&p1, &p2});
  else if (g1)
    t["h12"] = Fill("(v(%s)[2] / (v(%s)[2] - v(%s)[2]))", {&p1, &p2, &n2});
  else if (g2)
    t["h12"] = Fill("((v(%s)[2] - v(%s)[2]) / v(%s)[2])", {&p1, &n1, &p2});
  else
    t["h12"] = Fill("((v(%s)[2] - v(%s)[2]) / (v(%s)[2] - v(%s)[2]))", {&p1, &n1, &p2, &n2});
  t["h22'"] = g2 ? Fill("-(i(%s)[2] / v(%s)[2]) * %s", {&s2, &p2, &z0})
                 : Fill("-(i(%s)[2] / (v(%s)[2] - v(%s)[2])) * %s", {&s2, &p2, &n2, &z0});
  t["h22"] = g2 ? Fill("-(i(%s)[2] / v(%s)[2])", {&s2, &p2})
                : Fill("-(i(%s)[2] / (v(%s)[2] - v(%s)[2]))", {&s2, &p2, &n2});
  t["z21"] = g2 ? Fill("(-v(%s)[0] / i(%s)[0])", {&p2, &s1})
                : Fill("-(v(%s)[0] -  v(%s)[0]) / i(%s)[0]", {&p2, &n2, &s1});
  t["z21'"] = g2 ? Fill("-(v(%s)[0] / i(%s)[0]) / %s", {&p2, &s1, &z0})
                 : Fill("-((v(%s)[0] -  v(%s)[0]) / i(%s)[0]) / %s", {&p2, &n2, &s1, &z0});
  t["z12"] = g1 ? Fill("-(v(%s)[2] / i(%s)[2]) ", {&p1, &s2})
                : Fill("-((v(%s)[2] -  v(%s)[2]) / i(%s)[2])", {&p1, &n1, &s2});
  t["z12'"] = g1 ? Fill("-(v(%s)[2] / i(%s)[2]) / %s", {&p1, &s2, &z0})
                 : Fill("-((v(%s)[2] -  v(%s)[2]) / i(%s)[2]) / %s", {&p1, &n1, &s2, &z0});
  t["z22"] = g2 ? Fill("-(v(%s)[2] / i(%s)[2])", {&p2, &s2})
                : Fill("-((v(%s)[2] - v(%s)[2]) / i(%s)[2])", {&p2, &n2, &s2});
  t["z22'"] = g2 ? Fill("-(v(%s)[2] / i(%s)[2]) / %s", {&p2, &s2, &z0})
                 : Fill("-((v(%s)[2] - v(%s)[2]) / i(%s)[2]) / %s", {&p2, &n2, &s2, &z0});
  // For the same series resistor this gives 2 / (4 - 1), or 2/3, in both directions.
  t["s12"] = "(-2*Y12')/((Y11' + 1) * (Y22' + 1) - (Y12' * Y21')) ";
  t["s21"] = "(-2*Y21')/((Y11' + 1) * (Y22' + 1) - (Y12' * Y21')) ";
  t["s22"] = "((Y11'+1)*(1 - Y22')+ Y12'*Y21')/((Y11' + 1) * (Y22' + 1) - Y12'*Y21') ";
  return t;
}

// Returns without a trace when the document is detached, has no simulation interface, or the sweep
// has no result set. A missing analysis is tolerated: the parameter readers and options then fall
// back to their defaults, while the port count comes from the application's own settings.
void CIPCSrvDoc::BuildNetworkAnalysisPlots() {
  if (m_detached || !m_simIF) return;
  CSessionSimIF& simIF = *m_simIF;
  CResultAnalysis* na = simIF.Results().GetSimulation(kNetworkAnalysis);
  CSimResParent* sweep = simIF.GetSweepResultsDoc();
  CSimulationResult* m = sweep ? sweep->GetSimResult() : nullptr;
  if (!m) return;
  NetworkPorts ports;
  // The reference impedance stays text because it is pasted into the formulas, not computed with
  // here.
  ports.z0 = ParamText(na, kZ0, "50");
  ports.p1 = ParamText(na, kPortPositive1, "");
  ports.n1 = ParamText(na, kPortReference1, "");
  ports.p2 = ParamText(na, kPortPositive2, "");
  ports.n2 = ParamText(na, kPortReference2, "");
  // A port given by its nodes is driven and measured by the run's own source, whatever part
  // name the page still holds. (A set flag answers its keyword, a clear one nothing.)
  ports.s1 = !ParamText(na, kUseSource1, "").empty() ? ParamText(na, kSource1, "VSweepSource1")
                                                     : CString("VSweepSource1");
  ports.s2 = !ParamText(na, kUseSource2, "").empty() ? ParamText(na, kSource2, "VSweepSource2")
                                                     : CString("VSweepSource2");
  const int paramType = ParamInteger(na, kParamType);
  const int graphType = ParamInteger(na, kGraphType);
  const bool twoPort = m_app.NetworkAnalysis().portCount == 2;
  const std::map<std::string, CString> texts = NetworkParameterTexts(ports, twoPort);

  // The index signal: run 0's frequencies.
  CSimResParent* first = sweep->GetChild(0);
  CSimulationResult* run0 = first ? first->GetSimResult() : nullptr;
  TQVSignal* run0Index = run0 ? run0->GetIndexSignal() : nullptr;
  TQVSignal* x = m->GetIndexSignal();
  // An index the result set already has is kept and given run 0's data, so whatever refers to it
  // stays valid. If neither index exists x stays null, which the later uses of x as an object
  // check for.
  if (!x && run0Index) {
    x = static_cast<TQVSignal*>(run0Index->Clone());
    x->runIndices[0] = -1;
    x->Retain();
    m->AddSignal(x);
  } else if (x && run0Index) {
    x->SetData(run0Index->GetData());
  }

  std::map<std::string, TQVSignal*> made;
  auto attach = [&](std::string_view name) {
    auto* s = new TQVSignal;
    s->Retain();
    // Hidden until the chosen set is shown: a document made for the results shows none yet.
    s->SetDisplay(false);
    // The lookup throws for a name the map lacks, so each name in the two lists needs a formula,
    // and the two-port names may be attached only when the map was built for two ports.
    s->text = texts.at(std::string(name));
    AttachDerivedSignal(simIF, s, CString(name), m, x);
    made[std::string(name)] = s;
  };
  auto evaluate = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) made.at(std::string(name))->EvaluateFromScratch(false);
  };
  for (std::string_view name : kOnePortNames) attach(name);
  // s11 is left out at this point: it reads Y11', and with two ports also Y12', Y21' and Y22',
  // which are not attached yet.
  evaluate({"z11", "y11", "h11", "z11'", "y11'", "h11'"});
  for (std::string_view name : kOnePortNames) made.at(std::string(name))->isMeter = 1;
  if (!twoPort) {
    evaluate({"s11"});
  } else {
    for (std::string_view name : kTwoPortNames) attach(name);
    // The Y signals come first because the S formulas evaluated next read their primed values.
    evaluate({"y12", "y21", "y22", "y12'", "y21'", "y22'"});
    evaluate({"s11", "s12", "s21", "s22", "z12", "z21", "z22", "z12'", "z21'", "z22'", "h11", "h12",
              "h21", "h22", "h22'"});
  }

  // The graph or table document.
  const SessionAnalysisOptions options = na ? simIF.GetOptions(na) : SessionAnalysisOptions{};
  CSessionGraph* graph = nullptr;
  auto create = [&](int view) {
    return simIF.CreateGraphDoc(sweep, kNetworkAnalysis, m_runIndex, 1, view, 1);
  };
  // A graph takes precedence over a table when both are asked for. Types 0 to 2 share the
  // Cartesian view, and the signal loop further down decides whether they show magnitude, phase or
  // both.
  if (options.displayGraph) {
    switch (graphType) {
      case 0:
        graph = create(0);
        break;
      case 1:
      case 2:
        if ((graph = create(0))) graph->SetGraphType(0);
        break;
      case 3:
        if ((graph = create(2))) {
          graph->MoveWindowTo(2);
          graph->SetReady(false);
          graph->SetGraphType(2);
        }
        break;
      case 4:
        if ((graph = create(1))) {
          graph->MoveWindowTo(1);
          graph->SetGraphType(1);
        }
        break;
      default:
        break;
    }
  } else if (options.displayTable) {
    if ((graph = create(4))) graph->SetGraphType(4);
  }
  // With no display asked for, or an unknown graph type, the parameters still remain in the result
  // set, evaluated and hidden.
  if (!graph) return;

  // The template is looked up by graph type, so this must follow the SetGraphType calls above.
  CSessionGraph* templ = simIF.FindGraphTemplate(kNetworkAnalysis, graph->GetGraphType(), 1);
  if (templ) templ->CopySettingsTo(*graph);
  graph->SetTransposed(options.showTransposed);
  graph->Bind(sweep, m->GetName());
  graph->SetLastPointIndex(x ? x->GetLength() - 1 : -1);
  // Every step type except "Linear" gets a logarithmic frequency axis, including a missing one,
  // which reads as "dec".
  if (!platform::IEquals(ParamText(na, kStepBy, "dec"), "Linear")) graph->SetLogFrequency(true);
  if (graph->HasGraphWindow()) graph->MakeFormTitle();
  if (options.displayTable && graph->HasTableWindow()) graph->RefreshTable();
  if (x) graph->AddSignal(x, "freq", true, false, true);

  // Only the plain parameters of the chosen set are shown.
  static constexpr char kSetLetters[] = {'z', 'y', 'h', 's'};
  // A parameter type outside 0 to 3 gives a null character, which starts no title here, so no
  // parameter is shown.
  const char letter = paramType >= 0 && paramType < 4 ? kSetLetters[paramType] : '\0';
  const bool inDecibels = ParamFlag(na, kUseDB), inDegrees = ParamFlag(na, kUseDegrees);
  auto prepare = [&](TQVSignal* view, bool shown) {
    // Its values now: the graph draws a plot's values as it takes the plot.
    view->EvaluateFromScratch(false);
    view->SetDisplay(shown);
    view->IsPrimitive = 0;
    view->SetIndexSignal(x);
    m->AssignSignalColor(view);
    if (templ) templ->ApplyTemplatePlotAttributes(*view);
  };
  // A graph that took its template's plots (the analysis ran before) holds the chosen
  // parameters already: they take this run's values without a warning about the name.
  std::set<std::string> held;
  // The titles are gathered before this run's parameters are added; later the set would contain
  // the new names too and hide genuine duplicates. Lower case makes the comparison ignore letter
  // case.
  for (TQVSignal* p : graph->GetPlots())
    if (p) held.insert(platform::AsciiLower(p->GetFullTitle()));
  auto fresh = [&](const CString& name) { return !held.contains(platform::AsciiLower(name)); };
  // The graph gets a separate signal object, so the one in the result set can be hidden on its
  // own. The local count is dropped once the graph has been given the copy.
  auto addCopy = [&](TQVSignal* signal, bool warnDuplicate) {
    auto* copy = new TQVSignal(*signal);
    copy->Retain();
    graph->AddSignal(copy, copy->GetFullTitle(), false, false, warnDuplicate);
    copy->Release();
  };
  // Counting down from the starting count means that signals appended to the result set during the
  // loop are not visited.
  for (int i = m->GetSignalCount() - 1; i >= 0; --i) {
    TQVSignal* s = m->GetSignalAt(i);
    if (!s) continue;
    const CString title = s->GetFullTitle();
    // With paramType 0, "z11" is shown while "z11'" and "y11" are not. The hidden ones stay in the
    // result set because other formulas may read them.
    const bool shown = !title.empty() && title[0] == letter && title.back() != '\'';
    s->SetDisplay(shown);
    s->runIndices[0] = -1;
    if (s->isXaxis) {
      graph->AddSignal(s, title, true, false, true);
      continue;
    }
    s->indexname = "freq";
    if (!shown) continue;
    s->SetIndexSignal(x);
    m->AssignSignalColor(s);
    if (templ) templ->ApplyTemplatePlotAttributes(*s);
    // This tests the stored graph type, not the view created, so a table also gets separate
    // magnitude and phase columns for types 0 to 2.
    if (graphType <= 2) {
      // Type 0 wants magnitude alone, type 1 phase alone, and type 2 both.
      const bool wantMagnitude = graphType != 1, wantPhase = graphType != 0;
      TQVSignal* magnitude = nullptr;
      TQVSignal* phase = nullptr;
      CreateMagnitudePhaseSignals(*m, nullptr, title, title, title, true, wantMagnitude, inDecibels,
                                  wantPhase, inDegrees, true, magnitude, phase, s->GetExpression());
      // The complex parameter itself is hidden, since its magnitude and phase signals now stand
      // for it.
      s->SetDisplay(false);
      if (magnitude) {
        prepare(magnitude, wantMagnitude);
        // A graph of one quantity takes the signal itself, while the combined type 2 takes copies.
        if (graphType == 0)
          graph->AddSignal(magnitude, magnitude->GetFullTitle(), false, false,
                           fresh(magnitude->GetFullTitle()));
        if (graphType == 2) addCopy(magnitude, fresh(magnitude->GetFullTitle()));
      }
      if (phase) {
        prepare(phase, wantPhase);
        if (graphType == 1)
          graph->AddSignal(phase, phase->GetFullTitle(), false, false, fresh(phase->GetFullTitle()));
        if (graphType == 2) addCopy(phase, fresh(phase->GetFullTitle()));
      }
    } else if (graphType == 3) {
      addCopy(s, false);
    } else if (graphType == 4) {
      addCopy(s, fresh(title));
    }
  }

  if (templ) templ->CopyPlotsTo(*graph);
  // Taken after the template's plots have been copied in, so that a formula can refer to any plot
  // of the graph, whatever their order.
  std::vector<TQVSignal*> plots = graph->GetPlots();
  CTypedPtrArray<TQVSignal> plotList;
  for (TQVSignal* p : plots)
    if (p) plotList.Add(p);
  for (TQVSignal* p : plots) {
    if (!p) continue;
    // Only plots that have a text but no expression yet are parsed. A text that fails to parse
    // leaves the plot without an expression.
    if (!p->text.empty() && !p->GetExpression()) {
      CParser parser(&plotList, m);
      CString text = p->text;
      if (CVirtualExpression* tree = parser.ParseIntoDataVector(text, true)) p->SetExpression(tree);
    }
    // A primitive plot without data takes it from the result set's signal of the same full title;
    // if there is none it stays empty.
    if (!p->GetData() && p->IsPrimitive)
      if (TQVSignal* q = m->FindSignal(p->GetFullTitle())) p->SetData(q->GetData());
  }
  m->BindIndexSignals();
  m->RebindProjectGraphs();
  // Set once the plots have their expressions and data. The type 3 branch above cleared this flag
  // when it created its graph.
  graph->SetReady(true);
  if (graph->HasGraphWindow()) {
    // A Cartesian graph's axes take the parameters' ranges (a dB view of a matched port lies
    // far below 0); the Smith and polar charts keep their own.
    if (graphType <= 2) graph->UpdateAxes();
    graph->SaveHorizontalRange();
  }
  if (options.displayTable) graph->ShowTable();
}

}  // namespace zantrax
