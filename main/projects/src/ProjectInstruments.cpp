// The project's instruments: the factories, the look-ups and the instruments of its parts.
#include <functional>
#include <optional>

#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/MeterTakePlan.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zantrax {

namespace {

// Kinds whose part link is made only for a named part.
bool OnlyWhenNamed(InstrumentKind kind) {
  // These kinds are also made without a part by NewInstrumentForBlock, which passes an empty name.
  // AddInstrumentForPart then leaves the part title and m_usePart as the constructor set them.
  return kind == InstrumentKind::DistoMeter || kind == InstrumentKind::GainMeter ||
         kind == InstrumentKind::PowerSupply || kind == InstrumentKind::IMDistoMeter;
}

// The kind of instrument a part type code calls for.
std::optional<InstrumentKind> KindOfPartType(int code) {
  // An empty result makes CreateInstrumentsForParts skip the part. A code added here gets its
  // instrument the next time that method runs.
  switch (code) {
    case 7:
      return InstrumentKind::Voltmeter;
    case 8:
      return InstrumentKind::Ammeter;
    case 74:
      return InstrumentKind::DistoMeter;
    case 75:
      return InstrumentKind::FreqSweep;
    case 76:
      return InstrumentKind::FuncGenerator;
    case 77:
      return InstrumentKind::GainMeter;
    case 78:
      return InstrumentKind::Scope;
    case 79:
      return InstrumentKind::Wattmeter;
    case 80:
      return InstrumentKind::PowerSupply;
    case 81:
      return InstrumentKind::Fuse;
    case 83:
      return InstrumentKind::Recorder;
    case 84:
      return InstrumentKind::IMDistoMeter;
    default:
      return std::nullopt;  // the network analyzer (65) and every other part
  }
}

}  // namespace

// While a schematic is attached its current title wins; m_cktTitle serves only when m_doc is null.
CString ProjectInstrument::CircuitTitle() const { return m_doc ? m_doc->GetTitle() : m_cktTitle; }

// Tries the bare stem first and then numbers it from 0: with "R1" and "R1_0" taken, the result is
// "R1_1". An empty base gives "inst", "inst_0" and so on. The instrument itself is left out of the
// search, so its own name never counts as a clash.
void ProjectInstrument::AssignUniqueRefName(const CCircuitProject& project, std::string_view base) {
  const std::string stem = base.empty() ? std::string("inst") : std::string(base);
  m_refName = stem;
  for (int i = 0; project.FindOtherInstrumentByName(m_refName, this); ++i)
    m_refName.Format("%s_%i", stem.c_str(), i);
}

namespace {

// A record's settings that name a part, and those that name a node.
constexpr std::initializer_list<const char*> kPartSettings = {"partName"};
// One list serves all kinds, since RenameSettings passes over the names a record lacks. A node
// setting missing from this list keeps its old node name when the node is renamed.
constexpr std::initializer_list<const char*> kNodeSettings = {
    "negNode",    "posNode",      "gndNode",       "inputNode",    "outputNode",   "negNode1",
    "posNode1",   "negNode2",     "posNode2",      "negNodeVolt",  "posNodeVolt",  "negNodeAmp",
    "posNodeAmp", "inputNodePos", "outputNodePos", "inputNodeNeg", "outputNodeNeg"};

void RenameSettings(InstrumentRecord& record, std::initializer_list<const char*> names,
                    std::string_view oldName, std::string_view newName) {
  // An empty old name renames nothing, so settings left blank are not filled with the new name.
  if (oldName.empty()) return;
  for (const char* name : names)
    if (record.Has(name) && TitlesMatch(record.Text(name), oldName)) record.SetText(name, newName);
}

}  // namespace

void ProjectInstrument::RenamePart(std::string_view oldName, std::string_view newName) {
  RenameSettings(*this, kPartSettings, oldName, newName);
}

void ProjectInstrument::RenameNode(std::string_view oldName, std::string_view newName) {
  RenameSettings(*this, kNodeSettings, oldName, newName);
}

// Kinds other than the ammeter and wattmeter give an empty name even if their record holds a
// partName setting.
CString ProjectInstrument::MeasuredPart() const {
  return IsAmmeter() || IsWattMeter() ? Text("partName") : CString();
}

// An empty name clears an existing setting but does not create one in a record that had none.
void ProjectInstrument::SetPart(std::string_view partName) {
  if (Has("partName") || !partName.empty()) SetText("partName", partName);
}

// C++ initializes members in the order of their declaration, so m_take has to be declared before
// the three members set from it. The destructor gives the take back through FreeMeterTake.
ProjectInstrument::ProjectInstrument(InstrumentKind kind)
    : InstrumentRecord(kind),
      m_take(NewMeterTake(this)),
      m_frame(m_take->frame),
      m_maxReading(m_take->maxReading),
      m_minReading(m_take->minReading) {}

ProjectInstrument::~ProjectInstrument() { FreeMeterTake(m_take); }

// A node "out" gives the signal "v(out)". Ground, under either of its names, has no voltage signal
// of its own, so the signal name is left empty.
void ProjectInstrument::SetNode(std::string_view node) {
  m_node = node;
  m_nodeName = node;
  if (TitlesMatch(node, "Ground") || node == "0")
    m_signalName.clear();
  else
    m_signalName = "v(" + std::string(node) + ")";
}

// A new instrument of the kind, from the installed maker when there is one.
ProjectInstrument* MakeInstrument(InstrumentKind kind) {
  // A maker may decline a kind by returning null; the plain ProjectInstrument below then stands
  // in, so callers get an object either way.
  if (auto& make = ProjectsContext::Get().makeInstrument)
    if (ProjectInstrument* made = make(kind)) return made;
  return new ProjectInstrument(kind);
}

// Returns null for the network analyzer, so callers must check the result. The parent and a unique
// name are set before the instrument joins the list, where the look-ups can find it.
ProjectInstrument* CCircuitProject::NewInstrument(InstrumentKind kind) {
  if (kind == InstrumentKind::NetworkAnalyzer) return nullptr;
  ProjectInstrument* instrument = MakeInstrument(kind);
  instrument->SetParent(this);
  instrument->AssignUniqueRefName(*this, "");
  AddInstrument(instrument);
  return instrument;
}

// The title keeps the exact part name, while the reference name may gain a number to stay unique.
// With "R1" already used as a reference name, the new instrument has title "R1" and name "R1_0",
// and FindPartInstrument still finds it by the title.
ProjectInstrument* CCircuitProject::AddInstrumentForPart(InstrumentKind kind,
                                                         std::string_view partName,
                                                         CCktDoc* schematic) {
  if (kind == InstrumentKind::NetworkAnalyzer) return nullptr;
  ProjectInstrument* instrument = MakeInstrument(kind);
  if (!OnlyWhenNamed(kind) || !partName.empty()) {
    instrument->m_title = partName;
    instrument->m_usePart = true;
  }
  instrument->m_doc = schematic;
  instrument->SetParent(this);
  instrument->AssignUniqueRefName(*this, partName);
  if (kind == InstrumentKind::Ammeter) instrument->SetPart(partName);
  AddInstrument(instrument);
  // These steps come last, when the instrument already has its part, schematic, parent and name
  // and is in the project's list.
  switch (kind) {
    case InstrumentKind::Switch:
    case InstrumentKind::Toggle:
    case InstrumentKind::Fuse:
      instrument->ResetAtRunStart();
      break;
    case InstrumentKind::Scope:
    case InstrumentKind::Recorder:
    case InstrumentKind::Wattmeter:
      instrument->ReapplyNodes();
      break;
    default:
      break;
  }
  return instrument;
}

// Matches the title and not the reference name, and only for instruments with m_usePart set, so a
// free-standing instrument with the same title is passed over. The first match in list order wins.
ProjectInstrument* CCircuitProject::FindPartInstrument(std::string_view partName) const {
  for (CElementInList* e : m_instruments)
    if (auto* i = dynamic_cast<ProjectInstrument*>(e))
      if (i->m_usePart && TitlesMatch(i->m_title, partName)) return i;
  return nullptr;
}

ProjectInstrument* CCircuitProject::FindInstrumentByName(std::string_view name) const {
  return FindOtherInstrumentByName(name, nullptr);
}

ProjectInstrument* CCircuitProject::FindOtherInstrumentByName(
    std::string_view name, const ProjectInstrument* excluded) const {
  for (CElementInList* e : m_instruments)
    if (auto* i = dynamic_cast<ProjectInstrument*>(e))
      if (i != excluded && TitlesMatch(i->m_refName, name)) return i;
  return nullptr;
}

ProjectInstrument* CCircuitProject::FindInstrumentByFrame(const void* frame) const {
  // Instruments can have a null frame, as PurgeClosedInstruments clears it before removal; without
  // this test a null argument would match one of those.
  if (!frame) return nullptr;
  for (CElementInList* e : m_instruments)
    if (auto* i = dynamic_cast<ProjectInstrument*>(e))
      if (i->m_frame == frame) return i;
  return nullptr;
}

void CCircuitProject::CreateInstrumentsForParts() {
  if (AsTabbedWindow(GetProjectForm())) {
    for (const auto& [key, part] : m_partRefs) {
      // Makes the method repeatable: a part that already has its instrument gets no second one.
      if (FindPartInstrument(part.m_refName)) continue;
      auto kind = KindOfPartType(part.m_type);
      if (!kind) continue;
      if (ProjectInstrument* made = AddInstrumentForPart(*kind, part.m_refName, part.m_schematic)) {
        made->AttachFrame();
        made->SetTitle(part.m_refName);
      }
    }
  }
  // Runs even when there is no tabbed window and no instrument was made.
  if (AppServices* app = App()) app->CollapseInstrumentFrames();
}

namespace {

// Sets the flag for the duration of a call; a call made while it is set returns at once.
class ReentryGuard {
 public:
  // Only the guard that found the flag clear sets it, and m_entered remembers that. The destructor
  // of a nested guard therefore leaves the flag set for the outer call still at work.
  explicit ReentryGuard(bool& flag) : m_flag(flag), m_entered(!flag) {
    if (m_entered) m_flag = true;
  }
  ~ReentryGuard() {
    if (m_entered) m_flag = false;
  }
  // A copy would clear the flag at its own end, while the first guard was still in use.
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;
  bool Entered() const { return m_entered; }

 private:
  bool& m_flag;
  bool m_entered;
};

}  // namespace

// Nodes are reapplied after the frames are refreshed, and both happen under the guard, so a
// refresh that leads back here ends at once.
void CCircuitProject::RefreshInstrumentFrames() {
  ReentryGuard guard(m_refreshingFrames);
  if (!guard.Entered() || !AsTabbedWindow(GetProjectForm())) return;
  ForEachInstrument([](ProjectInstrument& i) { i.RefreshFrame(); });
  ReapplyPartInstrumentNodes();
}

void CCircuitProject::RefreshInstrumentFrameLists() {
  // This flag is separate from the one in RefreshInstrumentFrames, so each method blocks only its
  // own re-entry.
  ReentryGuard guard(m_refreshingFrameLists);
  if (!guard.Entered() || !AsTabbedWindow(GetProjectForm())) return;
  ForEachInstrument([](ProjectInstrument& i) { i.RefreshPartLists(); });
  ReapplyPartInstrumentNodes();
}

void CCircuitProject::RefreshNameLists() {
  // Rebuilds m_netRefs; the clashes it reports are not shown here.
  (void)FindDuplicateNetNames();
  // Has to follow the rebuild above, so that the frames are refreshed against the new net names.
  RefreshInstrumentFrames();
  RefreshTestsFormNames();
}

void CCircuitProject::ForEachInstrument(const std::function<void(ProjectInstrument&)>& visit) {
  // By index: a refresh may reach back into the list through its window's events.
  for (int i = 0; i < m_instruments.Count(); ++i)
    if (auto* instrument = dynamic_cast<ProjectInstrument*>(m_instruments.Get(i)))
      visit(*instrument);
}

// Goes through the instruments, so it also reaches one whose part is no longer in m_partRefs;
// ReapplyPartInstrumentNodes goes through the parts and does not.
void CCircuitProject::ReapplyInstrumentNodes() {
  // A free-standing instrument keeps the nodes its frame chose: its part-bound overrides would
  // read them from a part it does not have.
  ForEachInstrument([](ProjectInstrument& i) {
    if (i.m_usePart) i.ReapplyNodes();
  });
}

void CCircuitProject::ReapplyPartInstrumentNodes() {
  for (const auto& [key, part] : m_partRefs)
    if (ProjectInstrument* instrument = FindPartInstrument(part.m_refName))
      instrument->ReapplyNodes();
}

InstrumentRecord* CCircuitProject::NewInstrumentForBlock(InstrumentKind kind) {
  switch (kind) {
    // These kinds have no free-standing factory: the part factory with no part.
    case InstrumentKind::GainMeter:
    case InstrumentKind::DistoMeter:
    case InstrumentKind::IMDistoMeter:
    case InstrumentKind::PowerSupply:
      // The empty name keeps the factory from linking a part, and the reference name starts from
      // "inst".
      return AddInstrumentForPart(kind, "", nullptr);
    default:
      return NewInstrument(kind);
  }
}

}  // namespace zantrax
