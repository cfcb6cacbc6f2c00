// The part in the parts database: its Parts row with the behaviour, symbol and part pins it
// holds.
#include <memory>

#include "StoreSupport.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace storesupport;

namespace {

// StoreDB treats this mode exactly like kEditOverwrite: the row with the part's title is edited if
// there is one, otherwise a row is added.
constexpr std::int16_t kEditUpdateOrAdd = 5;

constexpr const char* kPackagedPart =
    "Can't store parts with part-packages back to the database at this point in time.";
constexpr const char* kEmptyTitle = "Title is Empty.  Can't store.";
constexpr const char* kNameExistsFormat =
    "Part with requested name %s already exists.  Would you like to replace the part?.";
constexpr const char* kNotFoundForEdit =
    "Part not found- attempting to store part using edit storage mode.";
constexpr const char* kNewNameExists =
    "Part with new name already exists.  Can't continue with save.";
constexpr const char* kNameChanged = "Part name has changed.  Continue with save?";
constexpr const char* kBadEditMode = "Bad edit mode...";
constexpr const char* kNotFoundAfterStore = "Part not found after stored... something is wrong.";
constexpr const char* kStoreFailed = "exception in CPart::StoreDB";
constexpr const char* kStatus = "2001";
// Counted in characters, not bytes, because Cut does the shortening. It applies to the
// description, keywords, package and library name; the title is written at full length.
constexpr std::size_t kTextWidth = 50;

// The first n characters of a UTF-8 text (a character is never split).
std::string Cut(const std::string& text, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character, so only lead bytes are counted. With n =
    // 2, "aéb" (four bytes) counts a and é, skips the second byte of é, and stops at b with i = 3,
    // which returns the three bytes of "aé".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == n) return text.substr(0, i);
  }
  return text;
}

// A step that cannot go on: the store is undone with the failure message.
[[noreturn]] void Fail(const char* what) { throw db::DbError(db::errc::kInvalidOperation, what); }

// The row of the title, as (id, device name).
std::optional<std::pair<std::int64_t, std::string>> FindByTitle(CParts& set,
                                                                const std::string& title) {
  // The id and name are copied out before the set is closed, so the caller can open the same set
  // again with another condition. An empty result means that no row has the title.
  OpenWhere(set, db::Condition::Eq("[Device Name]", title));
  std::optional<std::pair<std::int64_t, std::string>> row;
  if (!set.IsEOF()) row.emplace(set.m_id, set.m_Device_Name);
  set.CloseIfOpen();
  return row;
}

// Leaves the set open in edit mode on the row; the caller fills the fields, then calls Update and
// CloseIfOpen. A missing row throws, which ends the whole store.
void EditRow(CParts& set, std::int64_t id) {
  OpenWhere(set, db::Condition::Eq("[id]", id));
  if (set.IsEOF()) Fail("The part row to edit is gone.");
  set.Edit();
}

void AddRow(CParts& set) {
  // The set has to be open before AddNew. The condition asks for id -1, the value used here for
  // "no id", since no existing row is wanted.
  OpenWhere(set, db::Condition::Eq("[id]", std::int64_t{-1}));
  set.AddNew();
}

// The model pins take the ids of the Pins rows the behaviour store wrote for them.
void ReadModelPinIDs(CBehavior& behavior) {
  // Must run after the behaviour is stored, because the rows are found through behavior.dbID. The
  // set is a shared one, so it is closed again at the end.
  CPins* set = CPartsDatabase::Current().GetPinsSet();
  if (!set) Fail("The database is not open.");
  OpenWhere(*set, db::Condition::Eq("parentID", static_cast<std::int64_t>(behavior.dbID)));
  for (; !set->IsEOF(); set->MoveNext()) {
    // Only the text before the first semicolon is compared: "A;3" gives "A", and a name without a
    // semicolon is taken whole. Letter case is ignored, and a model pin that matches no row keeps
    // its id.
    const std::string rowPin = set->m_name.substr(0, set->m_name.find(';'));
    for (CElementInList* e : behavior.pins.Slots())
      if (auto* pin = static_cast<CBehPin*>(e); pin && platform::IEquals(pin->name, rowPin))
        pin->id = static_cast<std::int32_t>(set->m_id);
  }
  set->CloseIfOpen();
}

void CloseAll(CPartsDatabase& pdb, CParts& set) {
  set.CloseIfOpen();
  for (CPartsRecordset* shared : pdb.SharedRecordsets())
    if (shared) shared->CloseIfOpen();
}

}  // namespace

// Writes the Parts row first, then, unless skipDependents is set, the behaviour, the symbol, the
// row again with their final ids, and the part pins. Refusals and database errors both return
// false with the saved ids and name index put back.
bool CPart::StoreDB(CParts& set, std::int16_t editMode, bool skipDependents) {
  if (m_partPackage) {
    platform::Alert(kPackagedPart);
    return false;
  }
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // What the part holds again after a refusal or a failure.
  const int savedPartID = m_partID, savedModelID = m_modelID, savedSymbolID = m_symbolID;
  const int savedCategoryID = m_categoryID, savedManufacturerID = m_manufacturerID;
  const std::string savedNameIndex = m_nameIndex;
  const std::int32_t savedBehaviorID = m_behavior ? m_behavior->dbID : -1;
  // Restores only the part's members and closes the sets; the database side belongs to the
  // transaction. It returns false so that a refusal can be written as a single return statement.
  const auto undo = [&] {
    CloseAll(pdb, set);
    m_partID = savedPartID;
    m_modelID = savedModelID;
    m_symbolID = savedSymbolID;
    m_categoryID = savedCategoryID;
    m_manufacturerID = savedManufacturerID;
    m_nameIndex = savedNameIndex;
    if (m_behavior) m_behavior->dbID = savedBehaviorID;
    return false;
  };
  try {
    if (!set.GetDatabase() || !set.GetDatabase()->IsOpen()) Fail("The database is not open.");
    // Opened ahead of the category and manufacturer calls, as these may add rows of their own that
    // belong to the same store. Commit is reached only after the last step.
    db::Transaction transaction(*set.GetDatabase());
    std::int64_t id = -1;
    if (!m_category.empty()) m_categoryID = static_cast<int>(GetOrAddCategoryID(m_category, id));
    if (!m_manufacturer.empty())
      m_manufacturerID = static_cast<int>(GetOrAddManufacturerID(m_manufacturer, id));
    if (m_parttitle.empty()) {
      platform::Alert(kEmptyTitle);
      return undo();
    }
    // Looked up once before the mode is examined: the result decides between adding and editing,
    // and also reveals a name clash on a rename.
    const std::optional<std::pair<std::int64_t, std::string>> found = FindByTitle(set, m_parttitle);
    m_nameIndex = MakeNameIndex(m_parttitle);

    std::int16_t mode = editMode;
    if (mode == kEditAdd && found) {
      if (!platform::AskYesNo(FillIn(kNameExistsFormat, m_parttitle))) return undo();
      mode = kEditUpdate;
      // The update branch opens its row by m_partID, not by title, so the id must change with the
      // mode. If the part held 12 and the title belongs to row 40, row 40 is the one replaced.
      m_partID = static_cast<int>(found->first);
    }
    switch (mode) {
      case kEditAdd:
        AddRow(set);
        break;
      case kEditUpdate: {
        OpenWhere(set, db::Condition::Eq("[id]", static_cast<std::int64_t>(m_partID)));
        if (set.IsEOF()) {
          platform::Alert(kNotFoundForEdit);
          return undo();
        }
        const std::string stored(platform::TrimRight(set.m_Device_Name));
        set.CloseIfOpen();
        // Trailing blanks and letter case do not count as a rename. For a real rename, a title
        // that another row already has is refused, and a free one needs the user's consent.
        if (!platform::IEquals(stored, m_parttitle)) {
          if (found) {
            platform::Alert(kNewNameExists);
            return undo();
          }
          if (!platform::AskYesNo(kNameChanged)) return undo();
        }
        EditRow(set, m_partID);
        break;
      }
      case kEditUpdateOrAdd:
      case kEditOverwrite:
        if (found)
          EditRow(set, found->first);
        else
          AddRow(set);
        break;
      case kEditKeep:
        // An existing row is left untouched and the call returns false without a message.
        if (found) return undo();
        AddRow(set);
        break;
      default:
        platform::Alert(kBadEditMode);
        return undo();
    }

    // Ids still unknown are looked up before the row is filled; with skipDependents this first
    // write is the only one the row gets.
    if (m_behavior && m_behavior->dbID < 0) m_behavior->LookUpDbID();
    CSymbol symbol;
    const bool haveSymbol = LoadSymbol(symbol);
    if (haveSymbol && m_symbolID < 0)
      m_symbolID = static_cast<int>(SymbolNameToID(symbol.GetTitle()));
    set.m_Device_Name = m_parttitle;
    set.m_NameIndex = m_nameIndex;
    set.m_eagleCat = m_eagleCat;
    set.m_Sch_Name = m_refroot;
    set.m_Status = kStatus;
    set.m_Description = Cut(m_description, kTextWidth);
    set.m_Keywords = Cut(m_keyword, kTextWidth);
    set.m_Package = Cut(m_packagename, kTextWidth);
    set.m_PartsPerPkg = m_partsPerPkg;
    set.m_IsNotDevice = !m_isDevice;
    set.m_modelID = m_behavior ? m_behavior->dbID : -1;
    set.m_SymbolID = haveSymbol ? m_symbolID : -1;
    set.m_CategoryID = m_categoryID;
    set.m_ManufacturerID = m_manufacturerID;
    // Written as values too, so that empty texts are stored as texts rather than null.
    for (const auto& [column, text] :
         {std::pair<const char*, const std::string*>{"[Device Name]", &set.m_Device_Name},
          {"[NameIndex]", &set.m_NameIndex},
          {"[eagleCat]", &set.m_eagleCat},
          {"[Sch Name]", &set.m_Sch_Name},
          {"[Description]", &set.m_Description},
          {"[Keywords]", &set.m_Keywords},
          {"[Package]", &set.m_Package}})
      set.SetFieldValue(column, db::Value(*text));
    try {
      set.SetFieldValue("[library Name]", db::Value(Cut(m_libraryName, kTextWidth)));
    } catch (const db::DbError&) {
      // A file without the column (opened read-only, so never upgraded) keeps no library name.
    }
    set.Update();
    set.CloseIfOpen();

    // Read back by title because an added row's id is not known before this. The second edit below
    // depends on m_partID.
    const std::optional<std::pair<std::int64_t, std::string>> row = FindByTitle(set, m_parttitle);
    if (!row) {
      platform::Alert(kNotFoundAfterStore);
      Fail(kNotFoundAfterStore);
    }
    m_partID = static_cast<int>(row->first);

    if (!skipDependents) {
      if (m_behavior) {
        if (!m_behavior->StoreDB(kEditOverwrite)) Fail("The behaviour was not stored.");
        ReadModelPinIDs(*m_behavior);
        m_modelID = m_behavior->dbID;
      }
      if (haveSymbol) {
        if (!symbol.StoreWithMode(kEditOverwrite)) Fail("The symbol was not stored.");
        symbol.LookupID();
        // The table's copy carries the ids of the rows, which the part pins' rows refer to.
        if (CCktDoc* doc = GetDocument())
          doc->ReplaceSymbol(symbol);
        else
          AddGlobalSymbol(symbol);
        m_symbolID = symbol.GetSymbolID();
      }
      // Storing the behaviour and symbol may have given them new ids. A behaviour whose dbID was
      // still -1 at the first Update and became 57 when stored is written as 57 here.
      EditRow(set, m_partID);
      set.m_modelID = m_behavior ? m_modelID : -1;
      set.m_SymbolID = haveSymbol ? m_symbolID : -1;
      set.Update();
      set.CloseIfOpen();
    }
    ClearDevicePartMap();
    if (m_behavior && m_altBehavior) {
      m_altBehavior->LookUpDbID();
      m_modelname = m_behavior->GetName();
    }
    // Comes last, once the part, model pin and symbol ids that the steps above settle are in
    // place.
    if (!skipDependents && !StorePartPins()) Fail("The part pins were not stored.");
    set.CloseIfOpen();
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    // Members are restored and sets closed before the alert is shown. The user sees this general
    // message; the text given to Fail is not displayed here.
    undo();
    platform::Alert(kStoreFailed);
    return false;
  }
}

// Uses a recordset of its own on the current database and always stores the dependents too.
// Without a database it returns false silently.
bool CPart::StoreInPartsTable(std::int16_t editMode) {
  db::Database* database = CPartsDatabase::Current().GetDatabase();
  if (!database) return false;
  CParts set(database);
  return StoreDB(set, editMode, false);
}

}  // namespace skemora
