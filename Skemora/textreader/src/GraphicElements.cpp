/*
 * Turns parsed shape, text, pin, group and symbol elements into drawing objects, and a sheet
 * element into limits kept in the shared reader context. A Build call builds the element's
 * children, reads the temporary properties they return and sets them on a new object, which it
 * then hands to the caller to own. Until that last step a smart pointer holds the object, so an
 * exception frees it. Symbols and groups keep the graphics their children build, while polygons
 * only copy points from theirs. Eagle lines and texts use other property names and go through
 * BuildEagleForm. The sheet limits must be set before wires are drawn, because the wiring code
 * places segments by them.
 */
#include "skemora/GraphicElements.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CProp.h"
#include "skemora/CSymbol.h"
#include "skemora/PropertyElements.h"
#include "skemora/ReaderContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/SymbolTextSettings.h"
#include "skemora/TArc.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"
#include "skemora/WiringElements.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// Builds every child; hands what each built to take, then deletes it unless take kept it
// (take returns true when it took ownership).
template <class Take>
void ForEachBuilt(const CParseElement& element, CCktDoc* doc, bool flag, Take take) {
  // Children of every class are built here, properties included, so take must pick out the types
  // it wants. Anything for which it returns false goes to DropBuilt.
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (built && take(*child, built.get())) built.release();
  }
}

// The builds of the children that a symbol or a group takes, each handed to take (which
// owns it from then on); other children are not built.
template <class Take>
void ForEachGraphicChild(const CParseElement& element, CCktDoc* doc, bool flag, Take take) {
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    // The class is tested before building because a build can have effects of its own:
    // CPinPE::Build, for one, adds a pin to the current part.
    if (!IsGraphicElementClass(*child)) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    auto* graphic = dynamic_cast<TGraphicObject*>(built.get());
    if (!graphic) continue;
    // The holder lets go before take runs, so the object has only one owner. An object that is not
    // a graphic stays with the holder and is dropped.
    built.release();
    take(graphic);
  }
}

// Orders two sides so that the first is not greater.
void Order(std::int32_t& low, std::int32_t& high) {
  if (high < low) std::swap(low, high);
}

// The integer part of a number as the value rules read it.
std::int32_t NumberPart(const CProp& p) {
  // The CValue is a scratch object, used only for its number parser; the fraction is then cut off.
  CValue reader;
  return TruncToInt(reader.SetRealFromText(p.Text()));
}

}  // namespace

// Class names must match exactly, letter case included. CSegmentPE is not in the list although it
// builds a TRectangle: the cast to TGraphicObject would accept that box, so this test is what
// keeps wire segments out of symbols and groups.
bool IsGraphicElementClass(const CParseElement& element) {
  static constexpr const char* kClasses[] = {
      "CLinePE",       "CArcPE",       "CCirclePE", "CEllipsePE", "CPolygonPE",
      "CRectObjectPE", "CSymbolPinPE", "CPinPE",    "CGroupPE",   "CTextPE"};
  for (const char* name : kClasses)
    if (std::strcmp(element.ClassName(), name) == 0) return true;
  return false;
}

// --- Common properties ---------------------------------------------------------------------

bool CGraphicElementPE::ApplyGraphicProp(TGraphicObject& g, const CProp& p) {
  // This is a reference into the graphic, so the assignments below change the object itself.
  // Property names match in any letter case, and the result tells the caller whether the name was
  // one of the common ones.
  GraphicCondition& c = g.Condition();
  if (Is(p, "thickness"))
    g.SetThicknessField(static_cast<std::int16_t>(p.Integer()));
  else if (Is(p, "IsFilled"))
    g.SetFilledField(p.Flag());
  else if (Is(p, "IsRotateable"))
    g.SetRotateable(p.Integer() != 0);
  else if (Is(p, "color"))
    g.SetColorField(p.color);
  else if (Is(p, "fillColor"))
    g.SetFillColorField(p.color);
  else if (Is(p, "condition"))
    c.condition = p.Integer();
  else if (Is(p, "condValue"))
    c.condValue = p.Integer();
  else if (Is(p, "optype"))
    c.opType = p.Integer();
  else if (Is(p, "opValue"))
    c.opValue = p.Integer();
  else if (Is(p, "IsVisibleFalse"))
    c.isVisibleFalse = p.Integer();
  else if (Is(p, "IsVisibleTrue"))
    c.isVisibleTrue = p.Integer();
  else if (Is(p, "truebordercolor"))
    c.trueBorderColor = p.color;
  else if (Is(p, "falsebordercolor"))
    c.falseBorderColor = p.color;
  else if (Is(p, "trueFillcolor"))
    c.trueFillColor = p.color;
  else if (Is(p, "falseFillcolor"))
    c.falseFillColor = p.color;
  else if (Is(p, "opPin"))
    c.opPin = p.Text();
  else if (Is(p, "opState"))
    c.opState = p.Text();
  else if (Is(p, "condPin"))
    c.condPin = p.Text();
  else if (Is(p, "condParam"))
    c.condParam = p.Text();
  else if (Is(p, "drawOrder"))
    g.SetDrawOrder(static_cast<std::int16_t>(p.Integer()));
  else
    return false;
  return true;
}

void CGraphicElementPE::ReadGraphicProps(const CParseElement& element, TGraphicObject& graphic,
                                         CCktDoc* doc, bool flag) {
  // Names that are not common properties are passed over here; each shape reads its own in a
  // second walk over the same children. A property child is therefore built more than once, and
  // its Build must give the same result each time.
  ForEachBuiltProp(element, doc, flag, [&](CProp& p) { ApplyGraphicProp(graphic, p); });
}

// --- Shapes --------------------------------------------------------------------------------

platform::ArchiveObject* CLinePE::Build(CCktDoc* doc, bool flag) {
  auto line = std::make_unique<TLine>();
  CGraphicElementPE::ReadGraphicProps(*this, *line, doc, flag);
  // An end that is not given keeps the value the TLine constructor set.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "start"))
      line->SetPoint1(p.point.x, p.point.y);
    else if (Is(p, "end"))
      line->SetPoint2(p.point.x, p.point.y);
  });
  return line.release();
}

platform::ArchiveObject* CRectObjectPE::Build(CCktDoc* doc, bool flag) {
  auto box = std::make_unique<TRectangle>();
  CGraphicElementPE::ReadGraphicProps(*this, *box, doc, flag);
  CRect r;
  // The box may come whole as "bounds" or side by side under two sets of names. Properties apply
  // in text order, so a side given after "bounds" replaces that side alone.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "bounds"))
      r = p.rect;
    else if (Is(p, "x1") || Is(p, "left"))
      r.left = p.Integer();
    else if (Is(p, "y1") || Is(p, "top"))
      r.top = p.Integer();
    else if (Is(p, "x2") || Is(p, "right"))
      r.right = p.Integer();
    else if (Is(p, "y2") || Is(p, "bottom"))
      r.bottom = p.Integer();
  });
  // Sides may be given in either order: x1 = 300 with x2 = 100 becomes left 100, right 300.
  // Sorting waits until all the sides are read, and it comes before the bounds and corner points
  // are set, so that these agree.
  Order(r.left, r.right);
  Order(r.top, r.bottom);
  box->SetBounds(r);
  box->SetPoint1(r.left, r.top);
  box->SetPoint2(r.right, r.bottom);
  return box.release();
}

platform::ArchiveObject* CEllipsePE::Build(CCktDoc* doc, bool flag) {
  auto ellipse = std::make_unique<TEllipse>();
  CGraphicElementPE::ReadGraphicProps(*this, *ellipse, doc, flag);
  CRect r;
  // An ellipse takes its box only from "bounds", and the sides are used in the order given,
  // without the sorting that CRectObjectPE does.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "bounds")) r = p.rect;
  });
  ellipse->SetPoint1(r.left, r.top);
  ellipse->SetPoint2(r.right, r.bottom);
  ellipse->SetBounds(r);
  return ellipse.release();
}

platform::ArchiveObject* CCirclePE::Build(CCktDoc* doc, bool flag) {
  auto ellipse = std::make_unique<TEllipse>();
  CPoint c;
  std::int32_t radius = 0;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "center"))
      c = p.point;
    else if (Is(p, "radius"))
      radius = p.Integer();
  });
  // A circle is stored as an ellipse in a square box: centre (100, 50) with radius 20 gives 80,
  // 30, 120, 70. Without a radius the box shrinks to the centre point.
  ellipse->SetPoint1(c.x - radius, c.y - radius);
  ellipse->SetPoint2(c.x + radius, c.y + radius);
  ellipse->SetBounds(CRect{c.x - radius, c.y - radius, c.x + radius, c.y + radius});
  return ellipse.release();
}

platform::ArchiveObject* CArcPE::Build(CCktDoc* doc, bool flag) {
  auto arc = std::make_unique<TArc>();
  CGraphicElementPE::ReadGraphicProps(*this, *arc, doc, flag);
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
  CPoint center;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    // In this form the box corners are points 1 and 2, and the ends of the arc are points 3 and 4.
    if (Is(p, "bounds")) {
      arc->SetBounds(p.rect);
      arc->SetPt1(CPoint{p.rect.left, p.rect.top});
      arc->SetPt2(CPoint{p.rect.right, p.rect.bottom});
    } else if (Is(p, "pt3")) {
      arc->SetPt3(p.point);
    } else if (Is(p, "pt4")) {
      arc->SetPt4(p.point);
    } else if (Is(p, "x1")) {
      x1 = p.Integer();
    } else if (Is(p, "y1")) {
      y1 = p.Integer();
    } else if (Is(p, "x2")) {
      x2 = p.Integer();
    } else if (Is(p, "y2")) {
      y2 = p.Integer();
    } else if (Is(p, "center")) {
      center = p.point;
    } else if (Is(p, "radius")) {
      radius = p.Integer();
    }
  });
  // The Eagle form: the circle's centre and radius with the two ends on it.
  if (x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0) {
    const CRect box{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
    arc->SetBounds(box);
    arc->SetPt1(CPoint{box.left, box.top});
    arc->SetPt2(CPoint{box.right, box.bottom});
    arc->SetPt3(CPoint{x1, y1});
    arc->SetPt4(CPoint{x2, y2});
  }
  return arc.release();
}

platform::ArchiveObject* CPolygonPE::Build(CCktDoc* doc, bool flag) {
  auto polygon = std::make_unique<TPolygon>();
  CGraphicElementPE::ReadGraphicProps(*this, *polygon, doc, flag);
  ForEachBuilt(*this, doc, flag, [&](const CParseElement&, platform::ArchiveObject* built) {
    // Each line adds both of its ends, so a corner shared by two lines is entered twice: a
    // triangle of three lines gives six points. A child that builds a polygon adds its points in
    // their own order, without the null entries.
    if (auto* line = dynamic_cast<TLine*>(built)) {
      polygon->AddPoint(line->GetPoint1().x, line->GetPoint1().y);
      polygon->AddPoint(line->GetPoint2().x, line->GetPoint2().y);
    } else if (auto* points = dynamic_cast<TPolygon*>(built)) {
      for (const auto& p : points->Points())
        if (p) polygon->AddPoint(p->x, p->y);
    }
    // Only coordinates were copied, so the built child is not kept.
    return false;
  });
  return polygon.release();
}

platform::ArchiveObject* CGroupPE::Build(CCktDoc* doc, bool flag) {
  auto group = std::make_unique<TGroupObject>();
  CGraphicElementPE::ReadGraphicProps(*this, *group, doc, flag);
  ForEachGraphicChild(*this, doc, flag, [&](TGraphicObject* member) {
    group->AddMember(member);
    std::vector<TGraphicObject*>& order = group->DrawingOrder();
    // A negative draw order means that none was given: the member goes to the end and is told its
    // index, so in a list of two it gets 2.
    const int drawOrder = member->GetDrawOrder();
    if (drawOrder < 0) {
      order.push_back(member);
      member->SetDrawOrder(static_cast<std::int16_t>(order.size() - 1));
    } else {
      const auto at = static_cast<std::size_t>(drawOrder);
      // A given number is used directly as the index. Number 4 in a list of two grows it to five
      // and leaves slots 2 and 3 null, so code that walks the drawing order must expect null
      // entries. If two members carry the same number, the later one holds the slot.
      if (at >= order.size()) order.resize(at + 1, nullptr);
      order[at] = member;
    }
  });
  return group.release();
}

platform::ArchiveObject* CTextPE::Build(CCktDoc* doc, bool flag) {
  auto field = std::make_unique<TTextField>();
  CGraphicElementPE::ReadGraphicProps(*this, *field, doc, flag);
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    // Both texts start out the same here, unlike in BuildEagleText, where the stored text may be a
    // placeholder and the display text is what was read.
    if (Is(p, "text")) {
      field->SetText(p.Text());
      field->SetDisplayText(p.Text());
    } else if (Is(p, "bounds")) {
      // As the box constructor does: the measured and the saved box start as the box.
      field->SetBounds(p.rect);
      field->SetDisplayRect(p.rect);
      field->SetSavedBounds(p.rect);
      field->SetPoint1(p.rect.left, p.rect.top);
      field->SetPoint2(p.rect.right, p.rect.bottom);
    } else if (Is(p, "thickness")) {
      field->SetThicknessField(static_cast<std::int16_t>(p.Integer()));
    } else if (Is(p, "usecustomfont")) {
      field->SetUseCustomFont(p.Integer());
    } else if (Is(p, "angle")) {
      field->SetRotation(NumberPart(p));
    } else if (Is(p, "layer")) {
      if (p.Integer() == 110) field->SetLayerFlag(1);
    } else if (Is(p, "font")) {
      // The font is taken only when the property carries one; otherwise the field keeps its own.
      if (p.fontChoice) field->SetFontChoice(*p.fontChoice);
    } else if (Is(p, "topleft")) {
      // Only a corner is known, so the box starts with no width or height at that point. If
      // "bounds" is given as well, the later of the two decides the position.
      const CPoint at = p.point;
      field->SetPoint1(at.x, at.y);
      field->SetBounds(CRect{at.x, at.y, at.x, at.y});
      field->SetPoint1(at.x, at.y);
      field->SetPoint2(at.x, at.y);
      field->SetDisplayRect(CRect{at.x, at.y, at.x, at.y});
    }
  });
  return field.release();
}

platform::ArchiveObject* CSymbolPinPE::Build(CCktDoc* doc, bool flag) {
  auto pin = std::make_unique<CPin>();
  // The pin's block carries the common properties too; reading them keeps what was written.
  CGraphicElementPE::ReadGraphicProps(*this, *pin, doc, flag);
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "name"))
      pin->SetName(p.Text());
    else if (Is(p, "location"))
      pin->SetLocation(p.point.x, p.point.y);
  });
  return pin.release();
}

platform::ArchiveObject* CPinPE::Build(CCktDoc* doc, bool flag) {
  std::string name, padName, direction;
  // The first walk collects the texts, because the drawn pin's constructor and the part pin need
  // them before the position is read. Only property children are built.
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    if (std::strcmp(child->ClassName(), "CPropertyPE") != 0) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    auto* p = dynamic_cast<CProp*>(built.get());
    if (!p) continue;
    if (Is(*p, "name"))
      name = p->Text();
    else if (Is(*p, "padname"))
      padName = p->Text();
    else if (Is(*p, "direction"))
      direction = p->Text();
  }
  auto pin = std::make_unique<CPin>(name);
  // The part pin ties the drawn pin to its pad while the part is imported.
  CMiniPartPin* partPin = nullptr;
  // The part pin is added only while a part is being imported; otherwise the pad name and
  // direction go unused. Each call adds another one, so building the same element twice for one
  // part gives it two. The name stored here is the one that pin references on the sheet are later
  // matched against.
  if (CPart* part = doc ? doc->m_pCurrentPart : nullptr) {
    partPin = new CMiniPartPin;
    partPin->m_name = name;
    partPin->m_eaglePadName = padName;
    partPin->m_type = direction;
    part->AddPartPin(partPin);
  }
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "pos"))
      pin->SetRawLocation(p.point);
    else if (Is(p, "direction") && partPin)
      partPin->m_type = direction;
  });
  return pin.release();
}

platform::ArchiveObject* CSegmentPE::Build(CCktDoc* doc, bool flag) {
  auto box = std::make_unique<TRectangle>();
  CRect r;
  // The rectangle only carries the two ends of a wire segment: left and top are the first end,
  // right and bottom the second. The sides must not be sorted. A segment from (300, 100) to (100,
  // 200) would become (100, 100) to (300, 200), which is the other diagonal.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "x1"))
      r.left = p.Integer();
    else if (Is(p, "y1"))
      r.top = p.Integer();
    else if (Is(p, "x2"))
      r.right = p.Integer();
    else if (Is(p, "y2"))
      r.bottom = p.Integer();
  });
  box->SetBounds(r);
  return box.release();
}

platform::ArchiveObject* CSheetPE::Build(CCktDoc* doc, bool flag) {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "x1"))
      x1 = p.Integer();
    else if (Is(p, "y1"))
      y1 = p.Integer();
    else if (Is(p, "x2"))
      x2 = p.Integer();
    else if (Is(p, "y2"))
      y2 = p.Integer();
  });
  // Whole multiples of 25400 (one inch in the design's units), truncated toward zero.
  auto grid = [](std::int32_t v) { return v / 25400 * 25400; };
  // The limits outlive this element in the shared context, where BuildEagleWire and SheetOffset
  // read them, and each further sheet element replaces them. A coordinate that is not given counts
  // as 0. Null is returned because there is no object to place.
  ReaderContext& context = TextReaderContext();
  context.scrapMinX = grid(x1);
  context.scrapMinY = grid(y1);
  context.scrapMaxX = grid(x2);
  context.scrapMaxY = grid(y2);
  return nullptr;
}

namespace {

// Here the ends come as four separate numbers, while CLinePE::Build expects the points "start" and
// "end". Of the common properties only the thickness is read.
platform::ArchiveObject* BuildEagleLine(const CParseElement& element, CCktDoc* doc, bool flag) {
  auto line = std::make_unique<TLine>();
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ForEachBuiltProp(element, doc, flag, [&](CProp& p) {
    if (Is(p, "x1") || Is(p, "left"))
      x1 = p.Integer();
    else if (Is(p, "y1") || Is(p, "top"))
      y1 = p.Integer();
    else if (Is(p, "x2") || Is(p, "right"))
      x2 = p.Integer();
    else if (Is(p, "y2") || Is(p, "bottom"))
      y2 = p.Integer();
    else if (Is(p, "thickness"))
      line->SetThicknessField(static_cast<std::int16_t>(p.Integer()));
  });
  line->SetPoint1(x1, y1);
  line->SetPoint2(x2, y2);
  return line.release();
}

// The placeholder an imported part text stands for: its reference or device name, or the
// main value of a resistor, capacitor or inductor; else the text itself.
std::string EagleValuePlaceholder(const CPart& part, const std::string& text) {
  // The tests run in this order, so a text that equals both the reference name and the title
  // becomes "[refname]".
  if (platform::IEquals(text, part.GetRefName())) return "[refname]";
  if (platform::IEquals(text, part.m_parttitle) || platform::IEquals(text, part.m_eagleTitle))
    return "[devname]";
  const CBehavior* behavior = part.GetBehavior();
  // The main value is expected at index 1; a behaviour without it leaves the text as it is.
  if (!behavior || behavior->values.size() < 2 || !behavior->values[1]) return text;
  const char* placeholder = behavior->IsResistor()    ? "[resistance]"
                            : behavior->IsCapacitor() ? "[capacitance]"
                            : behavior->IsInductor()  ? "[inductance]"
                                                      : nullptr;
  // For a resistor whose value text is "10k", the text "10K" becomes "[resistance]", while "4.7k"
  // stays as read.
  if (placeholder && platform::IEquals(text, behavior->values[1]->GetText())) return placeholder;
  return text;
}

platform::ArchiveObject* BuildEagleText(const CParseElement& element, CCktDoc* doc, bool flag) {
  auto field = std::make_unique<TTextField>();
  std::int32_t size = 0;
  ForEachBuiltProp(element, doc, flag, [&](CProp& p) {
    if (Is(p, "angle")) {
      field->SetRotation(NumberPart(p));
    } else if (Is(p, "layer")) {
      if (p.Integer() == 110) field->SetLayerFlag(1);
    } else if (Is(p, "topleft")) {
      const CPoint at = p.point;
      field->SetBounds(CRect{at.x, at.y, at.x, at.y});
      field->SetPoint1(at.x, at.y);
      field->SetPoint2(at.x, at.y);
      field->SetDisplayRect(CRect{at.x, at.y, at.x, at.y});
    } else if (Is(p, "size")) {
      size = p.Integer();
    } else if (Is(p, "value")) {
      // The value is stored only while a part is being imported, since the placeholder depends on
      // that part. The field keeps the placeholder as its text and shows the text that was read.
      if (const CPart* part = doc ? doc->m_pCurrentPart : nullptr) {
        const std::string read = p.Text();
        field->SetText(EagleValuePlaceholder(*part, read));
        field->SetDisplayText(read);
      }
    }
  });
  // The font is chosen after the loop because size and value may come in either order and both are
  // needed. Without a positive size no custom font is set.
  if (size > 0) {
    const SymbolTextSettings& settings = SymbolText();
    common::FontChoice& choice = field->GetFontChoice();
    choice.pointSize = size;
    field->SetUseCustomFont(1);
    const std::string lower = platform::AsciiLower(field->GetText());
    const std::size_t open = lower.find('[');
    const auto colours = settings.textFonts ? settings.textFonts(doc) : std::nullopt;
    common::LogFont font;
    ColorRef color = 0;
    // The named placeholders are tested first, because they would also pass the bracket test
    // below. So "[refname]" gets the reference font, "[resistance]" the value font, and a text
    // with no closed bracket pair the static one. The colour is 0 when the settings supply none.
    if (lower.find("[title]") != std::string::npos ||
        lower.find("[refname]") != std::string::npos ||
        lower.find("[devname]") != std::string::npos) {
      font = settings.refNameFont;
      color = colours ? colours->macroColor : 0;
    } else if (open != std::string::npos && lower.find(']', open) != std::string::npos) {
      font = settings.valueFont;
      color = colours ? colours->bracketColor : 0;
    } else {
      font = settings.partStaticFont;
      color = colours ? colours->plainColor : 0;
    }
    // The settings decide everything about the font but its height and width, which come from the
    // element's size.
    font.height = -size;
    font.width = -size;
    field->SetCustomFont(font, color);
  }
  return field.release();
}

}  // namespace

platform::ArchiveObject* BuildEagleForm(CParseElement& element, CCktDoc* doc, bool flag) {
  // The casts go by type, so a class derived from one of these would take the Eagle reading too.
  // Elements of other classes build themselves as usual.
  if (dynamic_cast<CLinePE*>(&element)) return BuildEagleLine(element, doc, flag);
  if (dynamic_cast<CTextPE*>(&element)) return BuildEagleText(element, doc, flag);
  // The net owns the wire an entry returns.
  if (dynamic_cast<CWirePE*>(&element)) return nullptr;
  return element.Build(doc, flag);
}

platform::ArchiveObject* CSymbolPE::Build(CCktDoc* doc, bool flag) {
  auto symbol = std::make_unique<CSymbol>();
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    if (std::strcmp(child->ClassName(), "CPropertyPE") == 0) {
      // "objects" only announces that graphics follow; they are taken as everywhere else.
      BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
      // The title is the only property a symbol uses; the others are built and dropped.
      if (auto* p = dynamic_cast<CProp*>(built.get()); p && Is(*p, "title"))
        symbol->SetTitle(p->Text());
      continue;
    }
    // Other children, such as sheets or wire segments, are passed over without being built, so
    // they have no effect from inside a symbol.
    if (!IsGraphicElementClass(*child)) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (auto* graphic = dynamic_cast<TGraphicObject*>(built.get())) {
      // The symbol takes the graphic over, so the holder must let go of it first.
      built.release();
      symbol->InsertGraphicObject(-1, graphic);
    }
  }
  return symbol.release();
}

}  // namespace skemora
