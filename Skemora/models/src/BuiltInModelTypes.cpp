/*
 * Supplies process model types for the letters R, C and L, and finds a document's type from an
 * identifier and a level. The installed hook builds a new type on each matching call and registers
 * it under its model class, where it displaces the type registered before; an unknown letter gives
 * null.
 */
#include "skemora/BuiltInModelTypes.h"

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelsContext.h"

namespace skemora {

namespace {

struct BuiltInClass {
  const char* letter;
  int modelClass;
};
constexpr BuiltInClass kBuiltInClasses[] = {{"R", 0}, {"C", 1}, {"L", 2}};

}  // namespace

void InstallBuiltInModelTypes() {
  DocContext().makeModelType = [](std::string_view letter) -> CElementInList* {
    for (const BuiltInClass& row : kBuiltInClasses) {
      if (!platform::IEquals(row.letter, letter)) continue;
      auto* type = new CPrimitiveModelType;
      type->InitBuiltIn(row.letter);
      type->modelClass = static_cast<std::int16_t>(row.modelClass);
      ModelsCtx().SetTypeOfModelClass(row.modelClass, type);
      return type;
    }
    return nullptr;
  };
}

CPrimitiveModelType* CCktDoc::FindModelTypeByAlias(std::string_view alias,
                                                   std::int16_t level) const {
  for (CElementInList* element : m_modelTypes.Slots()) {
    if (!element || !element->IsPrimitiveModelType()) continue;
    auto* type = static_cast<CPrimitiveModelType*>(element);
    // A type without a level (-1) also answers for level 0: one that InitBuiltIn left at -1 is
    // found with level 0 but not with level 1.
    if (type->level != level && !(type->level == -1 && level == 0)) continue;
    for (const std::string& identifier : type->identifiers)
      if (platform::IEquals(identifier, alias)) return type;
  }
  return nullptr;
}

}  // namespace skemora
