/*
 * Brings documents, projects, instruments and analyses into line with parts and nodes that were
 * placed, renamed or removed in a schematic control. Reports of placed parts, dirty nodes and
 * renames are stored in one record per form; RunIdleJobs or RunFirstJob later takes a record out
 * of the list and hands it to the Process functions, which clear their own flag. References are
 * held twice, in the document's maps under the lower-cased name and in the project's maps under
 * that name plus the document's suffix, so a change has to reach both. Removals and new digital
 * nets update the maps without waiting.
 */
#include "SchematicJobs.h"

#include <algorithm>
#include <initializer_list>

#include "TSchematicForm.h"
#include "appClass.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zantrax::shell {

namespace {

// Each preset graph of the project's runs and each of its graphs renames the node.
void RenameNodeInGraphs(CCircuitProject& project, const std::string& oldNode,
                        const std::string& newNode) {
  // Templates that are not graph documents are skipped, and a project whose simulation interface
  // is of another class has no preset graphs to rename.
  if (auto* simIF = dynamic_cast<CSimIF*>(project.GetProjectSimIF()))
    for (int i = 0; i < simIF->GetTemplateCount(); ++i)
      if (auto* graph = dynamic_cast<CGraphDoc*>(simIF->GetTemplate(i)))
        graph->RenameNode(oldNode, newNode);
  for (ProjectGraphDoc* doc : project.m_graphDocs)
    if (CGraphDoc* graph = doc ? doc->AsGraphDoc() : nullptr) graph->RenameNode(oldNode, newNode);
}

// Builds the keys of the reference maps, so names that differ just in the case of ASCII letters
// share one entry: "R1" and "r1" both give "r1".
std::string Lower(std::string_view text) { return platform::AsciiLower(text); }

CCktDoc* DocumentOf(TSchematicForm& form) { return form.Document(); }

// A project that is not null implies a document that is not null, because it is reached through
// the document. ProcessNewParts relies on this when it uses the document after testing the project
// alone.
CCircuitProject* ProjectOf(TSchematicForm& form) {
  return form.Document() ? form.Document()->GetProject() : nullptr;
}

// Returns a snapshot, not a view: UpdateForRemovedPart removes instruments from the project while
// it walks this list. The pointers are not owned, and one is stale once its instrument has been
// removed.
std::vector<ProjectInstrument*> InstrumentsOf(CCircuitProject& project) {
  std::vector<ProjectInstrument*> out;
  for (CElementInList* element : project.m_instruments)
    if (auto* instrument = dynamic_cast<ProjectInstrument*>(element)) out.push_back(instrument);
  return out;
}

// A project without a CSimIF gives an empty list, so the rename jobs can loop over the result
// without a test.
std::vector<CSimulation*> AnalysesOf(CCircuitProject& project) {
  auto* simIf = dynamic_cast<CSimIF*>(project.GetProjectSimIF());
  return simIf ? simIf->ListedAnalyses() : std::vector<CSimulation*>{};
}

// The instrument measures the part (an ammeter's or a wattmeter's).
bool MeasuresPart(const ProjectInstrument& instrument, std::string_view part) {
  // An instrument that measures nothing must not match, even when the part name passed in is empty
  // too; hence the test before the comparison.
  const CString measured = instrument.MeasuredPart();
  return !measured.empty() && platform::IEquals(measured, part);
}

// Moves the reference under oldKey to newKey with the name given; false when there is none.
bool MoveRef(PartRefMap& map, const std::string& oldKey, const std::string& newKey,
             std::string_view name) {
  // The reference is copied out before the erase, which invalidates the iterator, and stored after
  // it. That order also covers a change of case alone: renaming "r1" to "R1" has the key "r1" on
  // both sides, so the entry is dropped and put back with the new spelling. An entry already
  // stored under the new key is overwritten.
  auto it = map.find(oldKey);
  if (it == map.end()) return false;
  CPartRef ref = it->second;
  map.erase(it);
  ref.m_refName = name;
  map[newKey] = ref;
  return true;
}

// The same move for nets, which keep their name in another field. Callers use the false result to
// try the digital map next.
bool MoveRef(NetRefMap& map, const std::string& oldKey, const std::string& newKey,
             std::string_view name) {
  auto it = map.find(oldKey);
  if (it == map.end()) return false;
  CNetRef ref = it->second;
  map.erase(it);
  ref.m_name = name;
  map[newKey] = ref;
  return true;
}

// Whether a part other than the new one holds its name: another schematic's part, or a second
// part of this schematic's control (grounds share a name there). The project's map may already
// list the new part itself when its names were checked after it was placed; that entry alone
// leaves the name free, so the part is numbered at most once.
bool NameTakenByAnotherPart(const CCircuitProject& project, const CCktDoc* doc,
                            SchematicControl& ctl, const std::string& name) {
  const std::string key = Lower(name);
  auto held = project.m_partRefs.find(key);
  if (held == project.m_partRefs.end()) return false;
  if (!doc || held->second.m_schematic != doc) return true;
  // Schematics with equal suffixes share keys in the project's map, which has room for one holder
  // per key. When the entry points at this document, another schematic's part of that name may be
  // hidden behind it, so the other documents' own maps are asked as well.
  for (CCktDoc* other : project.m_schematics)
    if (other && other != doc && platform::IEquals(other->m_nameSuffix, doc->m_nameSuffix) &&
        other->m_partRefs.count(key))
      return true;
  // The new part is itself in the control's list, so one holder is expected and two mean a clash.
  // With R1, R2 and a second R1 the count reaches 2 at the third part and the loop stops there.
  int holders = 0;
  const int count = ctl.GetPartsListCount();
  for (int i = 0; i < count && holders < 2; ++i)
    if (platform::IEquals(ctl.GetPartRefname(static_cast<std::int16_t>(i)), name)) ++holders;
  return holders > 1;
}

// Parts go first, since that job may still give new parts other names. A part rename that concerns
// a marker runs the node rename itself and clears its flag, so the last test does not run it a
// second time.
void RunJobs(TSchematicForm& form, PendingSchematicRecord& record) {
  if (record.partsJobPending) ProcessNewParts(form, record);
  if (record.nodesJobPending) ProcessDirtyNodes(form, record);
  if (record.partRenameJobPending) ProcessPartRename(form, record);
  if (record.nodeRenameJobPending) ProcessNodeRename(form, record);
}

}  // namespace

// ---- The record.

PendingSchematicRecord& PendingSchematicJobs::RecordOf(TSchematicForm* form) {
  for (auto& [f, record] : m_records)
    if (f == form) return record;
  // Adding a record may move the vector's storage, so a reference returned earlier must not be
  // used after a call for another form.
  m_records.emplace_back(form, PendingSchematicRecord{});
  return m_records.back().second;
}

// Unlike RecordOf this adds nothing, so asking about a form does not create a record for it.
PendingSchematicRecord* PendingSchematicJobs::Find(const TSchematicForm* form) {
  for (auto& [f, record] : m_records)
    if (f == form) return &record;
  return nullptr;
}

bool PendingSchematicJobs::AnyPending() const {
  return std::any_of(m_records.begin(), m_records.end(),
                     [](const auto& entry) { return entry.second.AnyPending(); });
}

void PendingSchematicJobs::Forget(const TSchematicForm* form) {
  std::erase_if(m_records, [form](const auto& entry) { return entry.first == form; });
}

void PendingSchematicJobs::RecordNodesJob(TSchematicForm* form, CCircuitProject* project) {
  if (!form || !project) return;
  PendingSchematicRecord& record = RecordOf(form);
  // However many wires change before the next pass, they leave one flag and cost one refresh of
  // the node list.
  record.nodesJobPending = true;
  record.project = project;
}

void PendingSchematicJobs::RecordPartsJob(TSchematicForm* form, CCircuitProject*,
                                          std::string_view partName) {
  if (!form) return;
  PendingSchematicRecord& record = RecordOf(form);
  // New parts are collected one by one, unlike the node and rename reports, because each may need
  // its own unique name and its own instrument. The count grows with the list, and the readers
  // clamp it to the list's size before using it as an index bound.
  record.newPartNames.emplace_back(partName);
  ++record.newPartCount;
  record.partsJobPending = true;
}

void PendingSchematicJobs::RecordPartRenameJob(TSchematicForm* form, CCircuitProject* project,
                                               std::string_view oldName, std::string_view newName) {
  if (!form || !project) return;
  PendingSchematicRecord& record = RecordOf(form);
  record.partRenameJobPending = true;
  record.renamedPartOld = oldName;
  record.renamedPartNew = newName;
  record.project = project;
  // The document is marked at once, so it counts as changed even before the rename job has run.
  if (CCktDoc* doc = form->Document()) doc->m_changedMark = true;
}

void PendingSchematicJobs::RecordNodeRenameJob(TSchematicForm* form, CCircuitProject* project,
                                               std::string_view oldName, std::string_view newName) {
  if (!form || !project || oldName.empty()) return;
  PendingSchematicRecord& record = RecordOf(form);
  record.nodeRenameJobPending = true;
  record.renamedNodeOld = oldName;
  record.renamedNodeNew = newName;
  record.project = project;
}

void PendingSchematicJobs::RemoveNetRefs(TSchematicForm* form, CCircuitProject* project,
                                         std::string_view nodeName) {
  CCktDoc* doc = form ? form->Document() : nullptr;
  if (!doc) return;
  const std::string key = Lower(nodeName);
  // The digital map is tried when the first map held no such net. The project's maps follow the
  // same pattern with the suffix added: for a node "Out" and a suffix "_a" the document's key is
  // "out" and the project's is "out_a".
  if (!doc->m_netRefs.erase(key)) doc->m_digitalNetRefs.erase(key);
  if (!project) return;
  const std::string projectKey = Lower(std::string(nodeName) + doc->m_nameSuffix);
  if (!project->m_netRefs.erase(projectKey)) project->m_digitalNetRefs.erase(projectKey);
}

void PendingSchematicJobs::AddDigitalNetRef(TSchematicForm* form, CCircuitProject*,
                                            std::string_view nodeName, bool isExplicit) {
  CCktDoc* doc = form ? form->Document() : nullptr;
  if (!doc) return;
  // The entry goes into the document's map alone; the project argument is not used here. A net
  // already listed under the same lower-cased name is replaced.
  CNetRef ref;
  ref.m_name = nodeName;
  ref.m_schematic = doc;
  ref.m_isExplicit = isExplicit;
  ref.m_isDigital = true;
  doc->m_digitalNetRefs[Lower(nodeName)] = ref;
}

void PendingSchematicJobs::UpdateForRemovedPart(TSchematicForm* form, CCircuitProject* project,
                                                std::string_view partName) {
  CCktDoc* doc = form ? form->Document() : nullptr;
  if (!form || !doc) return;
  doc->m_changedMark = true;
  if (project) {
    AppServices* app = ProjectsContext::Get().app;
    // The snapshot lets the loop go on after an instrument has been removed from the project.
    for (ProjectInstrument* instrument : InstrumentsOf(*project)) {
      // The part's own instrument goes with its frame; the others forget the part.
      if (!instrument->m_title.empty() && platform::IEquals(instrument->m_title, partName)) {
        void* frame = instrument->m_frame;
        // The frame pointer is cleared before the frame is destroyed, so the instrument never
        // points at a frame that is gone. The instrument itself is removed last, when nothing here
        // uses it any more.
        instrument->m_frame = nullptr;
        if (frame && app) app->DestroyInstrumentFrame(frame);
        project->RemoveInstrument(instrument);
        continue;
      }
      if (MeasuresPart(*instrument, partName)) instrument->SetPart("");
      instrument->ModelToFrame();
    }
  }
  // Parts placed before the removal are still processed; only the removed one is not.
  PendingSchematicRecord& record = RecordOf(form);
  auto& names = record.newPartNames;
  const auto count =
      static_cast<std::size_t>(std::clamp(record.newPartCount, 0, static_cast<int>(names.size())));
  std::vector<std::string> kept;
  // The list is rebuilt from the counted names: with R1, R2, R3 pending and R2 removed, R1 and R3
  // stay in their order and the count becomes 2.
  for (std::size_t i = 0; i < count; ++i)
    if (!platform::IEquals(names[i], partName)) kept.push_back(names[i]);
  names = kept;
  record.newPartCount = static_cast<int>(kept.size());
  // Set even when no new name is left. The parts job then has nothing to place but still looks for
  // duplicate names and refreshes the instrument lists and the circuit values panel.
  record.partsJobPending = true;

  doc->m_partRefs.erase(Lower(partName));
  if (project) {
    project->m_partRefs.erase(Lower(partName) + std::string(doc->m_nameSuffix));
    project->RefreshInstrumentFrameLists();
  }
}

void PendingSchematicJobs::EditSymbol(TSchematicForm* form, std::string_view partName,
                                      std::string_view symbolText) {
  // Passed straight to the application, with no record made.
  if (App && form) App->EditSymbol(*form, partName, symbolText);
}

void PendingSchematicJobs::RunIdleJobs() {
  // A job may raise events that record more work; that waits for the next pass.
  auto records = std::move(m_records);
  m_records.clear();
  for (auto& [form, record] : records) RunJobs(*form, record);
}

void PendingSchematicJobs::RunFirstJob(TSchematicForm& form) {
  PendingSchematicRecord* found = Find(&form);
  if (!found) return;
  // Out of the list while its job runs: the control's events may record into the list.
  PendingSchematicRecord record = std::move(*found);
  Forget(&form);
  // One job per call at most, so a pointer move stays short. With parts and nodes both pending,
  // this call does the parts and the next one the nodes. A node rename on its own matches no
  // branch and goes back into the list for the idle pass.
  if (record.partsJobPending)
    ProcessNewParts(form, record);
  else if (record.nodesJobPending)
    ProcessDirtyNodes(form, record);
  else if (record.partRenameJobPending)
    ProcessPartRename(form, record);
  if (!record.AnyPending()) return;
  // Finds the record that events made during the job, or starts a new one. What is left over is
  // merged into it; new part names need no merging, because the parts job empties them whenever
  // they are pending.
  PendingSchematicRecord& now = RecordOf(&form);
  if (!now.project) now.project = record.project;
  if (record.nodesJobPending) now.nodesJobPending = true;
  // A rename reported while the job ran is newer than the one left over, so it keeps its place and
  // the older pair of names is not copied over it.
  if (record.partRenameJobPending && !now.partRenameJobPending) {
    now.partRenameJobPending = true;
    now.renamedPartOld = record.renamedPartOld;
    now.renamedPartNew = record.renamedPartNew;
  }
  if (record.nodeRenameJobPending && !now.nodeRenameJobPending) {
    now.nodeRenameJobPending = true;
    now.renamedNodeOld = record.renamedNodeOld;
    now.renamedNodeNew = record.renamedNodeNew;
  }
}

// ---- Instruments of new parts.

ProjectInstrument* CreatePartInstrument(CCircuitProject& project, CCktDoc* document,
                                        std::string_view name, int type, std::string_view modelName,
                                        int pinCount) {
  switch (type) {
    case kVoltmeterType:
      return project.AddVoltmeterInstrument(name, document);
    case kAmmeterType:
      return project.AddAmmeterInstrument(name, document);
    case 74:
      return project.AddDistoMeterInstrument(name, document);
    case 75:
      return project.AddFreqSweepInstrument(name, document);
    case 76:
      return project.AddFuncGeneratorInstrument(name, document);
    case 77:
      return project.AddGainMeterInstrument(name, document);
    case 78:
      return project.AddSmallScopeInstrument(name, document);
    case kWattmeterType:
      return project.AddWattMeterInstrument(name, document);
    case 80:
      return project.AddPSInstrument(name, document);
    case 81:
      return project.AddFuseInstrument(name, document);
    case 83:
      return project.AddSmallRecInstrument(name, document);
    case 84:
      return project.AddIMDistoMeterInstrument(name, document);
    // Here the type alone does not decide, so the lower-cased model name is searched. A two-pin
    // model named "switch_x" gets a switch instrument; the same name with three pins matches none
    // of the tests and gives null.
    case kParamSubcktType: {
      ProjectInstrument* made = nullptr;
      if (modelName.find("fuse") != std::string_view::npos)
        made = project.AddFuseInstrument(name, document);
      if (pinCount == 2 && modelName.find("switch") != std::string_view::npos)
        made = project.AddSwitchInstrument(name, document);
      if (modelName.find("toggle") != std::string_view::npos)
        made = project.AddToggleInstrument(name, document);
      return made;
    }
    default:
      return nullptr;
  }
}

// ---- The jobs.

void ProcessNewParts(TSchematicForm& form, PendingSchematicRecord& record) {
  record.partsJobPending = false;
  CCktDoc* doc = DocumentOf(form);
  CCircuitProject* project = ProjectOf(form);
  SchematicControl& ctl = form.m_ctl;
  if (doc) doc->m_changedMark = true;
  const int count =
      std::clamp(record.newPartCount, 0, static_cast<int>(record.newPartNames.size()));
  if (project && ctl) {
    for (int i = 0; i < count; ++i) {
      // A reference, so that the unique name written below is also the one the later loop, the
      // active part and the instrument see.
      std::string& name = record.newPartNames[i];
      // Markers keep their names and are not numbered.
      if (ctl.GetPartType(name) == kMarkerType) continue;
      if (!NameTakenByAnotherPart(*project, doc, ctl, name)) continue;
      const std::string unique(project->MakeUniquePartName(name));
      ctl.RenamePart(name, unique);
      name = unique;
    }
  }
  if (doc) doc->SelectCircuit();
  // Read after the renaming, so the active part and the model selection below use the name the
  // part now has in the control.
  const std::string first = record.newPartNames.empty() ? "" : record.newPartNames.front();
  if (!first.empty()) SetActivePart(first);
  // The part just placed from one of the model forms gets the model defined there; a form
  // with no behaviour only clears its pending flag.
  SchematicEventServices& services = EventServices();
  // Both services are asked while the list is built, before the body runs, so the second is asked
  // even when the first gave a model. An absent or empty model selects nothing.
  for (const std::optional<std::string>& model :
       {services.TakePendingPassiveModel(), services.TakePendingCurveTracerModel()})
    if (doc && model && !model->empty()) doc->SelectModelFromZDF(first, *model);
  if (project && ctl) {
    for (int i = 0; i < count; ++i) {
      const std::string& name = record.newPartNames[i];
      const int type = ctl.GetPartType(name);
      // A marker brings no instrument; it may name a net, so the node list is rebuilt instead.
      if (type == kMarkerType) {
        doc->RefreshNodeList(true);
        project->RefreshInstrumentFrameLists();
        continue;
      }
      const std::string model = Lower(std::string(ctl.GetModelName(name)));
      ProjectInstrument* instrument =
          CreatePartInstrument(*project, doc, name, type, model, ctl.GetPartPinCount(name));
      if (!instrument) continue;
      // The frame comes before the title; the rename jobs likewise call SetTitle just for
      // instruments that have a frame.
      instrument->AttachFrame();
      instrument->SetTitle(name);
    }
    project->FindDuplicatePartNames();
    project->RefreshInstrumentFrameLists();
  }
  // The circuit values panel follows the project of the placed parts, which it now lists.
  if (project) project->FillCircuitValues(false);
  record.newPartCount = 0;
  // Emptying the list keeps the same parts from being numbered and given instruments again by a
  // later pass.
  record.newPartNames.clear();
  record.partsJobPending = false;
}

void ProcessDirtyNodes(TSchematicForm& form, PendingSchematicRecord& record) {
  record.nodesJobPending = false;
  CCktDoc* doc = DocumentOf(form);
  if (!doc) return;
  // The document's own node list is refreshed even when it belongs to no project; the checks for
  // duplicates need the project.
  doc->RefreshNodeList(true);
  CCircuitProject* project = ProjectOf(form);
  if (!project) return;
  project->CheckDuplicateNetNames();
  project->CheckDuplicateDigitalNetNames();
  project->RefreshInstrumentFrameLists();
}

void ProcessPartRename(TSchematicForm& form, PendingSchematicRecord& record) {
  record.partRenameJobPending = false;
  CCktDoc* doc = DocumentOf(form);
  if (!doc) return;
  doc->m_changedMark = true;
  doc->SelectCircuit();
  const std::string oldName = record.renamedPartOld, newName = record.renamedPartNew;
  SchematicControl& ctl = form.m_ctl;
  // Describes the part as the control knows it, which is already under the new name. It serves as
  // the entry where no old reference exists to move, and its type decides below whether a net has
  // to follow.
  CPartRef fresh;
  if (ctl) {
    fresh.m_type = ctl.GetPartType(newName);
    fresh.m_spiceName = ctl.GetPartSpiceName(Lower(newName));
    fresh.m_numNodes = ctl.GetNodeCount(Lower(newName));
  }
  fresh.m_schematic = doc;
  if (!MoveRef(doc->m_partRefs, Lower(oldName), Lower(newName), newName)) {
    fresh.m_refName = Lower(newName);
    doc->m_partRefs[Lower(newName)] = fresh;
  }
  CCircuitProject* project = ProjectOf(form);
  if (!project) return;
  const std::string suffix(doc->m_nameSuffix);
  const std::string oldKey = Lower(oldName + suffix), newKey = Lower(newName + suffix);
  // Only this schematic's own reference moves: with an empty suffix another schematic's
  // part of the old name has the same key and keeps its entry.
  auto held = project->m_partRefs.find(oldKey);
  // An entry that names no schematic counts as this one's.
  const bool ours = held != project->m_partRefs.end() &&
                    (held->second.m_schematic == doc || !held->second.m_schematic);
  if (ours) {
    MoveRef(project->m_partRefs, oldKey, newKey, newName + suffix);
  } else if (!project->m_partRefs.count(newKey)) {
    fresh.m_refName = newKey;
    project->m_partRefs[newKey] = fresh;
  }
  // A marker's name is also its net's name, so the node rename runs here with the same pair of
  // names.
  if (fresh.m_type == kMarkerType) {
    record.renamedNodeOld = oldName;
    record.renamedNodeNew = newName;
    ProcessNodeRename(form, record);
  }
  const std::vector<ProjectInstrument*> instruments = InstrumentsOf(*project);
  for (ProjectInstrument* instrument : instruments)
    if (!instrument->m_title.empty() && platform::IEquals(instrument->m_title, oldName)) {
      // The stored title changes with or without a frame; SetTitle follows only when a frame is
      // there to show it.
      instrument->m_title = newName;
      if (instrument->m_frame) instrument->SetTitle(newName);
    }
  // Runs over all instruments, not just the part's own, since others may refer to the part, as a
  // meter does.
  for (ProjectInstrument* instrument : instruments) instrument->RenamePart(oldName, newName);
  for (CSimulation* analysis : AnalysesOf(*project)) {
    analysis->StoreFromDialog();
    analysis->LoadToDialog();
    analysis->ReplaceDeviceName(oldName, newName);
  }
  project->RefreshInstrumentFrameLists();
}

void ProcessNodeRename(TSchematicForm& form, PendingSchematicRecord& record) {
  record.nodeRenameJobPending = false;
  CCktDoc* doc = DocumentOf(form);
  CCircuitProject* project = ProjectOf(form);
  if (!doc || !project) return;
  const std::string o = Lower(record.renamedNodeOld), w = Lower(record.renamedNodeNew);
  if (!MoveRef(doc->m_netRefs, o, w, record.renamedNodeNew))
    MoveRef(doc->m_digitalNetRefs, o, w, record.renamedNodeNew);
  std::string oldKey, newKey;
  // For a new name "0" or an empty old name both project keys stay empty: the project's net maps
  // and graphs are then left alone, although the document's maps above have been updated.
  if (w != "0" && !o.empty()) {
    const std::string suffix(doc->m_nameSuffix);
    oldKey = Lower(o + suffix);
    newKey = Lower(w + suffix);
    // For a rename of "OUT" to "Vout" with the suffix "_a", the entry moves from "out_a" to
    // "vout_a". The graphs further down get "Vout_a", with the spelling kept.
    if (!MoveRef(project->m_netRefs, oldKey, newKey, newKey))
      MoveRef(project->m_digitalNetRefs, oldKey, newKey, newKey);
  }
  const std::vector<ProjectInstrument*> instruments = InstrumentsOf(*project);
  for (ProjectInstrument* instrument : instruments) instrument->RenameNode(oldKey, newKey);
  // A second loop, so that titles are set after the last instrument has taken the new node name.
  for (ProjectInstrument* instrument : instruments)
    if (instrument->m_frame) instrument->SetTitle("");
  // The tests panel's node boxes list the new name before the shown page selects it.
  project->RefreshTestsFormNames();
  for (CSimulation* analysis : AnalysesOf(*project)) analysis->ReplaceNodeName(oldKey, newKey);
  // The preset plots and the project's graphs call the node by the name the deck now gives it,
  // so that the next run plots it.
  if (!oldKey.empty())
    RenameNodeInGraphs(*project, oldKey, record.renamedNodeNew + std::string(doc->m_nameSuffix));
  project->RefreshInstrumentFrameLists();
}

void FollowRenamedNet(CCktDoc& document, const std::string& oldName, const std::string& newName) {
  auto* form = dynamic_cast<TSchematicForm*>(document.GetSchematicForm());
  // Stops when the document has no schematic form, or when that form now shows another document,
  // whose nets must not be renamed.
  if (!form || form->Document() != &document) return;
  // A temporary record carries the names, so the job runs at once and the form's pending record,
  // if there is one, stays as it is.
  PendingSchematicRecord record;
  record.renamedNodeOld = oldName;
  record.renamedNodeNew = newName;
  ProcessNodeRename(*form, record);
}

}  // namespace zantrax::shell
