// The subcircuit model in the parts database: its store (asking for a title when it has none),
// its two restores and the update of a placed model from its database version.
#include <memory>
#include <optional>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/CPart.h"
#include "skemora/DigitalContentsRow.h"
#include "skemora/FillIn.h"
#include "skemora/LogicDialogs.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TSubcktModel.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

// Moves a subcircuit model between memory and two kinds of database rows: those of the digital
// model it is built on, and one with its path and text. Both restores meet in RestoreFromRow,
// which leaves parsed at 0, so ParseText has to run before the sub-models and nets match the
// restored text. UpdateFromDatabase is called on the new model, not the placed one: it restores by
// name, checks the pins against the placed model, parses, and repeats this for nested subcircuits.
// A store without a title, typed or present, ends with false.
bool TSubcktModel::StoreWithTitle(std::int16_t editMode) {
  if (title.empty()) {
    LogicDialogs* dialogs = GetLogicDialogs();
    const CPart* owner = GetPart();
    const std::optional<std::string> typed =
        dialogs ? dialogs->AskModelName(owner ? owner->m_parttitle : std::string()) : std::nullopt;
    if (!typed) return false;
    if (typed->empty()) {
      platform::Alert(kEmptySubcktTitle);
      return false;
    }
    title = *typed;
  }
  return StoreDB(editMode);
}

bool TSubcktModel::StoreDB(std::int16_t editMode) {
  // Named before the store, so the pin rows carry the names the model keeps.
  SetPinNamesFromClass();
  return StoreWithContentsRow(*this, editMode, pathName, subcktText, subcktRecordID,
                              {kSubcktUpdateFailed, kSubcktStoreFailed});
}

// Looks up by name when one is given, else by owner. With a name the owner passed in is replaced
// by the parentID found in the row, which then leads to the digital model's rows, and positioned
// is ignored.
bool TSubcktModel::RestoreFromRow(const std::string* name, std::int64_t owner, bool positioned) {
  CFileBasedSubcktSet* rows = CPartsDatabase::Current().GetFileBasedSubcktSet();
  if (!rows || !rows->GetDatabase()) return false;
  // The digital model's rows are read into a scratch model, so a failure changes nothing here.
  TSubcktModel read;
  std::int32_t rowID = -1;
  std::int64_t parentID = owner;
  std::string rowName, path, contents;
  try {
    OpenWhere(*rows, name ? db::Condition::Eq("Name", *name) : db::Condition::Eq("parentID", owner));
    if (rows->IsEOF()) {
      rows->CloseIfOpen();
      return false;
    }
    rowID = static_cast<std::int32_t>(rows->m_id);
    parentID = rows->m_parentID;
    rowName = rows->m_Name;
    path = rows->m_PathName;
    contents = rows->m_File_Contents;
    rows->CloseIfOpen();
  } catch (const db::DbError&) {
    rows->CloseIfOpen();
    platform::Alert(kSubcktRestoreFailed);
    return false;
  }
  // The qualified call runs the base model's restore; a plain RestoreDB would come back to this
  // class's version and so to this function.
  if (!read.CDigitalModel::RestoreDB(parentID, positioned && !name)) return false;

  // The placed model's own links and names stay; the rest is the database's.
  CPart* const ownPart = part;
  CBehavior* const ownParent = parent;
  const std::string ownRefname = refname, ownRefroot = refroot, ownExtra = extraText,
                    ownModelFile = modelFilePath;
  ClearInnerCircuit();
  CopyModelData(read);
  part = ownPart;
  parent = ownParent;
  refname = ownRefname;
  refroot = ownRefroot;
  extraText = ownExtra;
  modelFilePath = ownModelFile;
  dbID = static_cast<std::int32_t>(parentID);
  modelname = read.modelname;
  description = read.description;
  modifiedMark = 0;
  SetPinOwners();

  dbName = rowName;
  subcktRecordID = rowID;
  pathName = path;
  subcktText = contents;
  CBehavior::modelClass = kSubcktModelKind;
  // The inner circuit was cleared above, so the text counts as unread until ParseText builds it
  // again.
  parsed = 0;
  return true;
}

bool TSubcktModel::RestoreDB(const std::string& name, bool /*positioned*/) {
  return RestoreFromRow(&name, -1, false);
}

bool TSubcktModel::RestoreDB(std::int64_t owner, bool positioned) {
  return RestoreFromRow(nullptr, owner, positioned);
}

bool TSubcktModel::RestoreBehaviorDB(std::int64_t owner, bool positioned) {
  if (!RestoreDB(owner, positioned)) return false;
  CBehavior::modelClass = kSubcktModelKind;
  classID = kSubcktClassID;
  return true;
}

namespace {

// The same pin count and, position by position, the same names in any letter case.
bool SamePinsInOrder(const CBehavior& a, const CBehavior& b) {
  if (a.GetModelPinCount() != b.GetModelPinCount()) return false;
  for (int i = 0; i < a.GetModelPinCount(); ++i) {
    const CBehPin* p = a.GetModelPin(i);
    const CBehPin* q = b.GetModelPin(i);
    if (!p || !q) {
      if (p != q) return false;
      continue;
    }
    if (!platform::IEquals(p->name, q->name)) return false;
  }
  return true;
}

}  // namespace

bool TSubcktModel::UpdateFromDatabase(CDigitalModel& old) {
  auto* placed = dynamic_cast<TSubcktModel*>(&old);
  return placed && UpdateFromDatabase(*placed, 0);
}

// The depth starts at 0 and grows by one for each nested subcircuit. The limit also ends the
// recursion when a stored subcircuit contains itself, directly or through another.
bool TSubcktModel::UpdateFromDatabase(TSubcktModel& old, int depth) {
  if (depth >= kSubcktNestingLimit) return false;
  const std::string instance = old.refname;
  if (old.dbName.empty()) {
    if (old.part && !old.part->m_libraryPartName.empty())
      old.dbName = old.part->m_libraryPartName;
    else if (!old.title.empty())
      old.dbName = old.title;
  }
  if (!RestoreDB(old.dbName)) return false;
  if (!SamePinsInOrder(*this, old)) {
    platform::Alert(behaviors_detail::FillIn(kSubcktPinsChanged,
                                             {title, old.title, title, old.title}));
    return false;
  }

  if (!parsed) ParseText(false);
  bool nested = false;
  for (int i = 0; i < subModels.GetSize(); ++i) {
    auto* inner = dynamic_cast<TSubcktModel*>(subModels.GetAt(i));
    if (!inner) continue;
    nested = true;
    auto fresh = std::make_unique<TSubcktModel>();
    fresh->SetDocument(GetDocument());
    // A nested model that can't be updated, for want of a row or because its pins differ, stays as
    // the text built it; the others still go on.
    if (!fresh->UpdateFromDatabase(*inner, depth + 1)) continue;
    if (inner->GetDocument()) inner->CancelPendingEvents();
    inner->Release();
    TSubcktModel* replacement = fresh.release();
    replacement->Retain();
    subModels.SetAt(i, replacement);
    replacement->AttachToPart(nullptr);
    replacement->SetParentLink(this);
  }
  // The nets were joined to the pins of the models just replaced. Reading them again joins them to
  // the new ones by name, which works because each replacement took over its predecessor's
  // refname.
  if (nested) RereadNets(false);

  // The instance name comes back before the text is written, since GetSubcircuitText puts refname
  // in its first line.
  refname = instance;
  subcktText = GetSubcircuitText();
  return true;
}

}  // namespace skemora
