#pragma once
// A digital model's text contents in the parts database: one [File Based Subcircuit] row per
// model ([parentID] the model's SimModels id, [PathName], [File Contents], [Name] the title),
// tied to the model's row by its [gutsID]. The memories and the programmable devices keep their
// contents so.
#include <cstdint>
#include <string>

namespace skemora {

class CDigitalModel;

// The texts a failed store shows: the [gutsID] update failed; the model's row is gone.
struct ContentsRowMessages {
  const char* updateFailed;
  const char* rowMissing;
};

// The model's store (StoreDigitalDB of the edit mode), then its contents row edited or added
// and its [gutsID] set to that row, all in one transaction. True when stored; on any failure
// everything is rolled back, rowID keeps its value and the step's message is shown.
bool StoreWithContentsRow(CDigitalModel& model, std::int16_t editMode, const std::string& pathName,
                          const std::string& contents, std::int32_t& rowID,
                          const ContentsRowMessages& messages);

// The contents row whose [parentID] is the owner id: true with its id and texts, false when
// there is none. Database failures pass on.
bool RestoreContentsRow(std::int64_t ownerID, std::int32_t& rowID, std::string& pathName,
                        std::string& contents);

}  // namespace skemora
