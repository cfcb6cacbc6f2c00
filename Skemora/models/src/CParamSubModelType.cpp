/*
 * Keeps a named list of parameter definitions in which position matters and a position may be
 * empty. Copying, comparing and the archive record go by position, while lookups go by name,
 * ignoring case. Loading stamps the type's modelID on each definition. The name searches work on a
 * list the caller passes, and MakeNameUnique runs one over the owning document's list.
 */
#include "skemora/CParamSubModelType.h"

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CParamSubModelType, "CElementInList")

CParamSubModelType::CParamSubModelType() = default;

CParamSubModelType::CParamSubModelType(const CParamSubModelType& other)
    : CElementInList(other),
      modelID(other.modelID),
      subText(other.subText),
      name(other.name),
      description(other.description),
      reservedWord(other.reservedWord) {
  // Definitions are copied deeply because each list owns its own; a null is pushed for an empty
  // position so that later ones keep their index.
  for (const auto& param : other.params)
    params.push_back(param ? std::make_unique<CParmDefn>(*param) : nullptr);
}

CParamSubModelType::~CParamSubModelType() = default;

CParmDefn* CParamSubModelType::FindParamDefn(std::string_view wanted) const {
  for (const auto& param : params)
    if (param && platform::IEquals(param->name, wanted)) return param.get();
  return nullptr;
}

// The first match in list order wins, and it may be this object itself if the list holds it. On
// false, definition stays as the caller set it.
bool CParamSubModelType::FindByName(const CMyObArray& list, CParamSubModelType*& definition) const {
  for (CElementInList* element : list.Slots()) {
    if (!element || !element->IsParamSubModelType()) continue;
    auto* other = static_cast<CParamSubModelType*>(element);
    if (platform::IEquals(other->name, name)) {
      definition = other;
      return true;
    }
  }
  return false;
}

bool CParamSubModelType::FindOtherByName(const CMyObArray& list,
                                         CParamSubModelType*& definition) const {
  for (CElementInList* element : list.Slots()) {
    // Skipping this object matters to MakeNameUnique, whose loop would otherwise keep meeting its
    // own name and never end.
    if (!element || element == this || !element->IsParamSubModelType()) continue;
    auto* other = static_cast<CParamSubModelType*>(element);
    if (platform::IEquals(other->name, name)) {
      definition = other;
      return true;
    }
  }
  return false;
}

bool CParamSubModelType::IsDifferent(const CParamSubModelType& other) const {
  if (!platform::IEquals(name, other.name) || !platform::IEquals(subText, other.subText))
    return true;
  for (std::size_t i = 0; i < other.params.size(); ++i) {
    const CParmDefn* theirs = other.params[i].get();
    if (!theirs) continue;
    // A position past the end here counts as empty, so a definition in other without a counterpart
    // is a difference.
    const CParmDefn* mine = i < params.size() ? params[i].get() : nullptr;
    if (!mine || theirs->DiffersFrom(*mine)) return true;
  }
  return false;
}

void CParamSubModelType::MakeNameUnique() {
  if (!GetDocument()) return;
  // Each added underscore is checked again: with "amp" and "AMP_" taken by others, "Amp" becomes
  // "Amp__".
  CParamSubModelType* other = nullptr;
  while (FindOtherByName(GetDocument()->m_paramSubTypes, other)) name += "_";
}

std::string CParamSubModelType::WriteText() const {
  using common::QuoteString;
  std::string out = " (ParamSubModelDefn (prop name " + QuoteString(name) + ") (prop description " +
                    QuoteString(description) + ") (prop subText " + QuoteString(subText) + ") ";
  for (const auto& param : params)
    if (param) out += param->WriteText();
  return out + ")\n";
}

void CParamSubModelType::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteShort(reservedWord);
    ar.WriteString(description);
    ar.WriteLong(modelID);
    ar.WriteString(name);
    ar.WriteString(subText);
    ar.WriteDword(static_cast<std::uint32_t>(params.size()));
    // An empty position is written as the null reference, so the reader, which reads one
    // reference per position, finds every later definition at its own position.
    for (const auto& param : params) ar.WriteObject(param.get());
    return;
  }
  reservedWord = ar.ReadShort();
  description = ar.ReadString();
  modelID = ar.ReadLong();
  name = ar.ReadString();
  subText = ar.ReadString();
  params.clear();
  const std::size_t at = ar.Position();
  const std::uint32_t count = ar.ReadDword();
  // The positions are sized first; every definition after them takes at least a word.
  if (count > ar.BytesLeft() / 2)
    throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                 "count " + std::to_string(count) + " beyond the bytes left", at);
  params.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    CParmDefn* param = ReadObjectOf<CParmDefn>(ar);
    // An object the archive had already handed out may have another owner, so it is copied; owning
    // the same pointer twice would delete it twice.
    params[i].reset(param && !ar.LastObjectWasNew() ? new CParmDefn(*param) : param);
    // Each definition belongs to this one.
    if (params[i]) params[i]->modelID = modelID;
  }
}

}  // namespace skemora
