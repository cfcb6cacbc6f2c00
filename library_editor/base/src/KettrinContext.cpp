/*
 * Creates the library editor's single context on first use, returns it to its start-up state on
 * request, and manages which database is current. An attached database is owned here and shared
 * with the record sets, while one made current through SetCurrentDatabase is only pointed to.
 * Teardown runs from the users of the database down to the database itself.
 */
#include "kettrin/KettrinContext.h"

#include <iostream>

#include "common/CCategoryTree.h"
#include "common/PartsRecordSets.h"
#include "platform/Contexts.h"
#include "platform/Database.h"
#include "skemora/ModelsContext.h"

namespace kettrin {

// The reference is bound to the same list MergeReport returns, so both names show the same
// entries.
KettrinContext::KettrinContext() : g_mergeConflicts(skemora::ModelsCtx().storeConflicts) {}
// The tree, bound to the sets, goes first; the sets close and let go of the database before it
// goes.
KettrinContext::~KettrinContext() {
  categoryTree.reset();
  AttachDatabase(nullptr);
}

KettrinContext& KettrinContext::Get() {
  static KettrinContext context;
  // Being static, this registers the reset only once, on the first call, after the context has
  // been built.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void KettrinContext::Reset() {
  dataFile.reset();
  abortRead = false;
  categoryTree.reset();
  modelTypes.Clear();
  AttachDatabase(nullptr);
  // The process model types may point at these sets (UseApplicationForModelTypes).
  if (sets_) {
    // This must run while the sets still exist, since their addresses are compared; pointers to
    // other sets are left alone.
    skemora::ModelsContext& models = skemora::ModelsCtx();
    if (models.modelTypeSet == sets_->GetTechModelTypeSet()) models.modelTypeSet = nullptr;
    if (models.parmDefnSet == sets_->GetParmDefnSet()) models.parmDefnSet = nullptr;
  }
  sets_.reset();
  errorLog.Empty();
  messageBoxes = true;
  g_lineBreak = "\r\n";
  g_notGivenText = "x";
  g_missingPartsList.clear();
  g_foundPartsList.clear();
  g_errorLog.clear();
  g_collectMessages = false;
  importedSymbolMap.clear();
  eaglePackageMap.clear();
  eaglePackageMapBuilt = false;
  cadstarAliasMap.clear();
  cadstarAliasMapBuilt = false;
  cadstarSymbolMap.clear();
  eagleLibraryName.clear();
  g_importLogFile.reset();
  convertOnImport = true;
  libraryKind = 0x4000;
  importedModelNames.clear();
  importedSymbolNames.clear();
  partNameColumn = "[Device name]";
  // This also drops the storeDataPath callback, which has to be installed again after a reset.
  folders = DataFolders();
  drawing = DrawingState();
  lowMemoryWarned = false;
  g_stopFlag = false;
  askMergeConflict = nullptr;
  chooseSymbol = nullptr;
  digitalKinds.Clear();
  messageList.clear();
  archiveFormatVersion = 144;
  textScaleFactor = 2.0;
  symbolFont.reset();
  symbolToOpen.reset();
  dialogHiddenForSymbol = nullptr;
  scrapObjects.reset();
}

common::CPartsRecordSets& KettrinContext::Sets() {
  if (!sets_) sets_ = std::make_unique<common::CPartsRecordSets>();
  return *sets_;
}

void KettrinContext::AttachDatabase(std::unique_ptr<platform::db::Database> database) {
  // The sets let go of the old database before it closes.
  if (sets_ || database) Sets().AttachDatabase(database.get());
  database_ = std::move(database);
  current_ = database_.get();
}

void KettrinContext::SetCurrentDatabase(platform::db::Database* database) {
  // Passing the owned database again keeps it and its sets attached; null or a different one
  // destroys it.
  if (database_ && database_.get() != database) {
    if (sets_) sets_->AttachDatabase(nullptr);
    database_.reset();
  }
  current_ = database;
}

void KettrinContext::LogError(const std::string& line) {
  errorLog.Append(line);
  errorLog.Append("\r\n");
}

std::vector<std::string>& KettrinContext::MergeReport() { return skemora::ModelsCtx().storeConflicts; }

}  // namespace kettrin
