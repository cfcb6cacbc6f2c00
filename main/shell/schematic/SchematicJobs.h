#pragma once
// The pending schematic work: what the schematic forms' controls reported while editing,
// kept per form and applied when the program is idle or the pointer moves over the form, so
// that no job calls back into a control from inside its own event. A removed part, a removed
// wire and a new digital wire update the reference maps at once.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SchematicEvents.h"

namespace zantrax {

class CCircuitProject;
class CCktDoc;
class ProjectInstrument;
class TSchematicForm;

namespace shell {

// One form's pending record.
struct PendingSchematicRecord {
  bool partsJobPending = false;
  bool partRenameJobPending = false;
  bool nodesJobPending = false;
  bool nodeRenameJobPending = false;
  CCircuitProject* project = nullptr;  // not owned
  std::string renamedPartOld, renamedPartNew;
  std::string renamedNodeOld, renamedNodeNew;
  std::vector<std::string> newPartNames;
  int newPartCount = 0;

  bool AnyPending() const {
    return partsJobPending || partRenameJobPending || nodesJobPending || nodeRenameJobPending;
  }
};

class PendingSchematicJobs final : public SchematicJobs {
 public:
  void RecordNodesJob(TSchematicForm* form, CCircuitProject* project) override;
  void RecordPartsJob(TSchematicForm* form, CCircuitProject* project,
                      std::string_view partName) override;
  void RecordPartRenameJob(TSchematicForm* form, CCircuitProject* project, std::string_view oldName,
                           std::string_view newName) override;
  void RecordNodeRenameJob(TSchematicForm* form, CCircuitProject* project, std::string_view oldName,
                           std::string_view newName) override;
  void RemoveNetRefs(TSchematicForm* form, CCircuitProject* project,
                     std::string_view nodeName) override;
  void AddDigitalNetRef(TSchematicForm* form, CCircuitProject* project, std::string_view nodeName,
                        bool isExplicit) override;
  // Instruments, meters and references of the part go; the pending new names keep all but
  // the removed one.
  void UpdateForRemovedPart(TSchematicForm* form, CCircuitProject* project,
                            std::string_view partName) override;
  void EditSymbol(TSchematicForm* form, std::string_view partName,
                  std::string_view symbolText) override;

  // The form's record; null when it has none.
  PendingSchematicRecord* Find(const TSchematicForm* form);
  bool AnyPending() const;
  // The idle pass: every form's pending jobs in the order parts, nodes, part rename, node
  // rename, each against its own form; the records are then dropped.
  void RunIdleJobs();
  // A pointer move over the form: its first pending job of parts, nodes and part rename.
  void RunFirstJob(TSchematicForm& form);
  // A form going away leaves no record behind.
  void Forget(const TSchematicForm* form);

 private:
  PendingSchematicRecord& RecordOf(TSchematicForm* form);
  std::vector<std::pair<TSchematicForm*, PendingSchematicRecord>> m_records;
};

// ---- The four jobs on a form and its record. Each clears its own flag.
void ProcessNewParts(TSchematicForm& form, PendingSchematicRecord& record);
void ProcessDirtyNodes(TSchematicForm& form, PendingSchematicRecord& record);
void ProcessPartRename(TSchematicForm& form, PendingSchematicRecord& record);
void ProcessNodeRename(TSchematicForm& form, PendingSchematicRecord& record);
// A schematic's numbered net that took a name when its net list was rebuilt (a marker placed on
// it names it at the next numbering): the node-rename job for it, so that the project's
// instruments and analyses follow the net. Installed as the projects' net-rename hook.
void FollowRenamedNet(CCktDoc& document, const std::string& oldName, const std::string& newName);

// The instrument a part of the device type, model name (lower-cased) and pin count brings,
// created in the project for the part; null for none.
ProjectInstrument* CreatePartInstrument(CCircuitProject& project, CCktDoc* document,
                                        std::string_view partName, int type,
                                        std::string_view modelName, int pinCount);

// Device type codes the jobs tell apart.
inline constexpr int kVoltmeterType = 7;
inline constexpr int kAmmeterType = 8;
inline constexpr int kParamSubcktType = 57;
inline constexpr int kWattmeterType = 79;

}  // namespace shell
}  // namespace zantrax
