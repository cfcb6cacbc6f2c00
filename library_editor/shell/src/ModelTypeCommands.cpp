// The process model type registry of the open database and the commands over it.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/WaitCursor.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModelType.h"

namespace kettrin {

namespace {

// The cast to unsigned char is needed because std::toupper is undefined for a negative char value,
// which a non-ASCII letter can have.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// One row copied out of the record set, so that the set is free for the restores once the reading
// loop has ended.
struct TypeRow {
  std::int64_t id;
  std::string name;
  int number;
};

}  // namespace

void CKettrinApp::ClearModelTypeTables() { KettrinContext::Get().modelTypes.Clear(); }

// Rebuilds the registry in two passes, first the rows and then a restore by ID for the ones kept.
// The registry is cleared before the database check, so with no database open it ends up empty and
// holds nothing of the previous one.
void CKettrinApp::LoadProcessModelTypes() {
  platform::WaitCursor wait;
  ClearModelTypeTables();
  if (!GetDatabase()) return;
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  common::CTechModelTypeSet& rs = *Sets().GetTechModelTypeSet();
  // The rows are read first: restoring a type seeks in the same set.
  std::vector<TypeRow> rows;
  try {
    rs.CloseIfOpen();
    // The set is shared by the application, so a filter left by an earlier user would hide rows
    // here.
    rs.m_filter = {};
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext())
      rows.push_back({rs.m_id, rs.m_name, static_cast<int>(rs.m_modelID)});
    rs.Close();
  } catch (const platform::db::DbError&) {
    // The types read so far are loaded.
    rs.CloseIfOpen();
  }
  for (const TypeRow& row : rows) {
    const std::string name = Upper(row.name);
    // The old BSIM3 versions are no longer offered.
    if (name.rfind("BSIM3", 0) == 0 && name.find("OLD") != std::string::npos) continue;
    // The first row of a name wins. Names are compared in upper case, so "Npn" after "NPN" is
    // skipped.
    if (registry.HasName(name)) continue;
    auto* type = new skemora::CPrimitiveModelType;
    bool restored = false;
    try {
      restored = type->RestoreDB(row.id, false);
    } catch (const platform::db::DbError&) {
      // A failing restore costs this one type only; the loop goes on with the next row.
      restored = false;
    }
    if (!restored) {
      delete type;
      continue;
    }
    // From here the registry holds the pointer; the failed types were deleted above because
    // nothing else refers to them.
    registry.Add(type, row.number);
  }
}

// Works like LoadProcessModelTypes but is stricter on errors: a failure while reading the rows
// loads nothing, and a failure during a restore ends the loop, keeping the definitions added
// before it.
void CKettrinApp::LoadParamSubModelTypes() {
  platform::WaitCursor wait;
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  registry.ClearParamSubs();
  if (!GetDatabase()) return;
  common::CParamSubDefnSet& rs = *Sets().GetParamSubDefnSet();
  // The rows are read first: restoring a definition seeks in the same set.
  std::vector<std::pair<std::int64_t, std::string>> rows;
  try {
    rs.CloseIfOpen();
    rs.m_filter = {};
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) rows.emplace_back(rs.m_id, rs.m_name);
    rs.Close();
  } catch (const platform::db::DbError&) {
    rs.CloseIfOpen();
    return;
  }
  for (const auto& [id, name] : rows) {
    if (registry.FindParamSubByName(name)) continue;
    auto* definition = new skemora::CParamSubModelType;
    try {
      // Only a definition that was both restored and accepted by the registry skips the delete
      // below. A false result from either call leaves it owned here.
      if (definition->RestoreDB(id) && registry.AddParamSub(definition)) continue;
    } catch (const platform::db::DbError&) {
      delete definition;
      return;
    }
    delete definition;
  }
}

std::int32_t CKettrinApp::NextProcessModelTypeNumber() const {
  const auto& types = KettrinContext::Get().modelTypes.Types();
  auto candidate = static_cast<std::int32_t>(types.size());
  for (const skemora::CPrimitiveModelType* type : types)
    if (type && type->modelClass >= candidate) ++candidate;
  return candidate;
}

// Accepts the codes 0 to 14, 16 and 21 and gives null for others, so 15 and 22 give null and
// callers must test for it. The new type is not put in the registry; it belongs to the caller.
skemora::CPrimitiveModelType* CKettrinApp::NewBuiltInProcessModelType(std::int16_t code) {
  if (code < 0 || (code > 14 && code != 16 && code != 21)) return nullptr;
  auto* type = new skemora::CPrimitiveModelType;
  type->SetFromTypeIndex(code);
  return type;
}

void CKettrinApp::OnAddProcessModelTypes() {
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  if (registry.Empty()) LoadProcessModelTypes();
  // The loop runs over a copy of the pointer list, so a change to the registry's own list during a
  // store would not upset the iteration.
  const std::vector<skemora::CPrimitiveModelType*> types = registry.Types();
  for (skemora::CPrimitiveModelType* type : types) {
    if (!type || type->name.empty()) continue;
    // The store shows its own messages.
    std::int16_t mode = 1;
    // A result of 0 in mode 1 leads to a second try in mode 2, whose result is not looked at. The
    // mode is set anew for every type, so one type's fallback does not carry over to the next.
    if (type->Store(mode) == 0) {
      mode = 2;
      type->Store(mode);
    }
  }
}

}  // namespace kettrin
