#include "skemora/TextExchange.h"

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "platform/Database.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CElementInList.h"
#include "skemora/CLetter.h"
#include "skemora/DrawingRebuild.h"
#include "skemora/EagleImport.h"
#include "skemora/CParseElement.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CUndoCommand.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/ReaderContext.h"
#include "platform/Messages.h"

namespace skemora {

namespace {

constexpr std::int16_t kTextExchangeStoreOverwrite = 7;

bool TitleIsStored(platform::db::Database& db, const std::string& title) {
  CParts set(&db);
  set.m_filter = platform::db::Condition::Eq("[Device Name]", title);
  set.Open();
  const bool found = !set.IsEOF();
  set.CloseIfOpen();
  return found;
}

}  // namespace

bool BuildFromInternalScrap(CCktDoc& doc, const std::string& text, const char* unreadable,
                            bool update) {
  // The bus warning of a design text is about the text read now.
  TextReaderContext().busSeen = false;
  CParseTree tree;
  bool reads = true;
  try {
    tree.ReadText(text);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    reads = false;
  }
  // A design text asks its questions while it is built: its trial is the read, and it is built
  // once, here.
  const bool design = reads && tree.Root() && tree.Root()->IsCircuit();
  const bool builds = reads && (design || BuildsInScratch(text));
  Context().currentDocument = &doc;
  if (!builds) {
    platform::ShowMessage(unreadable, kApplicationCaption);
    return false;
  }
  // An update rebuilds the parts it knows by reference name from copies of the drawing's.
  if (update)
    for (CElementInList* e : doc.parts.Slots())
      if (auto* part = dynamic_cast<CPart*>(e); part && part->IsPart() && !part->GetRefName().empty())
        RegisterPastedPart(static_cast<CPart*>(part->Clone()));
  ClearDrawing(doc);
  // The edits on record were made on the drawing now gone.
  doc.m_undoStack.clear();
  doc.ClearRedoStack();
  doc.undoCommand = nullptr;
  const bool whole = tree.BuildAllForInsert(&doc, update);
  if (update) ClearReaderRegistries();
  // What the text brought comes in picked, as a paste does.
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) doc.AddDirtyPart(static_cast<CPart*>(e));
  Context().currentDocument = &doc;
  doc.m_nCircuitMode = 1;
  doc.m_printResolution = 80;
  doc.m_bWiresDirty = 1;
  if (CCktView* view = doc.GetCktView()) view->InvalidateAll();
  return whole;
}

platform::ArchiveObject* BuildFirstElement(CCktDoc& doc, const std::string& text) {
  try {
    CParseTree tree;
    tree.ReadText(text);
    CParseElement* root = tree.Root();
    return root ? root->Build(&doc, false) : nullptr;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return nullptr;
  }
}

int StorePartsFromText(CCktDoc& doc, const std::string& text) {
  int stored = 0;
  {
    auto scratch = std::make_unique<CCktDoc>();
    if (scratch->BuildFromText(text)) {
      platform::db::Database* db = CPartsDatabase::Current().GetDatabase();
      for (CElementInList* e : scratch->parts.Slots()) {
        if (!e || !e->IsPart()) continue;
        auto* part = static_cast<CPart*>(e);
        const bool conflict = db && db->IsOpen() && TitleIsStored(*db, part->m_parttitle);
        if (!part->StoreInPartsTable(kTextExchangeStoreOverwrite)) continue;
        ++stored;
        if (conflict)
          ModelsCtx().storeConflicts.push_back("part conflict: " + part->m_parttitle +
                                               " (part was modified anyway)");
      }
      CPartsDatabase::Current().CloseSharedRecordsets();
    }
  }
  Context().currentDocument = &doc;
  return stored;
}

}  // namespace skemora
