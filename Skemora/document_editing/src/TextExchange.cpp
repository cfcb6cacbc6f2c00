#include "skemora/TextExchange.h"

#include <memory>
#include <vector>

#include "platform/Database.h"
#include "skemora/CCktDoc.h"
#include "skemora/CElementInList.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

namespace {

constexpr std::int16_t kStoreOverwrite = 7;

bool TitleIsStored(platform::db::Database& db, const std::string& title) {
  CParts set(&db);
  set.m_filter = platform::db::Condition::Eq("[Device Name]", title);
  set.Open();
  const bool found = !set.IsEOF();
  set.CloseIfOpen();
  return found;
}

}  // namespace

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
        if (!part->StoreInPartsTable(kStoreOverwrite)) continue;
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
