// A part's model chosen from the parts database's model bins, and the models every part keeps
// around an operation that swaps them.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace {

std::string CategoryGoneText(const std::string& category, const std::string& refName) {
  return platform::FormatC(
      "Category %s for part %s no longer exists.  Please choose a new category.", category.c_str(),
      refName.c_str());
}

// A node of the tree under "root" by name (the root itself included), else by ID; null.
const CCategory* FindCategory(const CCategoryTree& tree, const std::string& name, std::int64_t id) {
  if (!tree.GetRoot()) return nullptr;
  if (!name.empty())
    if (const CCategory* found = tree.FindByName(name)) return found;
  if (id < 0) return nullptr;
  const CCategory* node = tree.FindByID(id);
  return node && node->ID == id ? node : nullptr;
}

// The user's pick without its leading blanks and one leading tree mark.
std::string CleanCategoryPick(const std::string& pick) {
  std::string name(platform::TrimLeft(pick));
  if (!name.empty() && (name.front() == '+' || name.front() == '-')) name.erase(0, 1);
  return name;
}

// The category check and the model dialog; the model made from the chosen definition (the
// caller's) with the selected entry, or nothing for Cancel.
std::optional<SelectedModel> RunModelChoice(CCktDoc& doc, CPart& part) {
  CCategoryTree tree;
  try {
    BuildCategoryTree(tree, "root");
  } catch (const platform::db::DbError&) {
    tree.Clear();  // a tree that cannot be read finds no category
  }
  CBehavior* model = part.GetBehavior();
  const CCategory* node = nullptr;
  if (model) node = FindCategory(tree, model->category, model->categoryID);
  std::string category = part.m_category;
  if (!node) {
    node = FindCategory(tree, part.m_category, part.m_categoryID);
    if (!node) {
      platform::Alert(CategoryGoneText(part.m_category, part.GetRefName()));
      const auto& selectCategory = DocContext().selectCategory;
      if (const std::optional<std::string> pick =
              selectCategory ? selectCategory(doc) : std::nullopt) {
        category = CleanCategoryPick(*pick);
        node = FindCategory(tree, category, -1);
      }
    }
  }
  if (model && node) {
    model->category = node->name;
    model->categoryID = node->ID;
    category = model->category;
  }
  const auto& selectModel = DocContext().selectSimulationModel;
  if (!selectModel) return std::nullopt;
  SelectModelRequest request;
  request.internalType = model ? model->GetDeviceType() : -1;
  request.present = model;
  request.category = category;
  return selectModel(doc, request);
}

CPart* PartNamed(const CCktDoc& doc, const std::string& refName) {
  return doc.FindPartByRefName(refName);
}

}  // namespace

void CCktDoc::PreserveOriginalModels() {
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    CBehavior* model = part->GetBehavior();
    if (!model) continue;
    model->Retain();
    // A model kept by an earlier call without its DecreaseModelRefCounts is given up now, so
    // that a part never holds two preserved references.
    if (part->m_preservedHeld && part->m_preservedBehavior) part->m_preservedBehavior->Release();
    part->m_preservedBehavior = model;
    part->m_preservedHeld = true;
  }
}

void CCktDoc::DecreaseModelRefCounts() {
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    CBehavior* model = part->GetBehavior();
    if (!model) continue;
    CBehavior* held = part->m_preservedHeld ? part->m_preservedBehavior : nullptr;
    part->m_preservedBehavior = model;
    part->m_preservedHeld = false;
    if (held) held->Release();
  }
}

std::string CCktDoc::ChooseModelForPart(const std::string& refName) {
  CPart* part = PartNamed(*this, refName);
  if (!part) return {};
  std::optional<SelectedModel> chosen = RunModelChoice(*this, *part);
  if (!chosen || !chosen->model) return {};
  CBehavior* fresh = chosen->model;
  part->SetBehavior(fresh);
  fresh->SetDocument(this);
  part->m_modelname = fresh->title;
  part->BuildPartPins();
  SetModifiedFlag(true);
  part->Invalidate(m_pViewSeam, nullptr, true);
  return part->m_modelname;
}

std::string CCktDoc::ChooseModel(const std::string& refName) {
  CPart* part = PartNamed(*this, refName);
  if (!part) return {};
  std::optional<SelectedModel> chosen = RunModelChoice(*this, *part);
  if (!chosen) return {};
  if (chosen->model) chosen->model->Release();  // made with no reference: deleted
  return chosen->entry;
}

}  // namespace skemora
