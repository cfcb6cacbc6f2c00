/*
 * Implements device models, which own a list of parameter values, and devices, which have pins, a
 * body that can be turned and mirrored, and a link to a model. A model whose ownership is 1
 * belongs to its device, which clones it on copying and deletes it on replacement; other models
 * are only pointed to. Pins are made from the four pin counts by CreateDefaultPins. Serialize
 * walks the pins that exist and stores no counts of its own, so a device needs its pins before it
 * is read.
 */
#include "skemora/CDevice.h"

#include <stdexcept>

#include "WiringText.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CDevModel, "CElementInList")
SKEMORA_IMPLEMENT_CLASS(CDevice, "CElementInList")

// ---- CDevModel -----------------------------------------------------------------------------

CDevModel::CDevModel(const CDevModel& other) : CElementInList(other) {
  // CopyFrom fills only values that exist on both sides, so blank ones are made first. Null
  // entries are kept, so that positions still correspond.
  for (const CValue* value : other.params_) params_.push_back(value ? new CValue : nullptr);
  CopyFrom(other);
}

CDevModel::~CDevModel() { DeleteParameters(); }

void CDevModel::DeleteParameters() {
  for (CValue* value : params_) delete value;
  params_.clear();
}

CElementInList* CDevModel::Clone() const { return new CDevModel(*this); }

// Neither adds nor removes parameters: with three here and five in other, the first three are
// assigned.
void CDevModel::CopyFrom(const CDevModel& other) {
  for (std::size_t i = 0; i < params_.size() && i < other.params_.size(); ++i)
    if (params_[i] && other.params_[i]) params_[i]->AssignAll(*other.params_[i]);
  typeDefn = other.typeDefn;
  name = other.name;
  typeCode = other.typeCode;
  subtype = other.subtype;
  ownership = other.ownership;
  secondString = other.secondString;
}

std::string CDevModel::GetTypeName() const {
  return typeDefn && typeDefn->name ? typeDefn->name : std::string();
}

// Only rows with flag 0x2000 get a value, which remembers its row index because its place in
// params_ may differ. Values are appended to those already there. The result is the number of
// rows, not of values: five rows with two flagged add two values and return 5.
int CDevModel::CreateParameters() {
  if (!typeDefn) return 0;
  for (int i = 0; i < typeDefn->count; ++i) {
    const DevModelParamDefn& row = typeDefn->params[i];
    if (!(row.flags & 0x2000)) continue;
    auto* value = new CValue(static_cast<std::uint16_t>(row.flags & 0xFF), i);
    value->SetText(row.defaultValue ? row.defaultValue : "");
    params_.push_back(value);
  }
  return typeDefn->count;
}

// Compares texts position by position. A null entry matches a null or absent one in the other
// model, but not a value with empty text.
bool CDevModel::ParametersEqual(const CDevModel& other) const {
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const CValue* mine = params_[i];
    const CValue* theirs = i < other.params_.size() ? other.params_[i] : nullptr;
    if (!mine && !theirs) continue;
    if (!mine || !theirs || mine->GetText() != theirs->GetText()) return false;
  }
  return true;
}

// Looks only at lower list positions, so the first of several equal models has nothing to refer to
// and the later ones name it. An empty result means the model has to stand for itself.
void CDevModel::FindSharedModelName(const CMyObArray& models, std::string& out) const {
  out.clear();
  for (int i = 0; i < GetListIndex() && i < models.GetSize(); ++i) {
    const auto* other = dynamic_cast<const CDevModel*>(models.GetElement(i));
    if (!other || other == this || other->typeCode != typeCode || !ParametersEqual(*other))
      continue;
    out = "m" + other->name;
    return;
  }
}

// Reading must follow the exact order of writing, since the fields carry no tags. Existing
// parameters are deleted before the stored ones are read.
void CDevModel::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteString(name);
    ar.WriteShort(typeCode);
    ar.WriteShort(subtype);
    ar.WriteCount(static_cast<std::uint32_t>(params_.size()));
    for (const CValue* value : params_) ar.WriteObject(value);
    ar.WriteShort(ownership);
    ar.WriteString(secondString);
    ar.WriteByte(byteValue);
    return;
  }
  name = ar.ReadString();
  typeCode = ar.ReadShort();
  subtype = ar.ReadShort();
  DeleteParameters();
  const std::uint32_t count = ar.ReadCount(2);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto* value = static_cast<CValue*>(ar.ReadObject(&CValue::StaticClass()));
    // A back-reference would make two owners of one value: each model keeps its own copy.
    params_.push_back(value && !ar.LastObjectWasNew() ? new CValue(*value) : value);
  }
  ownership = ar.ReadShort();
  secondString = ar.ReadString();
  byteValue = ar.ReadByte();
}

// ---- CDevice -------------------------------------------------------------------------------

CDevice::CDevice() { Reset(); }

CDevice::CDevice(const CDevice& other)
    : CPart(other),
      leadingValue(other.leadingValue),
      name_(other.name_),
      orientation_(other.orientation_),
      modelKind_(other.modelKind_) {
  values[0] = other.values[0];
  values[1] = other.values[1];
  for (int i = 0; i < 4; ++i) pinCounts_[i] = other.pinCounts_[i];
  for (const CValue* value : other.params_) params_.push_back(value ? new CValue(*value) : nullptr);
  // An owned model is cloned, as two devices sharing it would both delete it. Other models are
  // shared by pointer.
  if (other.model_)
    model_ = other.model_->ownership == 1 ? static_cast<CDevModel*>(other.model_->Clone())
                                          : other.model_;
}

CDevice::~CDevice() { DeleteOwned(); }

// Clears model_ whether or not it was owned, so running this again, as the destructor does after
// Reset, frees nothing twice.
void CDevice::DeleteOwned() {
  for (CValue* value : params_) delete value;
  params_.clear();
  if (model_ && model_->ownership == 1) delete model_;
  model_ = nullptr;
}

CElementInList* CDevice::Clone() const { return new CDevice(*this); }

void CDevice::Reset() {
  DeleteOwned();
  SetMark(0);
  CreatePinLists();
  name_.clear();
  orientation_ = 0;
  modelKind_ = 0;
  leadingValue = 0;
  values[0] = values[1] = 0;
}

void CDevice::CreatePinLists() { SetPinLists(new CIntPins, new CExtPins); }

// Longer names are cut without notice, including those read from a file.
void CDevice::SetName(const std::string& name) {
  name_ = name.size() > kMaxNameLength ? name.substr(0, kMaxNameLength) : name;
}

// Setting the same model again must not delete it, hence the comparison. The kind decides how
// Serialize stores the model: 1 as an object, 2 as an index into the document's models, 3 as text.
void CDevice::SetModel(CDevModel* model, int kind) {
  if (model_ && model_ != model && model_->ownership == 1) delete model_;
  model_ = model;
  modelKind_ = static_cast<std::int16_t>(kind);
}

// a and b size the two internal pin lists, c and d the two external ones. Existing pins are
// replaced.
void CDevice::SetPinCounts(int a, int b, int c, int d) {
  pinCounts_[0] = a;
  pinCounts_[1] = b;
  pinCounts_[2] = c;
  pinCounts_[3] = d;
  CreateDefaultPins();
}

void CDevice::CreateDefaultPins() {
  if (!intPins_ || !extPins_) CreatePinLists();
  for (int i = 0; i < 2; ++i) {
    auto& intList = intPins_->List(i);
    intList.DeleteAll();
    // A negative count is treated as zero.
    intList.SetSize(std::max(0, pinCounts_[i]));
    for (int j = 0; j < intList.GetSize(); ++j) {
      auto* pin = new CIntPin;
      // Internal pin j belongs to external pin j, the counterpart of firstIntPin below.
      pin->extPinIndex = static_cast<std::int16_t>(j);
      pin->SetPart(this);
      pin->SetListIndex(j);
      intList.SetAt(j, pin);
    }
    // SetAt fills the slots directly, so the used count and the free hint are set by hand to show
    // a full list.
    intList.SetUsedCount(intList.GetSize());
    intList.SetFreeHint(intList.GetSize());

    auto& extList = extPins_->List(i);
    extList.DeleteAll();
    extList.SetSize(std::max(0, pinCounts_[2 + i]));
    for (int j = 0; j < extList.GetSize(); ++j) {
      auto* pin = new CExtPin;
      // List 0 lies at x = 0 and list 1 at x = 384. Pins are 96 apart from y = 192 on, so pin 2 is
      // at y = 384.
      pin->SetLocation(4 * 96 * i, 96 * (j + 2));
      pin->intPinCount = 1;
      pin->firstIntPin = static_cast<std::int16_t>(j);
      pin->SetPart(this);
      pin->SetListIndex(j);
      extList.SetAt(j, pin);
    }
    extList.SetUsedCount(extList.GetSize());
    extList.SetFreeHint(extList.GetSize());
  }
}

// Orientations 0 to 3 are plain quarter turns and 4 to 7 mirrored ones. Pin positions are changed
// in place from the old orientation to the new, so q is the turn still needed, not the final one.
void CDevice::SetOrientation(int a) {
  const int b = orientation_;
  // Both extents are read before SwapExtents runs, because the pin formulas below need the old
  // ones.
  const std::int32_t R = bodyBox.right;
  const std::int32_t B = bodyBox.bottom;
  int q = a % 4 - b % 4;
  if (q < 0) q += 4;
  orientation_ = static_cast<std::int16_t>(a);
  const bool mirrorChanges = (b <= 3 && a >= 4) || (b >= 4 && a <= 3);
  auto forEachPin = [&](auto&& f) {
    if (!extPins_) return;
    for (int i = 0; i < 2; ++i)
      for (CElementInList* element : extPins_->List(i).Slots())
        if (element) f(*static_cast<CExtPin*>(element));
  };
  if (mirrorChanges) {
    // Crossing between plain and mirrored flips the pins in x first, then turns them by the
    // distance from this base. From 0 to 5 gives 5 - 6 = -1, which becomes 3 quarter turns.
    static constexpr int kMirrorBase[8] = {6, 5, 4, 7, 2, 1, 4, 3};
    q = a - kMirrorBase[b & 7];
    if (q < 0) q += 4;
    forEachPin([&](CExtPin& pin) { pin.SetX(R - pin.GetLocation().x); });
  }
  // Only a quarter turn either way exchanges the extents.
  if (q == 1 || q == 3) SwapExtents();
  forEachPin([&](CExtPin& pin) {
    const CPoint p = pin.GetLocation();
    switch (q) {
      // With R = 100 and B = 60, a pin at (0, 20) goes to (40, 0), inside the exchanged box of 60
      // by 100.
      case 1:
        pin.SetLocation(B - p.y, p.x);
        break;
      case 2:
        pin.SetLocation(p.x == 0 ? B : R - p.x, p.y == 0 ? R : B - p.y);
        break;
      // The opposite quarter turn: with the same box, a pin at (0, 20) goes to (20, 100).
      case 3:
        pin.SetLocation(p.y, R - p.x);
        break;
      default:
        break;
    }
  });
}

void CDevice::SwapExtents() {
  std::swap(bodyBox.right, bodyBox.bottom);
  std::swap(outline.right, outline.bottom);
}

// Body box, outline and hit area are relative to position, so nothing else has to move with it.
void CDevice::MoveBy(std::int32_t dx, std::int32_t dy) {
  position.x += dx;
  position.y += dy;
}

// Accepts points up to one unit outside the body, edges included. The sums are 64-bit, so a device
// near the coordinate limits does not wrap.
bool CDevice::HitTest(std::int32_t x, std::int32_t y) const {
  const std::int64_t left = std::int64_t{bodyBox.left} + position.x - 1;
  const std::int64_t right = std::int64_t{bodyBox.right} + position.x + 1;
  const std::int64_t top = std::int64_t{bodyBox.top} + position.y - 1;
  const std::int64_t bottom = std::int64_t{bodyBox.bottom} + position.y + 1;
  return x >= left && x <= right && y >= top && y <= bottom;
}

CRect CDevice::GetInvalidRect() const {
  return CRect{outline.left + position.x, outline.top + position.y, outline.right + position.x + 1,
               outline.bottom + position.y + 2};
}

void CDevice::Redraw(QPainter* dc, CCktDoc* doc) { Draw(dc, doc, kDrawModeNormal, 0); }

// Keeps the code within 16 bits: a negative one becomes 65535, and 65537 becomes 1.
int CDevice::GetTypeCode() const {
  const int code = GetBehaviorTypeCode();
  return code < 0 ? 65535 : (code & 0xFFFF);
}

// With this answer FindSharedModelName finds no match and leaves its result empty.
bool CDevice::ModelMatches(const CDevice&) const { return false; }

// Like the search among models, looks only at earlier list positions, so the first device of a
// matching group is the one named.
void CDevice::FindSharedModelName(const CMyObArray& devices, std::string& out) const {
  out.clear();
  for (int i = 0; i < GetListIndex() && i < devices.GetSize(); ++i) {
    const auto* other = dynamic_cast<const CDevice*>(devices.GetElement(i));
    if (!other || other == this || other->GetTypeCode() != GetTypeCode() || !ModelMatches(*other))
      continue;
    out = "m" + other->name_;
    return;
  }
}

// Writing uses the current version, while reading follows the version of the file being loaded.
// Pins come first, then position, orientation, name and model, and both directions must keep that
// order.
void CDevice::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  const bool storing = ar.IsStoring();
  const int v = storing ? ModelContext::kWriteVersion : Context().fileVersionRead;
  for (int i = 0; intPins_ && i < 2; ++i) {
    for (CElementInList* element : intPins_->List(i).Slots()) {
      if (!element) continue;
      auto* pin = static_cast<CIntPin*>(element);
      if (storing) {
        ar.WriteObject(pin->GetWire());
        ar.WriteShort(pin->extPinIndex);
        ar.WriteShort(pin->nodeNumber);
        continue;
      }
      // From version 22 on the wire itself is stored. Older files hold an index, kept in
      // pendingNetIndex because no wire is attached here.
      if (v >= 22)
        pin->SetWire(static_cast<CWire*>(ar.ReadObject(&CWire::StaticClass())));
      else
        pin->pendingNetIndex = ar.ReadShort();
      pin->extPinIndex = ar.ReadShort();
      const std::int16_t number = ar.ReadShort();
      // Before version 21 the net index serves as the node number. The stored number is still
      // read, or everything after it would be out of step.
      pin->nodeNumber = v >= 21 ? number : pin->pendingNetIndex;
    }
  }
  for (int i = 0; extPins_ && i < 2; ++i) {
    for (CElementInList* element : extPins_->List(i).Slots()) {
      if (!element) continue;
      auto* pin = static_cast<CExtPin*>(element);
      if (storing) {
        ar.WriteObject(pin->GetVertex());
        continue;
      }
      // External pins follow the same pattern: a vertex object in newer files, a pending index in
      // older ones.
      if (v >= kFirstReferenceVersion)
        pin->AttachVertex(static_cast<CVertex*>(ar.ReadObject(&CVertex::StaticClass())), true);
      else
        pin->pendingVertexIndex = ar.ReadShort();
    }
  }
  if (storing) {
    ar.WriteByte(0);
    ar.WriteLong(position.x);
    ar.WriteLong(position.y);
    ar.WriteByte(static_cast<std::uint8_t>(orientation_));
    ar.WriteString(name_);
    const bool indexed = modelKind_ == 2 && model_;
    ar.WriteByte(indexed ? 1 : 0);
    if (indexed) ar.WriteShort(static_cast<std::int16_t>(model_->GetListIndex()));
    ar.WriteShort(modelKind_);
    if (modelKind_ == 3) ar.WriteString(model_ ? model_->GetText() : std::string());
    if (modelKind_ == 1) ar.WriteObject(model_);
    return;
  }
  // Skips the zero byte that writing puts before the position.
  ar.ReadByte();
  position.x = ar.ReadLong();
  position.y = ar.ReadLong();
  orientation_ = ar.ReadByte();
  SetName(ar.ReadString());
  int modelIndex = -1;
  // Noted before the flag byte, so that the error below can point at the index field.
  const std::size_t modelIndexAt = ar.Position();
  if (ar.ReadByte() != 0) modelIndex = ar.ReadShort();
  modelKind_ = ar.ReadShort();
  if (modelKind_ == 3) {
    ar.ReadString();  // the model text, not kept
  } else if (modelKind_ == 1) {
    auto* model = static_cast<CDevModel*>(ar.ReadObject(&CDevModel::StaticClass()));
    // An own model named twice in a file would get two owners: a later device keeps a copy.
    if (model && !ar.LastObjectWasNew() && model->ownership == 1)
      model = static_cast<CDevModel*>(model->Clone());
    SetModel(model, 1);
  } else if (modelKind_ == 2) {
    // During a load the document being read takes precedence over the device's own. Its model list
    // must be filled before its devices are read.
    const CCktDoc* doc = Context().loadingDocument ? Context().loadingDocument : document_;
    // A file that names kind 2 but carries no index leaves modelIndex at -1 and is rejected here
    // too.
    if (!doc || modelIndex < 0 || modelIndex >= doc->deviceModels.GetSize())
      throw platform::ArchiveError(
          platform::ArchiveError::Cause::BadIndex,
          "device model index " + std::to_string(modelIndex) + " outside the document's model list",
          modelIndexAt);
    SetModel(static_cast<CDevModel*>(doc->deviceModels.GetAt(modelIndex)), 2);
  }
}

}  // namespace skemora
