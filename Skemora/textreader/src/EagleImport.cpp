// The import of an Eagle sheet: the circuit root, the frame pass and the part build.
#include "skemora/EagleImport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CProp.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/DrawingRebuild.h"
#include "skemora/GraphicElements.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/PropertyElements.h"
#include "skemora/ReaderContext.h"
#include "skemora/SectionLetters.h"
#include "skemora/TArc.h"
#include "skemora/TBus.h"
#include "skemora/TLine.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"
#include "skemora/TextFiles.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// Converts raw lengths of the design text to control units: a raw step of 25400 becomes 96 units,
// and 254000, taken as one inch below, becomes about 960.
constexpr double kScale = 0.003779527559055118;  // 96 / 25400
constexpr double kUnitsPerInch = 254000.0;
// A tenth of kUnitsPerInch; the frame pass snaps the four extents to multiples of it.
constexpr std::int32_t kFrameGrid = 25400;

constexpr const char* kPageTooSmall =
    "The schematic on the Eagle sheet is large than the current zx spice page size.  Use Print "
    "Setup to choose an alternate page size after this circuit is created.";
constexpr const char* kNoEquivalentPart =
    "Zantrax can't find an equivalent part for (%s, group %s), so this part will have no "
    "model.  Continue showing this message?";
constexpr const char* kNoMatchingPin =
    "Couldn't find matching pin for part %s/%s, eagle pin name %s, eagle pad name %s";
constexpr const char* kBusWarning =
    "Warning:  Eagle buses are not directly supported in zx spice.\n"
    "The logical wiring will be OK because virtual wire connections are implemented by "
    "connecting nodes with the same names.  Use Wire Combiners and Splitters if you want to "
    "form multiple-bit wires (buses) in Zantrax.";
// Marker put in a part's m_symbolname. MatchEaglePins sets it when an Eagle pin has no
// counterpart, FitSymbolToEagle then discards the symbol's own pins, and BuildPart replaces the
// marker with the device name afterwards, so it must not be overwritten between those steps.
constexpr const char* kRemoveSymbol = "remove";

// The comparison is case-sensitive. A name shorter than a prefix is simply unequal, because substr
// from 0 shortens its result instead of throwing.
bool StartsWithAny(std::string_view name, std::initializer_list<const char*> prefixes) {
  for (const char* prefix : prefixes)
    if (name.substr(0, std::strlen(prefix)) == prefix) return true;
  return false;
}

// A point of the design text in the control's units, y growing downward.
CPoint ToControl(CPoint raw) {
  // The origin is the left edge and the largest y of the extents, so these must be settled before
  // the first call. Subtracting from scrapMaxY turns the axis over: with scrapMaxY 254000, a raw y
  // of 254000 gives 0 and a raw y of 0 gives about 960. The difference is taken in double, so
  // far-apart 32-bit values cannot overflow.
  const ReaderContext& context = TextReaderContext();
  return CPoint{Trunc((raw.x - static_cast<double>(context.scrapMinX)) * kScale),
                Trunc((static_cast<double>(context.scrapMaxY) - raw.y) * kScale)};
}

// The largest 32-bit value in scrapMinX stands for extents that no point has widened yet.
bool ExtentsEmpty() {
  return TextReaderContext().scrapMinX == std::numeric_limits<std::int32_t>::max();
}

void Widen(CPoint p) {
  ReaderContext& context = TextReaderContext();
  context.scrapMinX = std::min(context.scrapMinX, p.x);
  context.scrapMaxX = std::max(context.scrapMaxX, p.x);
  context.scrapMinY = std::min(context.scrapMinY, p.y);
  context.scrapMaxY = std::max(context.scrapMaxY, p.y);
}

// Without a frame the origin comes from every point the text holds: the parts' places, their
// pins and graphics, and the ends of the wire segments.
void WidenByAllPoints(const CParseElement& element) {
  ReaderContext& context = TextReaderContext();
  const auto widenX = [&](std::int32_t x) {
    context.scrapMinX = std::min(context.scrapMinX, x);
    context.scrapMaxX = std::max(context.scrapMaxX, x);
  };
  const auto widenY = [&](std::int32_t y) {
    context.scrapMinY = std::min(context.scrapMinY, y);
    context.scrapMaxY = std::max(context.scrapMaxY, y);
  };
  // The tree is walked with an explicit stack instead of recursion. The visiting order does not
  // matter, since minima and maxima come out the same in any order.
  std::vector<const CParseElement*> pending{&element};
  while (!pending.empty()) {
    const CParseElement* e = pending.back();
    pending.pop_back();
    for (CParseElement* child = e->FirstChild(); child; child = child->Next()) {
      // Elements that are not properties are searched for properties but not built, so this pass
      // adds no parts or wires to a document.
      if (!dynamic_cast<const CPropertyPE*>(child)) {
        pending.push_back(child);
        continue;
      }
      // Built without a document, just to read the value; the holder drops the result at the end
      // of the round.
      BuiltObject built(child->Build(nullptr, false), DropBuilt{});
      const auto* p = dynamic_cast<const CProp*>(built.get());
      if (!p) continue;
      if (Is(*p, "topLeft") || Is(*p, "pos")) {
        widenX(p->point.x);
        widenY(p->point.y);
      } else if (Is(*p, "x1") || Is(*p, "x2")) {
        // The ends of a segment arrive as separate x and y properties, so each widens its own axis
        // alone.
        widenX(p->Integer());
      } else if (Is(*p, "y1") || Is(*p, "y2")) {
        widenY(p->Integer());
      }
    }
  }
}

// What the import needs from a part's properties. A property missing from the text leaves an empty
// string, or sheet 0.
struct PartProps {
  std::string value, deviceName, packageName, refName, addLevel, gate, library;
  std::int32_t sheet = 0;
};

PartProps ReadPartProps(const CParseElement& element, CCktDoc* doc, bool flag) {
  // Collected ahead of the main pass over the children, because the text macros need the device
  // name and value wherever these stand among the graphics. A property that occurs twice keeps the
  // value visited last.
  PartProps props;
  ForEachBuiltProp(element, doc, flag, [&](CProp& p) {
    if (Is(p, "value"))
      props.value = p.Text();
    else if (Is(p, "devicename"))
      props.deviceName = p.Text();
    else if (Is(p, "packagename"))
      props.packageName = p.Text();
    else if (Is(p, "refName"))
      props.refName = p.Text();
    else if (Is(p, "gateAddLevel"))
      props.addLevel = p.Text();
    else if (Is(p, "gatename"))
      props.gate = p.Text();
    else if (Is(p, "library"))
      props.library = p.Text();
    else if (Is(p, "sheet"))
      props.sheet = p.Integer();
  });
  return props;
}

// The gate as a section letter: "G$1" and "1" give "A"; a one-character "$" stays.
std::string SectionOfGate(const std::string& gate) {
  std::string g = platform::AsciiUpper(gate);
  // The length test is what lets a lone "$" through unchanged. Otherwise the text after the first
  // "$" counts: "G$2" becomes "2".
  if (g.size() >= 2)
    if (const std::size_t dollar = g.find('$'); dollar != std::string::npos)
      g = g.substr(dollar + 1);
  // Gate numbers count from 1 and section indexes from 0, so "2" becomes index 1 and then "B". A
  // gate that is not a number, such as "p", is returned as its upper-case text "P".
  if (IsNumber(g)) g = SectionIndexToLetter(static_cast<int>(std::trunc(std::stod(g))) - 1);
  return g;
}

// The section index a gate name gives a part placed in an instance by hand: the text after
// "G$", then after "/"; a number n is section n - 1, letters between "A" and "ZZ" their index.
int SectionIndexOfGate(std::string gate) {
  // Unlike SectionOfGate, this looks for an upper-case "G$" and does not change case. The two cuts
  // run in order: "G$1/2" becomes "1/2", then "2", which is section 1.
  if (const std::size_t at = gate.find("G$"); at != std::string::npos) gate = gate.substr(at + 2);
  if (const std::size_t slash = gate.find('/'); slash != std::string::npos)
    gate = gate.substr(slash + 1);
  if (IsNumber(gate)) return static_cast<int>(std::trunc(std::stod(gate))) - 1;
  // The range test compares text, not length. Lower-case "a" sorts after "ZZ", so it falls through
  // to -1, which the caller must handle.
  if (TextAtLeast(gate, "A") && TextAtMost(gate, "ZZ")) return SectionLetterToIndex(gate);
  return -1;
}

// Letter and index describe the same section and are set together so that they cannot drift apart.
void SetSection(CPart& part, const std::string& letter) {
  part.m_sectionLetter = letter;
  part.m_section = SectionLetterToIndex(letter);
}

// A part of a database definition in the place, turn and names of the Eagle part.
std::unique_ptr<CPart> PartFromDefinition(const CPartTemplate& definition, const CPart& eagle,
                                          const std::string& section, CCktDoc* doc) {
  // Model data comes from the definition; place, turn, mirroring and Eagle names come from the
  // part read from the sheet. The caller owns the result.
  auto part = std::make_unique<CPart>(definition, doc);
  SetSection(*part, section);
  part->SetRefName(eagle.GetRefName());
  part->m_packagename = eagle.m_packagename;
  part->m_eagleLibrary = eagle.m_eagleLibrary;
  part->m_eagleTitle = eagle.m_eagleTitle;
  part->m_eaglePackage = eagle.m_eaglePackage;
  part->position = eagle.position;
  part->m_rotation = eagle.m_rotation;
  part->m_flipx = eagle.m_flipx;
  part->m_flipy = eagle.m_flipy;
  // A mirrored part has its quarter turns exchanged. An Eagle angle of 90 is stored as rotation 3
  // and becomes 1 here when m_flipx is set; rotations 0 and 2 are the same either way.
  if (part->m_flipx) {
    if (part->m_rotation == 1)
      part->m_rotation = 3;
    else if (part->m_rotation == 3)
      part->m_rotation = 1;
  }
  part->SetDocument(doc);
  return part;
}

// Releases a template of the services (reference count 1).
struct ReleaseTemplate {
  void operator()(CPartTemplate* t) const {
    if (t) t->Release();
  }
};
using TemplateHandle = std::unique_ptr<CPartTemplate, ReleaseTemplate>;

// A package instance made from the template for the document, holding the part at its
// section.
CPartPackage* NewInstanceFromTemplate(const CPartTemplate& found, CPart& part, CCktDoc* doc) {
  // A section of -1 is placed at index 0. The caller keeps the returned pointer until the document
  // takes the instance through AddDevice or DropMadeInstance undoes it.
  auto* instance = new CPartPackage(found, doc);
  instance->AddPart(part, std::max(part.m_section, 0));
  return instance;
}

// The part leaves an instance this build made and nobody else holds.
void DropMadeInstance(CPart& part, CPartPackage*& made) {
  // The part is taken out and its back pointer cleared before Release, so it never points to an
  // instance that is gone. The caller's pointer is cleared too, which makes a second call do
  // nothing.
  if (!made) return;
  made->RemovePart(part);
  part.m_partPackage = nullptr;
  made->Release();
  made = nullptr;
}

// External pins are kept in two lists, and one pin in either is enough. BuildPart creates pins
// when this returns false.
bool HasExtPins(const CPart& part) {
  const CExtPins* pins = part.GetExtPins();
  return pins && (pins->List(0).GetSize() > 0 || pins->List(1).GetSize() > 0);
}

// Arcs, rectangles and ellipses, lines, polygons and plain graphics join the drawing.
bool IsInsertedGraphic(const platform::ArchiveObject& object) {
  // The casts also accept derived classes, while the two name tests accept just the class of that
  // name. A different class derived from TGraphicObject is therefore not let in merely for being a
  // graphic.
  return dynamic_cast<const TArc*>(&object) || dynamic_cast<const TRectangle*>(&object) ||
         dynamic_cast<const TLine*>(&object) ||
         platform::IEquals(object.GetRuntimeClass().name, "TGraphicObject") ||
         platform::IEquals(object.GetRuntimeClass().name, "TPolygon");
}

// A field is a repeat when its text and both its points agree; the same text elsewhere on the
// drawing is kept.
bool SameTextAt(const CSymbol& symbol, const TTextField& field) {
  for (const TGraphicObject* g : symbol.GetGraphics()) {
    const auto* t = dynamic_cast<const TTextField*>(g);
    if (t && t->GetText() == field.GetText() && t->GetPoint1() == field.GetPoint1() &&
        t->GetPoint2() == field.GetPoint2())
      return true;
  }
  return false;
}

// The macro an Eagle part's text stands for: its device name (first "[devname]", then
// "[title]") or the value of a resistor, capacitor or inductor.
void ApplyTextMacro(TTextField& field, const PartProps& props, bool& devNameGiven) {
  // For device "R-EU_0207" with value "10k", the first field reading "R-EU_0207" becomes
  // "[devname]", the next one "[title]", and "10k" becomes "[resistance]". The device name is
  // tested first, so it wins when name and value are equal. The value of any other kind of device
  // stays as literal text.
  const std::string& text = field.GetText();
  if (platform::IEquals(text, props.deviceName)) {
    field.SetText(devNameGiven ? "[title]" : "[devname]");
    devNameGiven = true;
  } else if (platform::IEquals(text, props.value) && !text.empty()) {
    if (IsEagleResistor(props.deviceName))
      field.SetText("[resistance]");
    else if (IsEagleCapacitor(props.deviceName))
      field.SetText("[capacitance]");
    else if (IsEagleInductor(props.deviceName))
      field.SetText("[inductance]");
  }
}

std::string Fill(std::string text, std::initializer_list<std::string> values) {
  // Each value replaces the first "%s" still in the text, so the values must be given in the order
  // of the placeholders. Surplus values are ignored and surplus placeholders stay.
  for (const std::string& value : values) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
  }
  return text;
}

// The part's pins join the wire ends on their vertices: another vertex at a pin's place takes
// the pin, and the pin's own vertex goes when nothing else holds it.
void AttachPinsToWireEnds(CCktDoc& doc, CPart& part) {
  // The part must already be in the document, since connections are recorded by its list index,
  // and the wires must have been built, since their vertices are searched.
  CExtPins* pins = part.GetExtPins();
  for (int list = 0; pins && list < 2; ++list) {
    CTypedElementList<CExtPin>& group = pins->List(list);
    for (int i = 0; i < group.GetSize(); ++i) {
      CExtPin* pin = group.GetAt(i);
      CVertex* own = pin ? pin->GetVertex() : nullptr;
      if (!own) continue;
      CVertex* end = nullptr;
      for (CElementInList* e : doc.vertices.Slots()) {
        auto* v = dynamic_cast<CVertex*>(e);
        // A vertex without segments is not a wire end and does not qualify, even at the same
        // place. The first match in slot order is taken.
        if (v && v != own && v->GetLocation() == own->GetLocation() && v->GetSegmentCount() > 0) {
          end = v;
          break;
        }
      }
      if (!end || end->HasConnection(part.GetListIndex(), i)) continue;
      // Both sides of the link are changed: the old vertex forgets the pin and the pin its vertex,
      // then the new pair is joined. The old vertex is tested for deletion last, because this
      // pin's connection would still count before that.
      own->DisconnectPartPin(part.GetListIndex(), list, i, false);
      pin->DetachVertex(false);
      end->ConnectPartPin(&part, list, i, false);
      pin->AttachVertex(end, false);
      if (own->GetSegmentCount() == 0 && own->GetConnectionCount() == 0)
        doc.DeleteVertex(own, false);
    }
  }
}

// Keeps the import origin of the graphics' conversion for as long as it lives.
class ImportOriginScope {
 public:
  ImportOriginScope() : x_(Graphics().importOriginX), y_(Graphics().importOriginY) {
    Graphics().importOriginX = TextReaderContext().scrapMinX;
    Graphics().importOriginY = TextReaderContext().scrapMaxY;
  }
  ~ImportOriginScope() {
    Graphics().importOriginX = x_;
    Graphics().importOriginY = y_;
  }
  // A copy would restore the saved origin a second time, so copying is ruled out.
  ImportOriginScope(const ImportOriginScope&) = delete;
  ImportOriginScope& operator=(const ImportOriginScope&) = delete;

 private:
  std::int32_t x_, y_;
};

TGraphicObject* CloneGraphic(const TGraphicObject& g) {
  return static_cast<TGraphicObject*>(g.Clone());
}

}  // namespace

// "R-" already covers "R-EU" and "R-US"; names such as "RESUS" need their own prefix. Matching is
// case-sensitive. The result selects both the text macro and the generic database part.
bool IsEagleResistor(std::string_view name) {
  return StartsWithAny(name, {"R-EU", "RESEU", "RESUS", "R-US", "R-"});
}

bool IsEagleCapacitor(std::string_view name) {
  return StartsWithAny(name, {"C-EU", "C-US", "C-", "CAPUS", "CAPEU", "CPOL-US", "CPOL-EU", "EL-",
                              "CXXC", "CYYC"});
}

bool IsEagleInductor(std::string_view name) { return StartsWithAny(name, {"L-EU", "L-", "L-US"}); }

// Compares character by character, not by section order: "B" is greater than "AA", and lower-case
// letters come after all upper-case ones.
bool TextAtLeast(std::string_view text, std::string_view other) { return text.compare(other) >= 0; }

bool TextAtMost(std::string_view text, std::string_view other) { return text.compare(other) <= 0; }

// Empties the pasted objects, which part updates look up by reference name, and the current
// document's build tables if there is a document.
void ClearReaderRegistries() {
  PastedObjects().Clear();
  if (CCktDoc* doc = Context().currentDocument) doc->ClearBuildTables();
}

// ---- frame pass -----------------------------------------------------------------------------

void EagleFramePass(const CParseElement& part, CCktDoc& doc) {
  // Sets the import origin and the print margins from a drawing frame. It runs before the main
  // build, because positions cannot be converted until the origin is known.
  const PartProps props = ReadPartProps(part, &doc, false);
  // Parts with another device name leave the extents alone. The name is lowered first, so
  // "DINA4_L" passes too.
  if (!platform::AsciiLower(props.deviceName).starts_with("dina4")) return;
  for (CParseElement* child = part.FirstChild(); child; child = child->Next()) {
    BuiltObject built(BuildEagleForm(*child, &doc, false), DropBuilt{&doc});
    // Just the first point of each line widens the extents, so a corner of the frame counts when
    // some line starts there. The built child is dropped afterwards.
    if (const auto* line = dynamic_cast<const TLine*>(built.get())) Widen(line->GetPoint1());
  }
  ReaderContext& context = TextReaderContext();
  // Integer division rounds toward zero: 30000 becomes 25400 and -30000 becomes -25400.
  for (std::int32_t* edge :
       {&context.scrapMinX, &context.scrapMaxX, &context.scrapMinY, &context.scrapMaxY})
    *edge = *edge / kFrameGrid * kFrameGrid;
  // Converted to double before subtracting, so that the difference of two 32-bit extents cannot
  // overflow.
  const double width = (static_cast<double>(context.scrapMaxX) - context.scrapMinX) / kUnitsPerInch;
  const double height = (static_cast<double>(context.scrapMaxY) - context.scrapMinY) / kUnitsPerInch;
  const double pageWidth = context.printerPageWidth, pageHeight = context.printerPageHeight;
  // This only informs the user; the import goes on with the page as it is.
  if (pageWidth < width || pageHeight < height)
    platform::ShowMessage(kPageTooSmall, kApplicationCaption);
  // Half of the spare length, in hundredths: 1.5 spare gives 75 on each side. A frame larger than
  // the page gives 0, and the upper limit is 100.
  const auto margin = [](double spare) { return std::clamp(Trunc(spare * 50), 0, 100); };
  doc.m_printLeft = doc.m_printRight = margin(pageWidth - width);
  doc.m_printTop = doc.m_printBottom = margin(pageHeight - height);
}

// ---- pin matching ---------------------------------------------------------------------------

void MatchEaglePins(CPart& part, CSymbol& symbol, const CPart& eaglePart, const CSymbol& eagle) {
  // Pairs each Eagle pin with a pin of the part and of its symbol, and gives the symbol pin the
  // Eagle pin's raw place. FitSymbolToEagle depends on those places, so it must run afterwards.
  for (int k = 0; k < eagle.GetPinCount(); ++k) {
    const CPin* eaglePin = eagle.GetPin(k);
    // Pin graphic k and part pin k describe the same Eagle pin, so the two lists must run in step;
    // a gap stops the build of this part with an exception.
    if (k >= eaglePart.GetPartPinCount() || !eaglePart.GetPartPin(k))
      throw std::out_of_range("an Eagle pin graphic without its part pin");
    const std::string p = eaglePin->GetName();
    const std::string d = eaglePart.GetPartPin(k)->m_eaglePadName;

    CPackagePin* packagePin = nullptr;
    std::unique_ptr<CPackagePin> madePin;
    CMiniPartPin* partPin = nullptr;
    if (part.GetPartPackage()) {
      bool made = false;
      packagePin = part.FindPackagePinForEaglePin(p, d, &made);
      // When the search had to make a package pin, this holder owns it and frees it at the end of
      // the round. Pointers to it must not be kept; the code below copies names from it.
      if (made) madePin.reset(packagePin);
      // The searches go from the package pin's name to the Eagle pin name, and then to the symbol
      // pin names. A part pin found by symbol name takes the Eagle name p as its symbol pin name,
      // though the next test may still replace that.
      if (packagePin) partPin = part.FindPartPinForEaglePin(packagePin->m_name);
      if (!partPin) partPin = part.FindPartPinForEaglePin(p);
      if (packagePin && !partPin) {
        partPin = part.FindPartPinBySymbolPinName(packagePin->m_name, -1);
        if (!partPin) partPin = part.FindPartPinBySymbolPinName(p, -1);
        if (partPin) partPin->m_symbolPinName = p;
      }
      if (packagePin && partPin && partPin->m_modelPinName != packagePin->m_name)
        partPin->m_symbolPinName = packagePin->m_name;
    } else {
      partPin = part.FindPartPinForEaglePin(p);
      // Without a package, a name with blanks gets a second try with underscores: "IN 1" is then
      // looked up as "IN_1".
      if (!partPin) {
        std::string underscored = p;
        std::replace(underscored.begin(), underscored.end(), ' ', '_');
        partPin = part.FindPartPinForEaglePin(underscored);
      }
      if (partPin) partPin->SetPart(&part);
    }

    CPin* symbolPin = nullptr;
    // With both pins known, the symbol is searched by the package pin's name, or by its pad name
    // when that is empty. With a part pin alone, its symbol pin name is used, then its own name. A
    // package pin without a part pin gives no message but leaves symbolPin null, so a new pin is
    // made below.
    if (packagePin && partPin) {
      symbolPin = symbol.FindPin(packagePin->m_name.empty() ? packagePin->m_padName
                                                            : packagePin->m_name);
    } else if (partPin) {
      symbolPin = symbol.FindPin(partPin->m_symbolPinName.empty() ? partPin->m_name
                                                                  : partPin->m_symbolPinName);
    } else if (!packagePin) {
      platform::ShowMessage(
          Fill(kNoMatchingPin, {part.GetRefName(), part.m_parttitle, p, d}), kApplicationCaption);
      // The marker applies to the whole part, yet the loop continues, so the remaining Eagle pins
      // are still matched and placed.
      part.m_symbolname = kRemoveSymbol;
    }
    // The symbol lacks this pin, so one is added under the Eagle name, together with a part pin
    // that records the pad name.
    if (!symbolPin) {
      symbolPin = new CPin(p);
      symbolPin->SetRawLocation(eaglePin->GetRawLocation());
      symbol.InsertGraphicObject(-1, symbolPin);
      auto* added = new CMiniPartPin;
      added->m_name = p;
      added->m_symbolPinName = p;
      added->m_eaglePadName = d;
      part.AddPartPin(added);
    }
    // A raw x of zero or more is what FitSymbolToEagle reads as "placed by the sheet"; symbol pins
    // that no Eagle pin reaches keep the raw location they had.
    symbolPin->SetRawLocation(eaglePin->GetRawLocation());
  }
}

// ---- symbol fitting -------------------------------------------------------------------------

void FitSymbolToEagle(CPart& part, CSymbol& symbol, CSymbol& eagle) {
  // Finds the top left corner of the Eagle drawing, makes it the part's position and converts the
  // graphics relative to it. Text fields and arcs do not take part in finding the corner. The
  // search starts from the part's position, so the corner can move left or up but never right or
  // down.
  CPoint corner = part.position;
  for (TGraphicObject* g : eagle.GetGraphics()) {
    if (!g || g->IsTextField() || g->IsArc()) continue;
    const auto* pin = dynamic_cast<const CPin*>(g);
    const CPoint raw = pin ? pin->GetRawLocation() : CPoint{g->GetPoint1().x, g->GetPoint2().y};
    const CPoint at = ToControl(raw);
    corner.x = std::min(corner.x, at.x);
    corner.y = std::min(corner.y, at.y);
  }
  part.position = corner;
  const ImportOriginScope origin;
  const auto convert = [&](TGraphicObject& g) { g.ConvertImported(corner.x, corner.y); };

  // A bus part keeps its own symbol graphics, but its coinciding pins are still separated below.
  if (!dynamic_cast<TBus*>(&part)) {
    if (part.m_symbolname == kRemoveSymbol) {
      if (CExtPins* pins = part.GetExtPins())
        for (int list = 0; list < 2; ++list) pins->List(list).DeleteAll();
      // In this case the Eagle pins replace the symbol's pins, so all Eagle graphics, pins
      // included, are copied in. The external pins go as well, and BuildPart creates new ones when
      // it finds none.
      symbol.RemoveGraphicsIf([](const TGraphicObject& g) { return g.IsPin(); });
      symbol.RebuildGraphicsIndex();
      for (TGraphicObject* g : eagle.GetGraphics())
        if (g) {
          TGraphicObject* copy = CloneGraphic(*g);
          convert(*copy);
          symbol.InsertGraphicObject(-1, copy);
        }
    } else {
      // The Eagle drawing already holds the part's turn.
      part.m_rotation = 0;
      part.m_flipx = 0;
      part.m_flipy = 0;
      // Here the symbol keeps its pins, because they carry the matching to the model, and takes
      // its body from the Eagle drawing. The index is rebuilt before the pins are collected from
      // it.
      symbol.RemoveGraphicsIf([](const TGraphicObject& g) { return !g.IsPin(); });
      symbol.RebuildGraphicsIndex();
      std::vector<CPin*> pins;
      symbol.CollectPins(pins);
      for (CPin* pin : pins) {
        if (pin->GetRawLocation().x >= 0) {
          convert(*pin);
          continue;
        }
        const CPoint at = pin->GetLocation();
        // A pin with no place on the sheet stays where the symbol has it and gets a circle 16
        // units across: a pin at (40, 24) is circled from (32, 16) to (48, 32).
        symbol.InsertGraphicObject(-1, new TEllipse(at.x - 8, at.y - 8, at.x + 8, at.y + 8));
      }
      for (TGraphicObject* g : eagle.GetGraphics())
        if (g && !g->IsPin()) {
          // Copies are inserted because the Eagle symbol still holds the originals and is emptied
          // further down.
          TGraphicObject* copy = CloneGraphic(*g);
          convert(*copy);
          symbol.InsertGraphicObject(-1, copy);
        }
    }
  }
  // The Eagle drawing is empty from here on, so whatever needs its pins or graphics must read them
  // before this call.
  eagle.RemoveGraphicsIf([](const TGraphicObject&) { return true; });

  std::vector<CPin*> pins;
  symbol.CollectPins(pins);
  const int spacing = part.GetDocument() ? part.GetDocument()->gridSpacing : 12;
  // Two pins at one place could not be told apart or wired separately, so the later one moves
  // down: of two pins at (10, 10), the second goes to (10, 42).
  for (std::size_t later = 1; later < pins.size(); ++later)
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      if (pins[earlier]->GetLocation() != pins[later]->GetLocation()) continue;
      const CPoint at = pins[later]->GetLocation();
      pins[later]->SetLocation(at.x, at.y + 32);
      // The vertex of a placed pin comes from its place in the design: it follows.
      const CPoint raw = pins[later]->GetRawLocation();
      // Raw y grows upward, so moving down subtracts; 96 / kScale is about 25400 raw units. Pins
      // the sheet did not place have a negative raw x and are left out.
      if (raw.x >= 0) pins[later]->SetRawLocation(CPoint{raw.x, Trunc(raw.y - 96 / kScale)});
      // The external pin with the same index moves too, by the document's grid spacing, or by 12
      // when the part has no document.
      if (CExtPin* ext = part.GetExtPin(static_cast<int>(later))) {
        const CPoint location = ext->GetLocation();
        ext->SetLocation(static_cast<std::int16_t>(location.x),
                         static_cast<std::int16_t>(location.y + spacing));
      }
      break;
    }
  symbol.RebuildGraphicsIndex();
}

// ---- part build -----------------------------------------------------------------------------

namespace {

platform::ArchiveObject* BuildPart(const CParseElement& element, CCktDoc* doc, bool update) {
  // Three objects are at work: "eagle" is the part as read, "drawing" its graphics, and "part" the
  // result, which comes from the database or is cloned from "eagle". The caller owns the returned
  // part; null means that the element held no pins.
  ReaderContext& context = TextReaderContext();
  const PartProps props = ReadPartProps(element, doc, update);
  const std::string gate = SectionOfGate(props.gate);

  // The part as Eagle draws it, and its drawing.
  auto eagle = std::make_unique<CPart>(doc);
  SetSection(*eagle, gate);
  // The largest values make any graphic win the minimum search in FitSymbolToEagle when the text
  // gives no topLeft.
  eagle->position = CPoint{std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::max()};
  // Set before the children are built, since their builds receive only the document and reach the
  // part being read through it.
  if (doc) doc->m_pCurrentPart = eagle.get();
  auto drawing = std::make_unique<CSymbol>();
  CElementInList* eaglePackage = nullptr;
  bool hasPins = false;
  bool devNameGiven = false;
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    // The holder drops whatever is still in it at the end of the round, so each branch that keeps
    // an object must release it from the holder.
    BuiltObject built(BuildEagleForm(*child, doc, update), DropBuilt{doc});
    if (!built) continue;
    if (auto* p = dynamic_cast<CProp*>(built.get())) {
      if (Is(*p, "refName")) {
        eagle->SetRefName(p->Text());
      } else if (Is(*p, "topLeft")) {
        eagle->position = ToControl(p->point);
      } else if (Is(*p, "angle")) {
        const int angle = p->Integer();
        // Rotation counts quarter turns in the opposite direction to the Eagle angle, so 90
        // becomes 3 and 270 becomes 1. Other angles leave the rotation at 0.
        if (angle == 90)
          eagle->m_rotation = 3;
        else if (angle == 180)
          eagle->m_rotation = 2;
        else if (angle == 270)
          eagle->m_rotation = 1;
      } else if (Is(*p, "mirror")) {
        eagle->m_flipx = static_cast<std::int16_t>(p->Integer());
      }
    } else if (auto* package = dynamic_cast<CPackage*>(built.get())) {
      built.release();
      if (eagle->GetPartPackage())
        eagle->SetInstanceFootprint(package);
      else
        eagle->SetPackageIfNone(package);
      // The Eagle part holds the package it took; one it did not take goes.
      if (package->GetRefCount() <= 0) package->Release();
      // Read back from the part instead of using "package", which may just have been released.
      eaglePackage = eagle->GetPartPackage() ? eagle->GetInstancePackage() : eagle->m_package;
    } else if (auto* pin = dynamic_cast<CPin*>(built.get())) {
      built.release();
      drawing->InsertGraphicObject(-1, pin);
      hasPins = true;
    } else if (auto* field = dynamic_cast<TTextField*>(built.get())) {
      // Macros are put in before the comparison, so repeats are judged by the final text. A
      // repeated field stays in the holder and is dropped.
      ApplyTextMacro(*field, props, devNameGiven);
      if (!SameTextAt(*drawing, *field)) drawing->InsertGraphicObject(-1, static_cast<TTextField*>(built.release()));
    } else if (IsInsertedGraphic(*built)) {
      drawing->InsertGraphicObject(-1, static_cast<TGraphicObject*>(built.release()));
    }
  }
  eagle->m_packagename = props.packageName;
  eagle->m_eaglePackage = props.packageName;
  eagle->m_eagleLibrary = props.library;
  eagle->m_eagleTitle = props.deviceName;

  std::unique_ptr<CPart> part;
  // An update starts from a clone of the part already known by this reference name. If there is
  // none, "update" is turned off, so the value below is set as for a new part. A database
  // definition found further down still replaces the clone.
  if (update) {
    auto known = PastedObjects().parts.find(eagle->GetRefName());
    if (known != PastedObjects().parts.end() && known->second)
      part.reset(static_cast<CPart*>(known->second->Clone()));
    else
      update = false;
  }

  // The database part.
  const EagleImportServices& services = EagleImports();
  TemplateHandle found;
  if (services.findPartTemplate)
    found.reset(services.findPartTemplate(props.value, props.deviceName));
  std::string section;
  bool matched = false;
  CPartPackage* madeInstance = nullptr;
  if (found) {
    bool allCommon = false;
    // Without a matchSection service the template itself is the definition and the gate names the
    // section. With one, "allCommon" can count as a match even though no definition is returned;
    // the part is then cloned from "eagle" but still gets the matched section.
    const CPartTemplate* definition =
        services.matchSection ? services.matchSection(*found, props.gate, *eagle, section, allCommon)
                              : found.get();
    if (!services.matchSection) section = gate;
    matched = definition != nullptr || allCommon;
    if (definition) {
      part = PartFromDefinition(*definition, *eagle, section, doc);
      // Remembered separately from the part, because the instance must be undone if the symbol is
      // refused, the element has no pins, or the document already has an instance of that name.
      if (found->GetPackage()) madeInstance = NewInstanceFromTemplate(*found, *part, doc);
    }
  }
  if (part) {
    auto* instance = dynamic_cast<CPartPackage*>(part->GetPartPackage());
    if (instance && instance->GetPackage()) {
      instance->m_packageName = instance->GetPackage()->GetName();
      part->m_packagename = instance->m_packageName;
    } else {
      part->m_packagename = props.packageName;
    }
    part->SetDocument(doc);
    if (instance) instance->SetDocument(doc);
  } else if (eagle->GetPartPinCount() == 2 && services.restorePartTemplate) {
    // The starter database's generic parts.
    const char* generic = IsEagleResistor(props.deviceName)    ? "Resistor_generic"
                          : IsEagleInductor(props.deviceName)  ? "Inductor"
                          : IsEagleCapacitor(props.deviceName) ? "capacitor"
                                                               : nullptr;
    if (generic)
      if (TemplateHandle restored{services.restorePartTemplate(generic)}) {
        part = PartFromDefinition(*restored, *eagle, gate, doc);
        if (CElementInList* own = eagle->m_package) part->SetPackageIfNone(own);
      }
  }

  CSymbol symbol;
  bool loaded = false;
  if (part) {
    loaded = part->LoadSymbol(symbol);
    // A symbol with fewer pins than the drawing is refused unless the part has a behavior. The
    // made instance is dropped before the part is destroyed, because dropping it needs the part.
    if (!loaded || !(symbol.GetPinCount() >= drawing->GetPinCount() || part->GetBehavior())) {
      DropMadeInstance(*part, madeInstance);
      part.reset();
      loaded = false;
    }
  }
  if (!part) {
    // A frame or title block drawn as graphics yields no part: it is not asked about.
    if (hasPins && context.missingModelWarning && !matched &&
        !platform::Confirm(Fill(kNoEquivalentPart, {props.deviceName, props.gate}),
                           kApplicationCaption))
      context.missingModelWarning = false;
    part.reset(static_cast<CPart*>(eagle->Clone()));
    // A refused symbol may already have loaded its graphics, which must not mix with the Eagle
    // drawing.
    symbol.RemoveGraphicsIf([](const TGraphicObject&) { return true; });
    if (matched) {
      SetSection(*part, section);
      part->SetDocument(doc);
      if (found && found->GetPackage()) madeInstance = NewInstanceFromTemplate(*found, *part, doc);
    }
  }
  // The template is not used beyond this point; an instance made from it lives on separately.
  found.reset();
  part->SetDocument(doc);
  // The document now points to the result instead of "eagle", which is destroyed when this
  // function returns.
  if (doc) doc->m_pCurrentPart = part.get();
  part->m_packagename = props.packageName;
  part->m_eagleLibrary = props.library;
  part->m_eagleTitle = props.deviceName;
  part->SetValueFromEagle(props.value, "", update);

  // The document's pointer is cleared before returning, because the part is destroyed on the way
  // out. The circuit build skips a null result.
  if (!hasPins) {
    DropMadeInstance(*part, madeInstance);
    if (doc && doc->m_pCurrentPart == part.get()) doc->m_pCurrentPart = nullptr;
    return nullptr;
  }

  // Without a database symbol the Eagle drawing becomes the symbol. It is entered first to obtain
  // a name, falling back to the device name. The working copy is necessary because matching reads
  // both symbols and fitting empties the drawing; the fitted copy then replaces the entry.
  if (!loaded) {
    drawing->SetTitle(props.deviceName);
    std::string entered;
    if (doc) doc->AddSymbol(*drawing, entered);
    part->m_symbolname = entered.empty() ? props.deviceName : entered;
    symbol.CopyFrom(*drawing);
  }
  MatchEaglePins(*part, symbol, *eagle, *drawing);
  FitSymbolToEagle(*part, symbol, *drawing);
  // The marker has served its purpose and must not end up as the symbol's title or as its name in
  // the document.
  if (part->m_symbolname == kRemoveSymbol) part->m_symbolname = props.deviceName;
  symbol.SetTitle(part->m_symbolname);
  if (doc && !loaded) {
    doc->ReplaceSymbol(symbol);
  } else if (doc) {
    // A symbol fitted to the Eagle drawing differs from the database's that other parts are
    // drawn with: it is entered under a name of its own unless it is the same.
    std::string entered;
    doc->AddSymbol(symbol, entered);
    if (!entered.empty()) part->m_symbolname = entered;
  }

  // Kept for the circuit build, which shifts the part by the offset of its sheet.
  part->m_eagleSheetNumber = props.sheet;
  const std::string refName = part->GetRefName();
  CPartPackage* instance = nullptr;
  // Gates of one device share a reference name. When "IC1" gate A has already entered an instance,
  // gate B drops the one just made and joins the existing one further down.
  if (madeInstance && doc)
    if (auto* existing = dynamic_cast<CPartPackage*>(doc->FindPartPackage(refName))) {
      DropMadeInstance(*part, madeInstance);
      instance = existing;
    }
  if (!instance) {
    if (auto* held = dynamic_cast<CPartPackage*>(part->GetPartPackage())) {
      instance = held;
      instance->SetTitle(refName);
      if (doc) doc->AddDevice(instance);
      // The document has been given the instance, so it no longer counts as one that can be
      // undone.
      madeInstance = nullptr;
    } else if (part->m_package) {
      part->m_parttitle = part->m_eagleTitle;
      part->m_devtitle = part->m_parttitle;
      part->m_partsPerPkg = 1;
      instance = new CPartPackage(*part, doc);
      instance->m_deviceTitle = props.deviceName;
      instance->SetTitle(refName);
      if (doc) doc->AddDevice(instance);
    }
  }
  if (instance) {
    // The footprint from the sheet fills in when the instance brought no package of its own.
    if (!instance->GetPackage() && eaglePackage) instance->SetFootprint(eaglePackage);
    if (part->GetPartPackage() == instance) {
      instance->SetTitle(refName);
    } else {
      // A section letter set earlier has priority over the raw gate name. For an unmatched part,
      // an index of -1 becomes section 0.
      int index = part->m_sectionLetter.empty() ? SectionIndexOfGate(props.gate) : part->m_section;
      if (index < 0 && !matched) index = 0;
      part->m_section = index;
      part->m_sectionLetter = SectionIndexToLetter(index);
      instance->AddPart(*part, index);
      instance->SetTitle(refName);
      if (instance->m_deviceTitle.empty()) instance->m_deviceTitle = props.deviceName;
    }
    if (part->m_parttitle.empty()) part->m_parttitle = props.deviceName;
  }
  // Done after matching and fitting, so that new external pins follow the finished part. This also
  // replaces those deleted when the symbol's pins were discarded.
  if (!HasExtPins(*part)) part->CreatePins(0);
  if (services.announceDigitalPart) services.announceDigitalPart(*part);
  // The instance's package has the last word over the name from the sheet that was set earlier.
  if (auto* held = dynamic_cast<CPartPackage*>(part->GetPartPackage()); held && held->GetPackage())
    part->m_packagename = held->GetPackage()->GetName();
  if (doc && doc->m_pCurrentPart == eagle.get()) doc->m_pCurrentPart = part.get();
  return part.release();
}

}  // namespace

// Wraps BuildPart so that the document's current part is cleared on failure; the exception still
// reaches the caller.
platform::ArchiveObject* BuildEaglePart(const CParseElement& element, CCktDoc* doc, bool update) {
  try {
    return BuildPart(element, doc, update);
  } catch (...) {
    // The part being built went with the failure: nothing read later may reach it.
    if (doc) doc->m_pCurrentPart = nullptr;
    throw;
  }
}

// ---- the circuit ----------------------------------------------------------------------------

platform::ArchiveObject* CCircuitPE::Build(CCktDoc* doc, bool flag) {
  // Everything built goes straight into the document, so the result is null on success as well.
  // Without a document nothing is built.
  ReaderContext& context = TextReaderContext();
  context.missingModelWarning = true;
  if (!doc) return nullptr;
  // The extents must be reset before the frame pass and settled before the main loop, because each
  // part converts its position with them. That is why the children are gone through twice.
  context.ResetScrapExtents();
  doc->m_pCurrentPart = nullptr;
  for (CParseElement* child = FirstChild(); child; child = child->Next())
    if (child->IsPart()) EagleFramePass(*child, *doc);
  // No frame widened the extents, so the origin comes from the points of the whole circuit.
  if (ExtentsEmpty()) WidenByAllPoints(*this);

  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    // A circuit, schematic or scrap list inside the sheet would start a build of its own.
    if (child->IsKindOf("CCircuitPE") || child->IsKindOf("CSchematicPE") ||
        child->IsKindOf("CScrapPE"))
      continue;
    BuiltObject built(child->BuildForInsert(doc, flag), DropBuilt{doc});
    if (!built) continue;
    if (auto* part = dynamic_cast<CPart*>(built.get()); part && part->IsPart()) {
      // The holder lets go before the document takes the part; otherwise both would own it.
      built.release();
      const CPoint offset = doc->SheetOffset(part->m_eagleSheetNumber);
      part->position.x += offset.x;
      part->position.y += offset.y;
      doc->AddPart(part, true);
    } else if (auto* label = dynamic_cast<CLetter*>(built.get())) {
      built.release();
      doc->AddLetter(label);
    } else {
      DisposeUnclaimedIn(*doc, *child, built.release());
    }
  }

  // Runs after all children are in the document, since a name clash or a wire end may come from an
  // element read later than the part.
  for (CElementInList* e : doc->parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part) continue;
    if (part->GetUniqueName().empty()) part->SetUniqueName(part->GetRefName());
    for (CElementInList* o : doc->parts.Slots()) {
      auto* other = dynamic_cast<CPart*>(o);
      // Names are compared without regard to case, so "r1" and "R1" clash. Of two such parts the
      // earlier in the list is renamed, and the later one then no longer finds a clash.
      if (other && other != part &&
          platform::IEquals(other->GetUniqueName(), part->GetUniqueName())) {
        part->MakeUniqueName(doc, false);
        part->SetUniqueName(part->GetRefName());
        break;
      }
    }
    AttachPinsToWireEnds(*doc, *part);
  }
  // Shown once at the end, however many buses the sheet holds.
  if (context.busSeen) platform::ShowMessage(kBusWarning, kApplicationCaption);
  return nullptr;
}

}  // namespace skemora
