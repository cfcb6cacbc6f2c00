// Keeping a symbol's stored pins in step with its pins, and rebuilding a symbol's graphics
// from its rows.

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TArc.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace db = platform::db;

namespace {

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

bool HasPinID(const std::vector<CPin*>& pins, std::int64_t id) {
  for (const CPin* p : pins)
    if (p && p->GetDatabaseID() == id) return true;
  return false;
}

bool HasPinName(const std::vector<CPin*>& pins, const std::string& name) {
  for (const CPin* p : pins)
    if (p && p->GetName() == name) return true;
  return false;
}

ColorRef Color(std::int64_t v) { return static_cast<ColorRef>(v); }

// The graphic of a shape row; null for codes that are no shape.
template <typename Set>
TGraphicObject* ShapeFromRow(const Set& s) {
  TGraphicObject* g = nullptr;
  switch (s.m_ShapeType) {
    case kShapeLine: {
      auto* line = new TLine(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y);
      line->SetRotateable(!s.m_fixed_rotation);
      g = line;
      break;
    }
    case kShapeRectangle:
    case kShapeEllipse: {
      TRectangle* r = s.m_ShapeType == kShapeRectangle
                          ? new TRectangle(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y)
                          : new TEllipse(s.m_Point1x, s.m_Point1y, s.m_Point2x, s.m_Point2y);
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
    default:
      return nullptr;
  }
  g->SetGroupID(static_cast<std::int16_t>(s.m_groupID));
  g->SetThicknessField(static_cast<std::int16_t>(s.m_thickness));
  g->SetColorField(Color(s.m_color));
  g->SetFilledField(s.m_bFill);
  g->SetFillColorField(Color(s.m_fillColor));
  return g;
}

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

void CPinSet::DeleteUnmatchedPins(const std::vector<CPin*>& pins, std::int64_t symbolID) {
  bool none = true;
  for (const CPin* p : pins)
    if (p) none = false;
  CloseIfOpen();
  m_filter = db::Condition::Eq("[SymbolID]", symbolID);
  InTransaction(*this, [&] {
    Open();
    for (; !IsEOF(); MoveNext())
      if (none || (!HasPinID(pins, m_ID) && !HasPinName(pins, m_PinName))) Delete();
    CloseIfOpen();
  });
}

void CPinSet::DeletePinsNotInList(const std::vector<CPin*>& pins, std::int64_t symbolID) {
  CloseIfOpen();
  m_filter = db::Condition::Eq("[SymbolID]", symbolID);
  InTransaction(*this, [&] {
    Open();
    for (; !IsEOF(); MoveNext())
      if (!HasPinID(pins, m_ID)) Delete();
    CloseIfOpen();
  });
}

void CPinSet::RefreshPinIDs(const std::vector<CPin*>& pins, std::int64_t symbolID) {
  if (SeekRecordByName(*this, "SymbolID", std::to_string(symbolID))) {
    for (; !IsEOF() && m_SymbolID == symbolID; MoveNext())
      for (CPin* p : pins)
        if (p && platform::IEquals(p->GetName(), m_PinName))
          p->SetDatabaseID(static_cast<std::int32_t>(m_ID));
  }
  CloseIfOpen();
}

void CPinSet::ChangeSymbolID(std::int64_t fromID, std::int64_t toID) {
  CloseIfOpen();
  m_filter = db::Condition::Eq("[SymbolID]", fromID);
  InTransaction(*this, [&] {
    Open();
    for (; !IsEOF(); MoveNext()) {
      Edit();
      m_SymbolID = toID;
      Update();
    }
    CloseIfOpen();
  });
}

// ---- restoring

void CPinSet::RestorePins(CSymbolTemplate& symbol, std::int64_t symbolID) {
  if (!SeekRecordByName(*this, "SymbolID", std::to_string(symbolID))) return;
  for (; !IsEOF() && m_SymbolID == symbolID; MoveNext()) {
    auto* pin = new CPin(m_Pointx, m_Pointy);
    pin->SetName(m_PinName);
    pin->SetDatabaseID(static_cast<std::int32_t>(m_ID));
    pin->SetColorField(Color(m_color));
    pin->SetGroupID(static_cast<std::int16_t>(m_groupID));
    pin->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(m_drawOrder, pin);
  }
}

void CTextSet::RestoreTexts(CSymbolTemplate& symbol, std::int64_t symbolID) {
  if (!SeekRecordByName(*this, "SymbolID", std::to_string(symbolID))) return;
  for (; !IsEOF() && m_SymbolID == symbolID; MoveNext()) {
    auto* text = new TTextField(m_Point1x, m_Point1y, m_Point2x, m_Point2y,
                                std::string(platform::TrimRight(m_theText)));
    text->SetPoint1(m_Point1x, m_Point1y);
    text->SetPoint2(m_Point2x, m_Point2y);
    text->SetBounds(CRect{m_Point1x, m_Point1y, m_Point2x, m_Point2y});
    text->SetGroupID(static_cast<std::int16_t>(m_groupID));
    text->SetUseCustomFont(m_useFontInfo ? 1 : 0);
    text->SetRotateable(!m_fixed_rotation);
    if (m_useFontInfo) {
      common::LogFont font;
      font.height = static_cast<std::int32_t>(m_lfHeight);
      font.width = static_cast<std::int32_t>(m_lfWidth);
      font.escapement = static_cast<std::int32_t>(m_lfEscapement);
      font.orientation = static_cast<std::int32_t>(m_lfOrientation);
      font.weight = static_cast<std::int32_t>(m_lfWeight);
      font.italic = m_lfItalic ? 1 : 0;
      font.underline = m_lfUnderline ? 1 : 0;
      font.strikeOut = m_lfStrikeOut ? 1 : 0;
      font.charSet = m_lfCharSet;
      font.outPrecision = m_lfOutPrecision;
      font.clipPrecision = m_lfClipPrecision;
      font.quality = m_lfQuality;
      font.pitchAndFamily = m_lfPitchAndFamily;
      font.SetFaceName(m_lfFaceName.empty() ? std::string("Arial") : m_lfFaceName);
      // A width far off the height (more than three times it) is a damaged record.
      std::int64_t limit =
          3 * (font.height < 0 ? -std::int64_t{font.height} : std::int64_t{font.height});
      if (font.width < -limit || font.width > limit) font.width = (2 * font.height) / 3;
      text->SetCustomFont(font, Color(m_rgbColors));
      text->GetFontChoice().pointSize = m_iPointSize;
      text->GetFontChoice().color = static_cast<std::uint32_t>(m_rgbColors);
    }
    text->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(m_drawOrder, text);
  }
}

void CGrpSet::RestoreGroups(CSymbolTemplate& symbol, const std::string& symbolName) {
  if (SeekRecordByName(*this, "Symbol Name", symbolName)) {
    while (!IsEOF()) {
      auto* group = new TGroupObject();
      group->SetGroupID(static_cast<std::int16_t>(m_groupID));
      group->SetSymbolName(symbol.GetName());
      symbol.AddGraphic(m_drawOrder, group);
      MoveNext();
      if (IsEOF() || !platform::IEquals(platform::TrimRight(m_Symbol_Name), symbolName)) break;
    }
  }
  CloseIfOpen();
}

void CGraphObjectSet::RestoreGraphics(CSymbolTemplate& symbol, std::int64_t symbolID) {
  CloseIfOpen();
  m_filter = db::Condition::Eq("[SymbolID]", symbolID);
  m_sort.clear();
  Open();
  for (; !IsEOF(); MoveNext()) {
    TGraphicObject* g = ShapeFromRow(*this);
    if (!g) continue;
    g->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(m_drawOrder, g);
  }
  CloseIfOpen();
}

void CGraphicObjectsConditional::RestoreGraphics(CSymbolTemplate& symbol, std::int64_t symbolID) {
  m_filter = db::Condition::Eq("[SymbolID]", symbolID);
  m_sort.clear();
  if (IsOpen())
    Requery();
  else
    Open();
  for (; !IsEOF(); MoveNext()) {
    TGraphicObject* g = ShapeFromRow(*this);
    if (!g) continue;
    ReadCondition(*this, g->Condition());
    g->SetSymbolName(symbol.GetName());
    symbol.AddGraphic(m_drawOrder, g);
  }
}

void CPolySet::RestorePolygons(CSymbolTemplate& symbol, const std::string& symbolName,
                               CPolyPtSet* points) {
  if (!points) points = CPartsDatabase::Current().GetPolyPtSet();
  if (SeekRecordByName(*this, "Symbol Name", symbolName)) {
    while (!IsEOF()) {
      auto* polygon = new TPolygon();
      polygon->SetGroupID(static_cast<std::int16_t>(m_groupID));
      polygon->SetThicknessField(static_cast<std::int16_t>(m_thickness));
      polygon->SetColorField(Color(m_color));
      polygon->SetFilledField(m_bFill);
      polygon->SetFillColorField(Color(m_fillColor));
      ReadCondition(*this, polygon->Condition());
      int index = symbol.AddGraphic(m_drawOrder, polygon);
      try {
        if (points) points->RestorePts(*polygon, m_ID, index);
      } catch (...) {
        platform::Alert("exception in PolyPoints::RestorePts");
      }
      MoveNext();
      if (IsEOF() || !platform::IEquals(m_Symbol_Name, symbolName)) break;
    }
  }
  CloseIfOpen();
}

void CPolyPtSet::RestorePts(TPolygon& polygon, std::int64_t polyID, int polygonIndex) {
  try {
    if (SeekRecordByKey(*this, "PolyID", polyID)) {
      for (; !IsEOF() && m_PolyID == polyID; MoveNext()) {
        auto point = std::make_unique<TPoint>(static_cast<int>(m_x), static_cast<int>(m_y));
        point->polyID = static_cast<std::int16_t>(polygonIndex);
        polygon.Points().push_back(std::move(point));
      }
    }
  } catch (const db::DbError&) {
    platform::Alert("exception in CPolyPtSet::RestorePts");
  }
  CloseIfOpen();
}

}  // namespace skemora
