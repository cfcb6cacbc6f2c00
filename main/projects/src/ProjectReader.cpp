// A project text built back into its project: the project block's properties, schematic
// entries and references, then the load's completion in its fixed order.
#include <cstddef>

#include "platform/Text.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/ProjectRecords.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/PlainGraphDoc.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zantrax {

namespace {

// Turns the parsed elements of a project block into a live project, then finishes the load.
// BuildProjectBlock builds the children in file order: properties go through a key table into
// project fields, schematic entries become documents, and references are filed under the schematic
// read last. CompleteLoadedBlock then registers the project with the workspace, opens the
// schematics, and ties instruments and analyses to them by saved title. BeginLoad and EndLoad set
// and clear the loading flag.
CCircuitWorkspace* Workspace() {
  AppServices* app = App();
  return app ? app->GetWorkspace() : nullptr;
}

std::string ProjectReaderLower(std::string_view text) { return platform::AsciiLower(text); }

// Cuts after the last slash, backslash or colon, so "C:\work\a.ckt" gives "a.ckt". A path with no
// separator comes back whole.
std::string ProjectReaderFileNamePart(std::string_view path) {
  auto cut = path.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

CPartRef ToPartRef(const PartRefRecord& r, CCktDoc* schematic) {
  return CPartRef{r.m_refName, r.m_spiceName, r.m_type, r.m_numNodes, schematic, r.m_isExplicit};
}

CNetRef ToNetRef(const NetRefRecord& r, CCktDoc* schematic) {
  return CNetRef{r.m_name, schematic, r.m_isExplicit, r.m_isDigital};
}

// The key is the lower-case name, so "R1" and "r1" share one slot and the later record replaces
// the earlier. The reference itself keeps the spelling of the file.
void File(PartRefMap& parts, const PartRefRecord& r, CCktDoc* schematic) {
  parts[ProjectReaderLower(r.m_refName)] = ToPartRef(r, schematic);
}

// The record's digital flag picks the map, so an analog and a digital net of the same name can
// stand side by side.
void File(NetRefMap& analog, NetRefMap& digital, const NetRefRecord& r, CCktDoc* schematic) {
  (r.m_isDigital ? digital : analog)[ProjectReaderLower(r.m_name)] = ToNetRef(r, schematic);
}

// The schematic document of an entry, with its references filed in its own maps.
CCktDoc* MakeSchematic(const SchematicEntryRecord& entry) {
  // The caller receives a plain pointer and releases the entry right afterwards; the references
  // filed below point back to this document.
  auto* doc = new CCktDoc;
  doc->m_formOpen = entry.m_formOpen;
  if (entry.m_hasTitle) {
    doc->SetTitle(entry.m_title);
    // The saved title keeps what the file says. Instruments and analyses are matched by it later,
    // even if the schematic has to be renamed.
    doc->m_savedTitle = entry.m_title;
  }
  if (!entry.m_pathName.empty()) {
    doc->SetPathName(entry.m_pathName);
    doc->SetFileName(entry.m_fileName);
    doc->m_pathFromProjectFile = true;
  }
  doc->m_fileTime = entry.m_fileTime;
  doc->m_embeddedText = entry.m_embeddedText;
  // A schematic that stays closed still writes its circuit back.
  doc->m_circuitText = entry.m_embeddedText;
  for (const PartRefRecord& r : entry.m_partRefs) File(doc->m_partRefs, r, doc);
  for (const NetRefRecord& r : entry.m_netRefs) File(doc->m_netRefs, doc->m_digitalNetRefs, r, doc);
  return doc;
}

// Several names in the table may lead to one key, either as aliases or as members of a group told
// apart by their code.
enum class Key {
  Version,
  IsCircuit,
  IsNetlist,
  Library,
  NetlistTitle,
  CircuitPath,
  NetlistPath,
  NetText,
  ActiveTest,
  AmpFunction,
  VoltFunction,
  PowerFunction,
  AmpAC,
  VoltAC,
  ShowFlag,
  TruthFlag,
  ShowDigitalEveryChange,
  RangeFlag,
  AmpMax,
  AmpMin,
  VoltMax,
  VoltMin,
  PowerMax,
  PowerMin,
};

struct KeyName {
  std::string_view name;
  Key key;
  int code;  // the function code, or the index of the flag in its group
};

// Names are compared without regard to case and the first match wins. For flag keys the code
// indexes the pointer arrays in ApplyProjectProperty, so both orders must change together:
// "ShowPower" has code 2 and reaches the third entry of showFlags, m_showPower.
constexpr KeyName kProjectKeys[] = {
    {"version", Key::Version, 0},
    {"isCircuit", Key::IsCircuit, 0},
    {"IsNetlist", Key::IsNetlist, 0},
    {"library", Key::Library, 0},
    {"netlistTitle", Key::NetlistTitle, 0},
    {"netTitle", Key::NetlistTitle, 0},
    {"cktPath", Key::CircuitPath, 0},
    {"netlistPath", Key::NetlistPath, 0},
    {"netPath", Key::NetlistPath, 0},
    {"netText", Key::NetText, 0},
    {"activeTest", Key::ActiveTest, 0},
    {"ampInstantaneous", Key::AmpFunction, 0},
    {"ampRMS", Key::AmpFunction, 1},
    {"ampPeak", Key::AmpFunction, 2},
    {"ampAverage", Key::AmpFunction, 3},
    {"ampAbsAverage", Key::AmpFunction, 4},
    {"ampPeakToPeak", Key::AmpFunction, 5},
    {"voltInstantaneous", Key::VoltFunction, 0},
    {"voltRMS", Key::VoltFunction, 1},
    {"voltPeak", Key::VoltFunction, 2},
    {"voltAverage", Key::VoltFunction, 3},
    {"voltAbsAverage", Key::VoltFunction, 4},
    {"voltPeakToPeak", Key::VoltFunction, 5},
    {"RealPower", Key::PowerFunction, 0},
    {"ApparentPower", Key::PowerFunction, 1},
    {"ReactivePower", Key::PowerFunction, 2},
    {"PowerFactor", Key::PowerFunction, 3},
    {"AmpAC", Key::AmpAC, 0},
    {"VoltAC", Key::VoltAC, 0},
    {"ShowCurrent", Key::ShowFlag, 0},
    {"ShowCurrentText", Key::ShowFlag, 1},
    {"ShowPower", Key::ShowFlag, 2},
    {"ShowPowerText", Key::ShowFlag, 3},
    {"ShowVoltage", Key::ShowFlag, 4},
    {"ShowVoltageText", Key::ShowFlag, 5},
    {"ShowDigital", Key::TruthFlag, 0},
    {"ShowDigitalText", Key::TruthFlag, 1},
    {"ShowMeterText", Key::TruthFlag, 2},
    {"ShowDigitalEveryChange", Key::ShowDigitalEveryChange, 0},
    {"VoltRangeMaxGlobal", Key::RangeFlag, 0},
    {"VoltRangeMaxLocal", Key::RangeFlag, 1},
    {"VoltRangeMinGlobal", Key::RangeFlag, 2},
    {"VoltRangeMinLocal", Key::RangeFlag, 3},
    {"CurrentRangeMaxGlobal", Key::RangeFlag, 4},
    {"CurrentRangeMaxLocal", Key::RangeFlag, 5},
    {"CurrentRangeMinGlobal", Key::RangeFlag, 6},
    {"CurrentRangeMinLocal", Key::RangeFlag, 7},
    {"PowerRangeMaxGlobal", Key::RangeFlag, 8},
    {"PowerRangeMaxLocal", Key::RangeFlag, 9},
    {"PowerRangeMinGlobal", Key::RangeFlag, 10},
    {"PowerRangeMinLocal", Key::RangeFlag, 11},
    {"ampMax", Key::AmpMax, 0},
    {"maxCurr", Key::AmpMax, 0},
    {"ampMin", Key::AmpMin, 0},
    {"minCurr", Key::AmpMin, 0},
    {"voltMax", Key::VoltMax, 0},
    {"maxVolt", Key::VoltMax, 0},
    {"voltMin", Key::VoltMin, 0},
    {"minVolt", Key::VoltMin, 0},
    {"powerMax", Key::PowerMax, 0},
    {"powerMin", Key::PowerMin, 0},
};

}  // namespace

// Applies one property as it is read, so later properties override earlier ones for the same
// field. Names not in the table are ignored.
void CCircuitProject::ApplyProjectProperty(const CProp& prop) {
  const KeyName* found = nullptr;
  for (const KeyName& k : kProjectKeys)
    if (platform::IEquals(prop.m_name, k.name)) {
      found = &k;
      break;
    }
  if (!found) return;
  bool* showFlags[] = {&m_showCurrent,   &m_showCurrentText, &m_showPower,
                       &m_showPowerText, &m_showVoltage,     &m_showVoltageText};
  // Unlike the show and range flags, these three take their value from the property, so the text
  // can turn them off as well as on.
  bool* truthFlags[] = {&m_showDigital, &m_showDigitalText, &m_showMeterText};
  bool* rangeFlags[] = {&m_voltRangeMaxGlobal,    &m_voltRangeMaxLocal,     &m_voltRangeMinGlobal,
                        &m_voltRangeMinLocal,     &m_currentRangeMaxGlobal, &m_currentRangeMaxLocal,
                        &m_currentRangeMinGlobal, &m_currentRangeMinLocal,  &m_powerRangeMaxGlobal,
                        &m_powerRangeMaxLocal,    &m_powerRangeMinGlobal,   &m_powerRangeMinLocal};
  const auto code = static_cast<std::size_t>(found->code);
  switch (found->key) {
    case Key::Version:
      m_version = PropText(prop);
      break;
    case Key::IsCircuit:
      // The mere presence of the property counts; its value isn't read. Of isCircuit, IsNetlist
      // and netText, the last one in the block decides.
      m_isCircuit = true;
      break;
    case Key::IsNetlist:
      m_isCircuit = false;
      break;
    case Key::Library:
      // Libraries add up over repeated properties, where other texts are replaced.
      m_libraries.Add(PropText(prop));
      break;
    case Key::NetlistTitle:
      m_netlistTitle = PropText(prop);
      break;
    case Key::CircuitPath:
      m_circuitPath = PropText(prop);
      break;
    case Key::NetlistPath:
      m_netlistPath = PropText(prop);
      break;
    case Key::NetText: {
      CString text = PropText(prop);
      // The netlist document is created before the text is stored, and the view checked below is
      // looked up only after that.
      if (AppServices* app = App()) app->NewNetlistDocument(this);
      m_netlistText = text;
      // The new netlist window shows the deck at once, so that a run or a save before the
      // window is first shown has it.
      if (m_netlistResultsView && m_netlistResultsView->GetForm())
        m_netlistResultsView->SetText(text);
      // An embedded netlist makes this a netlist project, which also keeps CompleteLoadedBlock
      // from opening the circuit path.
      m_isCircuit = false;
      break;
    }
    case Key::ActiveTest:
      m_activeTest = PropText(prop);
      break;
    case Key::AmpFunction:
      // The code comes from the table rather than from the property: "ampPeak" stores 2.
      m_ampFunction = static_cast<std::uint8_t>(code);
      break;
    case Key::VoltFunction:
      m_voltFunction = static_cast<std::uint8_t>(code);
      break;
    case Key::PowerFunction:
      m_powerFunction = static_cast<std::uint8_t>(code);
      break;
    case Key::AmpAC:
      m_ampAC = true;
      break;
    case Key::VoltAC:
      m_voltAC = true;
      break;
    case Key::ShowFlag:
      *showFlags[code] = true;
      break;
    case Key::TruthFlag:
      // Every written block carries ShowDigital before the flags that are only written
      // when set: from there the text says which of them are on.
      if (code == 0) {
        // Range flags read before ShowDigital are lost here, so the order in the text matters.
        // With ShowDigital followed by only "VoltRangeMinLocal", index 3 ends up on and the other
        // eleven off. A block without ShowDigital keeps the flags it started with and can only add
        // to them.
        for (bool* flag : rangeFlags) *flag = false;
        m_showDigitalEveryChange = false;
      }
      *truthFlags[code] = prop.m_value.GetFlag();
      break;
    case Key::ShowDigitalEveryChange:
      m_showDigitalEveryChange = true;
      break;
    case Key::RangeFlag:
      *rangeFlags[code] = true;
      break;
    case Key::AmpMax:
      // Limits are kept as the text of the file, without parsing or a range check here.
      m_ampMax = PropText(prop);
      break;
    case Key::AmpMin:
      m_ampMin = PropText(prop);
      break;
    case Key::VoltMax:
      m_voltMax = PropText(prop);
      break;
    case Key::VoltMin:
      m_voltMin = PropText(prop);
      break;
    case Key::PowerMax:
      m_powerMax = PropText(prop);
      break;
    case Key::PowerMin:
      m_powerMin = PropText(prop);
      break;
  }
}

// The kind of each child decides what becomes of the object it builds. Property, schematic and
// reference records are released once their content is taken over, while a graph record is passed
// on without a release here.
CElementInList* CCircuitProject::BuildProjectBlock(CParseElement& block) {
  // References follow their schematic in the text, so this holds the owner for the ones read next.
  // It's null until the first schematic entry.
  CCktDoc* current = nullptr;
  for (CParseElement* child = block.m_firstChild; child; child = child->m_next) {
    // A block of a keyword the reader does not know is passed over.
    if (dynamic_cast<const CCircuitPE*>(child)) continue;
    CElementInList* built = child->Build(this);
    // An element may build nothing, which isn't treated as an error.
    if (!built) continue;
    if (child->IsPropertyPE() && built->IsProp()) {
      ApplyProjectProperty(*static_cast<CProp*>(built));
      built->Release();
    } else if (child->IsGraphDocPE()) {
      auto* record = static_cast<GraphDocRecord*>(built);
      // The graph keeps the kind of the analysis its entry names; an entry naming none (as
      // files written before entries named theirs) or an unknown one binds to no analysis.
      GraphTemplateSettings& settings = record->m_settings;
      // The simulation interface is asked for only if the entry names an analysis.
      SimIfSetupTarget* simIF = settings.simResType.empty() ? nullptr : GetSimIF();
      CSimulationBase* analysis =
          simIF ? simIF->FindSimulationByTitle(settings.simResType) : nullptr;
      settings.analysisKind = static_cast<std::uint8_t>(analysis ? analysis->GetKind()
                                                                 : PlainGraphDoc::kNoAnalysisKind);
      OpenLoadedGraph(MakeGraphDocFromRecord(record));
    } else if (child->IsSchematicPE()) {
      CCktDoc* doc = MakeSchematic(*static_cast<SchematicEntryRecord*>(built));
      built->Release();
      if (CCircuitWorkspace* ws = Workspace()) {
        // A name clash renames the document but leaves the title of the file in m_savedTitle, so
        // references by the old name still find it.
        CString title = ws->MakeUniqueSchematicName(doc->GetTitle(), doc);
        if (!TitlesMatch(title, doc->GetTitle())) {
          doc->m_savedTitle = doc->GetTitle();
          doc->SetTitle(title);
        }
      }
      AddSchematic(doc);
      // References from here to the next schematic entry belong to this document.
      current = doc;
    } else if (built->IsInstrument()) {
      // The instrument element has put it in the project's list.
    } else if (child->IsPartRefPE()) {
      File(m_partRefs, *static_cast<PartRefRecord*>(built), current);
      built->Release();
    } else if (child->IsNetRefPE()) {
      File(m_netRefs, m_digitalNetRefs, *static_cast<NetRefRecord*>(built), current);
      built->Release();
    } else {
      // Whatever no branch above claims is disposed of here.
      CParseElement::DropBuilt(child, built);
    }
  }
  // The project itself is the element that the block builds.
  return this;
}

// The project becomes the active one and the graph's parent before the graph window is opened. The
// title is made unique after opening, just before the graph joins the project's list.
void CCircuitProject::OpenLoadedGraph(ProjectGraphDoc* graph) {
  CCircuitWorkspace* ws = Workspace();
  if (ws) ws->SetActiveProject(this, false);
  graph->SetParent(this);
  if (AppServices* app = App()) app->OpenGraphDocument(graph, this);
  if (ws) graph->SetTitle(ws->MakeUniqueGraphName(graph->GetTitle(), graph));
  AddGraphDoc(graph);
}

void CCircuitProject::BeginLoad() { m_loading = true; }

// The steps depend on one another: the project joins the workspace, the schematics open, and only
// then can instruments and analyses look up their documents.
void CCircuitProject::CompleteLoadedBlock() {
  AppServices* app = App();
  // Stays set after this method returns; EndLoad clears it.
  if (app) app->SetProjectBeingLoaded(this);
  CCircuitWorkspace* ws = Workspace();
  if (ws) {
    CCircuitProject* other = ws->FindProjectByTitle(m_title);
    // Finding this very project means it is already registered. A different project under the same
    // title forces a rename first; with no match at all, the project is added under its own title.
    if (other != this) {
      if (other) {
        CString title = m_title;
        SetTitle(ws->MakeUniqueProjectTitle(title, this));
      }
      ws->AddProject(this, false);
      ws->SetActiveProject(this, false);
    }
  }

  for (int i = 0; i < m_schematics.Count(); ++i) {
    CCktDoc* doc = m_schematics.Get(i);
    if (ws) {
      // Titles are checked again now that the project is in the workspace.
      CString title = ws->MakeUniqueSchematicName(doc->GetTitle(), doc);
      if (!TitlesMatch(title, doc->GetTitle())) {
        doc->m_savedTitle = doc->GetTitle();
        doc->SetTitle(title);
      }
    }
    // A schematic saved as closed is neither parented nor opened. Its circuit text, taken over
    // when the entry was read, remains.
    if (!doc->m_formOpen) continue;
    doc->SetParent(this);
    // Only a recovery copy carries both a path and the circuit: the circuit is the newer.
    if (doc->GetPathName().empty() || !doc->m_embeddedText.empty()) {
      // Chosen when there is no path, or when the entry embeds a circuit, even if it also has a
      // path.
      doc->OpenFromEmbeddedText();
      // What came back differs from its file until it is saved there.
      if (!doc->GetPathName().empty())
        if (SchematicControl* control = doc->Ctl()) control->SetModified(1);
    } else {
      if (app) app->SetDocumentBeingOpened(doc);
      std::string name = ProjectReaderFileNamePart(m_pathName);
      SetFileName(name);
      // The directory keeps its trailing separator: "/work/a.prj" has 11 characters and the name
      // 5, which leaves the 6 of "/work/".
      m_directory = std::string_view(m_pathName).substr(0, m_pathName.size() - name.size());
      doc->Open(m_directory, "");
    }
  }

  // Entries in the list that aren't project instruments are skipped.
  for (int i = 0; i < m_instruments.Count(); ++i) {
    auto* instrument = dynamic_cast<ProjectInstrument*>(m_instruments.Get(i));
    if (!instrument) continue;
    instrument->AttachFrame();
    // The instrument remembers the schematic title from the file, so the search goes by saved
    // title and still works after a rename. The document is set before the frame is filled.
    instrument->m_doc = FindSchematicBySavedTitle(instrument->m_cktTitle);
    instrument->ModelToFrame();
    instrument->SetTitle("");
  }

  if (SimIfSetupTarget* simIF = GetSimIF()) {
    const SchematicByTitle find = [this](std::string_view title) -> CDocument* {
      // The saved title is tried first, because after a rename the current titles may no longer be
      // those the analyses were stored with. The current title is the fallback.
      if (CCktDoc* doc = FindSchematicBySavedTitle(title)) return doc;
      return FindSchematic(title);
    };
    for (CSimulationBase* analysis : simIF->Simulations())
      if (analysis) analysis->BindDistributions(find);
  }

  // A circuit project whose block listed no schematics gets its circuit from the circuit path
  // instead.
  if (m_isCircuit && m_schematics.IsEmpty() && app)
    app->OpenSchematicFile(this, m_circuitPath, m_directory, {}, {}, true);
}

void CCircuitProject::EndLoad() {
  // Duplicate names are collected while the project still counts as loading, and the report is
  // shown only once that flag is off.
  const CString report = CheckDuplicateNames();
  m_loading = false;
  ShowLogText(report);
  if (AppServices* app = App()) app->SetProjectBeingLoaded(nullptr);
}

}  // namespace zantrax
