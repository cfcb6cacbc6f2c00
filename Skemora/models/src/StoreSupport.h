#pragma once
// What the process-model stores share: the edit modes, their messages, the failure that ends
// a store and rolls its transaction back, the placing of the row a store writes, and the
// definition rows of a model type.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "MessageText.h"
#include "platform/DbCondition.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/ModelsContext.h"

namespace common {
class CParmDefnSet;
}

namespace skemora {
class CParmDefn;
}

namespace skemora::models_detail {

inline constexpr std::int16_t kEditUpdate = 1;
inline constexpr std::int16_t kEditAdd = 2;
inline constexpr std::int16_t kEditImportOverwrite = 7;
inline constexpr std::int16_t kEditImportKeep = 8;

inline constexpr const char* kRecordNotFoundToEdit = "Record not found to edit.";
inline constexpr const char* kInvalidEditMode = "Invalid edit mode";
inline constexpr const char* kNameChangedQuestion =
    "Model name has changed.  Continue with save?\n";
inline constexpr const char* kNewNameExists =
    "Process model with new name already exists.  Can't continue with save.";
inline constexpr const char* kStoreFailed =
    "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only.";
inline constexpr const char* kConflictFormat = "Process model conflict: %s";
inline constexpr const char* kConflictModifiedFormat =
    "Process model conflict: %s (model was modified anyway)";

// An invalid edit mode adds or edits no row, so the row update that follows fails.
[[noreturn]] inline void FailWithoutRow() {
  throw platform::db::DbError(platform::db::errc::kInvalidOperation,
                              "Update without AddNew or Edit.");
}

[[noreturn]] inline void FailNotConnected() {
  throw platform::db::DbError(platform::db::errc::kNotOpen, "The database is not open.");
}

// The ParamDefn set of the program that links the models (ModelsCtx), else the control's.
common::CParmDefnSet* DefinitionSet();

// Replaces the definition rows of a model type, the rows of its identifier and kind ("Process",
// "ParamSub"), with one row per definition at its position. Failures are passed on, so that
// the store they belong to is undone whole.
void StoreDefinitionRows(std::int32_t ownerID, const char* ownerKind,
                         const std::vector<std::unique_ptr<CParmDefn>>& definitions);

// Reopens the set on the rows the condition selects.
template <class Set>
void OpenWhere(Set& rs, platform::db::Condition condition) {
  rs.CloseIfOpen();
  rs.m_filter = std::move(condition);
  rs.Open();
}

// The messages of one kind of store (the formats take the name).
struct StoreTexts {
  const char* nameExistsFormat;  // adding a name already stored
  const char* newNameExists;     // renaming to a name already stored
  const char* nameChanged;       // asked before a rename
  const char* conflictFormat;
  const char* conflictModifiedFormat;
  // Edit mode 10 asks ModelsCtx().askMergeConflict about this kind of item; without these
  // texts, or without an asker, mode 10 is an invalid mode.
  const char* askedItemType = nullptr;
  const char* askedModifiedFormat = nullptr;
  const char* askedKeptFormat = nullptr;
};

inline constexpr std::int16_t kEditImportAsk = 10;

// Positions the set for the store of `name` under the edit mode: on the row to edit (Edit) or a
// new one (AddNew); false, with the reason shown or logged as a conflict, when the store is
// refused. An update finds its row by identifier; with `idFromRow` given it also tries the name
// when the identifier finds none, and takes the identifier of the row found. byID and byName
// make the conditions at the time of each look-up. An invalid edit mode fails the store. The
// answer to a mode-10 question may change the mode for the items that follow.
template <class Set, class ById, class ByName>
bool PlaceRowForStore(Set& rs, std::int16_t& editMode, const std::string& name,
                      std::type_identity_t<std::string Set::*> nameField, ById byID, ByName byName,
                      const StoreTexts& texts, std::int32_t* idFromRow = nullptr) {
  switch (editMode) {
    case kEditUpdate:
      OpenWhere(rs, byID());
      if (idFromRow && rs.IsEOF()) OpenWhere(rs, byName());
      if (rs.IsEOF()) {
        platform::ShowMessage(kRecordNotFoundToEdit);
        return false;
      }
      if (idFromRow) *idFromRow = static_cast<std::int32_t>(rs.m_id);
      if (!platform::IEquals(platform::TrimRight(rs.*nameField), name)) {
        OpenWhere(rs, byName());
        if (!rs.IsEOF()) {
          platform::ShowMessage(texts.newNameExists);
          return false;
        }
        if (platform::ShowMessage(texts.nameChanged, "Alert", platform::Buttons::YesNo) !=
            platform::Answer::Yes)
          return false;
        OpenWhere(rs, byID());
      }
      rs.Edit();
      return true;
    case kEditAdd:
      OpenWhere(rs, byName());
      if (!rs.IsEOF()) {
        platform::ShowMessage(FillIn(texts.nameExistsFormat, name));
        return false;
      }
      rs.AddNew();
      return true;
    case kEditImportOverwrite:
    case kEditImportKeep:
      OpenWhere(rs, byName());
      if (rs.IsEOF()) {
        rs.AddNew();
      } else if (editMode == kEditImportKeep) {
        ModelsCtx().storeConflicts.push_back(FillIn(texts.conflictFormat, name));
        return false;
      } else {
        ModelsCtx().storeConflicts.push_back(FillIn(texts.conflictModifiedFormat, name));
        rs.Edit();
      }
      return true;
    case kEditImportAsk:
      if (texts.askedItemType && ModelsCtx().askMergeConflict) {
        OpenWhere(rs, byName());
        if (rs.IsEOF()) {
          rs.AddNew();
          return true;
        }
        if (!ModelsCtx().askMergeConflict(texts.askedItemType, name, editMode)) {
          ModelsCtx().storeConflicts.push_back(FillIn(texts.askedKeptFormat, name));
          return false;
        }
        ModelsCtx().storeConflicts.push_back(FillIn(texts.askedModifiedFormat, name));
        rs.Edit();
        return true;
      }
      [[fallthrough]];
    default:
      platform::ShowMessage(kInvalidEditMode);
      FailWithoutRow();
  }
}

}  // namespace skemora::models_detail
