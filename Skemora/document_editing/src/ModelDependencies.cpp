// The models the circuit's macro-models depend on, brought into the document; the models
// parts taken out of it leave behind.
#include <algorithm>
#include <string>

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDependency.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CUndoCommand.h"
#include "skemora/ProcessModelEditing.h"

namespace skemora {

void CCktDoc::ResolveModelDependencies() {
  // The list grows while it is walked; the models added are visited too.
  for (int i = 0; i < m_sharedBehaviors.GetSize(); ++i) {
    auto* macro = dynamic_cast<CMacroBehavior*>(m_sharedBehaviors.GetElement(i));
    if (!macro || macro->modelClass != kBehaviorMacroModel || !macro->FromDatabase()) continue;
    macro->LoadDependencies(m_sharedBehaviors, m_processModels);
  }
}

void AddModelsOf(const CPart& part, std::vector<CPrimitiveModel*>& models) {
  if (const CBehavior* b = part.GetBehavior())
    for (CPrimitiveModel* model : {b->GetProcessModel(), b->processModel})
      if (model) models.push_back(model);
}

void DropModelsLeftBy(CCktDoc& doc, const std::vector<CPrimitiveModel*>& models) {
  if (models.empty()) return;
  // What the deck still names: the models of the parts left (a part may hold a copy of the
  // listed model under its name) and the process models the macro-models depend on.
  std::vector<CPrimitiveModel*> held;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) AddModelsOf(*static_cast<CPart*>(e), held);
  std::vector<std::string> names;
  for (const CPrimitiveModel* model : held) names.push_back(model->GetTitle());
  for (CElementInList* e : doc.m_sharedBehaviors.Slots())
    if (auto* macro = dynamic_cast<CMacroBehavior*>(e))
      for (const auto& d : macro->dependencies)
        if (d && d->kind == 0) names.push_back(d->child);
  for (int i = 0; i < doc.m_processModels.GetSize(); ++i) {
    CElementInList* e = doc.m_processModels.GetElement(i);
    if (!e || !e->IsPrimitiveModel() ||
        std::find(models.begin(), models.end(), e) == models.end())
      continue;
    const std::string& title = static_cast<CPrimitiveModel*>(e)->GetTitle();
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& n) { return platform::IEquals(n, title); }))
      continue;
    doc.m_processModels.ClearSlot(i);
    e->Release();
  }
}

void PutBackModelsOf(CCktDoc& doc, const CPart& part) {
  std::vector<CPrimitiveModel*> models;
  AddModelsOf(part, models);
  for (CPrimitiveModel* model : models) {
    if (doc.m_processModels.IndexOf(model) >= 0 || model->GetListIndex() < 0 ||
        doc.FindPrimitiveModel(model->GetTitle()))
      continue;
    PutBackInSlot(doc.m_processModels, model, model->GetListIndex());
    model->Retain();
  }
}

}  // namespace skemora
