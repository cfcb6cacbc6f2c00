#include "skemora/DocumentCommands.h"

#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SymbolScaling.h"

namespace skemora {

namespace {

void StoreSymbolCommand(CCktDoc& doc) { StoreSymbolOfSelection(doc); }
void ScaleSymbolCommand(CCktDoc& doc) { doc.OnScaleSymbol(); }

constexpr DocumentCommand kCommands[] = {
    {kIdStoreSymbolToDatabase, "Store Symbol To Database", &StoreSymbolCommand},
    {kIdScaleSymbolSize, "Scale Symbol Size...", &ScaleSymbolCommand},
};

}  // namespace

std::span<const DocumentCommand> DocumentCommands() { return kCommands; }

bool RunDocumentCommand(CCktDoc& doc, int id) {
  for (const DocumentCommand& command : kCommands)
    if (command.id == id) {
      command.run(doc);
      return true;
    }
  return false;
}

CPart* FirstSelectedPart(const CCktDoc& doc) {
  for (CElementInList* e : doc.selection.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) return part;
  return nullptr;
}

bool StoreSymbolOfSelection(CCktDoc& doc) {
  if (CPart* part = FirstSelectedPart(doc)) return StorePartSymbolToDatabase(*part);
  CPartsDatabase::Current().CloseSharedRecordsets();
  return false;
}

}  // namespace skemora
