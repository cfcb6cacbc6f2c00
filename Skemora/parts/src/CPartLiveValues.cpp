// Live values at a part: the power, level and branch currents the host pushes, the values of
// digital ports, the power colour, conditional graphics, level marks, crosses over pins
// without a model pin and the meters' printed texts.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/LiveValueColours.h"
#include "skemora/ModelContext.h"
#include "skemora/PartLiveValues.h"
#include "skemora/PartsContext.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

// In drawing units; DrawNoModelPinMarks takes a third of it, 32, as the reach of its cross arms.
constexpr int kGridPitch = 96;

// Values come through the hook in PartsContext; with no hook set, callers get a
// default-constructed DigitalPinValues.
DigitalPinValues ValuesOf(const CBehPin& pin) {
  return Parts().digitalPinValues ? Parts().digitalPinValues(pin) : DigitalPinValues{};
}

// Null covers a missing behaviour, an index outside the pin list and an empty slot, so callers
// test one result.
const CBehPin* ModelPinAt(const CBehavior* b, int index) {
  if (!b || index < 0 || index >= b->pins.GetSize()) return nullptr;
  return b->pins.GetElement(index);
}

bool HasExternalPin(const CPart& part) {
  return part.GetExtPins() && part.GetExtPins()->First().GetSize() > 0;
}

// The driven value of an output, else the current level.
std::int64_t PinValue(const CBehPin& pin) {
  const DigitalPinValues v = ValuesOf(pin);
  return v.direction == 1 ? v.driven : v.level;
}

// Raster codes without a case of their own paint normally, as SourceOver.
QPainter::CompositionMode ModeOfRaster(int raster) {
  switch (raster) {
    case kRasterNotXorPen:
      return QPainter::RasterOp_NotSourceXorDestination;
    case kRasterNotCopyPen:
      return QPainter::RasterOp_NotSource;
    case kRasterNop:
      return QPainter::CompositionMode_Destination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

// Places v in the range a to b as a signed position from -1 to 1 and a logarithmic size with the
// same sign. With a = 0, b = 4 and v = 3, h is 0.75, linear is 0.5 and the size is (ln 0.5 + 10) *
// 0.1, about 0.93. The caller must ensure that a and b differ, because the range is a divisor.
LevelMark LevelMarkOf(double v, double a, double b) {
  double h = (v - a) / (b - a);
  double s;
  // Out-of-range values sit at the nearer end with full size.
  if (h < 0.0 || h > 1.0) {
    h = std::clamp(h, 0.0, 1.0);
    s = 1.0;
  } else if (h == 0.5) {
    // The exact middle is taken apart because the logarithm below has no finite value there.
    s = 0.0;
  } else {
    // The size falls by 0.1 for each factor of e nearer the middle and is cut off at zero, so it
    // can't turn negative and upset the sign applied below.
    s = std::max(0.0, (std::log(std::fabs(2.0 * h - 1.0)) + 10.0) * 0.1);
  }
  const double linear = 2.0 * h - 1.0;
  return {linear, linear < 0 ? -s : s};
}

// Level 1 with strength 3 gives "1, s"; codes outside the known ones show as a question mark.
std::string LogicStateText(int level, int strength) {
  const char l = level == 0 ? '0' : level == 1 ? '1' : level == -1 ? 'x' : '?';
  const char s = strength == 1 ? 'z' : strength == 2 ? 'r' : strength == 3 ? 's' : '?';
  return std::string{l, ',', ' ', s};
}

void CPart::SetPower(double value) {
  if (!m_behavior) return;
  m_previousPower = m_power;
  m_power = value;
}

// Stores the level and range that DrawPowerColour turns into a colour; a part without a behaviour
// ignores them.
void CPart::SetPowerLevel(double level, double minimum, double maximum) {
  if (!m_behavior) return;
  m_powerLevel = level;
  m_powerMin = minimum;
  m_powerMax = maximum;
}

// Finds the internal pin by counting active model pins, then stores the current and widens its
// extremes, which DrawCurrents later passes on. An empty name matches the first active pin.
void CPart::SetBranchCurrent(std::string_view pinName, double value) {
  if (!m_behavior) return;
  int active = 0;
  for (CElementInList* e : m_behavior->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (!pin || !pin->active) continue;
    // The branch lists name a pin by its model pin's name, a meter by its alias.
    if (pinName.empty() || platform::IEquals(pin->symbolPin, pinName) ||
        platform::IEquals(pin->name, pinName)) {
      // Internal pins are numbered by active model pins alone: with A active, B inactive and C
      // active, C is internal pin 1, not 2.
      CIntPin* intPin = GetIntPin(active);
      if (!intPin) return;
      intPin->previousCurrent = intPin->current;
      intPin->current = value;
      intPin->largestCurrent = std::max(intPin->largestCurrent, value);
      intPin->smallestCurrent = std::min(intPin->smallestCurrent, value);
      return;
    }
    ++active;
  }
}

// Builds a number from pin levels, with the pin at start as bit 0. For start 2, end 8 and step 2,
// levels 1, 0, 1, 1 give 1 + 4 + 8 = 13. One missing pin or unknown level makes the whole result
// -1.
std::int64_t CPart::GetBusValue(int start, int end, int step) const {
  if (!HasExternalPin(*this) || end - start + 1 < 1 || step < 1) return -1;
  // At most 63 bits, so a bus of zeros and ones stays clear of the sign bit and can't be mistaken
  // for -1.
  if ((end - start) / step + 1 > 63) return -1;
  std::int64_t value = 0;
  int k = 0;
  for (int i = start; i <= end; i += step, ++k) {
    const CBehPin* pin = ModelPinAt(m_behavior, i);
    const int level = pin ? ValuesOf(*pin).level : -1;
    if (level == -1) return -1;
    value += static_cast<std::int64_t>(level) << k;
  }
  return value;
}

// Like GetBusValue, but reads the pins' state instead of their level, takes consecutive pins and
// needs no external pin. The limit of 31 bits fits the narrower result. States 1, 1, 0 give 3.
std::int32_t CPart::GetStoredBusValue(int start, int end) const {
  if (end - start + 1 < 1 || end - start + 1 > 31) return -1;
  std::int32_t value = 0;
  for (int i = start, k = 0; i <= end; ++i, ++k) {
    const CBehPin* pin = ModelPinAt(m_behavior, i);
    const int state = pin ? ValuesOf(*pin).state : -1;
    if (state == -1) return -1;
    value += state << k;
  }
  return value;
}

// Missing model pins are passed over here rather than spoiling the result, and 0 means that
// nothing was found. A step below 1 is refused since the loop would never reach end.
int CPart::GetMaxStrength(int start, int end, int step) const {
  if (!HasExternalPin(*this) || step < 1) return 0;
  int strongest = 0;
  for (int i = start; i <= end; i += step)
    if (const CBehPin* pin = ModelPinAt(m_behavior, i))
      strongest = std::max(strongest, ValuesOf(*pin).strength);
  return strongest;
}

// Turns the level's place in its range into a colour intensity, then redraws the part. A level of
// 3 in the range 2 to 4 gives d = 0.5 and intensity 127. Levels above the minimum fill the low
// byte, the others the byte at bit 16.
void CPart::DrawPowerColour(QPainter* dc, int rasterMode) {
  if (m_power == kNoPowerValue || m_powerMax == m_powerMin) return;
  double d = 0.0;
  if (m_powerMax > m_powerMin)
    d = std::clamp((m_powerLevel - m_powerMin) / (m_powerMax - m_powerMin), -1.0, 1.0);
  // The factor 255.9 lets a full deflection reach 255 without running over to 256, which the mask
  // would turn into 0.
  const auto e = static_cast<std::uint32_t>(std::fabs(d) * 255.9) & 0xFF;
  m_powerColour = d > 0 ? e : e << 16;
  // Without a painter the colour is still brought up to date.
  if (!dc) return;
  const QPainter::CompositionMode previous = dc->compositionMode();
  dc->setCompositionMode(ModeOfRaster(rasterMode));
  Draw(dc, document_, 4, 7);
  dc->setCompositionMode(previous);
}

namespace {

enum class Verdict { Holds, Fails, Stop };

// Kinds 4 and 5 ignore the threshold, and an unknown value of -1 fails both.
bool ConditionHolds(int kind, std::int64_t v, std::int64_t threshold) {
  switch (kind) {
    case 1:
      return v == threshold;
    case 2:
      return v > threshold;
    case 3:
      return v < threshold;
    case 4:
      return v == 1;
    case 5:
      return v == 0;
    default:
      return false;
  }
}

}  // namespace

// Recolours the graphics of the symbol passed in and leaves the part alone. Pass 7 and the
// inactive state each override the conditions entirely, so their order here is their priority.
void CPart::ApplyConditions(int pass, CSymbol& symbol) const {
  const auto& graphics = symbol.GetGraphics();
  if (pass == 7) {
    for (TGraphicObject* g : graphics)
      if (g) {
        // Pass 7 uses the colour last computed by DrawPowerColour; an unfilled graphic stays
        // unfilled.
        g->SetColor(m_powerColour);
        g->SetFill(m_powerColour, g->IsFilled());
      }
    return;
  }
  if (IsInactiveInMode()) {
    for (TGraphicObject* g : graphics)
      if (g) g->SetColor(Parts().inactiveColour);
    return;
  }
  for (TGraphicObject* g : graphics) {
    if (!g) continue;
    const GraphicCondition& c = g->Condition();
    const int kind = c.condition;
    // Graphics of these kinds keep the look they came with.
    if (kind == 0 || kind == 6 || kind >= 100) continue;
    bool holds = false;
    if (!c.condPin.empty()) {
      const std::string& name = c.condPin;
      const std::string lower = platform::AsciiLower(name);
      std::int64_t v = -1;
      const CMiniPartPin* partPin = nullptr;
      // The name is tried in turn as a model pin, a part pin mapped to a model pin, an external
      // pin and last a bus prefix; the first match decides. If nothing matches, v stays -1.
      if (const CBehPin* pin = FindModelPin(name)) {
        v = PinValue(*pin);
      } else if ((partPin = FindPartPinBySymbolPinName(name, -1)) &&
                 ModelPinAt(m_behavior, partPin->m_modelPinIndex)) {
        v = PinValue(*ModelPinAt(m_behavior, partPin->m_modelPinIndex));
      } else if ((Has(lower, "inverted") || Has(lower, "negative")) && Has(lower, "all")) {
        // This ends the pass, not just this graphic: earlier graphics keep their new look and
        // later ones are untouched.
        return;
      } else if (const CExtPin* ext = FindExtPin(name); ext && GetIntPin(ext->firstIntPin)) {
        // An external pin without a usable model pin takes the logic state of its wire, or -1 when
        // unconnected.
        const CWire* wire = GetIntPin(ext->firstIntPin)->GetWire();
        v = wire ? wire->logicState : -1;
      } else if (!Has(lower, "inverted") && !Has(lower, "negative") && !Has(lower, "state") &&
                 !Has(lower, "isinput")) {
        // A bus of model pins named name_0, name_1, ...
        bool any = false;
        std::int64_t bus = 0;
        if (m_behavior)
          for (const CElementInList* e : m_behavior->pins.Slots()) {
            const auto* pin = static_cast<const CBehPin*>(e);
            if (!pin || pin->symbolPin.size() <= name.size() + 1 ||
                pin->symbolPin.compare(0, name.size(), name) != 0 ||
                pin->symbolPin[name.size()] != '_')
              continue;
            // The suffix is the bit number, so the order of pins in the list doesn't matter: for
            // the name D, D_0 = 1, D_1 = 0 and D_2 = 1 give 5. A pin such as D_x is skipped.
            const std::string digits = pin->symbolPin.substr(name.size() + 1);
            if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
            const int n = std::stoi(digits);
            const std::int64_t driven = ValuesOf(*pin).driven;
            any = true;
            // One undriven bit makes the whole bus unknown, and bits above 62 would not fit a
            // signed 64-bit value.
            if (driven < 0 || n > 62) {
              bus = -1;
              break;
            }
            bus += driven << n;
          }
        v = any ? bus : -1;
      }
      holds = ConditionHolds(kind, v, c.condValue);
    } else if (!c.condParam.empty() && m_behavior) {
      const CValue* value = GetParamValue(c.condParam);
      holds = value != nullptr;
    } else {
      // With no pin named and no parameter that can be looked up, the graphic is left as it is.
      continue;
    }
    g->SetColor(holds ? c.trueBorderColor : c.falseBorderColor);
    const bool shown = (holds ? c.isVisibleTrue : c.isVisibleFalse) != 0;
    g->SetFill(holds ? c.trueFillColor : c.falseFillColor, shown);
    g->SetVisible(shown);
  }
}

// Marks the node voltage at each vertex the external pins touch, once per vertex even when several
// pins share it. Vertices reached through a digital wire are left out.
void CPart::DrawPinStates(QPainter* dc, int rasterMode) {
  if (!extPins_ || !document_) return;
  std::vector<const CVertex*> done;
  for (int list = 0; list < 2; ++list)
    for (CElementInList* e : extPins_->List(list).Slots()) {
      auto* pin = static_cast<CExtPin*>(e);
      CVertex* vertex = pin ? pin->GetVertex() : nullptr;
      if (!vertex || std::find(done.begin(), done.end(), vertex) != done.end()) continue;
      done.push_back(vertex);
      const CIntPin* intPin = GetIntPin(pin->firstIntPin);
      CWire* wire = intPin ? intPin->GetWire() : nullptr;
      if (wire && wire->IsDigital()) continue;
      if (!document_->showNodeVoltages) continue;
      const double v = vertex->nodeVoltage, a = vertex->nodeVoltageMin, b = vertex->nodeVoltageMax;
      // An empty range must be skipped before LevelMarkOf, which divides by its width.
      if (!(b > a) || v == kNoPowerValue) continue;
      const LevelMark mark = LevelMarkOf(v, a, b);
      std::uint32_t lastColour = kNoColour;
      if (dc) vertex->DrawNodeVoltage(dc, mark.linear, mark.size, rasterMode, lastColour);
    }
}

// Draws the current of pins whose vertex has exactly one connection, with the running extremes
// kept by SetBranchCurrent.
void CPart::DrawCurrents(QPainter* dc, int rasterMode) {
  if (!extPins_ || IsGround()) return;
  std::vector<const CVertex*> done;
  for (int list = 0; list < 2; ++list)
    for (CElementInList* e : extPins_->List(list).Slots()) {
      auto* pin = static_cast<CExtPin*>(e);
      CVertex* vertex = pin ? pin->GetVertex() : nullptr;
      if (!vertex || std::find(done.begin(), done.end(), vertex) != done.end()) continue;
      CIntPin* intPin = GetIntPin(pin->firstIntPin);
      if (!intPin || !intPin->GetWire()) continue;
      // The vertex is noted only after a wired internal pin is found, so an unwired pin doesn't
      // keep another pin on the same vertex from being drawn.
      done.push_back(vertex);
      if (vertex->GetConnectionCount() != 1) continue;
      const double current = intPin->current;
      if (current == kNoPowerValue) continue;
      const double low = intPin->smallestCurrent, high = intPin->largestCurrent;
      vertex->DrawBranchCurrent(dc, rasterMode, true, current, low, high, current, low, high);
    }
}

void CPart::DrawNoModelPinMarks(QPainter* dc, int drawType, int drawMode) const {
  if (!dc || IsMarker() || IsBus() || IsPort()) return;
  // A choice given on the part itself wins over the document's setting, even when it turns the
  // crosses off.
  const bool useX =
      m_given[kUseX] ? m_show[kUseX] != 0 : document_ && document_->m_use_x_for_noModelPins != 0;
  if (!useX || !extPins_) return;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  const bool selected = GetMark() != 0;
  if (drawMode == 3 || ((drawType == 3 || drawType == 5) && selected))
    mode = QPainter::RasterOp_NotSourceXorDestination;
  else if (drawMode == 5)
    mode = QPainter::RasterOp_NotSource;
  else if (drawMode == 6 && selected)
    mode = QPainter::CompositionMode_Destination;
  dc->save();
  dc->setCompositionMode(mode);
  const std::uint32_t c = Parts().markColour;
  // The colour holds red in its low byte, then green and blue. Width 0 is Qt's cosmetic pen, one
  // pixel wide at any zoom.
  dc->setPen(QPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 0));
  dc->setBrush(Qt::NoBrush);
  constexpr int kHalf = kGridPitch / 3;
  for (int list = 0; list < 2; ++list)
    for (CElementInList* e : extPins_->List(list).Slots()) {
      auto* pin = static_cast<CExtPin*>(e);
      if (!pin) continue;
      const CMiniPartPin* partPin = FindPartPinBySymbolPinName(pin->GetPinName(), -1);
      // A pin goes unmarked only if its part pin exists and names a model pin that is really
      // found.
      if (partPin && FindModelPin(partPin->m_modelPinName)) continue;
      // Pin locations are relative to the part: a part at x = 960 with a pin at 96 gets a cross
      // from 1024 to 1088.
      const int x = position.x + pin->GetLocation().x, y = position.y + pin->GetLocation().y;
      dc->drawLine(x - kHalf, y - kHalf, x + kHalf, y + kHalf);
      dc->drawLine(x - kHalf, y + kHalf, x + kHalf, y - kHalf);
    }
  dc->restore();
}

// Entries that are empty or not a TTextField are passed over by the cast.
void CPart::DrawMeterTexts(QPainter* dc, bool) {
  if (!dc || !IsMeter() || !m_textFields) return;
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e)) t->Draw(4, dc);
}

}  // namespace skemora
