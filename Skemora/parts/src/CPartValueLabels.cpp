// A part's own parameter text fields, and the labels it keeps beside itself: the net's name at
// each pin vertex while node names are shown, and while results are shown the voltage at each
// pin vertex, the current through each pin and the part's power. The labels belong to the
// document; a part makes each once and re-texts it. New labels keep off the parts' texts.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ModelContext.h"
#include "skemora/PartLiveValues.h"
#include "skemora/PartsContext.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

constexpr int kGridPitch = 96;
constexpr double kLabelTextScale = 8.0;
constexpr double kFieldScale = kGridPitch / 32.0;

common::LogFont LabelFont(CLetter::Kind kind) {
  common::LogFont font = Context().labelStyles[static_cast<int>(kind) - 1].font;
  font.height = static_cast<std::int32_t>(font.height * kLabelTextScale);
  font.width = static_cast<std::int32_t>(font.width * kLabelTextScale);
  return font;
}

bool BoxedStyle(CLetter::Kind kind) {
  return Context().labelStyles[static_cast<int>(kind) - 1].invert;
}

// The label font, colour, pens and background of one label operation, put back when it ends.
class LabelContext {
 public:
  LabelContext(QPainter* dc, CLetter::Kind kind, bool grey) : dc_(dc), font_(LabelFont(kind)) {
    if (!dc_) return;
    dc_->save();
    const std::uint32_t c = Context().labelStyles[static_cast<int>(kind) - 1].color;
    dc_->setFont(common::MakeQFont(font_));
    dc_->setPen(QPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)));
    dc_->setBrush(Qt::white);
    dc_->setBackgroundMode(Qt::OpaqueMode);
    if (grey) dc_->setBackground(QColor(128, 128, 128));
  }
  ~LabelContext() {
    if (dc_) dc_->restore();
  }
  LabelContext(const LabelContext&) = delete;
  LabelContext& operator=(const LabelContext&) = delete;

  // The rectangle of a new label at (x, y): fixed in the boxed style, else the text measured
  // from (x, y) and grown by 16 on every side.
  CRect NewRect(CLetter::Kind kind, const std::string& text, int x, int y) const {
    if (BoxedStyle(kind)) {
      if (kind == CLetter::kBranchCurrent)
        return CRect{x - kGridPitch, y - 32, x + kGridPitch, y + kGridPitch + 16};
      return CRect{x, y - 32, x + 2 * kGridPitch, y + kGridPitch + 16};
    }
    return TextRect(text, x, y);
  }
  // The text measured from (x, y) in the label font, grown by 16 on every side.
  CRect TextRect(const std::string& text, int x, int y) const {
    QRect m(x, y, 0, 0);
    const QRect area(x, y, 1000, 1000);
    const QString shown = QString::fromStdString(text);
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop;
    if (dc_)
      m = dc_->fontMetrics().boundingRect(area, kFlags, shown);
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      m = QFontMetrics(common::MakeQFont(font_)).boundingRect(area, kFlags, shown);
    return CRect{m.left() - 16, m.top() - 16, m.left() + m.width() + 16, m.top() + m.height() + 16};
  }

  // Exclusive-or for a marked part, else copy.
  void SetRaster(const CPart& part) const {
    if (dc_)
      dc_->setCompositionMode(part.GetMark() ? QPainter::RasterOp_SourceXorDestination
                                             : QPainter::CompositionMode_SourceOver);
  }

 private:
  QPainter* dc_;
  common::LogFont font_;
};

// An existing label takes a new text: shown when forced; a changed text (or a forced one) is
// erased and drawn again. retie gives the label its text and owner. An empty text changes
// nothing.
template <class Retie>
void UpdateLabel(CLetter& label, const std::string& text, bool force, bool power, QPainter* dc,
                 CCktDoc* doc, Retie retie) {
  // No value (none yet, or cleared): the label is left as it is; forced into view it would
  // show a value of an earlier run or session.
  if (text.empty()) return;
  if (!power || !label.text.empty()) label.visible = (label.visible || force) ? 1 : 0;
  if (label.text == text && !force) {
    label.SetVisible(1);
    return;
  }
  if (!label.text.empty() && dc) label.Draw(dc, doc, 4, 5);
  retie();
  // A power label kept hidden while it had no text is shown, when forced, with its first one.
  if (power && force) label.visible = 1;
  if (dc) label.Draw(dc, doc, 4, 0);
}

const CBehPin* ModelPinOf(const CBehavior* b, int j, const CIntPin* in) {
  if (!b || !in || !in->tiedToSymbolPin || j < 0 || j >= b->pins.GetSize()) return nullptr;
  return static_cast<const CBehPin*>(b->pins.GetElement(j));
}

// Engineering form with the sign, as the labels show values.
std::string Signed(double value) { return FormatEngineering(value, true); }

bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a part draws a shown text field, into the values' areas when the field names one of
// the part's parameters, else into the other texts' (its name): three times the field's box
// from the part's place, at least as wide and high as its text measures.
struct TextAreas {
  std::vector<CRect> values, others;
};
void AddTextArea(TextAreas& areas, CPart& part, TTextField& field) {
  if (!field.IsShown()) return;
  std::vector<CRect>& into = RefersToPartParameter(field, &part) ? areas.values : areas.others;
  const CPoint at = part.GetTopLeft();
  const CRect b = field.GetBox();
  const auto scaled = [](std::int32_t v) { return static_cast<std::int32_t>(kFieldScale * v); };
  CRect area{at.x + scaled(std::min(b.left, b.right)), at.y + scaled(std::min(b.top, b.bottom)),
             at.x + scaled(std::max(b.left, b.right)), at.y + scaled(std::max(b.top, b.bottom))};
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
      field.GetRotation() % 1800 == 0) {
    field.MeasureText(nullptr, 0);
    if (const CRect& d = field.GetDisplayRect(); d != kUnmeasured) {
      area.right = std::max(area.right, area.left + std::abs(d.right - d.left));
      area.bottom = std::max(area.bottom, area.top + std::abs(d.bottom - d.top));
    }
  }
  into.push_back(area);
}

// Where the parts placed near the point draw their shown texts: the fields of their symbols as
// drawn for them, and their own.
TextAreas TextAreasNear(const CCktDoc& doc, CPoint near) {
  constexpr int kReach = 12 * kGridPitch;
  TextAreas areas;
  for (CElementInList* e : doc.parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto& part = static_cast<CPart&>(*e);
    const CPoint at = part.GetTopLeft();
    if (std::abs(at.x - near.x) > kReach || std::abs(at.y - near.y) > kReach) continue;
    // Where its symbol's texts were drawn; a part not painted yet by its measure.
    CSymbol symbol;
    if (!part.m_drawnTexts.empty()) {
      for (const CPart::DrawnText& t : part.m_drawnTexts)
        (t.value ? areas.values : areas.others).push_back(t.area);
    } else if (part.PrepareSymbol(symbol, nullptr, 0)) {
      part.ExpandTextMacros(symbol, true);
      for (TGraphicObject* g : symbol.GetGraphics())
        if (g && g->GetShapeType() == kShapeTextField)
          AddTextArea(areas, part, *static_cast<TTextField*>(g));
    }
    if (part.m_textFields)
      for (CElementInList* f : part.m_textFields->Slots())
        if (auto* field = dynamic_cast<TTextField*>(f)) {
          // Measured on a copy: the field keeps the rectangle its drawing took.
          TTextField copy(*field);
          AddTextArea(areas, part, copy);
        }
  }
  return areas;
}

// Which of the parts' texts a label must leave clear where it first stands: their values only
// (a voltage label, which may stand over a part's name), or their names too (a net's name).
enum class Clear { Values, AllTexts };

// A new label's place: the point beside the wire the label attaches to, unless it would cover
// a part's text there that it must leave clear; then the nearest of the places along the wire,
// across it and farther out that covers no text of a part and no other label, else the nearest
// that leaves the texts it must and the other labels clear (a voltage label) or all the parts'
// texts clear (a net's name), else the nearest that leaves the values clear, else the first
// place after all. A place the caller does not accept (`accepts`, given the label's rectangle
// there) is passed over, but for the first place after all.
template <class RectAt, class Accepts>
CPoint FreeLabelPlace(const CCktDoc& doc, CPoint first, bool vertical, Clear clearOf,
                      RectAt rectAt, Accepts accepts) {
  const TextAreas texts = TextAreasNear(doc, first);
  std::vector<CRect> labels;
  for (const CElementInList* e : doc.textFields.Slots())
    if (const auto* label = dynamic_cast<const CLetter*>(e); label && label->visible)
      labels.push_back(label->bounds);
  const auto covers = [&](CPoint p, const std::vector<CRect>& taken) {
    const CRect r = rectAt(p);
    return std::any_of(taken.begin(), taken.end(), [&](const CRect& t) { return Overlap(r, t); });
  };
  if (!covers(first, texts.values) &&
      (clearOf == Clear::Values || !covers(first, texts.others)) && accepts(rectAt(first)))
    return first;
  const auto clear = [&](CPoint p, const std::vector<CRect>& taken) {
    // A place it moves to is on the sheet, right of and below its origin.
    const CRect r = rectAt(p);
    return r.left >= 0 && r.top >= 0 && !covers(p, taken);
  };
  const CRect size = rectAt(first);
  const int w = size.right - size.left, h = size.bottom - size.top;
  // Across the wire: the other side of it, the label's whole size away; and on either side up
  // to three labels' sizes farther out.
  const CPoint across = vertical ? CPoint{first.x - 2 * kGridPitch - w, first.y}
                                 : CPoint{first.x, first.y - kGridPitch - h};
  const CPoint out = vertical ? CPoint{w, 0} : CPoint{0, h};
  std::vector<CPoint> sides = {first, across};
  for (int k = 1; k <= 3; ++k) {
    sides.push_back({first.x + k * out.x, first.y + k * out.y});
    sides.push_back({across.x - k * out.x, across.y - k * out.y});
  }
  std::vector<CPoint> places;
  for (const CPoint side : sides)
    for (const int step : {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6})
      places.push_back(vertical ? CPoint{side.x, side.y + step * kGridPitch}
                                : CPoint{side.x + step * kGridPitch, side.y});
  // Nearest first: by the distance from the first place.
  std::stable_sort(places.begin(), places.end(), [&](CPoint a, CPoint b) {
    const auto d = [&](CPoint p) {
      return std::abs(static_cast<long long>(p.x - first.x)) +
             std::abs(static_cast<long long>(p.y - first.y));
    };
    return d(a) < d(b);
  });
  const std::vector<CRect>* second = clearOf == Clear::Values ? &labels : &texts.others;
  const std::vector<CRect>* tiers[][3] = {{&texts.values, &labels, &texts.others},
                                          {&texts.values, second, nullptr},
                                          {&texts.values, nullptr, nullptr}};
  for (const auto& tier : tiers)
    for (const CPoint p : places)
      if (std::all_of(std::begin(tier), std::end(tier),
                      [&](const std::vector<CRect>* taken) { return !taken || clear(p, *taken); }) &&
          accepts(rectAt(p)))
        return p;
  return first;
}

}  // namespace

void CPart::DrawTextFields(QPainter* dc, CCktDoc* doc, int mode, int pass) {
  if (!dc) return;
  QPainter::CompositionMode raster = QPainter::CompositionMode_SourceOver;
  const bool notXor = pass == 3 || mode == 3 || mode == 5;
  if (pass == 6 && doc && doc->drawMarkedNormally)
    raster = QPainter::CompositionMode_SourceOver;
  else if (pass == 6 && GetMark())
    raster = QPainter::CompositionMode_Destination;
  else if (notXor)
    raster = QPainter::RasterOp_NotSourceXorDestination;
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return;
  ExpandOwnTextMacros();
  if (!m_textFields) return;
  dc->save();
  dc->setCompositionMode(raster);
  const CPoint at = position;
  for (CElementInList* e : m_textFields->Slots()) {
    auto* field = dynamic_cast<TTextField*>(e);
    if (!field || !field->IsShown() || !RefersToPartParameter(*field, this)) continue;
    field->SetDocument(doc);
    field->Offset(at.x, at.y);
    field->DrawScaled(pass, mode, dc, kFieldScale, at.x, at.y);
    field->Offset(-at.x, -at.y);
  }
  dc->restore();
}

void CPart::DrawVoltages(QPainter* dc, bool force) {
  if (!extPins_ || !document_ || IsMarker()) return;
  const LabelContext context(dc, CLetter::kNodeVoltage, false);
  std::vector<const CVertex*> handled;
  for (int list = 0; list < 2; ++list) {
    const auto& listed = extPins_->List(list).Slots();
    for (int j = 0; j < static_cast<int>(listed.size()); ++j) {
      auto* pin = static_cast<CExtPin*>(listed[j]);
      CVertex* vertex = pin ? pin->GetVertex() : nullptr;
      if (!vertex || std::find(handled.begin(), handled.end(), vertex) != handled.end()) continue;
      const CIntPin* in = GetIntPin(pin->firstIntPin);
      const CBehPin* model = ModelPinOf(m_behavior, j, in);
      const CWire* wire = in ? in->GetWire() : nullptr;
      const bool hasVoltage = in && in->voltage != CIntPin::kNoValue;
      std::string text;
      if (wire && wire->HasDigitalDriver())
        text = LogicStateText(wire->logicState, wire->logicStrength);
      else if (hasVoltage)
        text = Signed(in->voltage);
      // A model pin whose class is not said counts as analog, as a resistor's may be.
      if (!model || !model->IsDigital()) text = hasVoltage ? text + "V" : std::string();
      context.SetRaster(*this);
      const std::string net = vertex->GetNetName();
      if (CLetter* label = pin->nodeVoltageLabel) {
        UpdateLabel(*label, text, force, false, dc, document_,
                    [&] { label->AttachAsNodeVoltage(1, text, net, pin); });
        if (!text.empty()) handled.push_back(vertex);
        continue;
      }
      bool vertical = false;
      CPoint p = vertex->GetWireAnchorPoint(vertical);
      if (vertical) {
        p.x += kGridPitch;
        p.y += kGridPitch / 4;
      } else {
        p.x -= kGridPitch;
        p.y += kGridPitch / 2;
      }
      // What the label covers: its rectangle, and its text where that runs past it (a boxed
      // label's rectangle is fixed).
      const auto coverAt = [&](CPoint at) {
        const CRect r = context.NewRect(CLetter::kNodeVoltage, text, at.x, at.y);
        const CRect t = context.TextRect(text, at.x, at.y);
        return CRect{std::min(r.left, t.left), std::min(r.top, t.top), std::max(r.right, t.right),
                     std::max(r.bottom, t.bottom)};
      };
      p = FreeLabelPlace(*document_, p, vertical, Clear::Values, coverAt,
                         [](const CRect&) { return true; });
      const CRect r = context.NewRect(CLetter::kNodeVoltage, text, p.x, p.y);
      CLetter* label = document_->AddTextLabel(text, r.left, r.top, r.right, r.bottom);
      label->AttachAsNodeVoltage(1, text, net, pin);
      handled.push_back(vertex);
    }
  }
}

void CPart::DrawNodeValues(QPainter* dc) {
  if (!extPins_ || !document_) return;
  const LabelContext context(dc, CLetter::kNodeName, false);
  std::vector<const CVertex*> done;
  for (int list = 0; list < 2; ++list)
    for (CElementInList* e : extPins_->List(list).Slots()) {
      auto* pin = static_cast<CExtPin*>(e);
      CVertex* vertex = pin ? pin->GetVertex() : nullptr;
      if (!vertex || !GetIntPin(pin->firstIntPin)) continue;
      if (std::find(done.begin(), done.end(), vertex) != done.end()) continue;
      done.push_back(vertex);
      const std::string name = vertex->GetNetName();
      if (name.empty() || name == "0") continue;
      CLetter* label = pin->nodeNameLabel;
      if (!label) {
        label = new CLetter(document_);
        label->AddToList(document_->textFields);
        label->AttachAsNodeName(1, name, pin);
      } else if (label->text != name) {
        label->text = name;
        label->nodeName = name;
      }
      // Above and right of the pin's vertex, unless a part's name or value stands there; the
      // labels of the pass are hidden while they are placed, so none keeps off its old place.
      label->SetVisible(0);
      bool vertical = false;
      (void)vertex->GetWireAnchorPoint(vertical);
      const auto coverAt = [&](CPoint at) {
        const CRect r = context.NewRect(CLetter::kNodeName, name, at.x, at.y);
        const CRect t = context.TextRect(name, at.x, at.y);
        return CRect{std::min(r.left, t.left), std::min(r.top, t.top), std::max(r.right, t.right),
                     std::max(r.bottom, t.bottom)};
      };
      // A name reads as the net of the vertex nearest to it: a place nearer another net's
      // vertex (the part's other pin beyond its name) would name that one.
      const auto ownNearest = [&](const CRect& r) {
        const long long cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const CVertex* nearest = nullptr;
        long long best = 0;
        for (const CElementInList* v : document_->vertices.Slots()) {
          const auto* other = static_cast<const CVertex*>(v);
          if (!other) continue;
          const long long dx = other->GetX() - cx, dy = other->GetY() - cy;
          if (!nearest || dx * dx + dy * dy < best) nearest = other, best = dx * dx + dy * dy;
        }
        return !nearest || nearest == vertex || nearest->GetNetName() == name;
      };
      const CPoint p = FreeLabelPlace(
          *document_, CPoint{vertex->GetX() + kGridPitch, vertex->GetY() - kGridPitch}, vertical,
          Clear::AllTexts, coverAt, ownNearest);
      label->bounds = context.NewRect(CLetter::kNodeName, name, p.x, p.y);
      label->SetVisible(1);
      if (dc) vertex->Draw(dc, document_, 4, 0);
    }
}

void CPart::DrawPower(QPainter* dc, bool force) {
  if (!document_) return;
  const LabelContext context(dc, CLetter::kPower, false);
  const std::string text = m_power == kNoPowerValue ? std::string() : Signed(m_power) + "W";
  context.SetRaster(*this);
  if (CLetter* label = m_label) {
    UpdateLabel(*label, text, force, true, dc, document_,
                [&] { label->AttachToPart(1, text, this); });
    return;
  }
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return;
  int x = position.x, y = position.y;
  const int legacy = symbol.GetLegacyRotation();
  if (legacy == 900 || legacy == 2700) {
    x += 2 * kGridPitch;
    y += 2 * kGridPitch;
  } else {
    y -= kGridPitch;
  }
  const CRect r = context.NewRect(CLetter::kPower, text, x, y);
  document_->AddTextLabel(text, r.left, r.top, r.right, r.bottom)->AttachToPart(1, text, this);
}

void CPart::DrawCurrentTexts(QPainter* dc, bool force) {
  if (!extPins_ || !document_ || IsGround()) return;
  const bool electron = platform::IEquals(Parts().currentStandard, "Electron");
  const LabelContext context(dc, CLetter::kBranchCurrent, true);
  for (int list = 0; list < 2; ++list) {
    const auto& listed = extPins_->List(list).Slots();
    for (int j = 0; j < static_cast<int>(listed.size()); ++j) {
      auto* pin = static_cast<CExtPin*>(listed[j]);
      if (!pin || !pin->GetVertex()) continue;
      const CIntPin* in = GetIntPin(pin->firstIntPin);
      CWire* wire = in ? in->GetWire() : nullptr;
      if (!wire) continue;
      const CBehPin* model = ModelPinOf(m_behavior, j, in);
      const double c = in->GetCurrent(electron);
      std::string text;
      if (c != CIntPin::kNoValue) {
        text = Signed(c);
        if (!text.empty() && text.front() == '+') text.erase(0, 1);
        text += "A";
        if (model && model->IsDigital()) text += "_D";
      }
      context.SetRaster(*this);
      if (CLetter* label = pin->branchLabel) {
        UpdateLabel(*label, text, force, false, dc, document_, [&] {
          label->text = text;
          label->AttachToBranchPin(1, pin);
        });
        continue;
      }
      const bool twoPins = wire->GetIntPins().size() == 2;
      if (twoPins && wire->displayFlag) continue;
      if (twoPins) wire->displayFlag = 1;
      const CPoint first{position.x + pin->GetLocation().x,
                         position.y + pin->GetLocation().y + kGridPitch / 2};
      bool vertical = false;
      (void)pin->GetVertex()->GetWireAnchorPoint(vertical);
      // Placed while the pin may have no value yet: kept clear by the size a value takes.
      const std::string measured = text.empty() ? std::string("-000.00mA") : text;
      const auto coverAt = [&](CPoint at) {
        const CRect r = context.NewRect(CLetter::kBranchCurrent, measured, at.x, at.y);
        const CRect t = context.TextRect(measured, at.x, at.y);
        return CRect{std::min(r.left, t.left), std::min(r.top, t.top), std::max(r.right, t.right),
                     std::max(r.bottom, t.bottom)};
      };
      const CPoint p = FreeLabelPlace(*document_, first, vertical, Clear::AllTexts, coverAt,
                                      [](const CRect&) { return true; });
      const CRect r = context.NewRect(CLetter::kBranchCurrent, text, p.x, p.y);
      CLetter* label = document_->AddTextLabel(text, r.left, r.top, r.right, r.bottom);
      label->SetVisible(0);
      label->AttachToBranchPin(1, pin);
    }
  }
}

}  // namespace skemora
