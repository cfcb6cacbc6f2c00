#include "kettrin/PatchApply.h"

#include <algorithm>
#include <fstream>

#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/DatabasePatch.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartStore.h"
#include "kettrin/SymbolStore.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CPackage.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

namespace {

constexpr int kAskAtEachConflict = 10;

// The stores of the process models and behaviours take a 16-bit mode; the apply's one mode
// follows what they leave in it.
template <class Store>
void WithShortMode(int& mode, Store store) {
  auto shortMode = static_cast<std::int16_t>(mode);
  store(shortMode);
  mode = shortMode;
}

// Every line written to the file of that name, each followed by a newline, then the message.
void WriteLog(std::vector<std::string>& lines, const char* file, const char* message) {
  if (lines.empty()) return;
  std::ofstream out(file, std::ios::out | std::ios::trunc);
  if (!out) return;
  for (const std::string& line : lines) out << line << '\n';
  out.close();
  platform::ShowMessage(message, "Alert", platform::Buttons::Ok);
}

void StoreSymbols(CDatabasePatch& patch, int& mode) {
  for (skemora::CSymbolTemplate* symbol : patch.symbols) {
    if (!symbol) continue;
    if (glyfedx::CSymbolTemplate* form = patch.LibrarySymbol(symbol->GetName())) {
      StoreDB(*form, &mode);
      if (form->m_nSymbolID >= 0) symbol->symbolID = form->m_nSymbolID;
    }
    // The listed symbol keeps its references: a collected part may hold it too.
  }
}

void StoreProcessModelTypes(CDatabasePatch& patch, int& mode) {
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  for (skemora::CPrimitiveModelType* type : patch.processModelTypes) {
    if (!type) continue;
    WithShortMode(mode, [&](std::int16_t& m) { type->Store(m); });
    if (!registry.HasName(platform::AsciiUpper(type->name))) registry.Add(type, type->modelClass);
  }
}

void StoreParamSubDefinitions(CDatabasePatch& patch, int& mode) {
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  for (skemora::CParamSubModelType* definition : patch.paramSubModelTypes) {
    if (!definition) continue;
    WithShortMode(mode, [&](std::int16_t& m) { definition->Store(m); });
    if (!registry.FindParamSubByName(platform::AsciiUpper(definition->name))) registry.AddParamSub(definition);
  }
}

void StoreProcessModels(CDatabasePatch& patch, int& mode) {
  for (skemora::CPrimitiveModel* model : patch.processModels) {
    if (!model) continue;
    model->ResolveStoredID(model->name);
    if (!model->GetModelType())
      for (skemora::CPrimitiveModelType* type : patch.processModelTypes)
        if (type && type->name == model->definitionName) model->SetModelType(type);
    WithShortMode(mode, [&](std::int16_t& m) { model->Store(m); });
  }
}

void StoreSimModels(CDatabasePatch& patch, int& mode) {
  for (skemora::CBehavior* model : patch.simModels) {
    if (!model) continue;
    model->ResolveStoredIDs();
    model->SetProcessModel(nullptr);
    const std::string name = model->processModelName;
    if (!name.empty())
      for (skemora::CPrimitiveModel* processModel : patch.processModels)
        if (processModel && processModel->name == name) model->SetProcessModel(processModel);
    if (auto* paramSub = model->IsParamSubBehavior() ? dynamic_cast<skemora::CParamSubBehavior*>(model) : nullptr) {
      paramSub->SetDefinition(nullptr);
      // A parameterised subcircuit keeps its definition's name as its process model name.
      for (skemora::CParamSubModelType* definition : patch.paramSubModelTypes)
        if (definition && definition->name == name) paramSub->SetDefinition(definition);
    }
    WithShortMode(mode, [&](std::int16_t& m) { model->StoreDBGuarded(m); });
  }
}

skemora::CBehavior* ListedModel(CDatabasePatch& patch, const std::string& name) {
  skemora::CBehavior* found = nullptr;
  for (skemora::CBehavior* model : patch.simModels)
    if (model && platform::IEquals(model->GetName(), name)) found = model;
  return found;
}

void StoreParts(CDatabasePatch& patch, int& mode, bool linkCounterparts) {
  common::CParts& set = *KettrinContext::Get().Sets().GetPartsSet();
  for (skemora::CPartTemplate* part : patch.parts) {
    if (!part) continue;
    part->ResolveStoredIDs(set);
    if (!part->modelName.empty())
      // The part takes its own reference.
      if (skemora::CBehavior* model = ListedModel(patch, part->modelName)) part->SetBehavior(model);
    if (linkCounterparts && !part->altModelName.empty())
      if (skemora::CBehavior* model = ListedModel(patch, part->altModelName)) part->SetAltBehavior(model);
    if (!part->symbolName.empty()) {
      for (skemora::CSymbolTemplate* symbol : patch.symbols)
        if (symbol && symbol->GetName() == part->symbolName) {
          part->ShareSymbol(symbol);
          symbol->ResolveStoredID(symbol->GetName());
        }
      // The part pins are stored against the ids of the symbol's pins, which only the stored
      // symbol holds (the listed one carries no graphics): the part takes the symbol the
      // database now holds under that name, whichever the conflict answer left there.
      skemora::objectrestore::SymbolRestore stored = skemora::objectrestore::RestoreSymbolByName(
          skemora::CPartsDatabase::Current(), part->symbolName, true);
      if (stored.found && stored.symbol) part->SetSymbol(std::move(stored.symbol));
    }
    Save(*part, mode);
  }
}

void StorePackages(CDatabasePatch& patch, int& mode) {
  for (skemora::CPackage* package : patch.packages) {
    if (!package) continue;
    if (package->m_symbolID < 0 && !package->m_symbolName.empty()) {
      // A bound look-up: a name with quotes in it finds its row like any other.
      const std::int64_t id = SymbolNameToID(package->m_symbolName);
      if (id >= 0) package->m_symbolID = static_cast<std::int32_t>(id);
    }
    StoreDB(*package, mode);
  }
}

}  // namespace

void WritePatchLogs(bool errorLogToo) {
  KettrinContext& app = KettrinContext::Get();
  WriteLog(app.g_mergeConflicts, kMergeConflictsFile, kMergeConflictsWritten);
  if (errorLogToo) WriteLog(app.g_errorList, kErrorLogFile, kErrorLogWritten);
  app.g_mergeConflicts.clear();
  app.g_errorList.clear();
}

void ApplyPatch(CDatabasePatch& patch, const PatchApplyForm& form) {
  KettrinContext& app = KettrinContext::Get();
  int mode = kAskAtEachConflict;
  const bool collecting = app.g_collectErrors;
  if (form.collectErrors) app.g_collectErrors = true;
  StoreSymbols(patch, mode);
  StoreProcessModelTypes(patch, mode);
  StoreParamSubDefinitions(patch, mode);
  StoreProcessModels(patch, mode);
  StoreSimModels(patch, mode);
  StoreParts(patch, mode, form.linkCounterparts);
  if (form.storePackages) StorePackages(patch, mode);
  WritePatchLogs(form.writeErrorLog);
  app.g_collectErrors = collecting;
  // The registry holds the types it took; the others go with the patch.
  patch.ReleaseProcessModelTypes();
}

}  // namespace kettrin
