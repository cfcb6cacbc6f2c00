// The pieces a legacy circuit file keeps of each part after all part records: the package
// piece, the extras piece and the later extension records.
#include <memory>
#include <string>

#include "skemora/CBehavior.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora {

namespace {

using platform::ArchiveError;

void RequireLoading(const platform::Archive& ar) {
  if (ar.IsStoring())
    throw ArchiveError(ArchiveError::Cause::WriteOnly, "a legacy part piece is read only",
                       ar.Position());
}

// Pairs of strings, key then value; a later key replaces the value of an earlier one. A count
// the bytes left cannot hold is refused before any pair is read.
void ReadPinNamePairs(platform::Archive& ar, std::map<std::string, std::string>& into) {
  const std::int16_t count = ar.ReadShort();
  if (count > 0 && 2 * static_cast<std::size_t>(count) > ar.BytesLeft())
    throw ArchiveError(ArchiveError::Cause::EndOfFile, "pin name pairs the piece cannot hold",
                       ar.Position());
  for (std::int16_t i = 0; i < count; ++i) {
    std::string key = ar.ReadString();
    into[std::move(key)] = ar.ReadString();
  }
}

}  // namespace

void CPart::ReadLegacyPackagePiece(platform::Archive& ar) {
  RequireLoading(ar);
  const int v = Context().fileVersionRead;
  auto readPackage = [&](bool otherClears) {
    if (ar.ReadShort() != 0) {
      if (otherClears && m_package) {
        m_package->Release();
        m_package = nullptr;
      }
      return;
    }
    auto package = std::make_unique<CPackage>();
    package->Serialize(ar);
    if (m_package) m_package->Release();
    m_package = package.release();
    m_package->Retain();
  };
  readPackage(true);
  if (v < 92) readPackage(false);
  ar.ReadLong();
  m_section = ar.ReadLong();
  m_sectionLetter = ar.ReadString();
  if (v <= 130 && !m_sectionLetter.empty() && m_partsPerPkg > 1) refName_ += m_sectionLetter;
}

void CPart::ReadLegacyExtras(platform::Archive& ar) {
  RequireLoading(ar);
  const int v = Context().fileVersionRead;

  CPartPackage* instance = ReadObjectOf<CPartPackage>(ar);
  if (instance) {
    if (ar.LastObjectWasNew()) ar.Claim(instance);
    instance->Retain();
  }
  CElementInList* old = m_partPackage;
  m_partPackage = instance;
  if (auto* before = dynamic_cast<CPartPackage*>(old)) {
    if (before != instance) before->ForgetPart(*this);
    before->Release();
  }

  m_partPins.DeleteAll();
  ar.ReadObjectArray(&CMiniPartPin::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    auto* pin = static_cast<CMiniPartPin*>(object);
    if (!pin) {
      m_partPins.Add(nullptr);
      return;
    }
    // Each part pin is its part's own: one named again is copied.
    if (!isNew) pin = static_cast<CMiniPartPin*>(pin->Clone());
    else ar.Claim(pin);
    AddPartPin(pin);
  });
  if (instance) instance->LoadContents(ar);
  m_libraryPartName = ar.ReadString();
  m_devtitle = v > 134 ? ar.ReadString() : m_parttitle;
  if (v > 135) {
    CBehavior* alternate = ReadObjectOf<CBehavior>(ar);
    if (alternate) {
      // A behaviour named again is shared, so the part takes a reference of its own.
      if (ar.LastObjectWasNew()) ar.Claim(alternate);
      else alternate->Retain();
      if (m_altBehavior) m_altBehavior->Release();
      m_altBehavior = alternate;
      ReadPinNamePairs(ar, m_altPinNames);
      ReadPinNamePairs(ar, m_altPinNamesBack);
    }
  }
  if (v > 137) m_isDevice = ar.ReadShort();
  if (v > 140) {
    m_eagleTitle = ar.ReadString();
    m_eagleLibrary = ar.ReadString();
    // These files follow with an extra record of each internal and then each external pin,
    // whose form is nowhere known: none is read.
  }
  if (v > 143) {
    const std::size_t at = ar.Position();
    auto* label = static_cast<CLetter*>(ar.ReadObject(&CLetter::StaticClass()));
    if (label && ar.LastObjectWasNew()) {
      // A label first met here would belong to nobody.
      delete label;
      throw ArchiveError(ArchiveError::Cause::Generic, "a part's label is not in the document",
                         at);
    }
    // Tied both ways, so the label that goes first lets the part know.
    if (m_label && m_label != label && m_label->powerPart == this) m_label->powerPart = nullptr;
    if (label) {
      if (label->powerPart && label->powerPart != this) label->powerPart->m_label = nullptr;
      label->powerPart = this;
    }
    m_label = label;
  }
}

void CPart::ReadExtensionV148(platform::Archive& ar) {
  RequireLoading(ar);
  if (Context().fileVersionRead < 148) return;
  if (auto* instance = dynamic_cast<CPartPackage*>(m_partPackage)) instance->LoadAliasDefaults(ar);
}

void CPart::ReadExtensionV153(platform::Archive& ar) {
  RequireLoading(ar);
  if (Context().fileVersionRead < 153) return;
  int values[kDisplayChoiceCount];
  int given[kDisplayChoiceCount];
  for (int& value : values) value = ar.ReadLong();
  for (int& flag : given) flag = ar.ReadLong();
  for (int k = 0; k < 4; ++k) ar.ReadLong();
  for (int k = 0; k < kDisplayChoiceCount; ++k) {
    m_show[k] = values[k];
    m_given[k] = given[k];
  }
}

}  // namespace skemora
