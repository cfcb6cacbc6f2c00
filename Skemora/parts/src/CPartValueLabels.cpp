// A part's own parameter text fields, and the value labels it keeps beside itself while
// results are shown: the voltage at each pin vertex, the current through each pin and the
// part's power. The labels belong to the document; a part makes each once and re-texts it.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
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
      const CRect r = context.NewRect(CLetter::kNodeVoltage, text, p.x, p.y);
      CLetter* label = document_->AddTextLabel(text, r.left, r.top, r.right, r.bottom);
      label->AttachAsNodeVoltage(1, text, net, pin);
      handled.push_back(vertex);
    }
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
      const int x = position.x + pin->GetLocation().x;
      const int y = position.y + pin->GetLocation().y + kGridPitch / 2;
      const CRect r = context.NewRect(CLetter::kBranchCurrent, text, x, y);
      CLetter* label = document_->AddTextLabel(text, r.left, r.top, r.right, r.bottom);
      label->SetVisible(0);
      label->AttachToBranchPin(1, pin);
    }
  }
}

}  // namespace skemora
