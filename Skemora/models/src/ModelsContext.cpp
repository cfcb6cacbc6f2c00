/*
 * Keeps the state the models share in one context, made on first use. The map from model class to
 * type owns one reference to each type in it, and each replacement pair owns one to its replaced
 * type, so both must change through these methods. Reset gives those references back before it
 * restores the initial state.
 */
#include "skemora/ModelsContext.h"

#include "platform/Contexts.h"
#include "platform/Messages.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"

namespace skemora {

ModelsContext& ModelsCtx() {
  static ModelsContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

CPrimitiveModelType* ModelsContext::TypeOfModelClass(int modelClass) const {
  const auto it = typesByModelClass.find(modelClass);
  return it == typesByModelClass.end() ? nullptr : it->second;
}

void ModelsContext::SetTypeOfModelClass(int modelClass, CPrimitiveModelType* type) {
  // Retained before the old entry is released, so setting the same type again cannot drop its last
  // reference.
  if (type) type->Retain();
  CPrimitiveModelType*& slot = typesByModelClass[modelClass];
  if (slot) slot->Release();
  slot = type;
}

void ModelsContext::LogDatabaseMessage(const std::string& message) {
  LogDatabaseMessage(message, Context().netlistLineTerminator);
}

void ModelsContext::LogDatabaseMessage(const std::string& message, const std::string& lineEnd) {
  if (databaseMessageSink) {
    databaseMessageSink(message);
    return;
  }
  messageLog += message + lineEnd;
  if (functionEvaluationMessages) platform::ShowMessage(message);
}

CPrimitiveModelType* ModelsContext::ReplacementOf(const void* archive,
                                                  const CPrimitiveModelType* read) const {
  // Replacements hold for one archive address only.
  if (archive != legacyArchive) return nullptr;
  for (const auto& [replaced, used] : replacedLegacyTypes)
    if (replaced == read) return used;
  return nullptr;
}

void ModelsContext::AddReplacement(const void* archive, CPrimitiveModelType* read,
                                   CPrimitiveModelType* used) {
  // A new archive first drops the pairs of the previous one.
  if (archive != legacyArchive) {
    ReleaseReplacedLegacyTypes();
    legacyArchive = archive;
  }
  replacedLegacyTypes.emplace_back(read, used);
}

void ModelsContext::ReleaseReplacedLegacyTypes() {
  // Only the replaced type is released here; the one used instead is left alone.
  for (auto& [replaced, used] : replacedLegacyTypes) replaced->Release();
  replacedLegacyTypes.clear();
  legacyArchive = nullptr;
}

void ModelsContext::Reset() {
  for (auto& [modelClass, type] : typesByModelClass)
    if (type) type->Release();
  ReleaseReplacedLegacyTypes();
  *this = ModelsContext();
}

}  // namespace skemora
