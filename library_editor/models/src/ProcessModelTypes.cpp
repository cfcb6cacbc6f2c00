/*
 * Connects the shared models context to this application's record sets, messages and merge
 * question.
 */
#include "kettrin/ProcessModelTypes.h"

#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SharedRoutines.h"
#include "platform/Messages.h"
#include "skemora/ModelsContext.h"

namespace kettrin {

void UseApplicationForModelTypes() {
  skemora::ModelsContext& models = skemora::ModelsCtx();
  common::CPartsRecordSets& sets = KettrinContext::Get().Sets();
  models.modelTypeSet = sets.GetTechModelTypeSet();
  models.parmDefnSet = sets.GetParmDefnSet();
  models.databaseMessageSink = [](const std::string& message) {
    // The context is fetched on each call, not captured.
    KettrinContext& app = KettrinContext::Get();
    if (app.messageBoxes) platform::ShowMessage(message);
    // Logging does not depend on messageBoxes, so a suppressed message still leaves a trace.
    app.LogError(message);
  };
  models.askMergeConflict = [](const std::string& itemType, const std::string& itemName,
                               std::int16_t& mode) {
    // ResolveMergeConflict cannot bind to a 16-bit mode, so an int carries it there and back.
    int asked = mode;
    const bool replace = ResolveMergeConflict(itemType, itemName, asked);
    mode = static_cast<std::int16_t>(asked);
    return replace;
  };
}

}  // namespace kettrin
