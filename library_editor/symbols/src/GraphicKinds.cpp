// The library editor's records, rows and Eagle lines of lines, rectangles, ellipses,
// polygons, arcs and groups.
#include <cstdio>

#include "common/GraphicTables.h"
#include "common/PartsRecordSets.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolTextsAndPins.h"
#include "platform/Archive.h"
#include "platform/Messages.h"

namespace kettrin {

using glyfedx::Point;
using glyfedx::Rect;
using glyfedx::TGraphicObject;

namespace {

// ---- archive items ----

void WriteRect(platform::Archive& ar, const Rect& r) {
  // ReadRect takes the four longs back in this same order; a change to one side alone would swap
  // edges without any error.
  ar.WriteLong(r.left);
  ar.WriteLong(r.top);
  ar.WriteLong(r.right);
  ar.WriteLong(r.bottom);
}
Rect ReadRect(platform::Archive& ar) {
  Rect r;
  r.left = ar.ReadLong();
  r.top = ar.ReadLong();
  r.right = ar.ReadLong();
  r.bottom = ar.ReadLong();
  return r;
}
void SerializeRectItem(platform::Archive& ar, Rect& r) {
  if (ar.IsStoring())
    WriteRect(ar, r);
  else
    r = ReadRect(ar);
}
// One function for both directions keeps x before y in step; the arc calls it four times in a row.
void SerializePointItem(platform::Archive& ar, Point& p) {
  if (ar.IsStoring()) {
    ar.WriteLong(p.x);
    ar.WriteLong(p.y);
  } else {
    p.x = ar.ReadLong();
    p.y = ar.ReadLong();
  }
}

// Runs after SerializeBase, so the box follows the common fields in the archive.
void RectangleItems(TGraphicObject& o, GraphicArchive& ar) {
  SerializeRectItem(ar.ar(), static_cast<glyfedx::TRectangle&>(o).m_rcBounds);
}
// The box twice; the second copy is the one kept.
void EllipseItems(TGraphicObject& o, GraphicArchive& ar) {
  auto& ellipse = static_cast<glyfedx::TEllipse&>(o);
  // On loading, the first call only moves the archive past four longs and its result is
  // overwritten by the second. Both are needed, or everything read afterwards would be four longs
  // off.
  SerializeRectItem(ar.ar(), ellipse.m_rcBounds);
  SerializeRectItem(ar.ar(), ellipse.m_rcBounds);
}

// One vertex through an archive, as the class "TPoint".
class VertexCarrier final : public platform::ArchiveObject {
 public:
  // The static reference registers the class on the first call only; later calls return the same
  // class.
  static const platform::ArchiveClass& Class() {
    static const platform::ArchiveClass& cls =
        KettrinArchiveClasses::Instance().Register("TPoint", nullptr, 0, false, &Create);
    return cls;
  }
  // The factory given to the archive for loading. The new carrier owns an empty vertex and point
  // refers to it, so Serialize can fill it the same way it reads a borrowed one.
  static platform::ArchiveObject* Create() {
    auto* carrier = new VertexCarrier();
    carrier->owned = std::make_unique<glyfedx::TPoint>();
    carrier->point = carrier->owned.get();
    return carrier;
  }
  const platform::ArchiveClass& GetRuntimeClass() const override { return Class(); }
  // Works through point alone, whether the vertex is owned (loading) or borrowed from a polygon
  // (storing).
  void Serialize(platform::Archive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteLong(point->x);
      ar.WriteLong(point->y);
      ar.WriteShort(point->m_polygonID);
      ar.WriteDword(point->m_reserved);
    } else {
      point->x = ar.ReadLong();
      point->y = ar.ReadLong();
      point->m_polygonID = ar.ReadShort();
      point->m_reserved = ar.ReadDword();
    }
  }

  // Set by Create for loading; it stays empty in the carriers PolygonItems makes for writing, as
  // the polygon keeps its vertices.
  std::unique_ptr<glyfedx::TPoint> owned;
  glyfedx::TPoint* point = nullptr;
};

// Stores the vertices as an object array followed by the fill colour, and reads them back in that
// order. Each vertex travels in its own VertexCarrier.
void PolygonItems(TGraphicObject& o, GraphicArchive& ga) {
  auto& polygon = static_cast<glyfedx::TPolygon&>(o);
  platform::Archive& ar = ga.ar();
  if (ar.IsStoring()) {
    std::vector<const platform::ArchiveObject*> vertices;
    for (const auto& vertex : polygon.m_points) {
      if (!vertex) {
        // An empty slot is written as a null entry, so the stored count matches m_points.
        vertices.push_back(nullptr);
        continue;
      }
      auto carrier = std::make_unique<VertexCarrier>();
      carrier->point = vertex.get();
      // The GraphicArchive takes the carrier over because the array holds bare pointers, which
      // must stay valid while the archive writes them.
      vertices.push_back(ga.Keep(std::move(carrier)));
    }
    ar.WriteObjectArray(vertices);
    // Written at every format version, while SerializeBase writes a fill colour only above version
    // 13.
    ar.WriteDword(polygon.m_crFill);
    return;
  }
  polygon.m_points.clear();
  ar.ReadObjectArray(&VertexCarrier::Class(), [&](platform::ArchiveObject* read, bool isNew) {
    // Null entries are dropped here, so a polygon stored with 4 slots, one of them empty, comes
    // back with 3 vertices.
    if (!read) return;
    // A polygon owns its vertices singly, so a second reference to one already read cannot be
    // honoured and the load fails.
    if (!isNew) {
      ar.ReturnReference(read);
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   "a vertex is referenced twice", ar.Position());
    }
    auto* carrier = static_cast<VertexCarrier*>(read);
    // Ownership of the vertex passes to the polygon; only the emptied carrier is left to delete.
    polygon.m_points.push_back(std::move(carrier->owned));
    delete carrier;
  });
  polygon.m_crFill = ar.ReadDword();
}

// The archive order is box, two corners, arc start, arc end, fill flag, fill colour. Loading has
// to follow it field by field, as nothing in the data marks which point is which.
void ArcItems(TGraphicObject& o, GraphicArchive& ga) {
  auto& arc = static_cast<glyfedx::TArc&>(o);
  platform::Archive& ar = ga.ar();
  SerializeRectItem(ar, arc.m_rcBounds);
  SerializePointItem(ar, arc.m_ptCorner1);
  SerializePointItem(ar, arc.m_ptCorner2);
  SerializePointItem(ar, arc.m_ptArcStart);
  SerializePointItem(ar, arc.m_ptArcEnd);
  if (ar.IsStoring()) {
    ar.WriteLong(arc.m_bFilled);
    ar.WriteDword(arc.m_crFill);
  } else {
    arc.m_bFilled = ar.ReadLong();
    arc.m_crFill = ar.ReadDword();
  }
}

// The members after the group's own items, as an object array.
void GroupItems(TGraphicObject& o, GraphicArchive& ar) {
  auto& group = static_cast<glyfedx::TGroupObject&>(o);
  if (!ar.IsLoading()) {
    std::vector<const TGraphicObject*> members;
    // Pointers are only borrowed for the write. A member that is itself a group comes back to this
    // function through its carrier, so nesting needs no special case.
    for (const auto& member : group.m_children) members.push_back(member.get());
    ar.WriteObjectArray(members);
    return;
  }
  group.m_children.clear();
  group.m_children = ar.ReadObjectArray();
}

// ---- rows ----

bool Conditional(const TGraphicObject& o) {
  // Decides between the plain and the conditional table. ShapeSet and StoreShapeFields both ask
  // here and must get the same answer: InsertIntoDB adds the row in the set chosen by the first,
  // and the second fills and updates it.
  return common::UsesConditionalTable(o.GetKind(), o.m_strOpPin, o.m_strCondParam, o.m_strOpState,
                                      o.m_strCondPin);
}

common::CRecordSetBase* ShapeSet(const TGraphicObject& o, common::CPartsRecordSets& sets) {
  if (Conditional(o)) return sets.GetGraphicObjectsConditionalSet();
  return sets.GetGraphObjectSet();
}

// The row of a line, rectangle, ellipse or arc in its table; the row was added by
// InsertIntoDB.
template <class Set>
void FillShapeRow(Set& set, const TGraphicObject& o, const RowOwner& owner) {
  StoreCommonColumns(set, o, owner);
  set.m_groupID = RowGroupID(o, owner);
  // The tables are shared by several kinds, so only the columns that mean something for this kind
  // are set on top of the common ones.
  switch (o.GetKind()) {
    case glyfedx::kKindLine:
      // The column holds the opposite of the member: m_bRotatable 0 stores true. SerializeBase
      // sets the member to 1 on loading, so a line fresh from an archive stores false.
      set.m_fixed_rotation = o.m_bRotatable == 0;
      break;
    case glyfedx::kKindArc: {
      const auto& arc = static_cast<const glyfedx::TArc&>(o);
      // The arc's start and end go into the third and fourth point columns.
      set.m_Point3x = arc.m_ptArcStart.x;
      set.m_Point3y = arc.m_ptArcStart.y;
      set.m_Point4x = arc.m_ptArcEnd.x;
      set.m_Point4y = arc.m_ptArcEnd.y;
      set.m_fillColor = static_cast<std::int64_t>(o.m_crFill);
      set.m_bFill = o.m_bFilled != 0;
      break;
    }
    // Rectangles and ellipses, whose rows add just a fill colour and a fill flag.
    default:
      set.m_fillColor = static_cast<std::int64_t>(o.m_crFill);
      set.m_bFill = o.m_bFilled != 0;
      break;
  }
}

// Expects the row to have been added already. The two sets are different types with the same
// column names, which is why FillShapeRow is a template and the branches look alike.
void StoreShapeFields(TGraphicObject& o, common::CPartsRecordSets& sets, const RowOwner& owner) {
  if (Conditional(o)) {
    common::CGraphicObjectsConditional& set = *sets.GetGraphicObjectsConditionalSet();
    FillShapeRow(set, o, owner);
    // Goes before Update, which ends the editing of the row.
    StoreConditionColumns(set, o);
    set.Update();
  } else {
    common::CGraphObjectSet& set = *sets.GetGraphObjectSet();
    FillShapeRow(set, o, owner);
    set.Update();
  }
}

void OpenSelectingNone(common::CRecordSetBase& set) {
  // The filter is there to match no row, so opening the set for adding does not fetch the table's
  // contents.
  set.m_filter = platform::db::Condition::Eq("[ID]", -1);
  set.m_sort.clear();
  set.Open();
}

common::CRecordSetBase* GroupSet(const TGraphicObject&, common::CPartsRecordSets& sets) {
  return sets.GetGraphicGroupSet();
}

// The group's row, then each member stored after it with the row's [ID] as its group.
void StoreGroupFields(TGraphicObject& o, common::CPartsRecordSets& sets, const RowOwner& owner) {
  auto& group = static_cast<glyfedx::TGroupObject&>(o);
  common::CGrpSet& set = *sets.GetGraphicGroupSet();
  // InsertIntoDB arrives here with the set open and a row added. The branch serves a direct call
  // with the set closed; adding a row in both cases would leave two.
  if (!set.IsOpen()) {
    OpenSelectingNone(set);
    set.AddNew();
  }
  set.m_Symbol_Name = owner.symbolName;
  set.m_drawOrder = group.m_nDrawIndex;
  set.m_groupID = RowGroupID(group, owner);
  set.Update();
  // The new row's key, as the database numbered it.
  const std::int64_t id = set.GetLastInsertId();
  // The key has been fetched by now, so a nested group can open this set again and add its own row
  // without changing the id used below.
  set.CloseIfOpen();
  // Members get a copy of the owner with only the group key replaced, so the symbol name still
  // reaches their rows and the caller's owner is unchanged. A nested group does the same again
  // with its own key.
  RowOwner members = owner;
  members.groupRowID = id;
  for (auto& member : group.m_children) {
    if (!member) continue;
    SetGroupID(*member, static_cast<int>(id));
    // StoreDB: a grouped pin keeps its Sym_Pins row as a top-level one does (every other kind
    // adds its row either way).
    StoreDB(*member, sets, members);
  }
}

common::CRecordSetBase* PolygonSet(const TGraphicObject&, common::CPartsRecordSets& sets) {
  return sets.GetPolygonSet();
}

// Replaces the general insert for polygons: it closes a set left open by earlier work, reopens it
// selecting nothing and adds the row before the fields are stored.
bool InsertPolygon(TGraphicObject& o, common::CPartsRecordSets& sets, const RowOwner& owner) {
  if (owner.symbolName.empty()) {
    platform::Alert(kGraphicNoSymbolNameMessage);
    return false;
  }
  common::CPolySet& set = *sets.GetPolygonSet();
  // Opening with the new filter requires a closed set, whatever state the last user left it in.
  set.CloseIfOpen();
  OpenSelectingNone(set);
  set.AddNew();
  set.m_Symbol_Name = owner.symbolName;
  // Comes back through the kind table to StorePolygonFields, which finds the set open and
  // therefore adds no second row.
  StoreFields(o, sets, owner);
  set.CloseIfOpen();
  return true;
}

// The Polygon row, then one PolyPoints row per vertex in order. The vertices take the key the
// database gave the new row: a search by name and draw order finds another polygon's row
// whenever two polygons of a symbol share a draw order (the members of a group all have -1).
void StorePolygonFields(TGraphicObject& o, common::CPartsRecordSets& sets, const RowOwner& owner) {
  auto& polygon = static_cast<glyfedx::TPolygon&>(o);
  common::CPolySet& polys = *sets.GetPolygonSet();
  common::CPolyPtSet& points = *sets.GetPolyPointSet();
  // Taken when the fields are stored without InsertPolygon having opened the set and added the
  // row.
  if (!polys.IsOpen()) {
    OpenSelectingNone(polys);
    polys.AddNew();
  }
  // Opened once for the whole polygon; each vertex then adds its own row to it.
  if (!points.IsOpen()) OpenSelectingNone(points);
  polys.m_Symbol_Name = owner.symbolName;
  polys.m_color = static_cast<std::int64_t>(polygon.m_crColor);
  polys.m_fillColor = static_cast<std::int64_t>(polygon.m_crFill);
  polys.m_bFill = polygon.m_bFilled != 0;
  polys.m_thickness = polygon.m_nThickness;
  polys.m_groupID = RowGroupID(polygon, owner);
  polys.m_drawOrder = polygon.m_nDrawIndex;
  StoreConditionColumns(polys, polygon);
  // The row has to be written before its key can be asked for, and the vertex rows need that key.
  polys.Update();
  const std::int64_t id = polys.GetLastInsertId();
  for (auto& vertex : polygon.m_points) {
    // Empty slots get no row; the remaining vertices are added in list order.
    if (!vertex) continue;
    points.AddNew();
    // The vertex in memory is given the key too, and VertexCarrier writes this field to an
    // archive.
    vertex->m_polygonID = static_cast<std::int16_t>(id);
    points.m_PolyID = id;
    points.m_x = vertex->x;
    points.m_y = vertex->y;
    points.Update();
  }
  // Both sets are left closed, so the IsOpen tests above hold for the next polygon.
  polys.CloseIfOpen();
  points.CloseIfOpen();
}

// ---- Eagle ----

constexpr double kMillimetresPerUnit = 0.079375;

// One coordinate relative to the origin; y is turned upward.
double EagleX(int x, int ox) { return EagleNumber((x - ox) * kMillimetresPerUnit); }
// Library y grows downward. With oy 10, y 30 becomes -20 * 0.079375 = -1.5875 before EagleNumber.
// The integer difference is negated, not the product, so a point on the origin gives plain zero
// rather than negative zero.
double EagleY(int y, int oy) { return EagleNumber(-(y - oy) * kMillimetresPerUnit); }

// One segment as a script line of its own; lines and polygon edges are both built from it. The
// points are absolute and the origin is taken off here.
std::string Wire(const Point& a, const Point& b, int ox, int oy) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "Wire  %.4f (%.2f %.2f) (%.2f %.2f);\n", kEagleWireWidth,
                EagleX(a.x, ox), EagleY(a.y, oy), EagleX(b.x, ox), EagleY(b.y, oy));
  return buf;
}

std::string LineEagle(const TGraphicObject& o, int ox, int oy, const std::string&) {
  return Wire(o.m_ptStart, o.m_ptEnd, ox, oy);
}

std::string RectangleEagle(const TGraphicObject& o, int ox, int oy, const std::string&) {
  const Rect& r = static_cast<const glyfedx::TRectangle&>(o).m_rcBounds;
  char buf[192];
  // Five points for four sides: left top, left bottom, right bottom, right top, then left top
  // again to close the outline.
  std::snprintf(buf, sizeof buf,
                "Wire  %.4f (%.2f %.2f) (%.2f %.2f) (%.2f %.2f) (%.2f %.2f) (%.2f %.2f);\n",
                kEagleWireWidth, EagleX(r.left, ox), EagleY(r.top, oy), EagleX(r.left, ox),
                EagleY(r.bottom, oy), EagleX(r.right, ox), EagleY(r.bottom, oy),
                EagleX(r.right, ox), EagleY(r.top, oy), EagleX(r.left, ox), EagleY(r.top, oy));
  return buf;
}

// The format must hold exactly one %s, for the symbol name. A text longer than the buffer is cut
// at 511 characters.
std::string Message(const char* format, const std::string& symbolName) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, symbolName.c_str());
  return buf;
}

// A circle as wide as the box, centred on it; Eagle has no ellipses.
std::string EllipseEagle(const TGraphicObject& o, int ox, int oy, const std::string& symbolName) {
  const Rect& r = static_cast<const glyfedx::TRectangle&>(o).m_rcBounds;
  // Only a box that is not square is reported, since a square one already describes a circle.
  if (r.bottom - r.top != r.right - r.left)
    KettrinContext::Get().messageList.push_back(
        Message("Can't export ellipses to Eagle.  Will substitute circles for %s.", symbolName));
  // The script gives the centre and one point on the circle. For a box from (10, 0) to (30, 40)
  // the centre is (20, 20) and the point (30, 20), so the radius is half the width, 10, and the
  // height only places the centre.
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  char buf[128];
  std::snprintf(buf, sizeof buf, "Circle  %.4f (%.2f %.2f) (%.2f %.2f);\n", kEagleWireWidth,
                EagleX(cx, ox), EagleY(cy, oy), EagleX(r.right, ox), EagleY(cy, oy));
  return buf;
}

std::string PolygonEagle(const TGraphicObject& o, int ox, int oy, const std::string&) {
  const auto& points = static_cast<const glyfedx::TPolygon&>(o).m_points;
  std::string out;
  // Written as i + 1 < size so that an empty polygon does not wrap around below zero. An empty
  // slot drops the two edges that would touch it.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (points[i] && points[i + 1])
      out += Wire({points[i]->x, points[i]->y}, {points[i + 1]->x, points[i + 1]->y}, ox, oy);
  // Closes the outline. With two vertices the closing edge would only repeat the first one
  // backwards, and when the last vertex equals the first the outline is closed already.
  if (points.size() > 2 && points.front() && points.back()) {
    const Point first{points.front()->x, points.front()->y};
    const Point last{points.back()->x, points.back()->y};
    if (!(first == last)) out += Wire(last, first, ox, oy);
  }
  return out;
}

std::string ArcEagle(const TGraphicObject& o, int ox, int oy, const std::string& symbolName) {
  const auto& arc = static_cast<const glyfedx::TArc&>(o);
  // The origin is taken off all points here, which is why EagleX and EagleY get 0 as origin
  // further down.
  auto rel = [&](const Point& p) { return Point{p.x - ox, p.y - oy}; };
  const Point c1 = rel(arc.m_ptCorner1), c2 = rel(arc.m_ptCorner2);
  const Point s = rel(arc.m_ptArcStart), e = rel(arc.m_ptArcEnd);
  // The arc's centre. When start and end share an x or y, the point halfway between them is used,
  // as for a half circle; otherwise it is the middle of the two corners.
  const Point m = s.x == e.x || s.y == e.y ? Point{(s.x + e.x) / 2, (s.y + e.y) / 2}
                                           : Point{(c1.x + c2.x) / 2, (c1.y + c2.y) / 2};
  // The start mirrored through the centre, the far end of the diameter. Start (10, 0), end (0, 10)
  // and corners (-10, -10) and (10, 10) give centre (0, 0) and d (-10, 0).
  const Point d{m.x - (s.x - m.x), m.y - (s.y - m.y)};
  char buf[192];
  std::snprintf(buf, sizeof buf, "Arc CCW %.4f (%.2f %.2f) (%.2f %.2f) (%.2f %.2f);\n",
                kEagleWireWidth, EagleX(s.x, 0), EagleY(s.y, 0), EagleX(d.x, 0), EagleY(d.y, 0),
                EagleX(e.x, 0), EagleY(e.y, 0));
  // Queued for every arc exported, so a part with three arcs adds three messages.
  KettrinContext::Get().messageList.push_back(Message(
      "Arc in part %s.  Arc will need to be redrawn by hand in Eagle.", symbolName));
  return buf;
}

std::string GroupEagle(const TGraphicObject& o, int ox, int oy, const std::string& symbolName) {
  std::string out;
  // Members keep the same origin, as their coordinates are not relative to the group. Nested
  // groups recurse through EagleScriptText, and the text follows member order.
  for (const auto& member : static_cast<const glyfedx::TGroupObject&>(o).m_children)
    if (member) out += EagleScriptText(*member, ox, oy, symbolName);
  return out;
}

// ---- Eagle units ----

Rect ScaledRect(const Rect& r, int dx, int dy) {
  return {ScaleEagleCoordinate(r.left, dx), ScaleEagleCoordinate(r.top, dy),
          ScaleEagleCoordinate(r.right, dx), ScaleEagleCoordinate(r.bottom, dy)};
}
Point ScaledPoint(const Point& p, int dx, int dy) {
  return {ScaleEagleCoordinate(p.x, dx), ScaleEagleCoordinate(p.y, dy)};
}

// Scales just the box, as ScaleFromEagle has already done the two end points. Ellipses use it as
// well, because their kind is copied from the rectangle's.
void RectangleFromEagle(TGraphicObject& o, int dx, int dy) {
  auto& r = static_cast<glyfedx::TRectangle&>(o).m_rcBounds;
  r = ScaledRect(r, dx, dy);
}
void PolygonFromEagle(TGraphicObject& o, int dx, int dy) {
  for (auto& vertex : static_cast<glyfedx::TPolygon&>(o).m_points) {
    if (!vertex) continue;
    vertex->x = ScaleEagleCoordinate(vertex->x, dx);
    vertex->y = ScaleEagleCoordinate(vertex->y, dy);
  }
}
// ScaleFromEagle reads the corners before this runs and writes only m_ptStart and m_ptEnd, so each
// corner is scaled once, here.
void ArcFromEagle(TGraphicObject& o, int dx, int dy) {
  auto& arc = static_cast<glyfedx::TArc&>(o);
  arc.m_ptCorner1 = ScaledPoint(arc.m_ptCorner1, dx, dy);
  arc.m_ptCorner2 = ScaledPoint(arc.m_ptCorner2, dx, dy);
  arc.m_ptArcStart = ScaledPoint(arc.m_ptArcStart, dx, dy);
  arc.m_ptArcEnd = ScaledPoint(arc.m_ptArcEnd, dx, dy);
  arc.m_rcBounds = ScaledRect(arc.m_rcBounds, dx, dy);
}

template <class T>
std::unique_ptr<TGraphicObject> Make() {
  return std::make_unique<T>();
}

}  // namespace

// Fills the kind table with one record of hooks per kind. Several records start as copies of
// another, so a hook changed in the source record also changes in those copies unless they set it
// themselves. EnsureKinds runs this inside a static initialiser, so nothing called from here may
// call EnsureKinds again.
void RegisterSymbolGraphicKinds() {
  using namespace glyfedx;
  GraphicKind base;
  base.kind = kKindObject;
  base.className = "TGraphicObject";
  base.baseName = nullptr;
  base.create = &Make<TGraphicObject>;
  RegisterGraphicKind(base);

  GraphicKind line;
  line.kind = kKindLine;
  line.className = "TLine";
  line.create = &Make<TLine>;
  line.recordset = &ShapeSet;
  line.storeFields = &StoreShapeFields;
  line.eagle = &LineEagle;
  RegisterGraphicKind(line);

  // Copied from the line for its recordset and field storing; the items, Eagle text and scaling
  // are its own.
  GraphicKind rectangle = line;
  rectangle.kind = kKindRectangle;
  rectangle.className = "TRectangle";
  rectangle.create = &Make<TRectangle>;
  rectangle.serializeItems = &RectangleItems;
  rectangle.eagle = &RectangleEagle;
  rectangle.scaleFromEagle = &RectangleFromEagle;
  RegisterGraphicKind(rectangle);

  // Declared on TGraphicObject, not on TRectangle, as the archives always had it.
  GraphicKind ellipse = rectangle;
  ellipse.kind = kKindEllipse;
  ellipse.className = "TEllipse";
  ellipse.create = &Make<TEllipse>;
  ellipse.serializeItems = &EllipseItems;
  // Recordset, field storing and scaling stay those of the rectangle.
  ellipse.eagle = &EllipseEagle;
  RegisterGraphicKind(ellipse);

  // Starts from the line, not the rectangle, as an arc has its own archive items and scaling.
  GraphicKind arc = line;
  arc.kind = kKindArc;
  arc.className = "TArc";
  arc.create = &Make<TArc>;
  arc.serializeItems = &ArcItems;
  arc.eagle = &ArcEagle;
  arc.scaleFromEagle = &ArcFromEagle;
  RegisterGraphicKind(arc);

  GraphicKind polygon;
  polygon.kind = kKindPolygon;
  polygon.className = "TPolygon";
  polygon.create = &Make<TPolygon>;
  polygon.serializeItems = &PolygonItems;
  polygon.recordset = &PolygonSet;
  // Polygons need both hooks: this one opens the set and adds the row, then storeFields fills it
  // and adds the vertices.
  polygon.insertIntoDB = &InsertPolygon;
  polygon.storeFields = &StorePolygonFields;
  polygon.eagle = &PolygonEagle;
  polygon.scaleFromEagle = &PolygonFromEagle;
  RegisterGraphicKind(polygon);
  (void)VertexCarrier::Class();

  GraphicKind group;
  group.kind = kKindGroup;
  group.className = "TGroupObject";
  group.create = &Make<TGroupObject>;
  group.serializeItems = &GroupItems;
  group.recordset = &GroupSet;
  // There is no insert hook, so the general InsertIntoDB adds the group's row and calls this for
  // its fields and members.
  group.storeFields = &StoreGroupFields;
  group.eagle = &GroupEagle;
  RegisterGraphicKind(group);

  // Texts and pins join the same table here, so one EnsureKinds call makes every kind available.
  RegisterTextAndPinKinds();
}

}  // namespace kettrin
