// The digital subcircuit part.
#include "skemora/TSubCkt.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <string>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSubcktDoc.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/HeldList.h"
#include "skemora/ModelContext.h"
#include "skemora/PartClasses.h"
#include "skemora/PartDefinitionRecord.h"
#include "skemora/TRectangle.h"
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

bool TSubCkt::RebuildFromPartRecord(const PartDefinitionRecord& record) {
  CCktDoc* doc = GetDocument();
  if (!doc || !AcceptsPartRecord(record)) return false;
  if (TSubcktModel* model = Model())
    model->TakePartRecord(record.modelPinBehaviorCount, record.pinBehaviorCount);
  if (!CPart::RebuildFromPartRecord(record)) return false;
  if (!GetExtPins()) SetPinLists(GetIntPins() ? GetIntPins() : new CIntPins, new CExtPins);
  auto& list = GetExtPins()->First();
  int smallestX = 0;
  for (const PartDefinitionRecord::Pin& r : record.pins) {
    auto* pin = new CExtPin;
    pin->SetPinName(r.name);
    pin->SetModelPinName(r.name);
    pin->firstIntPin = r.firstIntPin;
    pin->intPinCount = r.intPinCount;
    pin->SetLocation(r.x, r.y);
    pin->pendingVertexIndex = r.vertexIndex;
    pin->SetPart(this);
    pin->SetDocument(doc);
    pin->Retain();
    pin->SetListIndex(list.Add(pin));
    pin->AttachVertex(static_cast<CVertex*>(doc->vertices.GetAt(r.vertexIndex)), false);
    smallestX = std::min<int>(smallestX, r.x);
  }
  if (TSubcktModel* model = Model()) model->SetDocument(doc);
  CSymbol symbol = MakeSymbolFromPins(std::string(platform::Trim(record.deviceName)));
  std::string entered;
  doc->AddSymbol(symbol, entered);
  m_symbolname = entered;
  leftPinCount = 0;
  rightPinCount = 0;
  for (const CElementInList* e : list.Slots())
    if (const auto* pin = static_cast<const CExtPin*>(e))
      ++(pin->GetLocation().x == smallestX ? leftPinCount : rightPinCount);
  return true;
}

CSymbol TSubCkt::MakeSymbolFromPins(const std::string& title) const {
  constexpr int kScale = 3;
  constexpr int kMargin = 16;
  CSymbol symbol;
  symbol.SetTitle(title);
  const CExtPins* pins = GetExtPins();
  if (!pins) return symbol;
  int left = 0, right = 0, top = 0, bottom = 0;
  bool first = true;
  for (const CElementInList* e : pins->First().Slots()) {
    const auto* pin = static_cast<const CExtPin*>(e);
    if (!pin) continue;
    const CPoint at{pin->GetLocation().x / kScale, pin->GetLocation().y / kScale};
    left = first ? at.x : std::min(left, at.x);
    right = first ? at.x : std::max(right, at.x);
    top = first ? at.y : std::min(top, at.y);
    bottom = first ? at.y : std::max(bottom, at.y);
    first = false;
    auto* graphic = new CPin(pin->GetPinName());
    graphic->SetLocation(at.x, at.y);
    symbol.InsertGraphicObject(-1, graphic);
  }
  if (!first)
    symbol.InsertGraphicObject(
        -1, new TRectangle(left + kMargin / 2, top - kMargin, std::max(right - kMargin / 2, left + kMargin),
                           bottom + kMargin));
  return symbol;
}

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
  // Each inner list holds a use of what it read, also when the record stops part way: the
  // lists let go of their slots when the part goes.
  if (Context().fileVersionRead < kSubcktPartListVersion) ReadHeldList(ar, *innerParts);
  ReadHeldList(ar, *innerWires);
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
