/*
 * Dispatches the work on symbol graphics, archiving, database rows, Eagle text and scaling,
 * through a table of hooks indexed by kind. The table is filled on first use, and the general
 * functions look up the object's kind, call its hook if there is one and otherwise fall back to
 * common behaviour. For archives, each graphic is wrapped in a carrier that the platform archive
 * can handle, and a GraphicArchive remembers which carrier belongs to which object. The format
 * version is shared through KettrinContext and must be set before reading or writing. Measuring,
 * comparing and cloning helpers complete the set.
 */
#include "kettrin/SymbolGraphics.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "common/GraphicTables.h"
#include "common/PartsRecordSets.h"
#include "glyfedx/CPin.h"
#include "glyfedx/Module.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "skemora/CChangingString.h"

namespace kettrin {

using glyfedx::Point;
using glyfedx::Rect;
using glyfedx::TGraphicObject;

const char* const kGraphicNoSymbolNameMessage = common::kNoSymbolNameMessage;

namespace {

// Kinds 0 to 15 fit; RegisterGraphicKind ignores others.
constexpr std::size_t kKindSlots = 16;

// Both arrays use the kind number as index: the hooks in one, the archive class in the other. A
// class stays null until a kind with a class name is registered.
struct KindTable {
  std::array<std::optional<GraphicKind>, kKindSlots> kinds;
  std::array<const platform::ArchiveClass*, kKindSlots> classes{};
};

KindTable& Kinds() {
  static KindTable table;
  return table;
}

void EnsureKinds() {
  // A static initialiser runs once, so later calls cost only a check. Registration itself reaches
  // the table through Kinds and must not come back here, as re-entering a static's initialisation
  // is undefined.
  static const bool registered = (RegisterSymbolGraphicKinds(), true);
  (void)registered;
}

const GraphicKind* KindOf(const TGraphicObject& object) {
  EnsureKinds();
  return FindGraphicKind(object.GetKind());
}

// The archive object that carries one graphic through an archive: it owns what it read, and
// points at what it writes.
class GraphicCarrier final : public platform::ArchiveObject {
 public:
  explicit GraphicCarrier(const platform::ArchiveClass& cls) : cls_(&cls) {}
  const platform::ArchiveClass& GetRuntimeClass() const override { return *cls_; }
  // Loading fills the graphic that CreateCarrier made, through a reader of its own. Storing goes
  // back to the GraphicArchive that made the carrier, so the members of a group share its map of
  // carriers.
  void Serialize(platform::Archive& ar) override {
    if (ar.IsLoading()) {
      GraphicArchive reader(ar);
      SerializeGraphic(*owned, reader);
    } else {
      SerializeGraphic(*written, *writer);
    }
  }

  std::unique_ptr<TGraphicObject> owned;
  TGraphicObject* written = nullptr;
  // The GraphicArchive that made this carrier; set only for writing, together with written.
  GraphicArchive* writer = nullptr;

 private:
  const platform::ArchiveClass* cls_;
};

template <std::size_t K>
platform::ArchiveObject* CreateCarrier() {
  // The archive's factory takes no arguments, so the kind is fixed as a template parameter and
  // every slot has a function of its own.
  const GraphicKind* kind = FindGraphicKind(static_cast<short>(K));
  const platform::ArchiveClass* cls = Kinds().classes[K];
  if (!kind || !kind->create || !cls) return nullptr;
  auto carrier = std::make_unique<GraphicCarrier>(*cls);
  // The carrier is held by a unique_ptr until the graphic exists, so it is freed if create throws.
  carrier->owned = kind->create();
  return carrier.release();
}

template <std::size_t... K>
constexpr std::array<platform::ArchiveObject* (*)(), kKindSlots> CarrierFactories(
    std::index_sequence<K...>) {
  // Expands to one CreateCarrier per slot, so kCarrierFactories[3] makes carriers for kind 3.
  return {&CreateCarrier<K>...};
}
constexpr auto kCarrierFactories = CarrierFactories(std::make_index_sequence<kKindSlots>());

const platform::ArchiveClass& GraphicBaseClass() {
  EnsureKinds();
  // The kinds must be registered first, since the class is looked up by name and the result is
  // dereferenced at once.
  return *KettrinArchiveClasses::Instance().FindClass("TGraphicObject");
}

[[noreturn]] void FailArchive(platform::Archive& ar, const std::string& detail) {
  throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass, detail, ar.Position());
}

void OpenToAdd(common::CRecordSetBase& set) {
  // A set already open is left as it is, so inserting several objects in a row does not reopen it.
  if (set.IsOpen()) return;
  // Opened only to add rows: it selects none.
  set.m_filter = platform::db::Condition::Eq("[ID]", -1);
  set.m_sort.clear();
  set.Open();
}

}  // namespace

std::uint16_t ArchiveFormatVersion() { return KettrinContext::Get().archiveFormatVersion; }
void SetArchiveFormatVersion(std::uint16_t version) {
  KettrinContext::Get().archiveFormatVersion = version;
}

// ---- kinds ----

void RegisterGraphicKind(const GraphicKind& kind) {
  const auto slot = static_cast<std::size_t>(kind.kind);
  // A negative kind turns into a huge unsigned value, so this one test rejects it too. Registering
  // a kind twice replaces its hooks.
  if (slot >= kKindSlots) return;
  KindTable& table = Kinds();
  table.kinds[slot] = kind;
  if (kind.className)
    table.classes[slot] = &KettrinArchiveClasses::Instance().Register(
        kind.className, kind.baseName, 0, false, kind.create ? kCarrierFactories[slot] : nullptr);
}

const GraphicKind* FindGraphicKind(short kind) {
  const auto slot = static_cast<std::size_t>(kind);
  if (kind < 0 || slot >= kKindSlots) return nullptr;
  const auto& entry = Kinds().kinds[slot];
  return entry ? &*entry : nullptr;
}

// ---- archive ----

GraphicArchive::GraphicArchive(platform::Archive& ar) : ar_(ar) {}
GraphicArchive::~GraphicArchive() {
  // The carriers written stay with the archive: another symbol written into it later must
  // not find one of their addresses taken by a carrier of its own.
  if (ar_.IsStoring())
    for (auto& carrier : kept_) ar_.KeepUntilDone(std::move(carrier));
}

bool GraphicArchive::IsLoading() const { return ar_.IsLoading(); }

const platform::ArchiveObject* GraphicArchive::Keep(
    std::unique_ptr<platform::ArchiveObject> object) {
  // The returned address stays valid while kept_ grows, because the vector moves the pointers and
  // not the objects.
  kept_.push_back(std::move(object));
  return kept_.back().get();
}

const platform::ArchiveObject* GraphicArchive::Carrier(const TGraphicObject& object) {
  const GraphicKind* kind = KindOf(object);
  const auto slot = static_cast<std::size_t>(object.GetKind());
  const platform::ArchiveClass* cls = kind && slot < kKindSlots ? Kinds().classes[slot] : nullptr;
  if (!cls)
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                 "no archive record for graphic kind " +
                                     std::to_string(object.GetKind()),
                                 ar_.Position());
  // An object has one carrier per GraphicArchive. Writing it again hands the archive the same
  // address, which lets the archive recognise it; ReadReferenceArray relies on such repeats.
  if (const auto it = carriers_.find(&object); it != carriers_.end()) return it->second;
  auto carrier = std::make_unique<GraphicCarrier>(*cls);
  // The const is cast away because storing changes the object: SerializeBase clears its selection.
  carrier->written = const_cast<TGraphicObject*>(&object);
  carrier->writer = this;
  return carriers_[&object] = Keep(std::move(carrier));
}

void GraphicArchive::WriteObject(const TGraphicObject* object) {
  ar_.WriteObject(object ? Carrier(*object) : nullptr);
}

void GraphicArchive::WriteObjectArray(const std::vector<const TGraphicObject*>& objects) {
  std::vector<const platform::ArchiveObject*> carriers;
  carriers.reserve(objects.size());
  // Null entries keep their place, so positions in the list survive.
  for (const TGraphicObject* o : objects) carriers.push_back(o ? Carrier(*o) : nullptr);
  ar_.WriteObjectArray(carriers);
}

// Turns an object the archive has read into a graphic the caller owns. Null passes through; a
// repeated object or one of another class ends the load with an ArchiveError.
std::unique_ptr<TGraphicObject> GraphicArchive::TakeGraphic(platform::ArchiveObject* read, bool isNew) {
  if (!read) return nullptr;
  if (!isNew) {
    ar_.ReturnReference(read);
    FailArchive(ar_, "a graphic object is referenced twice");
  }
  auto* carrier = dynamic_cast<GraphicCarrier*>(read);
  if (!carrier) {
    read->DiscardAfterFailedRead();
    FailArchive(ar_, "not a graphic object");
  }
  std::unique_ptr<TGraphicObject> object = std::move(carrier->owned);
  // The emptied carrier is kept and its address mapped to the graphic, because a later reference
  // in the archive comes back as that carrier's address.
  taken_[carrier] = object.get();
  Keep(std::unique_ptr<platform::ArchiveObject>(carrier));
  return object;
}

std::unique_ptr<TGraphicObject> GraphicArchive::ReadObject() {
  platform::ArchiveObject* read = ar_.ReadObject(&GraphicBaseClass());
  // Whether the object was new has to be asked before anything else is read from the archive.
  return TakeGraphic(read, ar_.LastObjectWasNew());
}

std::vector<std::unique_ptr<TGraphicObject>> GraphicArchive::ReadObjectArray() {
  std::vector<std::unique_ptr<TGraphicObject>> objects;
  ar_.ReadObjectArray(&GraphicBaseClass(), [&](platform::ArchiveObject* read, bool isNew) {
    objects.push_back(TakeGraphic(read, isNew));
  });
  return objects;
}

// Reads a list of graphics this GraphicArchive has already read, and returns pointers the caller
// does not own. The owning objects must therefore be read first and outlive the result.
std::vector<TGraphicObject*> GraphicArchive::ReadReferenceArray() {
  std::vector<TGraphicObject*> references;
  ar_.ReadObjectArray(&GraphicBaseClass(), [&](platform::ArchiveObject* read, bool isNew) {
    if (!read) {
      references.push_back(nullptr);
      return;
    }
    if (isNew) {
      // Owned by nothing that was read: freed, and the read fails.
      TakeGraphic(read, true);
      FailArchive(ar_, "a reference names a graphic object not read before");
    }
    const auto it = taken_.find(read);
    if (it == taken_.end()) {
      // The repeated object was not taken through this reader, so it cannot be turned into a
      // graphic.
      ar_.ReturnReference(read);
      FailArchive(ar_, "a reference names no graphic object");
    }
    references.push_back(it->second);
  });
  return references;
}

void SerializeBase(TGraphicObject& o, platform::Archive& ar) {
  // Both directions use the one version rule, so what is written at a version reads back at it.
  const std::uint16_t version = ArchiveFormatVersion();
  if (ar.IsStoring()) {
    // Selection is not saved: the flag is cleared in the object itself and a zero byte holds its
    // place, which loading reads and ignores.
    o.m_bSelected = false;
    ar.WriteByte(0);
    ar.WriteLong(o.m_ptStart.x);
    ar.WriteLong(o.m_ptStart.y);
    ar.WriteLong(o.m_ptEnd.x);
    ar.WriteLong(o.m_ptEnd.y);
    ar.WriteShort(o.m_nThickness);
    ar.WriteShort(o.m_nDrawIndex);
    ar.WriteShort(o.m_nGroupIndex);
    ar.WriteDword(o.m_crColor);
    ar.WriteLong(o.m_bFilled);
    ar.WriteLong(o.m_nListIndex);
    // Fields were added by version. Version 13 has neither block, version 50 has the fill colour
    // only, and version 96 has the condition fields too.
    if (version > 13) ar.WriteDword(o.m_crFill);
    if (version > 95) {
      ar.WriteString(o.m_strOpPin);
      ar.WriteString(o.m_strCondPin);
      ar.WriteString(o.m_strCondParam);
      ar.WriteLong(o.m_nOpType);
      ar.WriteLong(o.m_nCondition);
      ar.WriteLong(o.m_nOpValue);
      ar.WriteLong(o.m_nCondValue);
      ar.WriteDword(o.m_crTrueFill);
      ar.WriteDword(o.m_crFalseFill);
      ar.WriteDword(o.m_crTrueBorder);
      ar.WriteDword(o.m_crFalseBorder);
      ar.WriteLong(o.m_bVisibleTrue);
      ar.WriteLong(o.m_bVisibleFalse);
    }
    return;
  }
  ar.ReadByte();
  o.m_bSelected = false;
  o.m_ptStart.x = ar.ReadLong();
  o.m_ptStart.y = ar.ReadLong();
  o.m_ptEnd.x = ar.ReadLong();
  o.m_ptEnd.y = ar.ReadLong();
  o.m_nThickness = ar.ReadShort();
  o.m_nDrawIndex = ar.ReadShort();
  o.m_nGroupIndex = ar.ReadShort();
  o.m_crColor = ar.ReadDword();
  o.m_bFilled = ar.ReadLong();
  o.m_nListIndex = ar.ReadLong();
  // An archive without the colour gives 0, so no earlier value of the object survives.
  o.m_crFill = version > 13 ? ar.ReadDword() : 0;
  // Up to version 95 these members are left as they were before the read.
  if (version > 95) {
    o.m_strOpPin = ar.ReadString();
    o.m_strCondPin = ar.ReadString();
    o.m_strCondParam = ar.ReadString();
    o.m_nOpType = ar.ReadLong();
    o.m_nCondition = ar.ReadLong();
    o.m_nOpValue = ar.ReadLong();
    o.m_nCondValue = ar.ReadLong();
    o.m_crTrueFill = ar.ReadDword();
    o.m_crFalseFill = ar.ReadDword();
    o.m_crTrueBorder = ar.ReadDword();
    o.m_crFalseBorder = ar.ReadDword();
    o.m_bVisibleTrue = ar.ReadLong();
    o.m_bVisibleFalse = ar.ReadLong();
  }
  // Not in the archive.
  o.m_strOpState.clear();
  o.m_bRotatable = 1;
}

// The common fields come first in both directions, then the kind's own. A kind without the hook,
// such as a line, is archived by its common fields alone.
void SerializeGraphic(TGraphicObject& object, GraphicArchive& ar) {
  SerializeBase(object, ar.ar());
  if (const GraphicKind* kind = KindOf(object); kind && kind->serializeItems)
    kind->serializeItems(object, ar);
}

// ---- rows ----

common::CRecordSetBase* GetRecordset(const TGraphicObject& object, common::CPartsRecordSets& sets) {
  if (const GraphicKind* kind = KindOf(object); kind && kind->recordset)
    return kind->recordset(object, sets);
  return sets.GetGraphObjectSet();
}

// Adds a new row for the object, by the kind's own insert if it has one. The return is false when
// the symbol has no name, after an alert and before any set is touched.
bool InsertIntoDB(TGraphicObject& object, common::CPartsRecordSets& sets, const RowOwner& owner) {
  const GraphicKind* kind = KindOf(object);
  if (kind && kind->insertIntoDB) return kind->insertIntoDB(object, sets, owner);
  if (owner.symbolName.empty()) {
    platform::Alert(kGraphicNoSymbolNameMessage);
    return false;
  }
  // A kind without a row of its own (the base class) adds nothing.
  if (!kind || !kind->storeFields) return true;
  common::CRecordSetBase* set = GetRecordset(object, sets);
  OpenToAdd(*set);
  // The row must exist before StoreFields, which fills the current row and ends with the update.
  set->AddNew();
  StoreFields(object, sets, owner);
  return true;
}

// The storeDB hook lets a kind decide for itself whether to add a row; without it, storing means
// inserting.
bool StoreDB(TGraphicObject& object, common::CPartsRecordSets& sets, const RowOwner& owner) {
  if (const GraphicKind* kind = KindOf(object); kind && kind->storeDB)
    return kind->storeDB(object, sets, owner);
  return InsertIntoDB(object, sets, owner);
}

void StoreFields(TGraphicObject& object, common::CPartsRecordSets& sets, const RowOwner& owner) {
  if (const GraphicKind* kind = KindOf(object); kind && kind->storeFields)
    kind->storeFields(object, sets, owner);
}

void SetGroupID(TGraphicObject& object, int groupID) {
  object.m_nGroupIndex = static_cast<std::int16_t>(groupID);
}

// ---- Eagle ----

double EagleMillimetres(int value, int origin) { return EagleNumber((value - origin) * 0.079375); }

std::string EagleScriptText(const TGraphicObject& object, int originX, int originY,
                            const std::string& symbolName) {
  if (const GraphicKind* kind = KindOf(object); kind && kind->eagle)
    return kind->eagle(object, originX, originY, symbolName);
  return {};
}

void AppendEagleScript(const TGraphicObject& object, skemora::CChangingString& text, int originX,
                       int originY, const std::string& symbolName) {
  const std::string lines = EagleScriptText(object, originX, originY, symbolName);
  // Kinds without an Eagle hook yield an empty text, and the string is then left alone.
  if (!lines.empty()) text.Append(lines);
}

void WriteEagleScript(const TGraphicObject& object, std::ostream& file, int originX, int originY,
                      const std::string& symbolName) {
  file << EagleScriptText(object, originX, originY, symbolName);
}

int ScaleEagleCoordinate(int value, int offset) {
  // Truncation toward zero comes before the offset: a scaled 7.9 with offset 3 gives 4, and a
  // scaled -7.9 gives -10.
  return static_cast<int>(std::trunc(value * kEagleToSymbolUnits)) - offset;
}

void ScaleFromEagle(TGraphicObject& object, int dx, int dy) {
  // Both points are taken before anything is written and before the kind's hook runs. For an arc
  // they are its corners, which the hook scales later; the other order would scale them twice
  // here.
  const Point p1 = GetPoint1(object);
  const Point p2 = GetPoint2(object);
  object.m_ptStart = {ScaleEagleCoordinate(p1.x, dx), ScaleEagleCoordinate(p1.y, dy)};
  object.m_ptEnd = {ScaleEagleCoordinate(p2.x, dx), ScaleEagleCoordinate(p2.y, dy)};
  if (const GraphicKind* kind = KindOf(object); kind && kind->scaleFromEagle)
    kind->scaleFromEagle(object, dx, dy);
}

// ---- measuring and comparing ----

Rect LibraryBounds(const TGraphicObject& object) {
  if (const auto* polygon = dynamic_cast<const glyfedx::TPolygon*>(&object)) {
    // Starts inside out so that the first vertex replaces the seeds. A polygon with no vertices
    // returns them unchanged, with left 32000 and right -1.
    Rect r{32000, 32000, -1, -1};
    for (const Point& p : polygon->Vertices()) {
      r.left = std::min(r.left, p.x);
      r.top = std::min(r.top, p.y);
      r.right = std::max(r.right, p.x);
      r.bottom = std::max(r.bottom, p.y);
    }
    return r;
  }
  Rect work;
  return object.GetBounds(work);
}

Rect GetInvalidRect(const TGraphicObject& object) {
  // The margin covers the pen and two units more: a thickness of 1 grows the bounds by 3.
  return glyfedx::Grown(LibraryBounds(object), object.m_nThickness + 2);
}

Point GetPoint1(const TGraphicObject& object) {
  if (const auto* arc = dynamic_cast<const glyfedx::TArc*>(&object)) return arc->m_ptCorner1;
  // A pin has a single location, which GetPoint2 returns as well, so its two points coincide.
  if (const auto* pin = dynamic_cast<const glyfedx::CPin*>(&object)) return pin->m_ptLocation;
  return object.m_ptStart;
}

Point GetPoint2(const TGraphicObject& object) {
  if (const auto* arc = dynamic_cast<const glyfedx::TArc*>(&object)) return arc->m_ptCorner2;
  if (const auto* pin = dynamic_cast<const glyfedx::CPin*>(&object)) return pin->m_ptLocation;
  return object.m_ptEnd;
}

bool IsSameAs(const TGraphicObject& a, const TGraphicObject& b) {
  const Point a1 = GetPoint1(a), a2 = GetPoint2(a), b1 = GetPoint1(b), b2 = GetPoint2(b);
  // Direction does not matter: (0, 0) to (10, 5) matches (10, 5) to (0, 0). Beyond the points,
  // only colour, fill colour and fill flag are compared.
  const bool samePoints = (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
  return samePoints && a.m_crColor == b.m_crColor && a.m_crFill == b.m_crFill &&
         a.m_bFilled == b.m_bFilled;
}

std::unique_ptr<TGraphicObject> CloneUnowned(const TGraphicObject& object) {
  std::unique_ptr<TGraphicObject> copy = object.Clone();
  // The copy must not point back to the symbol or document of the source, nor claim its place in
  // the object list; -1 marks it as not listed.
  copy->m_pOwner = nullptr;
  copy->SetDocument(nullptr);
  copy->m_nListIndex = -1;
  return copy;
}

// Sets a flag on the shared glyfedx module, so it affects everything that uses the module and not
// one symbol.
void UseLibraryEditorRules() { glyfedx::Module().normalisedCorners = true; }

// The ends of the drawn curve, unlike GetPoint1 and GetPoint2, which give the arc's corners.
Point GetStart(const glyfedx::TArc& arc) { return arc.m_ptArcStart; }
Point GetEnd(const glyfedx::TArc& arc) { return arc.m_ptArcEnd; }

}  // namespace kettrin
