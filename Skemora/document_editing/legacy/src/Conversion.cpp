// The conversion passes of a legacy circuit read: behaviours and models bound by index, the
// macro-models' texts read again, grid steps turned into document units, symbols brought up to
// date, MOS bulk pins checked, wires, pins, segments and vertices joined, the package instances
// made again, labels of missing pins dropped and digital clocks replaced.
#include <map>
#include <string>
#include <vector>

#include "LegacyConversion.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/DocumentContext.h"
#include "skemora/ClockModel.h"
#include "skemora/document_editing/legacy/LegacyCircuit.h"

namespace skemora {

namespace {

using platform::ArchiveError;

constexpr std::int16_t kConvertedGrid = 96;

[[noreturn]] void BadIndex(const std::string& what, int index) {
  throw ArchiveError(ArchiveError::Cause::BadIndex, what + " index " + std::to_string(index), 0);
}

// The list's member at the index; null when the index is at or past the end and past may be
// passed, else the archive's bad-index error.
CElementInList* Member(const CMyObArray& list, int index, bool endMeansNone, const char* what) {
  if (index < 0 || index >= list.GetSize()) {
    if (endMeansNone && index >= list.GetSize()) return nullptr;
    BadIndex(what, index);
  }
  return list.GetAt(index);
}

CBehavior* BehaviorAt(const CMyObArray& list, int index, bool endMeansNone) {
  CElementInList* e = Member(list, index, endMeansNone, "behaviour");
  auto* behavior = dynamic_cast<CBehavior*>(e);
  if (e && !behavior) BadIndex("behaviour of another class at", index);
  return behavior;
}

// A primitive behaviour's model index into the process models read.
void BindProcessModel(CBehavior& behavior, const CMyObArray& models) {
  auto* primitive = dynamic_cast<CPrimitiveBehavior*>(&behavior);
  if (!primitive || primitive->processModelDbID < 0) return;
  const int index = primitive->processModelDbID;
  auto* model = dynamic_cast<CPrimitiveModel*>(Member(models, index, false, "process model"));
  if (!model) BadIndex("process model", index);
  primitive->processModelDbID = -1;
  primitive->SetProcessModel(model);
  if (!behavior.IsResistor()) return;
  // The resistance factor of an old resistor model goes into the part's resistance.
  for (int k = 0; k < model->GetValueCount(); ++k) {
    CValue* factor = model->GetValue(k);
    if (!factor || !factor->IsGiven() || factor->GetDouble() == 1.0) continue;
    if (!platform::IEquals(model->GetParamName(k), "res")) continue;
    CValue* resistance = primitive->FindParamValue(1);
    if (!resistance) continue;
    resistance->SetRealExponentText(resistance->GetDouble() * factor->GetDouble());
    factor->SetReal(1.0);
  }
}

// The part's behaviour by its kind: 2 names a shared behaviour (none at the list's end),
// 3 and 10 a parameterised subcircuit, 0 a primitive whose model is named by index.
void BindBehavior(CPart& part, const CMyObArray& models, const CMyObArray& shared,
                  const CMyObArray& subcircuits) {
  const int index = part.m_modelID;
  switch (part.m_legacyBehaviorKind) {
    case 2:
      if (index >= 0) part.SetBehavior(BehaviorAt(shared, index, true));
      break;
    case 3:
    case 10:
      if (index >= 0) part.SetBehavior(BehaviorAt(subcircuits, index, false));
      break;
    case 0:
      if (CBehavior* behavior = part.GetBehavior()) BindProcessModel(*behavior, models);
      break;
    default:
      break;
  }
}

// The part's symbol copied, its text settings brought up to those of the newer program (files
// up to 128) and put back in the document's table. False when the document has no such symbol.
bool RefreshSymbol(CCktDoc& doc, const CPart& part) {
  CSymbol scratch;
  if (!part.LoadSymbol(scratch)) return false;
  scratch.ApplyLegacyTextRotation();
  doc.ReplaceSymbol(scratch);
  return true;
}

// Every macro-model of the list reads its subcircuit text again; from 53 only those of the
// macro-model class.
void ReparseMacroModels(const CMyObArray& behaviors, int v) {
  for (CElementInList* e : behaviors.Slots()) {
    auto* macro = dynamic_cast<CMacroBehavior*>(e);
    if (macro && (v < 53 || macro->IsMacroBehavior())) macro->ReparseSubcircuitText();
  }
}

// MOS parts drawn with the bulk on the drain, checked once every pin sits on its vertex: the
// pins of files below 96 find theirs only in the link resolution pass.
class MosBulkChecks {
 public:
  void Note(CPart& part) {
    if (part.WantsMosBulkCheck()) parts_.push_back(&part);
  }
  void Run() {
    for (CPart* part : parts_)
      if (part->WantsMosBulkCheck()) part->CheckMosBulk(false);
    parts_.clear();
  }

 private:
  std::vector<CPart*> parts_;
};

void OwnPart(CCktDoc& doc, CPart& part) {
  part.SetDocument(&doc);
  part.RelinkPins();
  part.SetView(doc.GetCktView());
}

void ConvertGrid(CCktDoc& doc, int v) {
  if (v >= 100) return;
  doc.zoomFactor /= 8;
  doc.gridSpacing = kConvertedGrid;
}

std::int32_t Scaled(std::int32_t c, const CCktDoc& doc) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(c) * doc.gridSpacing);
}

// Parts, labels and vertices of files below 100 stored grid steps.
void ScalePart(CCktDoc& doc, CPart& part, int v) {
  if (v >= 100) return;
  part.position.x = Scaled(part.position.x, doc);
  part.position.y = Scaled(part.position.y, doc);
}

void ConvertLabels(CCktDoc& doc, int v, bool announceFont) {
  for (CElementInList* e : doc.textFields.Slots()) {
    auto* label = dynamic_cast<CLetter*>(e);
    if (!label) continue;
    if (v < 100) {
      CRect& b = label->bounds;
      b = CRect{Scaled(b.left, doc), Scaled(b.top, doc), Scaled(b.right, doc), Scaled(b.bottom, doc)};
    }
    label->SetDocument(&doc);
    if (label->useDocumentFont) {
      if (announceFont) platform::Alert(kLegacyFontMessage);
      label->font = doc.m_textFieldFont;
    }
  }
}

void ConvertVerticesAndSegments(CCktDoc& doc, int v) {
  for (CElementInList* e : doc.vertices.Slots()) {
    auto* vertex = dynamic_cast<CVertex*>(e);
    if (!vertex) continue;
    if (v < 100) vertex->SetLocation(Scaled(vertex->GetX(), doc), Scaled(vertex->GetY(), doc));
    vertex->SetDocument(&doc);
  }
  for (CElementInList* e : doc.segments.Slots())
    if (e) e->SetDocument(&doc);
}

// Wires and the pins on them: the pin references of the oldest files resolved, each pin's
// wire holding it, each behaviour pin of the same position on that wire too.
void RunWireMembershipPass(CCktDoc& doc) {
  for (CElementInList* e : doc.wires.Slots()) {
    auto* wire = dynamic_cast<CWire*>(e);
    if (!wire) continue;
    wire->SetDocument(&doc);
    const auto refs = wire->GetPinRefs();
    for (const auto& ref : refs) {
      auto* part = dynamic_cast<CPart*>(Member(doc.parts, ref[0], false, "part"));
      if (!part) BadIndex("part", ref[0]);
      CIntPin* pin = part->GetIntPin(ref[2]);
      if (!pin) BadIndex("pin", ref[2]);
      wire->AddIntPin(pin);
      pin->SetPart(part);
    }
  }
  ForEachLoadedPart(doc, [&](CPart& part) {
    CBehavior* behavior = part.GetBehavior();
    const int count = part.GetIntPins() ? part.GetIntPins()->First().GetSize() : 0;
    for (int i = 0; i < count; ++i) {
      CIntPin* pin = part.GetIntPin(i);
      if (!pin) continue;
      CWire* wire = pin->GetWire();
      if (!wire) {
        doc.m_bWiresDirty = 1;
        continue;
      }
      if (!wire->HasIntPin(pin)) wire->AddIntPin(pin);
      CBehPin* modelPin = behavior && i < behavior->GetModelPinCount() ? behavior->GetModelPin(i)
                                                                        : nullptr;
      if (modelPin && !wire->HasModelPin(modelPin)) wire->AddModelPin(modelPin);
    }
  });
}

// Files that name vertices by list index: segments join their end vertices (to version 96),
// pins theirs (below 96).
void RunLinkResolutionPass(CCktDoc& doc, int v) {
  if (v >= 97) return;
  auto vertexAt = [&](int index) {
    auto* vertex = dynamic_cast<CVertex*>(Member(doc.vertices, index, false, "vertex"));
    if (!vertex) BadIndex("vertex", index);
    return vertex;
  };
  for (CElementInList* e : doc.segments.Slots()) {
    auto* segment = dynamic_cast<CSegment*>(e);
    if (!segment) continue;
    for (int end = 0; end < 2; ++end) {
      CVertex* vertex = vertexAt(segment->GetPendingEnd(end));
      vertex->AddSegment(segment, false);
      segment->SetVertex(end, vertex, false);
    }
  }
  for (CElementInList* e : doc.vertices.Slots())
    if (auto* vertex = dynamic_cast<CVertex*>(e)) vertex->pendingSegmentIndices.clear();
  if (v >= 96) return;
  ForEachLoadedPart(doc, [&](CPart& part) {
    const int count = part.GetExtPins() ? part.GetExtPins()->First().GetSize() : 0;
    for (int i = 0; i < count; ++i) {
      CExtPin* pin = part.GetExtPin(i);
      if (!pin || pin->GetVertex() || pin->pendingVertexIndex < 0) continue;
      pin->SetPart(&part);
      pin->AttachVertex(vertexAt(pin->pendingVertexIndex), false);
    }
  });
}

void RunOldModelPass(CCktDoc& doc, const LegacyLists& lists, int v) {
  ConvertGrid(doc, v);
  ReparseMacroModels(lists.behaviors, v);
  if (v < 21) doc.m_bWiresDirty = 1;
  MosBulkChecks mos;
  ForEachLoadedPart(doc, [&](CPart& part) {
    ScalePart(doc, part, v);
    RefreshSymbol(doc, part);
    BindBehavior(part, lists.processModels, lists.behaviors, lists.subcircuitBehaviors);
    part.FixUpAfterRead(0);
    mos.Note(part);
    OwnPart(doc, part);
  });
  RunWireMembershipPass(doc);
  ConvertLabels(doc, v, true);
  ConvertVerticesAndSegments(doc, v);
  for (CElementInList* e : doc.wires.Slots())
    if (e) e->SetDocument(&doc);
  RunLinkResolutionPass(doc, v);
  mos.Run();
}

void RunModelPass(CCktDoc& doc, const LegacyLists& lists, int v) {
  ReparseMacroModels(lists.behaviors, v);
  ForEachLoadedPart(doc, [&](CPart& part) {
    BindBehavior(part, lists.processModels, lists.behaviors, lists.behaviors);
    OwnPart(doc, part);
  });
}

void RunElementPass(CCktDoc& doc, int v) {
  ConvertGrid(doc, v);
  MosBulkChecks mos;
  ForEachLoadedPart(doc, [&](CPart& part) {
    ScalePart(doc, part, v);
    part.FixUpAfterRead(0);
    if (RefreshSymbol(doc, part)) mos.Note(part);
    OwnPart(doc, part);
  });
  RunWireMembershipPass(doc);
  ConvertLabels(doc, v, false);
  for (CElementInList* e : doc.wires.Slots())
    if (e) e->SetDocument(&doc);
  ConvertVerticesAndSegments(doc, v);
  RunLinkResolutionPass(doc, v);
  mos.Run();
}

// A digital clock of an old file becomes the database's analog clock when the database has one
// whose pins match; it takes the period, the pulse width and a pulsed value of 5.
void RunClockConversion(CCktDoc& doc) {
  ForEachLoadedPart(doc, [&](CPart& part) {
    auto* clock = dynamic_cast<TClockModel*>(part.GetBehavior());
    if (!clock) return;
    const auto& find = DocContext().findStoredBehavior;
    CBehavior* made = find ? find("clock_analog") : nullptr;
    if (made && made->PinsMatch(*clock)) {
      made->SetParamValue("period", clock->period->GetText());
      made->SetParamValue("pulse_wid", clock->pulseWidth->GetText());
      made->SetParamValue("pulsed_val", "5");
      part.SetBehavior(made);
      doc.ResolveModelConflicts(&part);
    } else if (made) {
      made->Release();
    }
    part.SetDocument(&doc);
    part.RelinkPins();
  });
}

void RunPackagePass(CCktDoc& doc, int v) {
  if (v >= 133) {
    for (CElementInList* e : doc.partPackages.Slots())
      if (e) e->SetDocument(&doc);
    return;
  }
  ForEachLoadedPart(doc, [&](CPart& part) {
    if (auto* instance = dynamic_cast<CPartPackage*>(part.m_partPackage)) {
      instance->ForgetPart(part);
      part.m_partPackage = nullptr;
      instance->Release();
    }
  });
  // The messages are not shown: an old circuit's parts often have no package.
  std::string messages;
  std::map<std::string, CElementInList*> partNames;
  doc.BuildPartPackages(messages, partNames);
}

}  // namespace

void MergeTemporaryLists(CCktDoc& doc, const LegacyLists& lists) {
  for (CElementInList* e : lists.processModels.Slots())
    if (auto* model = dynamic_cast<CPrimitiveModel*>(e)) doc.AddProcessModelsChecked(model, nullptr);
  for (const CMyObArray* list : {&lists.behaviors, &lists.subcircuitBehaviors})
    for (CElementInList* e : list->Slots())
      if (auto* behavior = dynamic_cast<CBehavior*>(e))
        if (behavior->IsSharedKind()) doc.ResolveMacroModelConflict(behavior, nullptr);
}

void RunFirstConversionPass(CCktDoc& doc, const LegacyLists& lists, int v) {
  if (v < 53)
    RunOldModelPass(doc, lists, v);
  else
    RunModelPass(doc, lists, v);
}

void RunLaterConversionPasses(CCktDoc& doc, const LegacyLists&, int v) {
  RunPackagePass(doc, v);
  if (v >= 53) RunElementPass(doc, v);
  doc.CleanUpAfterLoading(false);
  RunClockConversion(doc);
}

}  // namespace skemora
