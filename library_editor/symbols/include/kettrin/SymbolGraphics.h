#pragma once
// What the library editor adds to the symbol editor's graphic objects (glyfedx): their
// archive records by format version, their rows in the parts database's symbol tables, their
// Eagle script lines, the conversion from Eagle library units, and the library editor's own
// measuring and comparing rules.
//
// Every operation dispatches on the object's kind code through a table of kinds
// (RegisterGraphicKind); this library registers lines, rectangles, ellipses, polygons, arcs
// and groups, and a kind that registers nothing gets the base behaviour. No widgets.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "glyfedx/Geometry.h"
#include "glyfedx/TGraphicObject.h"

namespace platform {
class Archive;
class ArchiveObject;
struct ArchiveClass;
}  // namespace platform

namespace common {
class CPartsRecordSets;
class CRecordSetBase;
}  // namespace common

namespace skemora {
class CChangingString;
}

namespace glyfedx {
class TArc;
class TGroupObject;
}  // namespace glyfedx

namespace kettrin {

// The format version every archive this program writes carries; the symbol record puts it
// first and, when reading, makes the version it finds the archive format version.
inline constexpr std::uint16_t kCurrentFormatVersion = 144;
// The archive format version the records are read and written by (KettrinContext).
std::uint16_t ArchiveFormatVersion();
void SetArchiveFormatVersion(std::uint16_t version);

// The message a store without a symbol name shows (common/GraphicTables.h).
extern const char* const kGraphicNoSymbolNameMessage;

// Object references of graphic objects in an archive: each object is written with its class
// record ("TLine", "TRectangle", ... schema 0) the first time and read back by class name
// through KettrinArchiveClasses. A writer keeps what it wrote alive until it goes, so two
// objects never share an archive identity.
class GraphicArchive {
 public:
  explicit GraphicArchive(platform::Archive& ar);
  ~GraphicArchive();
  GraphicArchive(const GraphicArchive&) = delete;
  GraphicArchive& operator=(const GraphicArchive&) = delete;

  platform::Archive& ar() { return ar_; }
  bool IsLoading() const;

  // A reference to the object (null: the null reference) with its record.
  void WriteObject(const glyfedx::TGraphicObject* object);
  // A count, then each object.
  void WriteObjectArray(const std::vector<const glyfedx::TGraphicObject*>& objects);
  // One reference that must be a graphic object; null for the null reference. Throws
  // platform::ArchiveError on short or bad input, with nothing of the object left.
  std::unique_ptr<glyfedx::TGraphicObject> ReadObject();
  // A count, then each object; on a failure what was read is freed and the error passed on.
  std::vector<std::unique_ptr<glyfedx::TGraphicObject>> ReadObjectArray();
  // A count, then references to graphics this archive read before (a symbol's drawing order);
  // a graphic named there for the first time fails the read.
  std::vector<glyfedx::TGraphicObject*> ReadReferenceArray();

  // The archive object that carries a graphic while it is written (for the kinds' records).
  const platform::ArchiveObject* Carrier(const glyfedx::TGraphicObject& object);
  // Keeps an archive object alive until the writer goes.
  const platform::ArchiveObject* Keep(std::unique_ptr<platform::ArchiveObject> object);

 private:
  // The graphic a reference read carries, taken from its carrier, which is kept so a later
  // reference to it is found (ReadReferenceArray).
  std::unique_ptr<glyfedx::TGraphicObject> TakeGraphic(platform::ArchiveObject* read, bool isNew);

  platform::Archive& ar_;
  std::vector<std::unique_ptr<platform::ArchiveObject>> kept_;
  // The carrier of each graphic written, so a second reference to it is a back-reference.
  std::unordered_map<const glyfedx::TGraphicObject*, const platform::ArchiveObject*> carriers_;
  // What each carrier read gave up.
  std::unordered_map<const platform::ArchiveObject*, glyfedx::TGraphicObject*> taken_;
};

// The base items of every graphic record, by the archive format version: writing clears the
// selected flag first; reading leaves the state operation parameter empty and the object
// rotatable (not in the archive).
void SerializeBase(glyfedx::TGraphicObject& object, platform::Archive& ar);
// The object's whole record: the base items, then its kind's own items.
void SerializeGraphic(glyfedx::TGraphicObject& object, GraphicArchive& ar);

// The symbol a stored object's rows belong to.
struct RowOwner {
  std::int64_t symbolID = -1;  // [SymbolID]
  std::string symbolName;      // [Symbol Name]; empty: nothing is stored
  // The [ID] of the GraphicGroup row of the group being stored, written whole into its
  // members' [groupID] (the object's own link holds only 16 bits).
  std::optional<std::int64_t> groupRowID;
};

// The set the object's row goes to: Polygon, GraphicGroup, the kind's own table, or for
// lines, rectangles, ellipses and arcs [GraphicObjectsConditional] when any of the four
// condition texts is set, else [GraphicObjects].
common::CRecordSetBase* GetRecordset(const glyfedx::TGraphicObject& object,
                                     common::CPartsRecordSets& sets);
// Adds the object's rows. An empty symbol name shows kGraphicNoSymbolNameMessage and stores
// nothing (false). Database errors are passed on (platform::db::DbError).
bool InsertIntoDB(glyfedx::TGraphicObject& object, common::CPartsRecordSets& sets,
                  const RowOwner& owner);
// As InsertIntoDB unless the kind keeps its row from one store to the next.
bool StoreDB(glyfedx::TGraphicObject& object, common::CPartsRecordSets& sets,
             const RowOwner& owner);
// Fills the new row of the open set GetRecordset names and updates it; a group also stores
// its members after its own row.
void StoreFields(glyfedx::TGraphicObject& object, common::CPartsRecordSets& sets,
                 const RowOwner& owner);
// The group link of the object; a member of a stored group holds the low 16 bits of its
// group row's [ID].
void SetGroupID(glyfedx::TGraphicObject& object, int groupID);

// Eagle script: with s = 0.079375 mm per unit, a point (x, y) is written
// ((x - originX) * s, -(y - originY) * s) with two decimals. What Eagle cannot show goes to
// KettrinContext::messageList, naming the symbol.
std::string EagleScriptText(const glyfedx::TGraphicObject& object, int originX, int originY,
                            const std::string& symbolName);
void AppendEagleScript(const glyfedx::TGraphicObject& object, skemora::CChangingString& text,
                       int originX, int originY, const std::string& symbolName);
void WriteEagleScript(const glyfedx::TGraphicObject& object, std::ostream& file, int originX,
                      int originY, const std::string& symbolName);
// "%.2f" of one coordinate in millimetres.
double EagleMillimetres(int value, int origin);
// A millimetre value as the Eagle lines print it with two decimals: one that rounds to zero is
// plus zero, so no line reads "-0.00".
inline double EagleNumber(double mm) { return (mm > -0.005 && mm < 0.005) ? 0.0 : mm; }
inline constexpr double kEagleWireWidth = 0.1524;

// Eagle library units (0.1 micrometre) to symbol units: trunc(v * 32 / 25400) - d.
inline constexpr double kEagleToSymbolUnits = 0.0012598425196850393;
int ScaleEagleCoordinate(int value, int offset);
void ScaleFromEagle(glyfedx::TGraphicObject& object, int dx, int dy);

// The library editor's bounds: a polygon without vertices answers (32000, 32000, -1, -1) and
// its box never grows past those starting values; every other kind its own bounds.
glyfedx::Rect LibraryBounds(const glyfedx::TGraphicObject& object);
// LibraryBounds grown by thickness + 2 on every side.
glyfedx::Rect GetInvalidRect(const glyfedx::TGraphicObject& object);
// Same two defining points (in either order), colour, fill colour and fill flag.
bool IsSameAs(const glyfedx::TGraphicObject& a, const glyfedx::TGraphicObject& b);
// The two defining points of the library editor: an arc's corners, a pin's location twice,
// else the start and end points.
glyfedx::Point GetPoint1(const glyfedx::TGraphicObject& object);
glyfedx::Point GetPoint2(const glyfedx::TGraphicObject& object);
// A copy that belongs to no symbol yet: no owner, no document, no list index.
std::unique_ptr<glyfedx::TGraphicObject> CloneUnowned(const glyfedx::TGraphicObject& object);

// The arc's direction points.
glyfedx::Point GetStart(const glyfedx::TArc& arc);
glyfedx::Point GetEnd(const glyfedx::TArc& arc);

// One kind's part in the operations above; a null entry is the base behaviour.
struct GraphicKind {
  short kind = 0;
  // The class name archives carry, and the declared base ("TGraphicObject"; null: the root).
  const char* className = nullptr;
  const char* baseName = "TGraphicObject";
  std::unique_ptr<glyfedx::TGraphicObject> (*create)() = nullptr;
  // The kind's items after the base items.
  void (*serializeItems)(glyfedx::TGraphicObject&, GraphicArchive&) = nullptr;
  common::CRecordSetBase* (*recordset)(const glyfedx::TGraphicObject&,
                                       common::CPartsRecordSets&) = nullptr;
  bool (*insertIntoDB)(glyfedx::TGraphicObject&, common::CPartsRecordSets&,
                       const RowOwner&) = nullptr;
  bool (*storeDB)(glyfedx::TGraphicObject&, common::CPartsRecordSets&,
                  const RowOwner&) = nullptr;
  void (*storeFields)(glyfedx::TGraphicObject&, common::CPartsRecordSets&,
                      const RowOwner&) = nullptr;
  std::string (*eagle)(const glyfedx::TGraphicObject&, int originX, int originY,
                       const std::string& symbolName) = nullptr;
  // Runs after the base has converted the defining points.
  void (*scaleFromEagle)(glyfedx::TGraphicObject&, int dx, int dy) = nullptr;
};
// Adds or replaces the kind's entry and registers its class in KettrinArchiveClasses.
void RegisterGraphicKind(const GraphicKind& kind);
// The entry of a kind code; null when none is registered.
const GraphicKind* FindGraphicKind(short kind);
// Registers the kinds of this library (done once, on first use of any operation above).
void RegisterSymbolGraphicKinds();
// Puts the symbol editor's classes under the library editor's rules where the two differ (a
// rectangle's corners, glyfedx::ModuleState::normalisedCorners); the program does so at start.
void UseLibraryEditorRules();

// The columns the four kinds with a conditional form fill alike in either table
// (point columns written whole), and the condition columns of the conditional one.
template <class Set>
void StoreCommonColumns(Set& set, const glyfedx::TGraphicObject& object, const RowOwner& owner) {
  set.m_SymbolID = owner.symbolID;
  const glyfedx::Point p1 = GetPoint1(object);
  const glyfedx::Point p2 = GetPoint2(object);
  set.m_Point1x = p1.x;
  set.m_Point1y = p1.y;
  set.m_Point2x = p2.x;
  set.m_Point2y = p2.y;
  set.m_color = static_cast<std::int64_t>(object.m_crColor);
  set.m_thickness = object.m_nThickness;
  set.m_drawOrder = object.m_nDrawIndex;
  set.m_ShapeType = object.GetKind();
}
template <class Set>
void StoreConditionColumns(Set& set, const glyfedx::TGraphicObject& object) {
  set.m_cond_value = object.m_nCondValue;
  set.m_condition = object.m_nCondition;
  set.m_op_value = object.m_nOpValue;
  set.m_operation = object.m_nOpType;
  set.m_state_cond_param = object.m_strCondParam;
  set.m_dig_op_pinname = object.m_strOpPin;
  set.m_state_op_param = object.m_strOpState;
  set.m_dig_cond_pinname = object.m_strCondPin;
  set.m_true_fill_color = static_cast<std::int64_t>(object.m_crTrueFill);
  set.m_false_fill_color = static_cast<std::int64_t>(object.m_crFalseFill);
  set.m_true_border_color = static_cast<std::int64_t>(object.m_crTrueBorder);
  set.m_false_border_color = static_cast<std::int64_t>(object.m_crFalseBorder);
  set.m_visible_true = object.m_bVisibleTrue != 0;
  set.m_visible_false = object.m_bVisibleFalse != 0;
}
// The [groupID] a row of the object carries: the stored group's row [ID], else its own link.
inline std::int64_t RowGroupID(const glyfedx::TGraphicObject& object, const RowOwner& owner) {
  return owner.groupRowID ? *owner.groupRowID : object.m_nGroupIndex;
}

}  // namespace kettrin
