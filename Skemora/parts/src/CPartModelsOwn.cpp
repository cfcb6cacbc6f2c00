// A pasted part's behaviour and process model made the part's own in the document it joined.
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {

void CPart::MakeModelsOwn(CCktDoc* target) {
  if (!m_behavior) return;
  const int modelClass = m_behavior->GetModelClass();
  if (modelClass == kBehaviorMacroModel || m_behavior->IsSharedKind()) {
    auto* clone = static_cast<CBehavior*>(m_behavior->Clone());
    clone->SetDocument(document_);
    clone->AttachToPart(this);
    clone->SetRefCount(1);
    CBehavior* old = m_behavior;
    m_behavior = clone;
    old->AttachToPart(nullptr);
    old->Release();
    clone->SetRefName(GetRefName());
    return;
  }
  if (modelClass != kBehaviorPrimitive) return;
  m_behavior->SetDocument(target);
  CPrimitiveModel* model = m_behavior->GetProcessModel();
  if (!model) return;
  auto* clone = static_cast<CPrimitiveModel*>(model->Clone());
  clone->SetDocument(target);
  // The behaviour holds the clone's one reference and lets go of the pasted model.
  m_behavior->SetProcessModel(clone);
  if (target) clone->MakeNameUnique(GetRefName(), *target);
}

}  // namespace skemora
