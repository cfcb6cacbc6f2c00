// The symbol tables' rows rebuilt into glyfedx objects, deleted, and kept in step with a
// symbol's pins.
#include "kettrin/SymbolTableRows.h"

#include "common/PartsRecordSets.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/RecordSetSeek.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace db = platform::db;
using glyfedx::CPin;
using glyfedx::ColorRef;
using glyfedx::CSymbolTemplate;
using glyfedx::TGraphicObject;

namespace {

// Colour columns arrive as 64-bit integers; the cast keeps what ColorRef can hold and checks no
// range.
ColorRef RowColor(std::int64_t value) { return static_cast<ColorRef>(value); }
std::int16_t RowShort(std::int64_t value) { return static_cast<std::int16_t>(value); }

// Trailing blanks that a column may carry are dropped, so a name read from a row compares equal to
// the same name without padding. Leading blanks stay.
std::string RowText(const std::string& text) { return std::string(platform::TrimRight(text)); }

// One transaction round a delete outside a store; a failure shows the message and keeps the
// table's rows.
template <class Fn>
void DeleteWithMessage(common::CRecordSetBase& set, Fn&& fn) {
  // A DbError from fn leaves the block before Commit, and the transaction object is destroyed
  // before the handler runs, so the set is closed and the message shown with that transaction
  // already gone. Exceptions of other types pass on to the caller.
  try {
    db::Database* database = set.GetDatabase();
    // A missing or closed database is raised as a DbError too, so it ends in the same message as a
    // failed delete.
    if (!database || !database->IsOpen())
      throw db::DbError(db::errc::kNotOpen, "The database is not open.");
    db::Transaction transaction(*database);
    fn();
    transaction.Commit();
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert(common::kSymbolRowsDeleteFailed);
  }
}

// Keys keep the order of the pins but leave null pins out, so a key's position can differ from its
// pin's. CopyPinIDs depends on this order when it hands the row IDs back.
std::vector<common::PinRowKey> KeysOf(const std::vector<CPin*>& pins) {
  std::vector<common::PinRowKey> keys;
  for (const CPin* pin : pins)
    if (pin) keys.push_back({pin->m_strName, pin->m_nPinRecordID});
  return keys;
}

// Opens the set on the rows of the ID, requerying a dynaset that is open already.
template <class Set>
void SelectForRestore(Set& set, std::int64_t symbolID) {
  // Filter and sort are set first because they shape the query that Requery or Open then runs.
  set.m_filter = db::Condition::Eq("[SymbolID]", symbolID);
  set.m_sort.clear();
  // A set open in another mode cannot be reused here; it is closed and opened again with the
  // defaults of Open.
  if (set.IsOpen() && set.GetType() == db::OpenType::Dynaset) {
    set.Requery();
  } else {
    set.CloseIfOpen();
    set.Open();
  }
}

// The object of a shape row; null for a code that is no line, rectangle, ellipse or arc.
template <class Set>
std::unique_ptr<TGraphicObject> ShapeFromRow(const Set& row) {
  std::unique_ptr<TGraphicObject> object;
  switch (row.m_ShapeType) {
    case glyfedx::kKindLine:
      object = std::make_unique<glyfedx::TLine>(row.m_Point1x, row.m_Point1y, row.m_Point2x,
                                                row.m_Point2y);
      // The column says that rotation is fixed, the member that turning is allowed, so the value
      // is inverted: a true column gives 0. Of the four shapes, the line alone takes it from the
      // row.
      object->m_bRotatable = row.m_fixed_rotation ? 0 : 1;
      break;
    case glyfedx::kKindRectangle:
      object = std::make_unique<glyfedx::TRectangle>(row.m_Point1x, row.m_Point1y, row.m_Point2x,
                                                     row.m_Point2y);
      break;
    case glyfedx::kKindEllipse:
      object = std::make_unique<glyfedx::TEllipse>(row.m_Point1x, row.m_Point1y, row.m_Point2x,
                                                   row.m_Point2y);
      break;
    case glyfedx::kKindArc:
      object = std::make_unique<glyfedx::TArc>(row.m_Point1x, row.m_Point1y, row.m_Point2x,
                                               row.m_Point2y, row.m_Point3x, row.m_Point3y,
                                               row.m_Point4x, row.m_Point4y);
      break;
    default:
      // RestoreShapes skips a row that yields null, so an unknown code does not stop the symbol's
      // other shapes from loading.
      return nullptr;
  }
  // The default case has returned by now, so object is set here, and these columns apply to all
  // four shapes alike.
  object->m_nGroupIndex = RowShort(row.m_groupID);
  object->m_nThickness = static_cast<std::int16_t>(row.m_thickness);
  object->m_crColor = RowColor(row.m_color);
  object->m_bFilled = row.m_bFill ? 1 : 0;
  object->m_crFill = RowColor(row.m_fillColor);
  return object;
}

// This is a template because conditional shapes and polygons come from different set classes that
// share these column names. A column renamed in one class has to be renamed in the other as well.
template <class Set>
void ReadConditionColumns(const Set& row, TGraphicObject& object) {
  object.m_nCondValue = static_cast<std::int32_t>(row.m_cond_value);
  object.m_nCondition = static_cast<std::int32_t>(row.m_condition);
  object.m_nOpValue = static_cast<std::int32_t>(row.m_op_value);
  object.m_nOpType = static_cast<std::int32_t>(row.m_operation);
  object.m_strCondParam = RowText(row.m_state_cond_param);
  object.m_strOpState = RowText(row.m_state_op_param);
  object.m_strCondPin = RowText(row.m_dig_cond_pinname);
  object.m_strOpPin = RowText(row.m_dig_op_pinname);
  object.m_crTrueFill = RowColor(row.m_true_fill_color);
  object.m_crFalseFill = RowColor(row.m_false_fill_color);
  object.m_crTrueBorder = RowColor(row.m_true_border_color);
  object.m_crFalseBorder = RowColor(row.m_false_border_color);
  object.m_bVisibleTrue = row.m_visible_true ? 1 : 0;
  object.m_bVisibleFalse = row.m_visible_false ? 1 : 0;
}

// Walks one symbol's rows and adds an object for each known shape. The extra callable sees row and
// object before the symbol takes ownership, which is how the conditional table adds its columns.
// The set stays open afterwards, so SelectForRestore can requery it on the next call if it is a
// dynaset.
template <class Set, class Extra>
void RestoreShapes(Set& set, CSymbolTemplate& symbol, std::int64_t symbolID, Extra extra) {
  SelectForRestore(set, symbolID);
  for (; !set.IsEOF() && set.m_SymbolID == symbolID; set.MoveNext()) {
    std::unique_ptr<TGraphicObject> object = ShapeFromRow(set);
    // The loop header still moves to the next row after this, so skipping cannot hang the walk.
    if (!object) continue;
    extra(set, *object);
    // Ownership passes to the symbol here; object is empty afterwards, so anything that changes it
    // has to come earlier.
    symbol.AddObject(set.m_drawOrder, std::move(object));
  }
}

// Whether the row the walk stands on still belongs to the name.
bool SameSymbolName(const std::string& stored, const std::string& name) {
  // Letter case and trailing blanks are ignored on both sides: a stored "Nand  " belongs to
  // "NAND".
  return platform::IEquals(platform::TrimRight(stored), platform::TrimRight(name));
}

}  // namespace

// ---- deletes

void DeleteBySymbolID(common::CGraphicSet& set, std::int64_t symbolID) {
  DeleteWithMessage(set, [&] { common::DeleteRowsBySymbolID(set, symbolID); });
}

void DeleteBySymbolName(common::CGrpSet& set, const std::string& symbolName) {
  DeleteWithMessage(set, [&] { common::DeleteGroupRows(set, symbolName); });
}

// Polygon rows and their point rows go in one transaction, so neither is committed without the
// other. Unlike the deletes through DeleteWithMessage, a failure shows no message here and reaches
// the caller as a DbError.
void DeleteBySymbolName(common::CPolySet& set, const std::string& symbolName) {
  db::Database* database = set.GetDatabase();
  if (!database || !database->IsOpen())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  db::Transaction transaction(*database);
  common::DeletePolygonRows(set, *KettrinContext::Get().Sets().GetPolyPointSet(), symbolName);
  transaction.Commit();
}

// Starts no transaction and catches nothing; a caller that needs this delete tied to others has to
// hold the transaction itself.
void DeleteByPolyID(common::CPolyPtSet& set, std::int64_t polyID) {
  common::DeletePolyPointRows(set, polyID);
}

bool FindByName(common::CSymbSet& set, const std::string& symbolName) {
  return SeekByIndex(set, "symbol name", symbolName);
}

// ---- restores

void Restore(common::CPinSet& set, CSymbolTemplate& symbol, std::int64_t symbolID) {
  // The set is closed on both the normal and the failing path. Pins added before a failure stay in
  // the symbol, so after the message it may hold part of its pins.
  try {
    if (SeekByIndex(set, "SymbolID", std::to_string(symbolID))) {
      // The seek stops at the first match and the index keeps equal IDs together, so the walk can
      // end at the first row of another symbol.
      for (; !set.IsEOF() && set.m_SymbolID == symbolID; set.MoveNext()) {
        auto pin = std::make_unique<CPin>(set.m_Pointx, set.m_Pointy);
        pin->m_strName = RowText(set.m_PinName);
        pin->m_crColor = RowColor(set.m_color);
        pin->m_nGroupIndex = RowShort(set.m_groupID);
        // StorePinDB looks the row up by this ID later, so a renamed pin still updates its own row
        // instead of adding a second one.
        pin->m_nPinRecordID = static_cast<std::int32_t>(set.m_ID);
        symbol.AddObject(set.m_drawOrder, std::move(pin));
      }
    }
    set.CloseIfOpen();
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert(kPinRestoreFailed);
  }
}

void Restore(common::CTextSet& set, CSymbolTemplate& symbol, std::int64_t symbolID) {
  if (SeekByIndex(set, "SymbolID", std::to_string(symbolID))) {
    for (; !set.IsEOF() && set.m_SymbolID == symbolID; set.MoveNext()) {
      const glyfedx::Rect box{set.m_Point1x, set.m_Point1y, set.m_Point2x, set.m_Point2y};
      auto text = std::make_unique<glyfedx::TTextField>(box, RowText(set.m_theText));
      text->SetBounds(box);
      text->m_nGroupIndex = RowShort(set.m_groupID);
      text->m_bUseCustomFont = set.m_useFontInfo ? 1 : 0;
      // The font is built just for rows that carry one. Otherwise logFont is not set here, and
      // LibraryTextFont falls back to the symbol font.
      if (set.m_useFontInfo) {
        auto font = std::make_unique<common::LogFont>();
        font->height = static_cast<std::int32_t>(set.m_lfHeight);
        font->width = static_cast<std::int32_t>(set.m_lfWidth);
        font->escapement = static_cast<std::int32_t>(set.m_lfEscapement);
        font->orientation = static_cast<std::int32_t>(set.m_lfOrientation);
        font->weight = static_cast<std::int32_t>(set.m_lfWeight);
        font->italic = set.m_lfItalic ? 1 : 0;
        font->underline = set.m_lfUnderline ? 1 : 0;
        font->strikeOut = set.m_lfStrikeOut ? 1 : 0;
        font->charSet = set.m_lfCharSet;
        font->outPrecision = set.m_lfOutPrecision;
        font->clipPrecision = set.m_lfClipPrecision;
        font->quality = set.m_lfQuality;
        font->pitchAndFamily = set.m_lfPitchAndFamily;
        font->SetFaceName(RowText(set.m_lfFaceName));
        text->m_cf.logFont = std::move(font);
        text->m_cf.pointSize = set.m_iPointSize;
        text->m_cf.color = RowColor(set.m_rgbColors);
      }
      // Inverted as for lines: StoreTextFieldFields writes true when m_bRotatable is 0, and this
      // turns it back into 0.
      text->m_bRotatable = set.m_fixed_rotation ? 0 : 1;
      symbol.AddObject(set.m_drawOrder, std::move(text));
    }
  }
  set.CloseIfOpen();
}

void Restore(common::CGraphObjectSet& set, CSymbolTemplate& symbol, std::int64_t symbolID) {
  // Plain shapes have no condition columns, so the extra step does nothing.
  RestoreShapes(set, symbol, symbolID, [](const common::CGraphObjectSet&, TGraphicObject&) {});
}

void Restore(common::CGraphicObjectsConditional& set, CSymbolTemplate& symbol,
             std::int64_t symbolID) {
  RestoreShapes(set, symbol, symbolID,
                [](const common::CGraphicObjectsConditional& row, TGraphicObject& object) {
                  ReadConditionColumns(row, object);
                });
}

void Restore(common::CPolySet& set, CSymbolTemplate& symbol, const std::string& name) {
  common::CPolyPtSet& points = *KettrinContext::Get().Sets().GetPolyPointSet();
  if (SeekByIndex(set, "Symbol Name", name)) {
    for (; !set.IsEOF() && SameSymbolName(set.m_Symbol_Name, name); set.MoveNext()) {
      auto polygon = std::make_unique<glyfedx::TPolygon>();
      polygon->m_nGroupIndex = RowShort(set.m_groupID);
      polygon->m_nThickness = static_cast<std::int16_t>(set.m_thickness);
      polygon->m_crColor = RowColor(set.m_color);
      polygon->m_bFilled = set.m_bFill ? 1 : 0;
      polygon->m_crFill = RowColor(set.m_fillColor);
      ReadConditionColumns(set, *polygon);
      // The reference is taken before the move empties the pointer; it stays good because the
      // symbol then owns the same object.
      glyfedx::TPolygon& placed = *polygon;
      const std::int64_t rowID = set.m_ID;
      symbol.AddObject(set.m_drawOrder, std::move(polygon));
      // The points are loaded after the polygon has joined the symbol, because RestorePoints
      // copies the polygon's list index into each of them.
      RestorePoints(points, placed, rowID);
    }
  }
  set.CloseIfOpen();
}

void Restore(common::CGrpSet& set, CSymbolTemplate& symbol, const std::string& name) {
  if (SeekByIndex(set, "Symbol Name", name)) {
    for (; !set.IsEOF() && SameSymbolName(set.m_Symbol_Name, name); set.MoveNext()) {
      auto group = std::make_unique<glyfedx::TGroupObject>();
      group->m_nGroupIndex = RowShort(set.m_groupID);
      group->m_nRecordID = static_cast<std::int32_t>(set.m_ID);
      symbol.AddObject(set.m_drawOrder, std::move(group));
    }
  }
  set.CloseIfOpen();
}

void RestorePoints(common::CPolyPtSet& set, glyfedx::TPolygon& polygon, std::int64_t polyID) {
  // An open set would keep its earlier rows, so it is closed before the new filter and sort are
  // given.
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("[PolyID]", polyID);
  // Point order decides the outline, so the rows are read by rising ID rather than in whatever
  // order the database returns them.
  set.m_sort = "[ID]";
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) {
    auto point = std::make_unique<glyfedx::TPoint>(static_cast<std::int32_t>(set.m_x),
                                                   static_cast<std::int32_t>(set.m_y));
    point->m_polygonID = static_cast<std::int16_t>(polygon.GetListIndex());
    polygon.m_points.push_back(std::move(point));
  }
  set.CloseIfOpen();
}

// ---- pins

void CopyPinIDs(common::CPinSet& set, const std::vector<CPin*>& pins, std::int64_t symbolID) {
  // CopyPinRowIDs fills in rowID for each key, and the IDs then go back by position. Both loops
  // skip null pins: for A, null, B there are two keys, and B takes keys[1]. Skipping in one place
  // alone would shift every later ID.
  std::vector<common::PinRowKey> keys = KeysOf(pins);
  common::CopyPinRowIDs(set, keys, symbolID);
  std::size_t k = 0;
  for (CPin* pin : pins)
    if (pin) pin->m_nPinRecordID = static_cast<std::int32_t>(keys[k++].rowID);
}

void DeleteUnmatchedPins(common::CPinSet& set, const std::vector<CPin*>& pins,
                         std::int64_t symbolID) {
  // Each pin is passed as its name and record ID, so those IDs should be current before this is
  // called; the same holds for DeleteUnmatchedIDs.
  common::DeleteUnmatchedPinRows(set, KeysOf(pins), symbolID);
}

void DeleteUnmatchedIDs(common::CPinSet& set, const std::vector<CPin*>& pins,
                        std::int64_t symbolID) {
  common::DeletePinRowsWithoutPin(set, KeysOf(pins), symbolID);
}

void MoveToSymbol(common::CPinSet& set, std::int64_t oldSymbolID, std::int64_t newSymbolID) {
  // Works on rows alone: no CPin is passed, so record IDs held by loaded pins are not changed
  // here.
  common::MovePinRows(set, oldSymbolID, newSymbolID);
}

}  // namespace kettrin
