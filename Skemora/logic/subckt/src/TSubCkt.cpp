// The digital subcircuit part.
#include "skemora/TSubCkt.h"

#include <QFont>
#include <QPainter>

#include <string>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSubcktDoc.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"
#include "skemora/PartClasses.h"
#include "skemora/TSubcktModel.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TSubCkt, "CPart")

namespace {

// The grid unit the width labels stand above their pins by.
constexpr int kLabelGrid = 96;

void ReleaseList(CMyObArray*& list) {
  if (!list) return;
  for (CElementInList* e : list->Slots())
    if (e) e->Release();
  list->RemoveAll();
  delete list;
  list = nullptr;
}

CMyObArray* CloneList(const CMyObArray* list) {
  auto* copy = new CMyObArray;
  if (!list) return copy;
  for (CElementInList* e : list->Slots()) {
    if (!e) continue;
    CElementInList* element = e->Clone();
    copy->Add(element);
    element->Retain();
  }
  return copy;
}

}  // namespace

TSubCkt::TSubCkt() = default;

TSubCkt::TSubCkt(CCktDoc* doc) : CPart(doc) {}

TSubCkt::TSubCkt(const CPartTemplate& source, CCktDoc* doc) : CPart(source, doc) {
  if (TSubcktModel* model = Model()) {
    model->AttachToPart(this);
    if (model->refname.empty()) model->SetRefName(GetRefName());
  }
}

TSubCkt::TSubCkt(const TSubCkt& other) : CPart(other) {
  try {
    delete innerParts;
    delete innerWires;
    innerParts = CloneList(other.innerParts);
    innerWires = CloneList(other.innerWires);
    leftPinCount = other.leftPinCount;
    rightPinCount = other.rightPinCount;
    leftRows = other.leftRows;
    rightRows = other.rightRows;
    if (TSubcktModel* model = Model()) {
      model->AttachToPart(this);
      model->SetParentLink(nullptr);
      model->SetPinOwners();
    }
  } catch (const std::exception&) {
    platform::Alert(kCloningFailed);
  }
}

// The probing document reads its circuit from the model's file and never shares the inner
// lists, so they go also when the part was probed.
TSubCkt::~TSubCkt() {
  CloseProbingWindow();
  DeleteInnerLists();
}

void TSubCkt::CloseProbingWindow() {
  // The document lets go of the part at once; its window closes when it can.
  if (auto* shown = dynamic_cast<CSubcktDoc*>(probingDocument)) {
    shown->Bind(nullptr);
    if (ProbingWindows().close) ProbingWindows().close(*shown);
  }
  probingDocument = nullptr;
  probed = 0;
}

void TSubCkt::DeleteInnerLists() {
  ReleaseList(innerParts);
  ReleaseList(innerWires);
}

CElementInList* TSubCkt::Clone() const { return new TSubCkt(*this); }

TSubcktModel* TSubCkt::Model() const { return dynamic_cast<TSubcktModel*>(GetBehavior()); }

bool TSubCkt::IsDigital() const { return GetBehavior() && GetBehavior()->IsDigital(); }

bool TSubCkt::IsAnalog() const { return GetBehavior() && GetBehavior()->IsAnalog(); }

void TSubCkt::SetDocument(CCktDoc* doc) {
  CPart::SetDocument(doc);
  for (CMyObArray* list : {innerWires, innerParts})
    if (list)
      for (CElementInList* e : list->Slots())
        if (e) e->SetDocument(doc);
}

void TSubCkt::Delete() {
  if (GetRefCount() > 1) {
    SetRefCount(GetRefCount() - 1);
    return;
  }
  SetRefCount(0);
  CloseProbingWindow();
  DeleteInnerLists();
  CPart::Delete();
}

void TSubCkt::Serialize(platform::Archive& ar) {
  CPart::Serialize(ar);
  if (ar.IsStoring()) {
    if (Context().fileVersionWritten < kSubcktPartListVersion) innerParts->Serialize(ar);
    innerWires->Serialize(ar);
    ar.WriteLong(leftPinCount);
    ar.WriteLong(rightPinCount);
    ar.WriteLong(leftRows);
    ar.WriteLong(rightRows);
    return;
  }
  if (Context().fileVersionRead < kSubcktPartListVersion) {
    innerParts->Serialize(ar);
    for (CElementInList* e : innerParts->Slots())
      if (e) e->Retain();
  }
  innerWires->Serialize(ar);
  for (CElementInList* e : innerWires->Slots())
    if (e) e->Retain();
  leftPinCount = ar.ReadLong();
  rightPinCount = ar.ReadLong();
  leftRows = ar.ReadLong();
  rightRows = ar.ReadLong();
}

void TSubCkt::DrawOwnGraphics(QPainter* dc) { DrawPinLabels(dc); }

void TSubCkt::DrawPinLabels(QPainter* dc) {
  if (!dc || !GetExtPins()) return;
  QFont font = dc->font();
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 0.75);
  dc->save();
  dc->setFont(font);
  for (CElementInList* e : GetExtPins()->First().Slots()) {
    const auto* pin = static_cast<const CExtPin*>(e);
    if (!pin || pin->intPinCount <= 1) continue;
    const CPoint at = pin->GetLocation();
    const QRect box(at.x + position.x, at.y + position.y - kLabelGrid, 4 * kLabelGrid, kLabelGrid);
    dc->drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::number(pin->intPinCount));
  }
  dc->restore();
}

void RegisterSubcircuitPart() {
  SetPartConstructor(kSubcktPartClass, [](const CPartTemplate* source, CCktDoc* doc) -> CPart* {
    return source ? new TSubCkt(*source, doc) : new TSubCkt(doc);
  });
}

}  // namespace skemora
