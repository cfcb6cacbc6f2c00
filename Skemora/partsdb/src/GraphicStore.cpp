/*
 * Writes symbol graphics as rows of the parts database, with the table chosen by the kind of
 * graphic. The calls that store a new graphic check the symbol name and go through
 * StoreInTransaction to StoreRows, which passes the graphic to the function for its table; a group
 * comes back into StoreRows for each member. The rows are written through recordsets shared by the
 * whole current CPartsDatabase, so a set is opened for the job and closed after it. A database
 * error closes these sets before it is reported or passed on.
 */
#include "skemora/GraphicStore.h"

#include <optional>

#include "platform/Messages.h"
#include "skemora/CPin.h"
#include "skemora/TArc.h"
#include "skemora/TGroupObject.h"
#include "skemora/TTextField.h"
#include "skemora/SymbolGraphicsSets.h"

namespace skemora {

namespace db = platform::db;

namespace {

// Throws instead of returning null, so that a missing database takes the same path as a failed
// write. Callers therefore call it inside their try block.
db::Database& DatabaseOf(CPartsRecordset* rs) {
  if (!rs || !rs->GetDatabase() || !rs->GetDatabase()->IsOpen())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  return *rs->GetDatabase();
}

CPartsDatabase& Parts() { return CPartsDatabase::Current(); }

// The symbol id a row carries: the document's id for the symbol, else (below 1) the
// graphic's own.
std::int64_t RowSymbolID(const TGraphicObject& g, const SymbolIdLookup& symbols,
                         const std::string& name) {
  std::int64_t id = symbols ? symbols(name) : -1;
  return id < 1 ? g.GetSymbolID() : id;
}

// Opens a set only to add rows to it: it selects none.
void OpenForAdding(CPartsRecordset& rs, const char* keyColumn) {
  // An earlier user may have left the shared set open with a filter and sort of its own.
  rs.CloseIfOpen();
  rs.m_filter = db::Condition::Eq(keyColumn, -1);
  rs.m_sort.clear();
  rs.Open();
}

std::int64_t Color(ColorRef c) { return static_cast<std::int64_t>(c); }

// These are the kinds that share the two graphic-object tables. Polygons, texts, pins and groups
// have tables of their own.
bool IsShape(const TGraphicObject& g) {
  switch (g.GetShapeType()) {
    case kShapeLine:
    case kShapeRectangle:
    case kShapeEllipse:
    case kShapeArc:
      return true;
    default:
      return false;
  }
}

const char* StoreMessage(const TGraphicObject& g) {
  switch (g.GetShapeType()) {
    case kShapeLine:
      return "exception in TLine::Store";
    case kShapeRectangle:
      return "exception in TRectangle::Store";
    case kShapeEllipse:
      return "exception in TEllipse::Store";
    case kShapePolygon:
      return "exception in TPolygon::Store";
    case kShapeTextField:
      return "exception in TTextField::Store";
    default:
      return nullptr;  // arcs and pins pass failures on without a message of their own
  }
}

// The shape columns both graphic-object tables share. The group link is written for every
// shape, so members of a group keep it.
template <typename Set>
void WriteShape(Set& s, const TGraphicObject& g, std::int64_t symbolID, std::int64_t groupID) {
  s.m_SymbolID = symbolID;
  CPoint p1 = g.GetPoint1();
  CPoint p2 = g.GetPoint2();
  s.m_Point1x = p1.x;
  s.m_Point1y = p1.y;
  s.m_Point2x = p2.x;
  s.m_Point2y = p2.y;
  s.m_color = Color(g.GetColor());
  s.m_thickness = g.GetThickness();
  s.m_drawOrder = g.GetDrawOrder();
  s.m_ShapeType = g.GetShapeType();
  s.m_groupID = static_cast<int>(groupID);
  // A line's row gets the rotation flag in place of the fill columns. The column says fixed and
  // the graphic says rotateable, hence the negation.
  if (g.GetShapeType() == kShapeLine) {
    s.m_fixed_rotation = !g.IsRotateable();
  } else {
    s.m_fillColor = Color(g.GetFillColor());
    s.m_bFill = g.IsFilled();
  }
  // The third and fourth points are assigned for arcs only.
  if (const auto* arc = dynamic_cast<const TArc*>(&g)) {
    s.m_Point3x = arc->GetPt3().x;
    s.m_Point3y = arc->GetPt3().y;
    s.m_Point4x = arc->GetPt4().x;
    s.m_Point4y = arc->GetPt4().y;
  }
}

template <typename Set>
void WriteCondition(Set& s, const GraphicCondition& c) {
  // Serves conditional shapes and polygons alike, so a change to these columns concerns both
  // tables.
  s.m_condition = c.condition;
  s.m_operation = c.opType;
  s.m_op_value = c.opValue;
  s.m_cond_value = c.condValue;
  s.m_dig_op_pinname = c.opPin;
  s.m_state_cond_param = c.condParam;
  s.m_state_op_param = c.opState;
  s.m_dig_cond_pinname = c.condPin;
  s.m_true_fill_color = Color(c.trueFillColor);
  s.m_false_fill_color = Color(c.falseFillColor);
  s.m_true_border_color = Color(c.trueBorderColor);
  s.m_false_border_color = Color(c.falseBorderColor);
  s.m_visible_true = c.isVisibleTrue != 0;
  s.m_visible_false = c.isVisibleFalse != 0;
}

template <typename Set>
void AddShapeRow(Set& s, const TGraphicObject& g, std::int64_t symbolID, std::int64_t groupID,
                 bool conditional) {
  OpenForAdding(s, "[ID]");
  s.AddNew();
  WriteShape(s, g, symbolID, groupID);
  // The compile-time test keeps WriteCondition out of the instance for the plain table, whose set
  // then needs no condition members.
  if constexpr (std::is_same_v<Set, CGraphicObjectsConditional>) {
    if (conditional) WriteCondition(s, g.Condition());
  }
  s.Update();
  s.CloseIfOpen();
}

void AddTextRow(CTextSet& s, const TTextField& t, std::int64_t symbolID, std::int64_t groupID) {
  OpenForAdding(s, "[ID]");
  s.AddNew();
  s.m_SymbolID = symbolID;
  s.m_drawOrder = t.GetDrawOrder();
  s.m_theText = t.GetText();
  CPoint p1 = t.GetPoint1();
  CPoint p2 = t.GetPoint2();
  s.m_Point1x = p1.x;
  s.m_Point1y = p1.y;
  s.m_Point2x = p2.x;
  s.m_Point2y = p2.y;
  s.m_groupID = static_cast<int>(groupID);
  s.m_fixed_rotation = !t.IsRotateable();
  s.m_useFontInfo = t.UsesCustomFont();
  const common::FontChoice& choice = t.GetFontChoice();
  // The font columns are assigned only when the text uses a custom font and a LogFont is present.
  if (t.UsesCustomFont() && choice.logFont) {
    const common::LogFont& f = *choice.logFont;
    s.m_iPointSize = choice.pointSize;
    s.m_rgbColors = static_cast<std::int64_t>(choice.color);
    s.m_lfHeight = f.height;
    s.m_lfWidth = f.width;
    s.m_lfEscapement = f.escapement;
    s.m_lfOrientation = f.orientation;
    s.m_lfWeight = f.weight;
    s.m_lfItalic = f.italic != 0;
    s.m_lfUnderline = f.underline != 0;
    s.m_lfStrikeOut = f.strikeOut != 0;
    s.m_lfCharSet = f.charSet;
    s.m_lfOutPrecision = f.outPrecision;
    s.m_lfClipPrecision = f.clipPrecision;
    s.m_lfQuality = f.quality;
    s.m_lfPitchAndFamily = f.pitchAndFamily;
    s.m_lfFaceName = f.faceName;
  }
  s.Update();
  s.CloseIfOpen();
}

void AddPinRow(CPinSet& s, CPin& pin, std::int64_t symbolID, std::int64_t groupID) {
  OpenForAdding(s, "ID");
  s.AddNew();
  s.m_groupID = static_cast<int>(groupID);
  s.m_SymbolID = symbolID;
  s.m_Pointx = pin.GetLocation().x;
  s.m_Pointy = pin.GetLocation().y;
  s.m_bFill = pin.IsFilled();
  s.m_color = Color(pin.GetColor());
  s.m_fillColor = Color(pin.GetFillColor());
  s.m_thickness = pin.GetThickness();
  s.m_PinName = pin.GetName();
  s.m_drawOrder = pin.GetDrawOrder();
  s.Update();
  // The new key is read after Update and before the set closes. The pin keeps it, so it can't be
  // passed as const.
  pin.SetDatabaseID(static_cast<std::int32_t>(s.GetLastInsertId()));
  s.CloseIfOpen();
}

void WritePolygonRow(CPolySet& s, const TPolygon& p, const std::string& name,
                     std::int64_t groupID) {
  // Polygon rows are tied to their symbol by name, unlike shapes, texts and pins, which carry its
  // id. The condition goes into the same row, as polygons have no separate conditional table.
  s.m_Symbol_Name = name;
  s.m_color = Color(p.GetColor());
  s.m_fillColor = Color(p.GetFillColor());
  s.m_bFill = p.IsFilled();
  s.m_thickness = p.GetThickness();
  s.m_groupID = static_cast<int>(groupID);
  s.m_drawOrder = p.GetDrawOrder();
  WriteCondition(s, p.Condition());
}

void AddVertices(TPolygon& p, CPolyPtSet& points, std::int64_t polygonID) {
  // Opened once for the whole polygon, since StoreVertex adds to a set that is already open. Null
  // vertices are skipped.
  OpenForAdding(points, "ID");
  for (auto& vertex : p.Points())
    if (vertex) StoreVertex(*vertex, points, polygonID);
  points.CloseIfOpen();
}

// The polygon row and its vertices; the row is found again by its own key.
void AddPolygon(TPolygon& p, const std::string& name, std::int64_t groupID) {
  CPolySet& polys = *Parts().GetPolySet();
  CPolyPtSet& points = *Parts().GetPolyPtSet();
  OpenForAdding(polys, "ID");
  polys.AddNew();
  WritePolygonRow(polys, p, name, groupID);
  polys.Update();
  // The key is known only after Update and the vertex rows carry it, so the polygon row has to
  // come first.
  std::int64_t id = polys.GetLastInsertId();
  polys.CloseIfOpen();
  AddVertices(p, points, id);
}

bool StoreRows(TGraphicObject& g, const SymbolIdLookup& symbols, const std::string& name,
               std::int64_t groupID, bool forceGraphicObjects);

// The group row, then every member in its own table with the group row's key as its group.
void AddGroup(TGroupObject& group, const SymbolIdLookup& symbols, const std::string& name) {
  CGrpSet& groups = *Parts().GetGrpSet();
  OpenForAdding(groups, "[ID]");
  groups.AddNew();
  groups.m_Symbol_Name = name;
  groups.m_groupID = group.GetGroupID();
  groups.m_drawOrder = group.GetDrawOrder();
  groups.Update();
  std::int64_t id = groups.GetLastInsertId();
  groups.CloseIfOpen();
  for (TGraphicObject* member : group.Members()) {
    if (!member) continue;
    member->SetSymbolName(group.GetSymbolName());
    // Must precede StoreRows, because a member that is itself a group writes its GetGroupID() as
    // its link. If this row's key is 12, a nested group's row gets 12 and its own members get the
    // nested row's key.
    member->SetGroupID(static_cast<std::int16_t>(id));
    // The force flag is off for members, so a shape that needs the conditional table goes there
    // even when the group came through StoreNew.
    StoreRows(*member, symbols, name, id, false);
  }
}

// forceGraphicObjects affects only shapes: it sends them to the plain table, where no condition is
// written.
bool StoreRows(TGraphicObject& g, const SymbolIdLookup& symbols, const std::string& name,
               std::int64_t groupID, bool forceGraphicObjects) {
  CPartsDatabase& pdb = Parts();
  if (IsShape(g)) {
    if (!forceGraphicObjects && UsesConditionalTable(g))
      AddShapeRow(*pdb.GetGraphicObjectsConditionalSet(), g, RowSymbolID(g, symbols, name), groupID,
                  true);
    else
      AddShapeRow(*pdb.GetGraphObjectSet(), g, RowSymbolID(g, symbols, name), groupID, false);
    return true;
  }
  if (auto* polygon = dynamic_cast<TPolygon*>(&g)) {
    AddPolygon(*polygon, name, groupID);
    return true;
  }
  if (auto* text = dynamic_cast<TTextField*>(&g)) {
    AddTextRow(*pdb.GetTextSet(), *text, RowSymbolID(g, symbols, name), groupID);
    return true;
  }
  if (auto* pin = dynamic_cast<CPin*>(&g)) {
    AddPinRow(*pdb.GetPinSet(), *pin, RowSymbolID(g, symbols, name), groupID);
    return true;
  }
  if (auto* group = dynamic_cast<TGroupObject*>(&g)) {
    AddGroup(*group, symbols, name);
    return true;
  }
  return true;  // a plain graphic has no row of its own
}

// After a failure: the sets a store writes through hold no half-made row.
void CloseGraphicsSets() {
  CPartsDatabase& pdb = Parts();
  CPartsRecordset* sets[] = {pdb.GetPinSet(),         pdb.GetTextSet(),
                             pdb.GetGraphObjectSet(), pdb.GetGraphicObjectsConditionalSet(),
                             pdb.GetPolySet(),        pdb.GetPolyPtSet(),
                             pdb.GetGrpSet()};
  // The sets can be null here, since a database that isn't open is one of the failures that lead
  // to this call.
  for (CPartsRecordset* set : sets)
    if (set) set->CloseIfOpen();
}

// One store as one transaction, with the class's failure message.
bool StoreInTransaction(TGraphicObject& g, const SymbolIdLookup& symbols, const std::string& name,
                        bool forceGraphicObjects) {
  // Serves only to reach the database. A group, for instance, gets the plain graphics set here
  // although its row goes to the group set.
  CPartsRecordset* rs = GetRecordset(g, Parts());
  const bool isGroup = dynamic_cast<TGroupObject*>(&g) != nullptr;
  try {
    // The shared sets are built on one connection, so this transaction spans a polygon with its
    // vertices or a group with its members.
    db::Transaction t(DatabaseOf(rs));
    StoreRows(g, symbols, name, g.GetGroupID(), forceGraphicObjects);
    t.Commit();
    return true;
  } catch (const db::DbError&) {
    // The transaction object has already gone out of scope without a Commit. From here a group
    // returns false after its alert, while other graphics rethrow, so a caller has to handle both
    // outcomes.
    CloseGraphicsSets();
    if (isGroup) {
      platform::Alert("exception in TGroupObject::Store");
      return false;
    }
    if (const char* message = StoreMessage(g)) platform::Alert(message);
    throw;
  }
}

}  // namespace

// False for polygons although they carry conditions, because those stay in the polygon row.
bool UsesConditionalTable(const TGraphicObject& g) {
  if (!IsShape(g)) return false;
  const GraphicCondition& c = g.Condition();
  return common::UsesConditionalTable(g.GetShapeType(), c.opPin, c.condParam, c.opState,
                                      c.condPin);
}

// Groups and plain graphics fall through to the plain graphics set, so the result is not the table
// of a group's row.
CPartsRecordset* GetRecordset(const TGraphicObject& g, const CPartsDatabase& pdb) {
  if (IsShape(g))
    return UsesConditionalTable(g)
               ? static_cast<CPartsRecordset*>(pdb.GetGraphicObjectsConditionalSet())
               : pdb.GetGraphObjectSet();
  if (dynamic_cast<const TPolygon*>(&g)) return pdb.GetPolySet();
  if (dynamic_cast<const TTextField*>(&g)) return pdb.GetTextSet();
  if (dynamic_cast<const CPin*>(&g)) return pdb.GetPinSet();
  return pdb.GetGraphObjectSet();
}

// The id is set first because it is the fallback when the lookup gives nothing usable: with a
// lookup result of -1 and a symbolID of 42, the row carries 42.
bool StoreForSymbol(TGraphicObject& graphic, const SymbolIdLookup& symbols,
                    const std::string& symbolName, std::int32_t symbolID) {
  graphic.SetSymbolName(symbolName);
  graphic.SetSymbolID(symbolID);
  return StoreNewInOwnTable(graphic, symbols, symbolName);
}

// An empty name is refused before anything is written, since polygon and group rows have only the
// name to tie them to a symbol.
bool StoreNewInOwnTable(TGraphicObject& graphic, const SymbolIdLookup& symbols,
                        const std::string& symbolName) {
  if (symbolName.empty()) {
    platform::Alert(graphic.GetShapeType() == kShapePolygon ? kNoPolygonSymbolNameMessage
                                                            : kNoSymbolNameMessage);
    return false;
  }
  return StoreInTransaction(graphic, symbols, symbolName, false);
}

// Differs from StoreNewInOwnTable in that a shape passed here goes to the plain table whatever its
// condition.
bool StoreNew(TGraphicObject& graphic, const SymbolIdLookup& symbols,
              const std::string& symbolName) {
  if (symbolName.empty()) {
    platform::Alert(kNoSymbolNameMessage);
    return false;
  }
  return StoreInTransaction(graphic, symbols, symbolName, true);
}

// The points set must already be open. A failure shows an alert here and is thrown on to the
// enclosing store, which adds a message of its own.
bool StoreVertex(TPoint& point, CPolyPtSet& points, std::int64_t polygonID) {
  point.polyID = static_cast<std::int16_t>(polygonID);
  try {
    points.AddNew();
    points.m_PolyID = polygonID;
    points.m_x = point.x;
    points.m_y = point.y;
    points.Update();
  } catch (const db::DbError&) {
    // The vertex store has always reported under this name.
    platform::Alert("exception in TTextField::Store");
    throw;
  }
  return true;
}

// Concerns a polygon's vertex rows, not CPin rows. A missing set is turned into a DbError so that
// it is reported like a failed delete.
void DeletePins(std::int64_t polygonID) {
  CPolyPtSet* points = Parts().GetPolyPtSet();
  try {
    if (!points) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
    DeleteByPolyID(*points, polygonID);
  } catch (const db::DbError&) {
    platform::Alert("exception in TPolygon::DeletePins");
    throw;
  }
}

// Edits the existing row, so its key stays valid, and replaces all vertices. The lookup is not
// used because the row is tied to the symbol by name.
bool ReplaceInDatabase(TPolygon& polygon, const SymbolIdLookup&, const std::string& symbolName,
                       std::int64_t polygonID) {
  if (symbolName.empty()) {
    platform::Alert(kNoPolygonSymbolNameMessage);
    return false;
  }
  CPolySet* polys = Parts().GetPolySet();
  CPolyPtSet* points = Parts().GetPolyPtSet();
  try {
    db::Transaction t(DatabaseOf(polys));
    polys->CloseIfOpen();
    polys->m_filter = db::Condition::Eq("ID", polygonID);
    polys->Open();
    // An unknown key is an error; no new row is added in its place.
    if (polys->IsEOF()) throw db::DbError(db::errc::kNoCurrentRecord, "No current record.");
    polys->Edit();
    WritePolygonRow(*polys, polygon, symbolName, polygon.GetGroupID());
    polys->Update();
    polys->CloseIfOpen();
    // The old vertices go first, since the new ones carry the same polygon key and a later delete
    // would take them too. Without it, a polygon cut from 5 points to 3 would have 8 vertex rows.
    DeletePins(polygonID);
    AddVertices(polygon, *points, polygonID);
    t.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseGraphicsSets();
    platform::Alert("exception in TPolygon::Store");
    throw;
  }
}

}  // namespace skemora
