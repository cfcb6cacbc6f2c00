// What a macro-model's text needs from outside, found in the document or restored from the
// parts database into the document's shared lists.
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {

namespace {

constexpr const char* kNotInDatabase =
    "Dependency %s not in database.  It may be in an external library.\nDo you want to continue "
    "seeing these messages.";

// Answering No clears the mark in the shared context, so later missing dependencies, of other
// macro-models too, are passed over silently until something sets it again.
void ReportMissing(const std::string& name) {
  BehaviorsContext& context = Behaviors();
  if (!context.showDependencyMessages) return;
  const std::string message = platform::FormatC(kNotInDatabase, name.c_str());
  if (platform::ShowMessage(message, "Question", platform::Buttons::YesNo,
                            platform::Icon::Question) == platform::Answer::No)
    context.showDependencyMessages = false;
}

// The first macro-model of the list titled so (letter case counts).
CMacroBehavior* FindMacroTitled(const CMyObArray& list, const std::string& name) {
  for (CElementInList* e : list.Slots()) {
    auto* macro = dynamic_cast<CMacroBehavior*>(e);
    if (macro && macro->modelClass == kBehaviorMacroModel && macro->GetName() == name) return macro;
  }
  return nullptr;
}

// A new macro-model of the database definition of that model name; null when there is none.
std::unique_ptr<CMacroBehavior> RestoreMacro(const std::string& name) {
  // The definition is read into a temporary template and the macro-model made from it. Its pins
  // are rebuilt before SyncPinNames, which works on the finished set. The caller owns the result.
  CMacroBehaviorTemplate source;
  if (!source.RestoreByModelName(name, false)) return nullptr;
  auto macro = std::make_unique<CMacroBehavior>(source);
  macro->origin = 3;
  macro->RebuildPins();
  macro->SyncPinNames();
  return macro;
}

}  // namespace

// Goes through the dependencies and makes sure each is in a shared list: a nonzero kind is a
// macro-model, followed into its own dependencies, and kind 0 is a primitive model. What is found
// neither in the lists nor in the database is reported and skipped, and the rest still load.
void CMacroBehavior::LoadDependencies(CMyObArray& behaviors, CMyObArray& models) {
  CCktDoc* doc = GetDocument();
  for (std::size_t k = 0; k < dependencies.size(); ++k) {
    CDependency* d = dependencies[k].get();
    if (!d || d->child.empty()) continue;
    if (d->kind != 0) {
      if (CMacroBehavior* found = FindMacroTitled(behaviors, d->child)) {
        if (!found->FromDatabase()) {
          // A macro-model that did not come from the database takes on the stored text if the two
          // differ by more than letter case; its parsed state then has to be made again from that
          // text.
          if (std::unique_ptr<CMacroBehavior> stored = RestoreMacro(d->child))
            if (!platform::IEquals(stored->text, found->text)) {
              found->text = stored->text;
              found->ReparseSubcircuitText();
            }
          found->origin = 3;
        }
        // The mark is set before descending, which ends cycles. If A needs B and B needs A, A
        // marks B, B marks A, and A's second pass finds B marked and stops. A model already marked
        // on entry is not followed.
        if (!found->marked) {
          found->marked = 1;
          found->LoadDependencies(behaviors, models);
        }
        continue;
      }
      std::unique_ptr<CMacroBehavior> restored = RestoreMacro(d->child);
      if (!restored) {
        ReportMissing(d->child);
        continue;
      }
      // The document and the list entry come before the recursion, so a deeper dependency on the
      // same name finds this model in the list instead of restoring it again.
      CMacroBehavior* added = restored.release();
      added->SetDocument(doc);
      CCktDoc::AddToSharedList(behaviors, added);
      added->marked = 1;
      added->LoadDependencies(behaviors, models);
      continue;
    }
    CPrimitiveModel* model = nullptr;
    for (CElementInList* e : models.Slots())
      if (e && e->IsPrimitiveModel() &&
          platform::IEquals(static_cast<CPrimitiveModel*>(e)->GetTitle(), d->child)) {
        model = static_cast<CPrimitiveModel*>(e);
        break;
      }
    if (model) {
      d->model = model;
      model->used = 1;
      continue;
    }
    CPrimitiveModelTemplate source;
    source.SetDocument(doc);
    if (!source.RestoreByName(d->child)) {
      ReportMissing(d->child);
      continue;
    }
    // The model is built from the template, then its class, device type and database id are set
    // from the template's fields before it joins the shared list.
    auto* made = new CPrimitiveModel(source);
    made->modelClass = source.modelClass;
    made->deviceType = source.deviceType;
    made->databaseID = source.modelID;
    made->SetDocument(doc);
    CCktDoc::AddToSharedList(models, made);
    made->used = 1;
  }
}

}  // namespace skemora
