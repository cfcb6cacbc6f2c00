// "Set Part's Group": a part moved to another section of its package instance, to another
// instance of its device, or to a new one, as one undo command.
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/PartsContext.h"
#include "skemora/SectionLetters.h"

namespace skemora {

namespace {

// Into the document's instances, with the list's reference.
void AddToDocument(CCktDoc& doc, CPartPackage& instance) {
  instance.SetDocument(&doc);
  instance.m_doc = &doc;
  instance.AddToList(doc.partPackages);
  instance.Retain();
}

// An instance made for the choice that the document did not take.
void Discard(CPartPackage* instance) {
  if (instance && instance->GetRefCount() <= 1) instance->Release();
}

}  // namespace

void CPart::ChooseSection() {
  CCktDoc* doc = document_;
  if (!doc) return;
  auto* own = dynamic_cast<CPartPackage*>(m_partPackage);
  DeviceSectionChoice choice;
  choice.part = this;
  std::vector<CElementInList*> found;
  doc->FindCompatiblePackages(own ? own->GetDeviceTitle() : m_parttitle, m_parttitle, found, own);
  for (CElementInList* e : found)
    if (auto* instance = dynamic_cast<CPartPackage*>(e)) choice.devices.push_back(instance);
  CPartPackage* made = nullptr;
  if (choice.devices.empty()) {
    made = new CPartPackage(*this, doc);
    made->AssignUniqueTitle(doc);
    made->m_deviceTitle = m_parttitle;
    choice.devices.push_back(made);
    choice.newDevice = true;
  }
  choice.device = choice.devices.front();

  const auto& dialog = Parts().deviceSectionDialog;
  if (!dialog || !dialog(choice) || !choice.device) {
    Discard(made);
    Discard(choice.made);
    return;
  }
  CPartPackage* chosen = choice.device;
  if (made != chosen) Discard(made);
  if (choice.made != chosen) Discard(choice.made);
  const int section = choice.section;
  const bool isNew = chosen == made || chosen == choice.made;

  doc->OpenUndoCommand("Set Part's Group");
  if (isNew && chosen != own) {
    // Titled before it is recorded, so that the record names it as the document will.
    if (!choice.deviceInstance.empty()) chosen->SetTitle(choice.deviceInstance);
    AddToDocument(*doc, *chosen);
    doc->RecordPartPackage(*chosen, false);
  }
  if (chosen != own) {
    if (own) {
      own->RemovePart(*this, true);
      if (own->CountFreeSlots("") == own->GetSlotCount()) {
        const int index = doc->partPackages.IndexOf(own);
        doc->RecordPartPackage(*own, true);
        if (index >= 0) doc->partPackages.ClearSlot(index);
        own->Release();  // the list's reference; the record keeps a copy
      }
    }
    chosen->AddPart(*this, section, true);
  } else {
    chosen->Retain();
    chosen->RemovePart(*this, true);
    chosen->AddPart(*this, section, true);
    chosen->Release();
  }
  if (!choice.deviceInstance.empty()) chosen->SetTitle(choice.deviceInstance);
  m_partPackage = chosen;
  // No section chosen (none was free): the one AddPart found stands.
  if (section >= 0) {
    m_slot = section;
    m_sectionLetter = SectionIndexToLetter(section);
  }
}

}  // namespace skemora
