#pragma once
// What the process-model stores share: the edit modes, their messages, and the failure that
// ends a store and rolls its transaction back.
#include <cstdint>
#include <string>

#include "platform/DbValue.h"

namespace skemora::models_detail {

inline constexpr std::int16_t kEditUpdate = 1;
inline constexpr std::int16_t kEditAdd = 2;
inline constexpr std::int16_t kEditImportOverwrite = 7;
inline constexpr std::int16_t kEditImportKeep = 8;

inline constexpr const char* kRecordNotFoundToEdit = "Record not found to edit.";
inline constexpr const char* kInvalidEditMode = "Invalid edit mode";
inline constexpr const char* kNameChangedQuestion = "Model name has changed.  Continue with save?\n";
inline constexpr const char* kNewNameExists =
    "Process model with new name already exists.  Can't continue with save.";
inline constexpr const char* kStoreFailed =
    "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only.";
inline constexpr const char* kConflictFormat = "Process model conflict: %s";
inline constexpr const char* kConflictModifiedFormat = "Process model conflict: %s (model was modified anyway)";

// An invalid edit mode adds or edits no row, so the row update that follows fails.
[[noreturn]] inline void FailWithoutRow() {
  throw platform::db::DbError(platform::db::errc::kInvalidOperation, "Update without AddNew or Edit.");
}

[[noreturn]] inline void FailNotConnected() {
  throw platform::db::DbError(platform::db::errc::kNotOpen, "The database is not open.");
}

}  // namespace skemora::models_detail
