/*
 * Turns the text of an Eagle library into symbols, packages and parts and stores them in the parts
 * database. ImportEagleLibraryText builds an element tree and converts its root; an element
 * converts its children, and the parent sorts the returned results by ClassName. Storing is left
 * to the library element, which handles its children in file order, so symbols and packages have
 * to come before the devices that name them. The steps share state through KettrinContext (the
 * package map, the symbol map, the library name), through the tree's defaults and, while one
 * device converts, through a static DeviceState. Clashes and missing items become lines in the
 * error log, and the import goes on with the next element.
 */
#include <algorithm>
#include <climits>
#include <map>

#include "common/PartsRecordSets.h"
#include "common/SexprTokens.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "kettrin/EagleLibraryImport.h"
#include "kettrin/EagleLibraryScript.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolStore.h"
#include "platform/DbCondition.h"
#include "platform/DbValue.h"
#include "platform/NumberText.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SectionLetters.h"

namespace kettrin {

namespace {

namespace db = platform::db;
using glyfedx::CPin;
using glyfedx::CSymbolTemplate;
using glyfedx::Point;
using glyfedx::TGraphicObject;
using skemora::CPackage;
using skemora::CPackageAlias;

bool SameName(std::string_view a, std::string_view b) { return common::EqualsNoCase(a, b); }

// A result or element of the class named (case-blind), else null.
template <class T, class From>
T* As(From* object, const char* className) {
  // The class name is the sole proof for the cast, so a caller must pair T with the name that T's
  // objects report: a CConnectResult answers to "CPartPin", a CGraphicResult to the name of the
  // shape it holds.
  return object && SameName(object->ClassName(), className) ? static_cast<T*>(object) : nullptr;
}

// Clamps to half the int range so that one sum or difference of two converted values still fits. A
// circle's centre plus radius is at most 1073741823 + 1073741823 = 2147483646, just under INT_MAX.
int ToInt(long v) { return static_cast<int>(std::clamp<long>(v, INT_MIN / 2, INT_MAX / 2)); }

std::vector<std::string>& Messages() { return KettrinContext::Get().g_errorLog; }

// The properties among an element's children, by name without case; the last of a name wins.
class Properties {
 public:
  // Each property child is converted here and copied into the map, so the converted result can go
  // at the end of its loop turn. Children of other kinds are left for the element's own loop.
  explicit Properties(const CParseElement& element) {
    for (CParseElement* child = element.GetFirstChild(); child; child = child->GetNext()) {
      if (!SameName(child->ClassName(), "CPropertyPE")) continue;
      std::unique_ptr<CConverted> result = child->Convert(false, false, 0);
      if (auto* property = As<CProperty>(result.get(), "CProperty"))
        byName_[common::ToLowerAscii(property->m_strName)] = *property;
    }
  }
  const CProperty* Find(std::string_view name) const {
    const auto found = byName_.find(common::ToLowerAscii(name));
    return found == byName_.end() ? nullptr : &found->second;
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // The absent value stands in only when no property has the name. A property that is there but
  // holds no number gives its own m_nInteger instead.
  long Integer(std::string_view name, long absent = 0) const {
    const CProperty* p = Find(name);
    return p ? p->m_nInteger : absent;
  }
  // The first name given, else the second.
  int Either(std::string_view name, std::string_view other) const {
    // Presence decides, not the value: an "x1" of 0 still wins over a "left" of 50. With neither
    // name present the result is 0.
    return ToInt(Has(name) ? Integer(name) : Integer(other));
  }
  std::string Text(std::string_view name) const {
    const CProperty* p = Find(name);
    return p ? p->m_strText : std::string();
  }
  Point PointOf(std::string_view name) const {
    const CProperty* p = Find(name);
    return p ? p->m_point : Point{};
  }

 private:
  std::map<std::string, CProperty> byName_;
};

// The class name given here decides what becomes of the object later: AddToDrawing drops a result
// whose name is not in the list of IsDrawingObject, without a message.
std::unique_ptr<CConverted> Graphic(const char* className, std::unique_ptr<TGraphicObject> object) {
  return std::make_unique<CGraphicResult>(className, std::move(object));
}

// The graphic and pin results a drawing takes; anything else is let go.
bool IsDrawingObject(const CConverted& result) {
  // This list also guards the static_cast in AddToDrawing, so a name may be added only if its
  // results are CGraphicResult objects.
  static constexpr const char* kKinds[] = {"CPin",     "TArc", "TGraphicObject", "TEllipse",
                                           "TTextField", "TPolygon", "TLine",  "TRectangle"};
  for (const char* kind : kKinds)
    if (SameName(result.ClassName(), kind)) return true;
  return false;
}

// Takes the result over and moves the graphic out of it into the drawing; the emptied result dies
// on return. Null results and results without a graphic are passed over.
void AddToDrawing(CSymbolTemplate& drawing, std::unique_ptr<CConverted> result) {
  if (!result || !IsDrawingObject(*result)) return;
  auto& graphic = static_cast<CGraphicResult&>(*result);
  if (graphic.object) drawing.AddObject(-1, std::move(graphic.object));
}

// Builds the pin for both symbol pins and package contacts. A position of (-1, 40) gives a
// location of x 0 and y 40 times the import scale, with any fraction cut off, and a recorded
// position of (-1, -1). Any other position is kept unscaled in both places, for the scaling in
// NormaliseImportedDrawing.
std::unique_ptr<CPin> MakePin(const std::string& name, Point at) {
  auto pin = std::make_unique<CPin>(at.x, at.y);
  pin->m_strName = name;
  // The import scale places a pin from its recorded file position; x -1 marks none recorded,
  // and is 0 in drawing units whatever the scale.
  if (at.x == -1) {
    pin->m_ptLocation = {0, static_cast<int>(at.y * kEagleImportScale)};
    pin->m_ptEaglePos = {-1, -1};
  } else {
    pin->m_ptEaglePos = at;
  }
  return pin;
}

void AppendAlias(CPackage& package, std::shared_ptr<CPackageAlias> alias) {
  package.AddAlias(std::move(alias));
}

// The alias's pin count is that of the package it belongs to (never stored).
CPackageAlias* WithPinCount(CPackageAlias* alias, const CPackage& package) {
  // Fills in a zero count only, changing the alias in place. Null passes through, so the call can
  // be wrapped straight around a lookup that may find nothing.
  if (alias && alias->m_nPins == 0) alias->m_nPins = static_cast<std::int16_t>(package.m_nPins);
  return alias;
}

// The sets are reused between queries, so the set is closed before the new filter goes in, and the
// old sort is dropped. It is left open at the first match for the caller to test with IsEOF and
// then close.
void SelectWhere(common::CRecordSetBase& set, db::Condition where) {
  set.CloseIfOpen();
  set.m_filter = std::move(where);
  set.m_sort.clear();
  set.Open();
}

bool SymbolExists(const std::string& name) {
  common::CSymbSet& set = *KettrinContext::Get().Sets().GetSymbolSet();
  SelectWhere(set, db::Condition::Eq("symbol name", name));
  const bool found = !set.IsEOF();
  set.CloseIfOpen();
  return found;
}

// Settles an imported package by the first case that fits: name and library already mapped, name
// alone mapped, name stored in the database but not mapped, or new. The first case only compares,
// the next two can add an alias to the stored package, and only the last stores a package and its
// symbol. Each earlier case returns, so their order matters. The drawing must be set as well, as
// CPackagePE::Convert does.
void StorePackageResult(CPackageResult& result, bool requestGroup) {
  if (requestGroup || !result.package || !result.alias) return;
  KettrinContext& context = KettrinContext::Get();
  auto& map = context.eaglePackageMap;
  const std::string& library = context.eagleLibraryName;
  CPackage& imported = *result.package;
  const std::string name = imported.m_name;

  common::CPackageNewSet& packages = *context.Sets().GetPackageSet();
  SelectWhere(packages, db::Condition::Eq("Name", name));
  const bool nameStored = !packages.IsEOF();
  packages.CloseIfOpen();

  const std::string key = MakeEagleKey(name, library);
  // This library has delivered the package before, so nothing is written. The stored alias is
  // compared with the imported one, and a difference gives a message only.
  if (const auto keyed = map.find(key); keyed != map.end()) {
    const CPackageAlias importedAlias(*result.alias);
    CPackage stored;
    RestoreDB(stored, keyed->second);
    const CPackageAlias* own = WithPinCount(stored.FindAliasByLibrary("Eagle", library), stored);
    if (own && own->Differs(importedAlias))
      Messages().push_back(platform::FormatC(kPackageAliasDiffersFormat, stored.m_name.c_str(),
                                             importedAlias.m_alias.c_str(), library.c_str()));
    return;
  }
  // The name is known from another library. The alias is searched by its name without a library;
  // if found, a copy is added for this library, and a differing pad list is reported but does not
  // prevent that.
  if (const auto bare = map.find(name); bare != map.end()) {
    const std::string mapped = bare->second;
    CPackage stored;
    RestoreDB(stored, mapped);
    const CPackageAlias* same = WithPinCount(stored.FindAlias("Eagle", result.alias->m_alias), stored);
    if (same) {
      if (same->PadListDiffers(*result.alias))
        Messages().push_back(platform::FormatC(kPinMapDiffersFormat, stored.m_name.c_str(),
                                               result.alias->m_alias.c_str(), library.c_str()));
      // The imported package already holds result.alias through its own alias list, so the stored
      // package is given a separate copy.
      AppendAlias(stored, std::make_shared<CPackageAlias>(*result.alias));
      StoreAliasesDB(stored);
      map[key] = mapped;
    }
    return;
  }
  // The package is in the database but has no entry in the map. A different pin count, say 14
  // against 16, refuses the import. With equal counts the alias is added, and a message is still
  // logged, since the count says nothing about the order of the pins.
  if (nameStored) {
    CPackage stored;
    RestoreDB(stored, name);
    const std::string& aliasName = result.alias->m_alias;
    if (stored.m_nPins != imported.m_nPins) {
      Messages().push_back(
          platform::FormatC(kPackageDiffersFormat, name.c_str(), aliasName.c_str(), library.c_str()));
      return;
    }
    Messages().push_back(platform::FormatC(kPinOrderingFormat, name.c_str(), aliasName.c_str(), library.c_str()));
    AppendAlias(stored, std::make_shared<CPackageAlias>(*result.alias));
    StoreAliasesDB(stored);
    map[key] = name;
    return;
  }
  // A new package, drawn by a symbol of its own name unless one is stored already.
  CSymbolTemplate& drawing = *result.drawing;
  if (drawing.m_strDescription.empty())
    drawing.m_strDescription = platform::FormatC(kFromEagleLibraryFormat, library.c_str());
  // The symbol is settled before the package because the package takes over its ID and name
  // further down. If a symbol of that name is stored, its ID is adopted and the imported drawing
  // is not stored.
  if (!SymbolExists(drawing.m_strName)) {
    int mode = kSymbolEditNew;
    Store(drawing, &mode, drawing.m_strName, drawing.m_strName);
  } else {
    Messages().push_back(platform::FormatC(kPackageSymbolFoundFormat, drawing.m_strName.c_str()));
    CSymbolTemplate stored;
    if (RestoreDBByName(stored, drawing.m_strName)) drawing.m_nSymbolID = stored.m_nSymbolID;
  }
  imported.m_symbolID = drawing.m_nSymbolID;
  imported.m_symbolName = drawing.m_strName;
  // Both keys are entered: the name with the library, so that a repeat from this library is only
  // compared, and the bare name, so that the same package from another library is recognised.
  map[key] = name;
  map[name] = name;
  int mode = kPackageEditNew;
  StoreDB(imported, mode);
}

}  // namespace

// ---- results ----

CGraphicResult::CGraphicResult(const char* className, std::unique_ptr<TGraphicObject> graphic)
    : object(std::move(graphic)), className_(className) {}
CGraphicResult::~CGraphicResult() = default;
CSymbolResult::CSymbolResult() = default;
CSymbolResult::~CSymbolResult() = default;
CPackageResult::CPackageResult() = default;
CPackageResult::~CPackageResult() = default;
CConnectResult::CConnectResult() = default;
CConnectResult::~CConnectResult() = default;

// Cuts at the last colon first and then at the last slash: "C:/lbr/lin.lbr" becomes "/lbr/lin.lbr"
// and then "lin.lbr". The extension stays, and a text with neither mark comes back unchanged.
std::string EagleLibraryName(std::string_view path) {
  if (const std::size_t colon = path.rfind(':'); colon != std::string_view::npos) path.remove_prefix(colon + 1);
  if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path);
}

// ---- element conversions ----

std::unique_ptr<CConverted> CPropertyPE::Convert(bool, bool, int) {
  auto property = std::make_unique<CProperty>();
  property->m_strName = m_strName;
  // A value and a nested position exclude each other, and a non-empty value wins. The value "x"
  // leaves the text empty, and since the integer is read from the text and not from the value, it
  // then comes from an empty text too.
  if (!m_strValue.empty()) {
    if (m_strValue != "x") property->m_strText = m_strValue;
    property->m_nInteger = LeadingInteger(property->m_strText);
  } else if (const auto* position = As<const CPosPE>(m_pNested.get(), "CPosPE")) {
    property->m_point = {ToInt(position->X()), ToInt(position->Y())};
  }
  return property;
}

// The first name is the symbol's pin and the second the package's pad. m_packagePins holds the
// pad's name only for now: CGatePE::Convert puts the package's pin number there when the device's
// package was found, using m_strPadName for the lookup.
std::unique_ptr<CConverted> CConnectPE::Convert(bool, bool, int) {
  auto result = std::make_unique<CConnectResult>();
  result->pin = std::make_unique<skemora::CPartPin>();
  result->pin->m_symbolPinName = m_strFirst;
  result->pin->m_name = m_strFirst;
  result->pin->m_packagePins = m_strSecond;
  result->m_strPadName = m_strSecond;
  return result;
}

// Kept apart from the graphic results because CPackagePE::Convert needs the name to number the
// pads before it makes a pin of the contact.
std::unique_ptr<CConverted> CContactPE::Convert(bool, bool, int) {
  const Properties props(*this);
  auto contact = std::make_unique<CContact>();
  contact->m_strName = props.Text("name");
  contact->m_point = props.PointOf("pos");
  return contact;
}

std::unique_ptr<CConverted> CPinPE::Convert(bool, bool, int) {
  const Properties props(*this);
  std::unique_ptr<CPin> pin = MakePin(props.Text("name"), props.PointOf("pos"));
  pin->m_strPinType = props.Text("direction");
  pin->m_strEagleDirection = props.Text("direction");
  return Graphic("CPin", std::move(pin));
}

std::unique_ptr<CConverted> CLinePE::Convert(bool, bool, int) {
  const Properties props(*this);
  auto line = std::make_unique<glyfedx::TLine>();
  // Corners may be spelled x1, y1, x2, y2 or left, top, right, bottom, and each coordinate is
  // chosen by itself, so a mixture of the two works.
  line->SetStart(props.Either("x1", "left"), props.Either("y1", "top"));
  line->SetEnd(props.Either("x2", "right"), props.Either("y2", "bottom"));
  return Graphic("TLine", std::move(line));
}

std::unique_ptr<CConverted> CRectPE::Convert(bool, bool, int) {
  const Properties props(*this);
  const int x1 = props.Either("x1", "left"), y1 = props.Either("y1", "top");
  const int x2 = props.Either("x2", "right"), y2 = props.Either("y2", "bottom");
  auto rect = std::make_unique<glyfedx::TRectangle>();
  rect->SetStart(x1, y1);
  rect->SetEnd(x2, y2);
  // The bounds take the corners as the file gives them, without sorting, so left may be greater
  // than right here.
  rect->m_rcBounds = {x1, y1, x2, y2};
  return Graphic("TRectangle", std::move(rect));
}

std::unique_ptr<CConverted> CSegmentPE::Convert(bool, bool, int) {
  const Properties props(*this);
  auto rect = std::make_unique<glyfedx::TRectangle>();
  rect->m_rcBounds = {ToInt(props.Integer("x1")), ToInt(props.Integer("y1")), ToInt(props.Integer("x2")),
                      ToInt(props.Integer("y2"))};
  return Graphic("TRectangle", std::move(rect));
}

std::unique_ptr<CConverted> CCirclePE::Convert(bool, bool, int) {
  const Properties props(*this);
  const Point c = props.PointOf("center");
  const int r = ToInt(props.Integer("radius"));
  auto ellipse = std::make_unique<glyfedx::TEllipse>();
  // The ellipse is given by the box around it: centre (100, 50) with radius 20 runs from (80, 30)
  // to (120, 70).
  ellipse->SetStart(c.x - r, c.y - r);
  ellipse->SetEnd(c.x + r, c.y + r);
  ellipse->m_rcBounds = {c.x - r, c.y - r, c.x + r, c.y + r};
  return Graphic("TEllipse", std::move(ellipse));
}

std::unique_ptr<CConverted> CArcPE::Convert(bool, bool, int) {
  const Properties props(*this);
  const Point c = props.PointOf("center");
  const int r = ToInt(props.Integer("radius"));
  // Drawn counter-clockwise from start to end: the file's second point starts it.
  auto arc = std::make_unique<glyfedx::TArc>(c.x - r, c.y - r, c.x + r, c.y + r, ToInt(props.Integer("x2")),
                                             ToInt(props.Integer("y2")), ToInt(props.Integer("x1")),
                                             ToInt(props.Integer("y1")));
  arc->m_rcBounds = glyfedx::Normalized(arc->m_rcBounds);
  return Graphic("TArc", std::move(arc));
}

// Gathers the end points of the line children; other children are ignored. The lines are
// temporary, so their coordinates are copied into points the polygon owns. The lines (0,0)-(10,0)
// and (10,0)-(10,5) give four points, with (10,0) twice. No lines at all still gives a polygon, an
// empty one.
std::unique_ptr<CConverted> CPolygonPE::Convert(bool replaceExisting, bool, int) {
  auto polygon = std::make_unique<glyfedx::TPolygon>();
  for (CParseElement* child = GetFirstChild(); child; child = child->GetNext()) {
    if (!SameName(child->ClassName(), "CLinePE")) continue;
    std::unique_ptr<CConverted> result = child->Convert(replaceExisting, false, 0);
    auto* line = As<CGraphicResult>(result.get(), "TLine");
    if (!line || !line->object) continue;
    // Every point as the file gives it: a line starting where the last ended repeats that point.
    const Point start = line->object->GetStart(), end = line->object->GetEnd();
    polygon->m_points.push_back(std::make_unique<glyfedx::TPoint>(start.x, start.y));
    polygon->m_points.push_back(std::make_unique<glyfedx::TPoint>(end.x, end.y));
  }
  return Graphic("TPolygon", std::move(polygon));
}

std::unique_ptr<CConverted> CTextPE::Convert(bool, bool, int) {
  const Properties props(*this);
  auto text = std::make_unique<glyfedx::TTextField>();
  const std::string value = props.Text("value");
  text->m_strFullText = value;
  // Up to 20 characters stay whole. A longer text keeps its first 17 and gets three dots, so 21
  // characters become 20, while m_strFullText holds the uncut value.
  text->m_strText = value.size() > 20 ? value.substr(0, 17) + "..." : value;
  if (SameName(text->m_strText, ">VALUE"))
    text->m_strText = "[refname]";
  else if (SameName(text->m_strText, ">NAME"))
    text->m_strText = "[devname]";
  const Point at = props.PointOf("topleft");
  text->SetStart(at.x, at.y);
  text->SetEnd(at.x, at.y);
  text->m_rcBounds = {at.x, at.y, at.x, at.y};
  // A missing size reads as -1 and, like zero, leaves the field its own font. Only a positive size
  // builds a custom one: 50 gives a point size of 50 and a font height of -50.
  const long size = props.Integer("size", -1);
  if (size > 0) {
    const int s = ToInt(size);
    text->m_cf.pointSize = s;
    text->m_bUseCustomFont = 1;
    text->m_cf.logFont = std::make_unique<common::LogFont>();
    text->m_cf.logFont->height = -s;
    text->m_cf.logFont->width = -s;
  }
  if (props.Integer("layer") == 110) text->m_bExcludeFromBounds = 1;
  text->m_nAngle = 0;  // "angle" is read and not used
  return Graphic("TTextField", std::move(text));
}

std::unique_ptr<CConverted> CSymbolPE::Convert(bool replaceExisting, bool, int) {
  auto result = std::make_unique<CSymbolResult>();
  result->symbol = std::make_unique<CSymbolTemplate>();
  CSymbolTemplate& symbol = *result->symbol;
  GetTree()->extents = m_extents;
  // Properties are caught here first, and only "name" is used; the rest of the results go to
  // AddToDrawing, which takes or drops them.
  for (CParseElement* child = GetFirstChild(); child; child = child->GetNext()) {
    std::unique_ptr<CConverted> converted = child->Convert(replaceExisting, false, 0);
    if (!converted) continue;
    if (auto* property = As<CProperty>(converted.get(), "CProperty")) {
      if (SameName(property->m_strName, "name")) symbol.m_strName = property->m_strText;
      continue;
    }
    AddToDrawing(symbol, std::move(converted));
  }
  // Has to follow the loop, because scaling and shifting work on the whole drawing: an object
  // added later would keep its file units and position.
  NormaliseImportedDrawing(symbol, m_extents.verticalUpper, m_extents.verticalMinimum, m_extents.horizontalUpper,
                           m_extents.horizontalMinimum);
  symbol.m_strCategory = GetTree()->defaults.categoryPath;
  symbol.m_strDescription = GetTree()->defaults.description;
  return result;
}

// Builds three things that belong together: the package, the symbol that draws it and the alias
// that ties its pads to this library. The alias is shared between the result and the package's own
// list, so a change through either is seen in both.
std::unique_ptr<CConverted> CPackagePE::Convert(bool replaceExisting, bool, int) {
  auto result = std::make_unique<CPackageResult>();
  GetTree()->extents = m_extents;
  result->package = std::make_unique<CPackage>();
  result->drawing = std::make_unique<CSymbolTemplate>();
  result->alias = std::make_shared<CPackageAlias>();
  CPackage& package = *result->package;
  CSymbolTemplate& drawing = *result->drawing;
  CPackageAlias& alias = *result->alias;
  alias.m_pcbLanguage = "Eagle";
  // The current library's name is the starting value; a "library" property inside the package
  // replaces it.
  alias.m_pcbLibrary = KettrinContext::Get().eagleLibraryName;
  alias.m_isDefault = true;
  package.m_nPins = 0;
  bool needsPadList = false;
  std::vector<std::string> pads;
  for (CParseElement* child = GetFirstChild(); child; child = child->GetNext()) {
    std::unique_ptr<CConverted> converted = child->Convert(replaceExisting, false, 0);
    if (!converted) continue;
    if (auto* property = As<CProperty>(converted.get(), "CProperty")) {
      if (SameName(property->m_strName, "name")) {
        package.m_name = property->m_strText;
        alias.m_alias = property->m_strText;
      } else if (SameName(property->m_strName, "library")) {
        alias.m_pcbLibrary = property->m_strText;
      }
      continue;
    }
    if (auto* contact = As<CContact>(converted.get(), "CContact")) {
      drawing.AddObject(-1, MakePin(contact->m_strName, contact->m_point));
      const std::string& pad = contact->m_strName;
      const bool digits = !pad.empty() && std::all_of(pad.begin(), pad.end(), [](char c) { return c >= '0' && c <= '9'; });
      // m_nPins still counts only the earlier pads here, so a pad in order must read as that count
      // plus one. Pads 1, 2, 3 need no list; with 1, 3, 2 the second pad is 3 where 2 is due. The
      // digit test comes first so that a name such as "2A" is not taken for the number 2.
      if (!digits || LeadingInteger(pad) != package.m_nPins + 1) needsPadList = true;
      pads.push_back(pad);
      ++package.m_nPins;
      continue;
    }
    AddToDrawing(drawing, std::move(converted));
  }
  alias.SetPadList(pads);  // the pad map: each pad to its 1-based place
  // The alias counts in 16 bits and the package in a wider type, so a count above 32767 is held at
  // 32767 rather than wrapping to a negative one.
  alias.m_nPins = static_cast<std::int16_t>(std::clamp<std::int32_t>(package.m_nPins, 0, INT16_MAX));
  package.m_symbolName = package.m_name;
  drawing.m_strName = package.m_name;
  NormaliseImportedDrawing(drawing, m_extents.verticalUpper, m_extents.verticalMinimum, m_extents.horizontalUpper,
                           m_extents.horizontalMinimum);
  package.m_description = GetTree()->defaults.description;
  drawing.m_strDescription = GetTree()->defaults.description;
  drawing.m_strCategory = GetTree()->defaults.categoryPath;
  // Pads numbered 1, 2, 3 ... in file order need no list.
  if (!needsPadList) alias.m_remapPins.clear();
  package.AddAlias(result->alias);
  return result;
}

// ---- devices ----

namespace {

// What one device's conversion shares with its gates; meaningless between devices.
struct DeviceState {
  // Points to the result that CPartPE::Convert is filling and does not own it. Null means that no
  // device is being converted, and a gate met then returns at once.
  CPartResult* current = nullptr;
  // The first gate's symbol; empty as long as no gate has been taken. Later gates are compared
  // with it to tell a further section from a sub-part.
  std::string gateSymbol;
  // The section number for the next gate, counted across the main part and its sub-parts alike.
  int gateCounter = 0;
  std::shared_ptr<CPackage> package;
};

// One state serves the whole process, so devices must convert one after another, never nested or
// on two threads.
DeviceState& Device() {
  static DeviceState state;
  return state;
}

// A symbol name as the library stored it; the name as written, after its message, when this
// library stored no symbol of it (a symbol of an earlier import may still have it).
std::string TranslatedSymbol(const Properties& props, bool tell) {
  // Without a symbolName property the result is empty and no message is given. Otherwise the map
  // leads from the written name to the stored one: "NAND" may give "NAND_1" if StoreImportedSymbol
  // had to rename it. The tell flag lets a gate, which is converted in two passes, report a
  // missing symbol only in its own pass.
  if (!props.Has("symbolName")) return {};
  const std::string written = props.Text("symbolName");
  const auto& map = KettrinContext::Get().importedSymbolMap;
  if (const auto found = map.find(written); found != map.end()) return found->second;
  if (tell) Messages().push_back(platform::FormatC(kSymbolNotFoundFormat, written.c_str()));
  return written;
}

std::unique_ptr<skemora::CSymbolTemplate> SymbolNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  skemora::objectrestore::SymbolRestore found =
      skemora::objectrestore::RestoreSymbolByName(skemora::CPartsDatabase::Current(), name, true);
  return found.found ? std::move(found.symbol) : nullptr;
}

// Overwrites the description, so it has to run before StoreImportedDevice appends a gate name to
// it.
void TakeDefaults(skemora::CPartTemplate& part, const EagleImportDefaults& defaults) {
  part.category = defaults.categoryPath;
  part.categoryID = static_cast<std::int32_t>(defaults.categoryID);
  part.manufacturer = defaults.manufacturerName;
  part.manufacturerID = static_cast<std::int32_t>(defaults.manufacturerID);
  part.description = defaults.description;
  part.keywords = defaults.keywords;
}

}  // namespace

CPartResult::CPartResult() = default;
CPartResult::~CPartResult() = default;

// Builds one part from a device: reads its properties, lets the gates fill the part through the
// DeviceState in two passes, then attaches package and symbol. Returns null, after a message, for
// a part that is known already and not to be replaced; that is decided before the shared state is
// touched or a gate converted.
std::unique_ptr<CConverted> CPartPE::Convert(bool replaceExisting, bool requestGroup, int) {
  const Properties props(*this);
  const std::string name = props.Text("name");
  const std::string packageName = props.Text("packagename");
  std::string library = props.Text("library");
  if (library.empty()) library = KettrinContext::Get().eagleLibraryName;
  const std::string deviceSymbol = TranslatedSymbol(props, true);

  common::CParts& known = *KettrinContext::Get().Sets().GetPartsSet();
  if (!replaceExisting &&
      skemora::objectrestore::IsEaglePartKnown(skemora::CPartsDatabase::Current(), known, name)) {
    Messages().push_back(platform::FormatC(kPartInDatabaseFormat, name.c_str()));
    return nullptr;
  }

  auto result = std::make_unique<CPartResult>();
  result->part = std::make_unique<skemora::CPartTemplate>();
  skemora::CPartTemplate& part = *result->part;
  part.deviceName = name;
  part.libraryName = library;
  DeviceState& device = Device();
  // Cleared before the new pointer goes in, so that no gate symbol, counter or package of an
  // earlier device is carried over.
  device = {};
  device.current = result.get();
  // Looked up once: the gates map their pads through it, and a second look would only tell the
  // same missing package again.
  device.package = FindEaglePackage(packageName, library);

  // Gates of level "Request" wait for the second pass, so the others are numbered first. For gates
  // G1, P and G2 in file order, where P is a "Request" gate with a symbol of its own, the first
  // pass gives G1 number 0 and G2 number 1, and the second gives P number 2. Properties are read
  // in both passes with the same outcome.
  for (int pass = 0; pass < 2; ++pass) {
    for (CParseElement* child = GetFirstChild(); child; child = child->GetNext()) {
      std::unique_ptr<CConverted> converted = child->Convert(replaceExisting, requestGroup, pass);
      auto* property = As<CProperty>(converted.get(), "CProperty");
      if (!property) continue;  // a gate gives the part itself, owned here
      if (SameName(property->m_strName, "prefix"))
        part.refRoot = property->m_strText;
      else if (SameName(property->m_strName, "packageName"))
        part.packageName = property->m_strText;
      else if (SameName(property->m_strName, "name"))
        part.deviceName = property->m_strText;
    }
  }
  // Trimmed only after the loop, since a "name" property sets the device name again in each pass.
  part.deviceName = skemora::objectrestore::TrimEagleName(part.deviceName);

  // Can't be looked up any earlier: part.symbolName is filled in by the first gate during the
  // passes. A device without gates leaves it empty, and the lookup gives null.
  std::unique_ptr<skemora::CSymbolTemplate> symbol = SymbolNamed(part.symbolName);
  if (!device.package || !symbol) {
    const std::string symbolText = props.Has("symbolName") ? deviceSymbol : part.symbolName;
    Messages().push_back(platform::FormatC(kCantBuildPartFormat, name.c_str(), packageName.c_str(),
                                           symbolText.c_str()));
  } else {
    part.packageName = device.package->m_name;
    part.symbolName = symbol->GetName();
    // The part gets a copy of its own instead of a pointer into the shared package, which the
    // reset of the state below lets go.
    auto* package = new CPackage(*device.package);
    part.SetPackage(package);
    part.SetSymbol(std::move(symbol));
    TakeDefaults(part, GetTree()->defaults);
  }
  // Drops the pointer to the result before the result leaves this method, so that the static state
  // does not keep pointing at an object the caller now owns.
  device = {};
  return result;
}

// Returns null in each case and works through the device's part instead. The first gate gives the
// part its symbol, a further gate of that symbol raises partsPerPackage, and a gate of another
// symbol becomes a sub-part or adds to one. Two NAND gates and one PWR gate make a part with two
// sections and one sub-part.
std::unique_ptr<CConverted> CGatePE::Convert(bool replaceExisting, bool, int pass) {
  DeviceState& device = Device();
  if (!device.current || !device.current->part) return nullptr;
  CPartResult& result = *device.current;
  skemora::CPartTemplate& part = *result.part;
  const Properties props(*this);
  const bool request = SameName(props.Text("gatelevel"), "Request");
  const int ownPass = request ? 1 : 0;
  const std::string symbol = TranslatedSymbol(props, pass == ownPass);

  skemora::CPartTemplate* target = &part;
  std::string* targetGateName = &result.gateName;
  int gateNumber = -1;
  if (device.gateSymbol.empty()) {
    if (pass != ownPass) return nullptr;
    part.symbolName = symbol;
    device.gateSymbol = symbol;
    part.partsPerPackage = 1;
    gateNumber = 0;
    device.gateCounter = 1;
  } else if (SameName(symbol, device.gateSymbol) && pass == 0) {
    gateNumber = device.gateCounter++;
    ++part.partsPerPackage;
  } else if (pass == ownPass) {
    gateNumber = device.gateCounter++;
    // A sub-part is known by its symbol, which also serves as its name for now. A second gate of
    // that symbol only raises the count: target stays the main part, so the pins are not copied
    // into the sub-part twice.
    auto same = std::find_if(part.subParts.begin(), part.subParts.end(), [&](const auto& sub) {
      return sub && SameName(sub->deviceName, symbol);
    });
    if (same != part.subParts.end()) {
      ++(*same)->partsPerPackage;
    } else {
      auto sub = std::make_unique<skemora::CPartTemplate>();
      sub->deviceName = symbol;
      sub->symbolName = symbol;
      if (std::unique_ptr<skemora::CSymbolTemplate> drawn = SymbolNamed(symbol)) sub->SetSymbol(std::move(drawn));
      sub->partsPerPackage = 1;
      sub->isDevice = 0;
      TakeDefaults(*sub, GetTree()->defaults);
      // The raw pointer is taken before the move and stays good after it, because moving the
      // unique_ptr does not move the part itself.
      target = sub.get();
      part.subParts.push_back(std::move(sub));
      // Grows along with subParts, as StoreImportedDevice reads both lists by the same index. The
      // pointer taken below is good until the next resize, which comes with a later gate at the
      // earliest.
      result.subPartGateNames.resize(part.subParts.size());
      targetGateName = &result.subPartGateNames.back();
    }
  } else {
    return nullptr;
  }
  if (pass != ownPass) return nullptr;

  const std::string letter = skemora::SectionIndexToLetter(gateNumber);
  for (CParseElement* child = GetFirstChild(); child; child = child->GetNext()) {
    std::unique_ptr<CConverted> converted = child->Convert(replaceExisting, false, pass);
    if (auto* property = As<CProperty>(converted.get(), "CProperty")) {
      if (SameName(property->m_strName, "prefix"))
        target->refRoot = property->m_strText;
      else if (SameName(property->m_strName, "packageName"))
        target->packageName = property->m_strText;
      else if (SameName(property->m_strName, "name") && targetGateName->empty())
        *targetGateName = property->m_strText;
      continue;
    }
    auto* connect = As<CConnectResult>(converted.get(), "CPartPin");
    if (!connect || !connect->pin) continue;
    // Released from the result because the part's pin list takes the raw pointer from here on.
    skemora::CPartPin* pin = connect->pin.release();
    pin->m_group = letter;
    // The section goes in front to keep pins of equal sections apart: pin "IN" of section "B"
    // becomes "B.IN". m_symbolPinName stays without it.
    pin->m_name = letter + "." + pin->m_symbolPinName;
    // Both libraries compared before their first ".": "lin.lbr" is the alias's "lin.lbr".
    if (device.package)
      pin->m_packagePins = device.package->GetPinNumberOfPad(
          "Eagle", part.libraryName.substr(0, part.libraryName.find('.')), connect->m_strPadName);
    pin->m_template = &part;
    pin->SetListIndex(part.partPins.Add(pin));
    if (target != &part) {
      // The main part lists the pins of all its gates; a new sub-part gets copies besides. Seen
      // alone it has a single section, hence group "A", and the package pins are cleared because
      // they were numbered for the main part's package. The copy also brings along the main list's
      // index, which SetListIndex replaces.
      auto* copy = new skemora::CPartPin(*pin);
      copy->m_group = "A";
      copy->m_name = "A." + copy->m_symbolPinName;
      copy->m_packagePins.clear();
      copy->m_template = target;
      copy->SetListIndex(target->partPins.Add(copy));
    }
  }
  return nullptr;
}

namespace {

// Gives -1 when no row has the name and then leaves the two optional outputs untouched, so a
// caller must set them beforehand. The values are copied out before the set closes.
std::int64_t RowOfName(common::CParts& parts, const std::string& name, std::string* description = nullptr,
                       std::int64_t* modelID = nullptr) {
  SelectWhere(parts, db::Condition::Eq("[Device Name]", name));
  std::int64_t id = -1;
  if (!parts.IsEOF()) {
    id = parts.m_id;
    if (description) *description = parts.m_Description;
    if (modelID) *modelID = parts.m_modelID;
  }
  parts.CloseIfOpen();
  return id;
}

bool HasMapRow(const std::string& eagleName) {
  common::CEaglePartPinMapSet& set = *KettrinContext::Get().Sets().GetEaglePartPinMapSet();
  SelectWhere(set, db::Condition::Eq("[eagle part name]", eagleName));
  const bool found = !set.IsEOF();
  set.CloseIfOpen();
  // The set is shared through the context, so the filter is removed as well, and the next user
  // does not inherit it.
  set.m_filter = {};
  return found;
}

}  // namespace

// Tests first and stores last. A stored part blocks the import unless replacing is asked for, its
// description carries the Eagle mark and it has no model; a row in the pin map for the name blocks
// it in any case. After that the sub-parts are handled one by one, and the part that lists them is
// stored at the end.
void StoreImportedDevice(CPartResult& result, bool replaceExisting, common::CParts& parts) {
  if (!result.part) return;
  skemora::CPartTemplate& part = *result.part;
  BuildEaglePackageMap();
  std::string storedDescription;
  std::int64_t storedModel = -1;
  const std::int64_t row = RowOfName(parts, part.deviceName, &storedDescription, &storedModel);
  // Points into part.deviceName, so that string must not change while the messages below use it.
  // Only the sub-parts are renamed here.
  const char* name = part.deviceName.c_str();
  if (row >= 0 && !replaceExisting) {
    Messages().push_back(platform::FormatC(kPartFoundFormat, name));
    return;
  }
  if (row >= 0 && storedDescription.find(kImportedFromEagle) == std::string::npos) {
    Messages().push_back(platform::FormatC(kNotEaglePartFormat, name));
    return;
  }
  if (row >= 0 && storedModel >= 0) {
    Messages().push_back(platform::FormatC(kPartHasModelFormat, name));
    return;
  }
  const bool update = row >= 0;
  // The row's ID is taken over so that storing in the existing mode applies to that row.
  if (update) part.partID = static_cast<std::int32_t>(row);
  if (HasMapRow(part.deviceName)) {
    Messages().push_back(platform::FormatC(kPartMappedFormat, name));
    return;
  }
  // Appended, not assigned: the Eagle mark that a later import looks for in the stored description
  // has to survive.
  if (!result.gateName.empty()) part.description += ":" + result.gateName;

  for (std::size_t i = 0; i < part.subParts.size(); ++i) {
    if (!part.subParts[i]) continue;
    skemora::CPartTemplate& sub = *part.subParts[i];
    bool same = false;
    // A stored part under the sub-part's plain name is reused if pins and symbol agree; then only
    // its ID is taken and nothing is written for it. Otherwise the name is made particular to the
    // device, "PWR" of "LM324" becoming "LM324_PWR", and that name is looked up in turn.
    if (const std::int64_t stored = RowOfName(parts, sub.deviceName); stored >= 0) {
      skemora::CPartTemplate storedPart;
      RestoreDB(storedPart, parts, stored, true, false);
      parts.CloseIfOpen();
      if (sub.HasSamePins(storedPart) && SameName(sub.symbolName, storedPart.symbolName)) {
        same = true;
        sub.partID = static_cast<std::int32_t>(stored);
      }
    }
    if (!same) sub.deviceName = part.deviceName + "_" + sub.deviceName;
    sub.description += ":" + (i < result.subPartGateNames.size() ? result.subPartGateNames[i] : std::string());
    if (same) continue;
    const std::int64_t subRow = RowOfName(parts, sub.deviceName);
    if (subRow < 0) {
      int mode = kPartEditNew;
      StoreDB(sub, parts, mode);
    } else if (replaceExisting) {
      sub.partID = static_cast<std::int32_t>(subRow);
      int mode = kPartEditExisting;
      StoreDB(sub, parts, mode);
    } else {
      Messages().push_back(platform::FormatC(kSubPartFoundFormat, sub.deviceName.c_str(), name));
    }
  }
  // A device without sub-parts is stored too: most devices have none.
  int mode = update ? kPartEditExisting : kPartEditNew;
  StoreDB(part, parts, mode);
}

std::unique_ptr<CConverted> CLibraryPE::Convert(bool replaceExisting, bool requestGroup, int) {
  // Only the text's own library stores: one nested in a symbol or package means nothing.
  if (!GetTree() || GetTree()->GetRoot() != this) return nullptr;
  KettrinContext& context = KettrinContext::Get();
  common::CParts parts(context.GetDatabase());
  // Symbol names hold for one library only. An entry left from an earlier one would lead a device
  // here to that library's symbol.
  context.importedSymbolMap.clear();
  // Each result is stored before the next child is converted, because devices look up symbols and
  // packages by what is already in the maps and the database. The library's name likewise takes
  // effect only for the children after it.
  for (CParseElement* child = GetFirstChild(); child; child = child->GetNext()) {
    std::unique_ptr<CConverted> converted = child->Convert(replaceExisting, requestGroup, 0);
    if (!converted) continue;
    const char* kind = converted->ClassName();
    if (SameName(kind, "CProperty")) {
      const auto& property = static_cast<const CProperty&>(*converted);
      if (SameName(property.m_strName, "name")) context.eagleLibraryName = EagleLibraryName(property.m_strText);
    } else if (SameName(kind, "CPackage")) {
      StorePackageResult(static_cast<CPackageResult&>(*converted), requestGroup);
    } else if (SameName(kind, "CPartTemplate")) {
      StoreImportedDevice(static_cast<CPartResult&>(*converted), replaceExisting, parts);
    } else if (SameName(kind, "CSymbolTemplate")) {
      CSymbolTemplate& symbol = *static_cast<CSymbolResult&>(*converted).symbol;
      StoreImportedSymbol(symbol, symbol.m_strName, 0);
    }
  }
  return nullptr;
}

// ---- drawing and symbol storing ----

void NormaliseImportedDrawing(CSymbolTemplate& drawing, long, long, long, long) {
  // Starts inside out, so the first object's bounds replace all four sides. A drawing without
  // objects gets an empty rectangle instead of these extremes.
  glyfedx::Rect extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  bool any = false;
  for (const auto& object : drawing.m_ids) {
    if (!object) continue;
    const glyfedx::Rect r = LibraryBounds(*object);
    extent = {std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
              std::max(extent.bottom, r.bottom)};
    object->m_pOwner = &drawing;
    any = true;
  }
  drawing.m_rect1 = any ? extent : glyfedx::Rect{};
  // Runs after the extent is taken, so m_rect1 stays in the file's units while the objects are
  // scaled.
  for (const auto& object : drawing.m_ids)
    if (object) ScaleFromEagle(*object, 0, 0);
  const Point offset = GetFirstPinGridOffset(drawing);
  // Two shifts, in this order: the first takes out the first pin's offset from the grid, the
  // second moves the drawing by whole grid cells measured from its top left. For cell (2, 3) that
  // is minus two and minus three times kPinGrid, which leaves the pin on the grid.
  drawing.MoveBy(-offset.x, -offset.y);
  const Point cell = GridCell(GetMinTopLeft(drawing));
  drawing.MoveBy(-kPinGrid * cell.x, -kPinGrid * cell.y);
}

// Finds a name for the symbol and records it in the map under the base name. If "NAND" is stored
// with other pins, "NAND_1" is tried, then "NAND_2", until a name is free or its stored symbol has
// the same pins. A starting n above 0 skips the plain name.
void StoreImportedSymbol(CSymbolTemplate& symbol, const std::string& baseNameIn, int n, bool) {
  const std::string baseName = baseNameIn;  // the caller may pass the symbol's own name
  KettrinContext& context = KettrinContext::Get();
  auto& map = context.importedSymbolMap;
  for (;; ++n) {
    if (n > 0) symbol.m_strName = platform::FormatC("%s_%d", baseName.c_str(), n);
    if (!SymbolExists(symbol.m_strName)) {
      int mode = kSymbolEditNew;
      // When storing fails, no map entry is made, so a device naming this symbol gets the
      // not-found message from TranslatedSymbol.
      if (!Store(symbol, &mode, symbol.m_strName, symbol.m_strName)) return;
      if (const auto known = map.find(baseName); known != map.end() && !SameName(known->second, symbol.m_strName))
        Messages().push_back(platform::FormatC(kSymbolElsewhereFormat, symbol.m_strName.c_str()));
      map[baseName] = symbol.m_strName;
      return;
    }
    CSymbolTemplate stored;
    // A match goes by pins alone, not by the graphics. Finding the stored pins in the new symbol
    // would still allow extra ones there; the equal count rules that out. The stored symbol is
    // then used and the new one is not stored.
    if (RestoreDBByName(stored, symbol.m_strName) && stored.PinsFoundIn(symbol) &&
        stored.GetPinCount() == symbol.GetPinCount()) {
      map[baseName] = symbol.m_strName;
      return;
    }
  }
}

// Sets processed only when the run ends without an exception. A text error or a database error
// ends the import quietly with the flag unset, and what was stored up to then stays; other
// exceptions go on to the caller.
EagleImportOutcome ImportEagleLibraryText(std::string_view text, const EagleImportDefaults& defaults,
                                          bool replaceExisting, bool requestGroup) {
  EagleImportOutcome outcome;
  try {
    // Comes first, since StorePackageResult picks its case by this map.
    BuildEaglePackageMap();
    CParseTree tree;
    tree.defaults = defaults;
    long pos = 0;
    // The same position runs on from creating the root to reading its body. The root has to be set
    // in the tree before it converts, because CLibraryPE::Convert stores nothing unless it is the
    // tree's root.
    tree.SetRoot(tree.CreateElement(text, pos));
    if (CParseElement* root = tree.GetRoot()) {
      root->ReadBody(text, pos);
      root->Convert(replaceExisting, requestGroup, 0);
    }
    outcome.processed = true;
  } catch (const EagleTextError&) {
  } catch (const db::DbError&) {
  }
  return outcome;
}

}  // namespace kettrin
