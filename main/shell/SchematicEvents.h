#pragma once
// The host's handlers of the schematic control's events: the form binds each event of the
// control's event interface it cares about by DISPID; a handler acts for the form hosting the
// raising control, its document and that document's project. Part, wire, node and name
// changes are recorded as pending schematic jobs through the SchematicJobs seam.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/automation/Hosting.h"

namespace zantrax {

class CCircuitProject;
class TSchematicForm;

namespace shell {

// Where the handlers record the jobs for the pending schematic work.
class SchematicJobs {
 public:
  virtual ~SchematicJobs() = default;
  virtual void RecordNodesJob(TSchematicForm* form, CCircuitProject* project) = 0;
  virtual void RecordPartsJob(TSchematicForm* form, CCircuitProject* project,
                              std::string_view partName) = 0;
  virtual void RecordPartRenameJob(TSchematicForm* form, CCircuitProject* project,
                                   std::string_view oldName, std::string_view newName) = 0;
  virtual void RecordNodeRenameJob(TSchematicForm* form, CCircuitProject* project,
                                   std::string_view oldName, std::string_view newName) = 0;
};

// The jobs the handlers record into; null records nothing. Not owned.
void SetSchematicJobs(SchematicJobs* jobs);
SchematicJobs* GetSchematicJobs();

// One event the form binds: its DISPID and the name of its handler.
struct SchematicEventBinding {
  platform::automation::DispId id;
  std::string_view handler;
  void (*handle)(TSchematicForm& form, platform::automation::EventArgs& args);
};

// Every bound event in DISPID order, those bound with no action among them.
std::span<const SchematicEventBinding> SchematicEventBindings();

// The sink that hands the form's control's events to their handlers; the form advises its
// control of it and keeps it while the control lives.
std::unique_ptr<platform::automation::EventHandler> MakeSchematicEventSink(TSchematicForm& form);

// This form's document's project window is the active project window and this form is that
// window's active form.
bool IsActiveSchematicForm(const TSchematicForm& form);

// The symbol editor's text into the control of the schematic of that title in the project
// of that title: AppendSymbolEdifText in pieces of 10,000 characters (the first flagged 1),
// then SetEdifTextForSymbolGlobal(update) for a global edit, else
// SetEdifTextForSymbolInstance(update). Nothing without both.
void SetSymbolTextFromEditor(std::string_view text, std::string_view projectTitle,
                             std::string_view schematicTitle, bool update, bool global);

inline constexpr const char* kNewProjectTitle = "new project";
inline constexpr const char* kSetNodeAnimation = "Set Node Animation";
inline constexpr const char* kSetBranchAnimation = "Set Branch Animation";
inline constexpr const char* kProbeNotHookedUp =
    "Probe is not hooked up correctly.\nCurrent Probes must be placed directly on a part "
    "pin.\nVoltage Probes must be placed on a net.";

}  // namespace shell
}  // namespace zantrax
