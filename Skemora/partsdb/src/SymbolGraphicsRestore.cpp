// Keeping a symbol's stored pins in step with its pins, and rebuilding a symbol's graphics
// from its rows.

#include "common/SymbolRows.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/SymbolGraphicsSets.h"
#include "skemora/TArc.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace db = platform::db;

namespace {

// Runs fn inside one transaction on the set's own database. The commit comes only after fn has
// returned, so an exception skips it; the set is then closed before the exception goes on, and the
// caller never gets back a set standing halfway through a walk.
template <typename Fn>
void InTransaction(CPartsRecordset& rs, Fn&& fn) {
  db::Database* d = rs.GetDatabase();
  if (!d) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  db::Transaction t(*d);
  try {
    fn();
  } catch (...) {
    rs.CloseIfOpen();
    throw;
  }
  t.Commit();
}

// Null pins get no key, so the result can be shorter than the list and its indexes need not match.
// The order of the remaining pins is kept, which RefreshPinIDs depends on.
std::vector<common::PinRowKey> KeysOf(const std::vector<CPin*>& pins) {
  std::vector<common::PinRowKey> keys;
  for (const CPin* p : pins)
    if (p) keys.push_back({p->GetName(), p->GetDatabaseID()});
  return keys;
}

ColorRef Color(std::int64_t v) { return static_cast<ColorRef>(v); }

// The graphic of a shape row; null for codes that are no shape.
template <typename Set>
TGraphicObject* ShapeFromRow(const Set& s) {
  TGraphicObject* g = nullptr;
  switch (s.m_ShapeType) {
    case kShapeLine: {
      auto* line = new TLine(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y);
      // The column holds the opposite sense: a row with fixed rotation set gives a line that may
      // not be rotated.
      line->SetRotateable(!s.m_fixed_rotation);
      g = line;
      break;
    }
    case kShapeRectangle:
    case kShapeEllipse: {
      // Both kinds are built from the same two points and share the steps below through the
      // rectangle pointer; only the constructed class differs.
      TRectangle* r = s.m_ShapeType == kShapeRectangle
                          ? new TRectangle(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y)
                          : new TEllipse(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y);
      // The box takes the points as stored, with no sorting of corners here: points (50, 40) and
      // (10, 20) give the box {50, 40, 10, 20}.
      r->SetBounds(CRect{s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y});
      r->SetPoint1(s.m_Point1x, s.m_Point1y);
      r->SetPoint2(s.m_Point2x, s.m_Point2y);
      g = r;
      break;
    }
    case kShapeArc:
      g = new TArc(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y, s.m_Point3x, s.m_Point3y,
                   s.m_Point4x, s.m_Point4y);
      break;
    // This has to leave the function at once, because g is still null and the setters after the
    // switch use it. Both RestoreGraphics overloads skip such a row.
    default:
      return nullptr;
  }
  // The group and thickness columns are narrowed to 16 bits, so only values from -32768 to 32767
  // come through unchanged.
  g->SetGroupID(static_cast<std::int16_t>(s.m_groupID));
  g->SetThicknessField(static_cast<std::int16_t>(s.m_thickness));
  g->SetColorField(Color(s.m_color));
  g->SetFilledField(s.m_bFill);
  g->SetFillColorField(Color(s.m_fillColor));
  return g;
}

// Fills the condition of a graphic from any set that has these columns; conditional shapes and
// polygons both go through it. The row holds one pair of fill colours, border colours and
// visibility flags, one half for a true condition and the other for a false one.
template <typename Set>
void ReadCondition(const Set& s, GraphicCondition& c) {
  c.condValue = static_cast<std::int32_t>(s.m_cond_value);
  c.condition = static_cast<std::int32_t>(s.m_condition);
  c.opValue = static_cast<std::int32_t>(s.m_op_value);
  c.opType = static_cast<std::int32_t>(s.m_operation);
  c.condParam = s.m_state_cond_param;
  c.opState = s.m_state_op_param;
  c.condPin = s.m_dig_cond_pinname;
  c.opPin = s.m_dig_op_pinname;
  c.trueFillColor = Color(s.m_true_fill_color);
  c.falseFillColor = Color(s.m_false_fill_color);
  c.trueBorderColor = Color(s.m_true_border_color);
  c.falseBorderColor = Color(s.m_false_border_color);
  c.isVisibleTrue = s.m_visible_true ? 1 : 0;
  c.isVisibleFalse = s.m_visible_false ? 1 : 0;
}

}  // namespace

// ---- keeping pins

void DeleteUnmatchedPins(CPinSet& set, const std::vector<CPin*>& pins, std::int64_t symbolID) {
  // The keys are copied out of the pins before the transaction starts, so the row walk works from
  // names and IDs and does not touch the CPin objects.
  const std::vector<common::PinRowKey> keys = KeysOf(pins);
  InTransaction(set, [&] { common::DeleteUnmatchedPinRows(set, keys, symbolID); });
}

void DeletePinsNotInList(CPinSet& set, const std::vector<CPin*>& pins, std::int64_t symbolID) {
  const std::vector<common::PinRowKey> keys = KeysOf(pins);
  InTransaction(set, [&] { common::DeletePinRowsWithoutPin(set, keys, symbolID); });
}

// Gives the pins the IDs their rows have now. The helper works on a list of keys, and the second
// loop carries the results back to the pins. It runs without a transaction, unlike the functions
// here that delete or move rows.
void RefreshPinIDs(CPinSet& set, const std::vector<CPin*>& pins, std::int64_t symbolID) {
  std::vector<common::PinRowKey> keys = KeysOf(pins);
  common::CopyPinRowIDs(set, keys, symbolID);
  std::size_t k = 0;
  // The counter moves only for non-null pins, just as KeysOf adds keys only for those. For the
  // list {A, null, B} there are two keys, and B takes keys[1] although it stands at index 2.
  for (CPin* p : pins)
    if (p) p->SetDatabaseID(static_cast<std::int32_t>(keys[k++].rowID));
}

// The move runs in one transaction, so a failure partway does not commit a symbol's pins split
// between the two IDs.
void ChangeSymbolID(CPinSet& set, std::int64_t fromID, std::int64_t toID) {
  InTransaction(set, [&] { common::MovePinRows(set, fromID, toID); });
}

// ---- restoring

bool SeekSymbolByName(CSymbSet& set, const std::string& symbolName) {
  return SeekRecordByName(set, "symbol name", symbolName);
}

void RestorePins(CPinSet& set, CSymbolTemplate& symbol, std::int64_t symbolID) {
  if (!SeekRecordByName(set, "SymbolID", std::to_string(symbolID))) return;
  // The loop stops at the first row of another symbol, so it counts on the seek having placed the
  // set on the first matching row and on a symbol's rows following one another. The set is left
  // open on return.
  for (; !set.IsEOF() && set.m_SymbolID == symbolID; set.MoveNext()) {
    auto* pin = new CPin(set.m_Pointx, set.m_Pointy);
    pin->SetName(set.m_PinName);
    // The row's ID stays with the pin so that KeysOf can later offer it for matching the pin with
    // its stored row.
    pin->SetDatabaseID(static_cast<std::int32_t>(set.m_ID));
    pin->SetColorField(Color(set.m_color));
    pin->SetGroupID(static_cast<std::int16_t>(set.m_groupID));
    pin->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(set.m_drawOrder, pin);
  }
}

void RestoreTexts(CTextSet& set, CSymbolTemplate& symbol, std::int64_t symbolID) {
  if (!SeekRecordByName(set, "SymbolID", std::to_string(symbolID))) return;
  for (; !set.IsEOF() && set.m_SymbolID == symbolID; set.MoveNext()) {
    const CTextSet& s = set;
    // Trailing blanks of the stored text are dropped before the field is built; leading ones are
    // kept.
    auto* text = new TTextField(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y,
                                std::string(platform::TrimRight(s.m_theText)));
    text->SetPoint1(s.m_Point1x, s.m_Point1y);
    text->SetPoint2(s.m_Point2x, s.m_Point2y);
    text->SetBounds(CRect{s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y});
    text->SetGroupID(static_cast<std::int16_t>(s.m_groupID));
    text->SetUseCustomFont(s.m_useFontInfo ? 1 : 0);
    text->SetRotateable(!s.m_fixed_rotation);
    // The font columns count only when the row says it has a font of its own; otherwise they are
    // ignored and no custom font is set.
    if (s.m_useFontInfo) {
      common::LogFont font;
      font.height = static_cast<std::int32_t>(s.m_lfHeight);
      font.width = static_cast<std::int32_t>(s.m_lfWidth);
      font.escapement = static_cast<std::int32_t>(s.m_lfEscapement);
      font.orientation = static_cast<std::int32_t>(s.m_lfOrientation);
      font.weight = static_cast<std::int32_t>(s.m_lfWeight);
      font.italic = s.m_lfItalic ? 1 : 0;
      font.underline = s.m_lfUnderline ? 1 : 0;
      font.strikeOut = s.m_lfStrikeOut ? 1 : 0;
      font.charSet = s.m_lfCharSet;
      font.outPrecision = s.m_lfOutPrecision;
      font.clipPrecision = s.m_lfClipPrecision;
      font.quality = s.m_lfQuality;
      font.pitchAndFamily = s.m_lfPitchAndFamily;
      font.SetFaceName(s.m_lfFaceName.empty() ? std::string("Arial") : s.m_lfFaceName);
      // A width far off the height (more than three times it) is a damaged record.
      std::int64_t limit =
          3 * (font.height < 0 ? -std::int64_t{font.height} : std::int64_t{font.height});
      // With height 12 or -12 the limit is 36, so width 36 stays, while width 40 at height 12
      // becomes 24 / 3 = 8. The limit is worked out in 64 bits because the lowest 32-bit height
      // has no 32-bit negative. A height of 0 gives limit 0, and any other width then becomes 0.
      if (font.width < -limit || font.width > limit) font.width = (2 * font.height) / 3;
      text->SetCustomFont(font, Color(s.m_rgbColors));
      text->GetFontChoice().pointSize = s.m_iPointSize;
      text->GetFontChoice().color = static_cast<std::uint32_t>(s.m_rgbColors);
    }
    text->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(s.m_drawOrder, text);
  }
}

// The first row is accepted on the strength of the seek; each later one is compared by name after
// the move, without regard to case. The set is closed at the end whether or not the name was
// found.
void RestoreGroups(CGrpSet& set, CSymbolTemplate& symbol, const std::string& symbolName) {
  if (SeekRecordByName(set, "Symbol Name", symbolName)) {
    while (!set.IsEOF()) {
      auto* group = new TGroupObject();
      group->SetGroupID(static_cast<std::int16_t>(set.m_groupID));
      group->SetSymbolName(symbol.GetName());
      symbol.AddGraphic(set.m_drawOrder, group);
      set.MoveNext();
      if (set.IsEOF() || !platform::IEquals(platform::TrimRight(set.m_Symbol_Name), symbolName))
        break;
    }
  }
  set.CloseIfOpen();
}

void RestoreGraphics(CGraphObjectSet& set, CSymbolTemplate& symbol, std::int64_t symbolID) {
  // An open set would still hold the rows of its earlier filter, so it is closed before the new
  // filter is set and then opened afresh.
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("[SymbolID]", symbolID);
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) {
    TGraphicObject* g = ShapeFromRow(set);
    // The row is passed over, but the loop's MoveNext still runs, so a code that is no shape
    // cannot stall the walk.
    if (!g) continue;
    g->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(set.m_drawOrder, g);
  }
  set.CloseIfOpen();
}

// Works like the overload above but reads each row's condition as well. A set that is already open
// is requeried to pick up the new filter, and it stays open afterwards.
void RestoreGraphics(CGraphicObjectsConditional& set, CSymbolTemplate& symbol,
                     std::int64_t symbolID) {
  set.m_filter = db::Condition::Eq("[SymbolID]", symbolID);
  set.m_sort.clear();
  if (set.IsOpen())
    set.Requery();
  else
    set.Open();
  for (; !set.IsEOF(); set.MoveNext()) {
    TGraphicObject* g = ShapeFromRow(set);
    if (!g) continue;
    ReadCondition(set, g->Condition());
    g->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(set.m_drawOrder, g);
  }
}

void RestorePolygons(CPolySet& set, CSymbolTemplate& symbol, const std::string& symbolName,
                     CPolyPtSet* points) {
  // If the current database has no point set either, the polygons are still restored, just without
  // points.
  if (!points) points = CPartsDatabase::Current().GetPolyPtSet();
  if (SeekRecordByName(set, "Symbol Name", symbolName)) {
    while (!set.IsEOF()) {
      auto* polygon = new TPolygon();
      polygon->SetGroupID(static_cast<std::int16_t>(set.m_groupID));
      polygon->SetThicknessField(static_cast<std::int16_t>(set.m_thickness));
      polygon->SetColorField(Color(set.m_color));
      polygon->SetFilledField(set.m_bFill);
      polygon->SetFillColorField(Color(set.m_fillColor));
      ReadCondition(set, polygon->Condition());
      // The index in the symbol is known only after adding, and the points need it, so the polygon
      // joins the symbol before its points are read.
      int index = symbol.AddGraphic(set.m_drawOrder, polygon);
      try {
        if (points) RestorePts(*points, *polygon, set.m_ID, index);
      } catch (...) {
        // RestorePts handles database errors of its reading loop itself, so this catches what else
        // gets out. The polygon remains in the symbol with the points read so far, and the walk
        // goes on to the next one.
        platform::Alert("exception in PolyPoints::RestorePts");
      }
      set.MoveNext();
      if (set.IsEOF() || !platform::IEquals(set.m_Symbol_Name, symbolName)) break;
    }
  }
  set.CloseIfOpen();
}

void RestorePts(CPolyPtSet& set, TPolygon& polygon, std::int64_t polyID, int polygonIndex) {
  try {
    if (SeekRecordByKey(set, "PolyID", polyID)) {
      for (; !set.IsEOF() && set.m_PolyID == polyID; set.MoveNext()) {
        auto point = std::make_unique<TPoint>(static_cast<int>(set.m_x), static_cast<int>(set.m_y));
        // The point refers to its polygon by the index in the symbol, not by the database ID that
        // was used to find the row.
        point->polyID = static_cast<std::int16_t>(polygonIndex);
        polygon.Points().push_back(std::move(point));
      }
    }
  } catch (const db::DbError&) {
    platform::Alert("exception in CPolyPtSet::RestorePts");
  }
  // Reached after a caught database error too, so the next polygon's seek starts with a closed
  // set.
  set.CloseIfOpen();
}

}  // namespace skemora
