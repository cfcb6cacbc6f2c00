// The maintenance commands of the application over every stored subcircuit text.
#include <functional>

#include "common/ModelTextSets.h"
#include "common/SimModelSets.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/ModelDependencies.h"
#include "kettrin/ModelTypeCheck.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PolyRepair.h"
#include "kettrin/SourceConversions.h"
#include "kettrin/SubcircuitChecks.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "skemora/CPrimitiveBehavior.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// Each visited row: its text, its name (derived from the text when the row has none) and
// whether the name was derived. Returns whether the row is to be rewritten, with the text.
using RowVisit = std::function<bool(const std::string& text, const std::string& name,
                                    bool derived, std::string& rewritten)>;

// Every SubCktText row in stored order; a rewritten row gets its new text and the name.
void WalkSubcircuitRows(common::CSubTextSet& set, const RowVisit& visit,
                        const std::string& sort = {}) {
  // The set is the application's shared one and may still be open from an earlier command, so it
  // is closed first; filter and sort are put in place before the open that uses them.
  set.CloseIfOpen();
  set.m_filter = db::Condition();
  set.m_sort = sort;
  set.Open();
  try {
    for (; !set.IsEOF(); set.MoveNext()) {
      const bool derived = set.m_modelName.empty();
      const std::string name = derived ? GetSubcktName(set.m_modelText) : set.m_modelName;
      std::string rewritten;
      // A visit that returns false leaves the row untouched, whatever it put in the rewritten
      // text; the checks rely on this to walk without writing.
      if (!visit(set.m_modelText, name, derived, rewritten)) continue;
      set.Edit();
      set.m_modelText = rewritten;
      // For a row that had no name this stores the one derived from its text; for the others it
      // writes back the same name.
      set.m_modelName = name;
      set.Update();
    }
  } catch (...) {
    // Leaves the shared set closed for the next command and passes the error on; in a rewriting
    // walk this happens before the caller's transaction ends.
    set.CloseIfOpen();
    throw;
  }
  set.Close();
}

// One transaction around a walk that rewrites rows: a database error rolls them all back.
void RewriteSubcircuitRows(db::Database& database, common::CSubTextSet& set, const RowVisit& visit) {
  db::Transaction transaction(database);
  WalkSubcircuitRows(set, visit);
  // Reached only when the walk ran to its end and closed the set; an exception skips it, and with
  // it every row already updated.
  transaction.Commit();
}

// The row's text with its POLY and old-style sources made again, then its switch models.
bool ConvertRow(const std::string& text, const std::string& name, bool derived,
                std::string& rewritten) {
  // A missing name is reason enough to store: a row with an empty name and nothing to convert
  // still returns true, so that the walk saves its derived name.
  bool store = derived;
  std::string current = text;
  std::string refixed;
  std::int32_t error = 0;
  // The sources come first because the model pass below has to work on their result: with both
  // changed, the stored text holds both changes.
  if (ReFixControlledSources(current, refixed, error, name)) {
    current = refixed;
    store = true;
  }
  std::string fixed;
  std::int32_t changed = 0;
  if (FixModels(current, fixed, name, changed)) store = true;
  // An empty result of the model pass means there is no new text, so the text from the source step
  // stands. The lower case covers the whole text but reaches the table only if store is true; case
  // alone does not cause a rewrite.
  rewritten = platform::AsciiLower(fixed.empty() ? current : fixed);
  return store;
}

}  // namespace

void CKettrinApp::CheckAllControlledSources() {
  // The visit always returns false, so no row is edited and no transaction is needed.
  WalkSubcircuitRows(*Sets().GetSubTextSet(),
                     [](const std::string& text, const std::string& name, bool, std::string&) {
                       kettrin::CheckControlledSources(text, name);
                       return false;
                     });
}

void CKettrinApp::CheckAllModelTypes() {
  WalkSubcircuitRows(*Sets().GetSubTextSet(),
                     [](const std::string& text, const std::string& name, bool, std::string&) {
                       CheckModelsOfText(text, name);
                       return false;
                     });
}

void CKettrinApp::OnCheckAllSubcircuits() {
  if (!GetDatabase()) return;
  if (!platform::Confirm(kLongOperationQuestion)) return;
  platform::WaitCursor wait;
  // The two checks run one after the other as separate walks, since both move the same shared set.
  CheckAllControlledSources();
  CheckAllModelTypes();
}

void CKettrinApp::OnFixAllModels() {
  db::Database* database = GetDatabase();
  if (!database) return;
  if (!platform::Confirm(kLongOperationQuestion)) return;
  platform::Alert(kMessagesToErrorsFile);
  KettrinContext& context = KettrinContext::Get();
  // The user's setting is kept here and has to be put back on both ways out, after the messages or
  // in the catch block.
  const bool notes = context.showNotes;
  context.showNotes = false;
  try {
    platform::WaitCursor wait;
    // The wait cursor lives only in this block, so it is gone before the closing message. By then
    // the transaction has been committed.
    RewriteSubcircuitRows(*database, *Sets().GetSubTextSet(), ConvertRow);
  } catch (...) {
    context.showNotes = notes;
    throw;
  }
  platform::Alert(kDoneConverting);
  context.showNotes = notes;
  if (!ReplaceFileWithText(kErrorsFile, context.g_errorText.GetText()))
    platform::Alert(kErrorsFileNotWritten);
}

void CKettrinApp::OnConvertAllControlledSources() {
  db::Database* database = GetDatabase();
  if (!database) return;
  {
    platform::WaitCursor wait;
    // Same conversion as in OnFixAllModels, but without the question, the muted notes or the
    // errors file.
    RewriteSubcircuitRows(*database, *Sets().GetSubTextSet(), ConvertRow);
  }
  platform::Alert(kDoneConverting);
}

void CKettrinApp::OnConvertArbitrarySources() {
  db::Database* database = GetDatabase();
  if (!database) return;
  platform::WaitCursor wait;
  RewriteSubcircuitRows(*database, *Sets().GetSubTextSet(),
                        [](const std::string& text, const std::string& name, bool derived,
                           std::string& rewritten) {
                          std::string converted;
                          const bool changed = ConvertArbitrarySources(text, converted, 0, name);
                          // An empty conversion falls back to the original text, so a row stored
                          // only for its derived name does not lose its contents.
                          rewritten = platform::AsciiLower(converted.empty() ? text : converted);
                          return derived || changed;
                        });
}

void CKettrinApp::OnFixDependencies() {
  db::Database* database = GetDatabase();
  if (!database) return;
  platform::WaitCursor wait;
  db::Transaction transaction(*database);
  // The subcircuit of each name is loaded through a set of its own, so the walk keeps its place.
  common::CSubTextSet load(database);
  common::CSubTextSet& rows = *Sets().GetSubTextSet();
  rows.CloseIfOpen();
  rows.m_filter = db::Condition();
  rows.m_sort.clear();
  rows.Open();
  // The names are gathered and the shared set closed before any dependency is generated, so that
  // work cannot disturb this walk.
  std::vector<std::string> names;
  for (; !rows.IsEOF(); rows.MoveNext())
    if (!rows.m_modelName.empty()) names.push_back(rows.m_modelName);
  rows.Close();
  for (const std::string& name : names) {
    // Also closes the set when the previous name found no row, as that path continues without
    // closing it; the close after the loop does the same for the last name.
    load.CloseIfOpen();
    load.m_filter = db::Condition::Eq("modelName", name);
    load.m_sort.clear();
    load.Open();
    if (load.IsEOF()) continue;
    skemora::CMacroBehavior model;
    model.text = load.m_modelText;
    model.title = name;
    model.modelname = name;
    model.deviceType = 35;
    load.Close();
    // All names share the one transaction, so an error at a late name also undoes what was written
    // in it for the earlier ones.
    GenerateDependencies(model);
  }
  load.CloseIfOpen();
  transaction.Commit();
}

void CKettrinApp::OnCompareManufacturerModels() {
  if (!GetDatabase()) return;
  KettrinContext& context = KettrinContext::Get();
  const bool notes = context.showNotes;
  context.showNotes = false;
  context.g_collectMessages = true;
  // Both the normal end and the catch block must call this, or notes stay off and message
  // collection stays on after the command.
  const auto restore = [&] {
    context.g_collectMessages = false;
    context.showNotes = notes;
  };
  common::CSubMfr& makers = *Sets().GetSubMfrSet();
  common::CSimModSet& models = *Sets().GetSimModelSet();
  try {
    platform::WaitCursor wait;
    common::CSubTextSet& rows = *Sets().GetSubTextSet();
    rows.CloseIfOpen();
    rows.m_filter = db::Condition();
    rows.m_sort = "[modelName]";
    rows.Open();
    for (; !rows.IsEOF(); rows.MoveNext()) {
      // Without a name there is nothing to look up among the manufacturer texts.
      if (rows.m_modelName.empty()) continue;
      makers.CloseIfOpen();
      makers.m_filter = db::Condition::Eq("modelName", rows.m_modelName);
      makers.m_sort.clear();
      makers.Open();
      if (!makers.IsEOF()) {
        std::string text = makers.m_modelText;
        // The conversions change only the copy in memory, never the manufacturer's row. Each
        // result replaces the text only if it is not empty, so the second step works on the first
        // one's output or on the unchanged text.
        if (context.convertOnImport) {
          std::string converted;
          std::int32_t error = 0;
          FixControlledSources(text, converted, error, makers.m_modelName);
          if (!converted.empty()) text = converted;
          std::string fixed;
          std::int32_t changed = 0;
          FixModels(text, fixed, makers.m_modelName, changed);
          if (!fixed.empty()) text = fixed;
        }
        CompareSubcircuitTexts(rows.m_modelText, text, rows.m_modelName);
      } else {
        models.CloseIfOpen();
        models.m_filter = db::Condition::Eq("id", rows.m_parentID);
        models.m_sort.clear();
        models.Open();
        // The manufacturer comes from the model row that the subcircuit's parent ID points to; -1
        // stands in when there is no such row.
        const std::int64_t maker = models.IsEOF() ? -1 : models.m_ManufacturerID;
        models.Close();
        // A subcircuit "abc" with no manufacturer text gives the entry "abc missing", a tab and
        // the manufacturer's name.
        context.g_errorLog.push_back(rows.m_modelName + " missing\t" + ManufacturerIDtoName(maker));
      }
      makers.Close();
    }
    rows.Close();
  } catch (...) {
    // The reference to this set is local to the try block, so it is fetched again here.
    Sets().GetSubTextSet()->CloseIfOpen();
    makers.CloseIfOpen();
    models.CloseIfOpen();
    restore();
    throw;
  }
  if (!context.g_errorLog.empty()) {
    std::string text;
    for (const std::string& entry : context.g_errorLog) text += entry + "\r\n";
    if (ReplaceFileWithText(kSubErrorLogFile, text)) platform::Alert(kSubErrorLogWritten);
  }
  // Emptied so that a later run does not list the same entries again.
  context.g_errorLog.clear();
  restore();
}

void CKettrinApp::FixPolyLinesInMacros() {
  db::Database* database = GetDatabase();
  if (!database) return;
  common::CSubTextSet& set = *Sets().GetSubTextSet();
  try {
    // All or nothing: a failed write keeps every record as it was.
    db::Transaction transaction(*database);
    set.m_filter = db::Condition();
    set.m_sort.clear();
    // An open set is queried again so that the cleared filter and sort take effect and the walk
    // starts from all rows.
    if (set.IsOpen())
      set.Requery();
    else
      set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
      std::string text = set.m_modelText;
      std::string result;
      std::int32_t error = 0;
      // A text without POLY statements, or with one the converter refuses, stays as it is.
      if (ConvertPolySources(text, result, error, set.m_modelName) != 1) continue;
      set.Edit();
      // Only the text is replaced: unlike ConvertRow, this keeps its letter case and does not fill
      // in a missing name.
      set.m_modelText = result;
      set.Update();
    }
    set.Close();
    transaction.Commit();
  } catch (const db::DbError& error) {
    // The transaction belongs to the try block, so it has already ended uncommitted when the set
    // is closed and the error reported. Other kinds of exception pass through to the caller.
    set.CloseIfOpen();
    ReportDatabaseError(error);
  }
}

}  // namespace kettrin
