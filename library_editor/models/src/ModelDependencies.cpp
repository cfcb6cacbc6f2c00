#include "kettrin/ModelDependencies.h"

#include <cstdio>

#include "common/ModelTextSets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/Text.h"
#include "skemora/CDependency.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/TextConversions.h"

namespace kettrin {

namespace db = platform::db;

namespace {

struct Field {
  std::string text;
  bool followedByEquals = false;
};

// The fields of a line up to a ';' or '{' comment or its end, separated by blanks and tabs; an
// '=' also ends a field and marks it.
std::vector<Field> LineFields(std::string_view line) {
  std::vector<Field> fields;
  std::string current;
  const auto flush = [&] {
    if (!current.empty()) fields.push_back({current, false});
    current.clear();
  };
  for (char c : line) {
    if (c == ';' || c == '{' || c == '\n' || c == '\r') break;
    if (c == ' ' || c == '\t') {
      flush();
    } else if (c == '=') {
      flush();
      if (!fields.empty()) fields.back().followedByEquals = true;
    } else {
      current += c;
    }
  }
  flush();
  return fields;
}

bool IsParamsKeyword(std::string_view field) { return platform::IStartsWith(field, "params:"); }

// The field after a keyword at the start of the line (".subckt inner ..." gives inner).
std::string FieldAfterKeyword(std::string_view line) {
  const std::vector<Field> fields = LineFields(line);
  return fields.size() > 1 ? fields[1].text : std::string();
}

// The id of the [subcircuit names] row of the name, added with the flag when there is none.
std::int64_t EnsureNameRow(common::CSubNameSet& names, const std::string& name, bool isSubckt) {
  names.CloseIfOpen();
  names.m_filter = db::Condition::Eq("name", name);
  names.m_sort.clear();
  names.Open();
  if (names.IsEOF()) {
    names.AddNew();
    names.m_name = name;
    names.m_IsSubckt = isSubckt;
    names.SetFieldValue("name", db::Value(name));
    names.Update();
    names.Requery();
  }
  const std::int64_t id = names.IsEOF() ? -1 : names.GetLong("ID");
  names.Close();
  return id;
}

void EnsureLinkRow(common::CDependencySet& links, std::int64_t parent, std::int64_t child) {
  links.CloseIfOpen();
  links.m_filter = db::Condition::Eq("parent", parent) && db::Condition::Eq("child", child);
  links.m_sort.clear();
  links.Open();
  if (links.IsEOF()) {
    links.AddNew();
    links.m_parent = parent;
    links.m_child = child;
    links.Update();
  }
  links.Close();
}

}  // namespace

std::string CalledSubcircuitName(std::string_view line) {
  const std::vector<Field> fields = LineFields(line);
  std::string called;
  for (std::size_t k = 1; k < fields.size(); ++k) {
    if (IsParamsKeyword(fields[k].text) || fields[k].followedByEquals) break;
    called = fields[k].text;
  }
  return called;
}

std::optional<std::string> DeviceModelName(std::string_view line) {
  if (line.empty()) return std::nullopt;
  const int nodes = skemora::FieldsBeforeModelName(line.front());
  if (nodes < 0) return std::nullopt;
  const std::vector<Field> fields = LineFields(line);
  std::size_t at = 1 + static_cast<std::size_t>(nodes);
  if (platform::AsciiUpper(line.front()) == 'Q' && at < fields.size() &&
      skemora::IsAllDigits(fields[at].text))
    ++at;
  return at < fields.size() ? fields[at].text : std::string();
}

bool EndsPinList(std::string_view field, char stop) {
  return IsParamsKeyword(field) || stop == '=';
}

void AddDependencyOnce(skemora::CDependencyList& list, const std::string& parent,
                       const std::string& child) {
  // A line too short to name anything gives no row of an empty name.
  if (child.empty()) return;
  for (const skemora::CDependency* d : list.Items())
    if (platform::IEquals(d->child, child)) return;
  list.Add(new skemora::CDependency(parent, child));
}

void RemoveDependenciesOn(skemora::CDependencyList& list, const std::vector<std::string>& names) {
  for (int k = list.GetSize() - 1; k >= 0; --k)
    for (const std::string& name : names)
      if (platform::IEquals(list.GetAt(k)->child, name)) {
        list.DeleteAt(k);
        break;
      }
}

void AddDependencyRows(const skemora::CDependencyList& subcircuits,
                       const skemora::CDependencyList& models) {
  KettrinContext& context = KettrinContext::Get();
  db::Database* database = context.GetDatabase();
  if (!database || (subcircuits.GetSize() == 0 && models.GetSize() == 0)) return;
  common::CSubNameSet& names = *context.Sets().GetSubNameSet();
  common::CDependencySet& links = *context.Sets().GetDependencySet();
  try {
    db::Transaction transaction(*database);
    for (const auto* list : {&subcircuits, &models})
      for (const skemora::CDependency* d : list->Items()) EnsureNameRow(names, d->parent, true);
    for (const auto* list : {&subcircuits, &models}) {
      const bool isSubckt = list == &subcircuits;
      for (const skemora::CDependency* d : list->Items()) {
        const std::int64_t child = EnsureNameRow(names, d->child, isSubckt);
        const std::int64_t parent = EnsureNameRow(names, d->parent, true);
        EnsureLinkRow(links, parent, child);
      }
    }
    transaction.Commit();
  } catch (...) {
    names.CloseIfOpen();
    links.CloseIfOpen();
    throw;
  }
}

void StoreSubcircuitDependencies(const std::string& parent,
                                 const skemora::CDependencyList& subcircuits,
                                 const skemora::CDependencyList& models) {
  KettrinContext& context = KettrinContext::Get();
  db::Database* database = context.GetDatabase();
  if (!database) return;
  common::CSubNameSet& names = *context.Sets().GetSubNameSet();
  common::CDependencySet& links = *context.Sets().GetDependencySet();
  try {
    db::Transaction transaction(*database);
    names.CloseIfOpen();
    names.m_filter = db::Condition::Eq("name", parent);
    names.m_sort.clear();
    names.Open();
    const std::int64_t id = names.IsEOF() ? -1 : names.GetLong("ID");
    names.Close();
    if (id >= 0) {
      links.CloseIfOpen();
      links.m_filter = db::Condition::Eq("parent", id);
      links.m_sort.clear();
      links.Open();
      while (!links.IsEOF()) {
        links.Delete();
        links.MoveNext();
      }
      links.Close();
    }
    AddDependencyRows(subcircuits, models);
    transaction.Commit();
  } catch (...) {
    names.CloseIfOpen();
    links.CloseIfOpen();
    throw;
  }
}

std::optional<std::string> ScanSubcircuitDependencies(skemora::CMacroBehavior& model,
                                                      skemora::CDependencyList& subcircuits,
                                                      skemora::CDependencyList& models,
                                                      bool checkPins) {
  const std::string text = platform::AsciiLower(model.text);
  const std::size_t at = text.find(".subckt");
  if (at == std::string::npos) return std::nullopt;
  const std::vector<std::string> lines = platform::SplitLines(std::string_view(text).substr(at));
  if (lines.empty()) return std::nullopt;
  const std::vector<Field> head = LineFields(lines.front());
  const std::string parent = head.size() > 1 ? head[1].text : std::string();
  if (checkPins) {
    for (std::size_t k = 2; k < head.size(); ++k) {
      if (EndsPinList(head[k].text, head[k].followedByEquals ? '=' : ' ')) break;
      if (skemora::IsAllDigits(head[k].text)) continue;
      std::string note(std::string(kIllegalModelPinsFormat).size() + model.title.size() + 1, '\0');
      note.resize(static_cast<std::size_t>(
          std::snprintf(note.data(), note.size(), kIllegalModelPinsFormat, model.title.c_str())));
      KettrinContext::Get().g_errorText.Append(note + "\r\n");
    }
  }

  std::vector<std::string> innerSubcircuits;
  std::vector<std::string> innerModels;
  int depth = 1;
  bool complete = false;
  for (std::size_t k = 1; k < lines.size() && !complete; ++k) {
    const std::string_view line = platform::TrimLeft(lines[k]);
    if (line.empty()) continue;
    if (line.front() == 'x') {
      AddDependencyOnce(subcircuits, parent, CalledSubcircuitName(line));
    } else if (const std::optional<std::string> used = DeviceModelName(line)) {
      AddDependencyOnce(models, parent, *used);
    } else if (line.starts_with(".subckt")) {
      if (++depth > 1) innerSubcircuits.push_back(FieldAfterKeyword(line));
    } else if (line.starts_with(".ends")) {
      if (--depth == 0) complete = true;
    } else if (line.starts_with(".model")) {
      innerModels.push_back(FieldAfterKeyword(line));
    }
  }
  if (complete) {
    model.title = parent;
    model.modelname = parent;
    model.deviceType = 35;
    RemoveDependenciesOn(subcircuits, innerSubcircuits);
    RemoveDependenciesOn(models, innerModels);
  }
  return parent;
}

void GenerateDependencies(skemora::CMacroBehavior& model) {
  skemora::CDependencyList subcircuits;
  skemora::CDependencyList models;
  const std::optional<std::string> parent =
      ScanSubcircuitDependencies(model, subcircuits, models, true);
  try {
    if (parent) StoreSubcircuitDependencies(*parent, subcircuits, models);
  } catch (...) {
    subcircuits.DeleteAll();
    models.DeleteAll();
    throw;
  }
  subcircuits.DeleteAll();
  models.DeleteAll();
}

void CollectDependencies(skemora::CBehavior& model, skemora::CDependencyList& subcircuits,
                         skemora::CDependencyList& models) {
  if (auto* macro = dynamic_cast<skemora::CMacroBehavior*>(&model))
    ScanSubcircuitDependencies(*macro, subcircuits, models, false);
}

}  // namespace kettrin
