// A part's analog and digital models: switching between them, their pin-name map in the parts
// database, and the part's SPICE instance line.
#include <memory>
#include <string>

#include "platform/Database.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TemplateRestore.h"

namespace skemora {

namespace db = platform::db;

// Swaps the two models and renames each part pin's model pin to match. The map is picked after the
// swap, by the domain now in use: m_altPinNames leads from analog to digital names,
// m_altPinNamesBack the other way. If "1" maps to "A", a pin on "1" moves to "A" for digital and
// back again later. Names not in the map stay.
void CPart::SwitchModelDomain() {
  std::swap(m_behavior, m_altBehavior);
  if (!m_behavior) return;
  const std::map<std::string, std::string>* map = nullptr;
  if (m_behavior->IsDigital())
    map = &m_altPinNames;
  else if (m_behavior->IsAnalog())
    map = &m_altPinNamesBack;
  if (!map) return;
  for (CElementInList* e : m_partPins.Slots()) {
    auto* pin = static_cast<CMiniPartPin*>(e);
    if (!pin) continue;
    auto it = map->find(pin->m_modelPinName);
    if (it != map->end()) pin->m_modelPinName = it->second;
  }
}

// Finds the model of the other domain and fills both pin-name maps that SwitchModelDomain reads.
// Models that are neither analog nor digital have no counterpart and leave after the name is
// stored.
void CPart::LookUpAlternateBehavior() {
  if (!m_behavior) return;
  m_modelname = m_behavior->GetName();
  const bool analog = m_behavior->IsAnalog();
  if (!analog && !m_behavior->IsDigital()) return;
  CADmodelMapSet* rs = CPartsDatabase::Current().GetADmodelMapSet();
  if (!rs || !rs->GetDatabase()) return;
  const TemplateRestoreContext& restores = TemplateRestores();
  std::int64_t id = m_behavior->dbID;
  // A model with no database ID is restored by name just to learn its ID; the restored copy is
  // freed at the end of this block.
  if (id == -1 && restores.restoreBehaviorByName) {
    std::unique_ptr<CBehavior> named(restores.restoreBehaviorByName(m_modelname));
    if (named) id = named->dbID;
  }
  try {
    rs->CloseIfOpen();
    rs->m_filter = db::Condition::Eq(analog ? "[Analog ID]" : "[Digital ID]", id);
    rs->Open();
    // The first row decides which model is the counterpart; the rows after it matter only for
    // their pin names.
    if (!rs->IsEOF() && restores.restoreBehaviorDB) {
      CBehavior* other = restores.restoreBehaviorDB(analog ? rs->m_Digital_ID : rs->m_Analog_ID);
      if (other) {
        if (!analog && other->GetProcessModel() && document_)
          document_->ResolveProcessModelConflict(other, other->GetProcessModel());
        // The new model is retained before the old one is released, so it survives even if both
        // are the same object.
        other->Retain();
        if (m_altBehavior) {
          m_altBehavior->AttachToPart(nullptr);
          m_altBehavior->Release();
        }
        m_altBehavior = other;
        m_altBehavior->AttachToPart(this);
        m_altBehavior->SetDocument(document_);
      }
    }
    // The cursor has not moved since Open, so the first row's pin pair is read here as well.
    for (; !rs->IsEOF(); rs->MoveNext()) {
      m_altPinNames[rs->m_Analog_pin_name] = rs->m_Digital_pin_name;
      m_altPinNamesBack[rs->m_Digital_pin_name] = rs->m_Analog_pin_name;
    }
    rs->CloseIfOpen();
  } catch (...) {
    rs->CloseIfOpen();
    throw;
  }
}

// Replaces the stored pin pairs of this analog and digital model. Only m_altPinNames is written,
// because LookUpAlternateBehavior rebuilds both directions from the same rows.
void CPart::StoreModelPinMap() {
  const CBehavior* analog = m_behavior;
  const CBehavior* digital = m_altBehavior;
  // Just the local pointers change places, so the IDs land in the right columns whichever domain
  // is in use.
  if (m_behavior && m_behavior->IsDigital()) std::swap(analog, digital);
  const std::int64_t analogID = analog ? analog->dbID : -1;
  const std::int64_t digitalID = digital ? digital->dbID : -1;
  CADmodelMapSet* rs = CPartsDatabase::Current().GetADmodelMapSet();
  // Unlike the lookup, which returns quietly, storing without a database throws, so the caller
  // learns that nothing was kept.
  if (!rs || !rs->GetDatabase()) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  try {
    // The old rows go only when every new one is written.
    db::Transaction transaction(*rs->GetDatabase());
    rs->CloseIfOpen();
    rs->m_filter =
        db::Condition::Eq("[Analog ID]", analogID) && db::Condition::Eq("[Digital ID]", digitalID);
    rs->Open();
    for (; !rs->IsEOF(); rs->MoveNext()) rs->Delete();
    for (const auto& [analogPin, digitalPin] : m_altPinNames) {
      rs->AddNew();
      rs->ResetFields();
      rs->m_Digital_ID = digitalID;
      rs->m_Analog_ID = analogID;
      rs->m_Analog_pin_name = analogPin;
      rs->m_Digital_pin_name = digitalPin;
      rs->Update();
    }
    rs->CloseIfOpen();
    transaction.Commit();
  } catch (...) {
    rs->CloseIfOpen();
    throw;
  }
}

// Appends name, node numbers and model to the buffer, as in "X1 3 0 MODEL " followed by the device
// parameters. Nodes of the first pin list come before those of the second, and since SPICE reads
// nodes by position that order must hold. Without a model the line stops after the nodes.
void CPart::WriteInstanceLine(std::string& buffer, int /*flag*/) {
  buffer += refName_ + " ";
  if (intPins_)
    for (const CTypedElementList<CIntPin>* list : {&intPins_->First(), &intPins_->Second()})
      for (CElementInList* e : list->Slots())
        if (e) buffer += std::to_string(static_cast<const CIntPin*>(e)->nodeNumber) + " ";
  if (!m_behavior) return;
  buffer += m_behavior->modelname + " ";
  buffer += m_behavior->WriteDeviceParams(0, false, false);
}

}  // namespace skemora
