#include "skemora/CPortChange.h"

namespace skemora {

// Created empty by name when an archive names it.
SKEMORA_IMPLEMENT_CLASS(CPortChange, "CObject")

void CPortChange::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    // The record's words are 32 bits: only the low halves of time and value are kept.
    ar.WriteLong(static_cast<std::int32_t>(static_cast<std::uint32_t>(time)));
    ar.WriteLong(strength);
    ar.WriteLong(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
  } else {
    time = ar.ReadLong();
    strength = ar.ReadLong();
    value = ar.ReadLong();
  }
}

CPortChangeList* CPortChangeList::Create() { return new CPortChangeList; }

void CPortChangeList::Release() {
  if (--holders_ <= 0) delete this;
}

void CPortChangeList::Add(std::unique_ptr<CPortChange> change) {
  if (change) changes_.push_back(std::move(change));
}

void CPortChangeList::CopyPortChanges(CPortChangeList& target) const {
  // Copies first: a list copied into itself doubles once.
  std::vector<std::unique_ptr<CPortChange>> copies;
  copies.reserve(changes_.size());
  for (const auto& change : changes_) copies.push_back(std::make_unique<CPortChange>(*change));
  for (auto& copy : copies) target.changes_.push_back(std::move(copy));
}

}  // namespace skemora
