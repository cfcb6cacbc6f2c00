// The two commands that give placed digital subcircuit parts their models' current versions
// from the parts database.
#include <vector>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPart.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DocumentCommands.h"

namespace skemora {

namespace {

bool IsDigitalSubcircuitPart(const CPart& part) {
  return part.IsSubcircuit() && part.GetBehavior() && part.GetBehavior()->IsDigitalSubckt();
}

// The part off its wires and, where its model's database version matches it, that version as
// its model; true when the model was replaced.
bool UpdatePartModel(CCktDoc& doc, CPart& part) {
  part.DetachFromWires();
  auto* old = dynamic_cast<CDigitalModel*>(part.GetBehavior());
  if (!old) return false;
  CDigitalModel* fresh = CreateDigitalModelOfClass(old->GetModelClassName().c_str());
  if (!fresh) return false;
  fresh->SetDocument(&doc);
  if (!fresh->UpdateFromDatabase(*old)) {
    delete fresh;
    return false;
  }
  part.SetBehavior(fresh);
  return true;
}

std::vector<CPart*> DigitalSubcircuitParts(const CCktDoc& doc) {
  std::vector<CPart*> parts;
  for (CElementInList* e : doc.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e); part && IsDigitalSubcircuitPart(*part))
      parts.push_back(part);
  return parts;
}

// Every subcircuit part is checked before any part changes: one open for probing refuses the
// command.
bool RefusedWhileProbed(const CCktDoc& doc) {
  for (const CPart* part : DigitalSubcircuitParts(doc))
    if (part->IsProbingWindowOpen()) {
      platform::Alert(kSubcircuitProbedNoUpdate);
      return true;
    }
  return false;
}

int ReplaceModels(CCktDoc& doc, const std::vector<CPart*>& targets) {
  int updated = 0;
  for (CPart* part : targets) updated += UpdatePartModel(doc, *part) ? 1 : 0;
  doc.m_bWiresDirty = 1;
  return updated;
}

}  // namespace

int UpdateSubcircuitsFromDatabase(CCktDoc& doc) {
  if (RefusedWhileProbed(doc)) return -1;
  doc.GenWireList(0, 0, 0);
  return ReplaceModels(doc, DigitalSubcircuitParts(doc));
}

int UpdateSelectedSubcircuitFromDatabase(CCktDoc& doc) {
  if (RefusedWhileProbed(doc)) return -1;
  std::vector<CPart*> targets;
  CPart* part = FirstSelectedPart(doc);
  if (part && !doc.isSubcircuit && IsDigitalSubcircuitPart(*part)) targets.push_back(part);
  return ReplaceModels(doc, targets);
}

}  // namespace skemora
