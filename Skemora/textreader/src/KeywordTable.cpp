/*
 * Maps the keywords of a text file to element classes, and class names to the factories registered
 * for them. The two lookups meet only in the class name: a keyword gives an ElementClassInfo, and
 * its name is the key under which a factory is found. Class and keyword rows are fixed at compile
 * time, and the keyword map is built from them on first use and then only read. The factory map
 * also starts on first use, from the built-in rows, but stays writable, so what it answers depends
 * on the registrations made before the call.
 */
#include "skemora/KeywordTable.h"

#include "skemora/ElementFactories.h"

#include <map>
#include <string>
#include <unordered_map>

namespace skemora {

namespace {

// Kinds are not inherited through the base column: each row of kClasses must repeat the bits of
// its base. CTitleBoxPE, for instance, carries kKindPart as well as kKindTitleBox, and a new class
// derived from CBehaviorPE needs kBeh in its own row. A base may stand below the classes that name
// it, since it is held as text.
constexpr std::uint32_t kBeh = kKindBehavior;

// Every element class with its base and kind answers. CBehaviorPE and everything derived
// from it answer IsBehavior; the title box is a part.
constexpr ElementClassInfo kClasses[] = {
    {"CParseElement", "", 0},
    {"CCircuitPE", "CParseElement", kKindCircuit},
    {"CScrapPE", "CParseElement", 0},
    {"CSchematicPE", "CParseElement", 0},
    {"CVertexPE", "CParseElement", 0},
    {"CIntPinRefPE", "CParseElement", 0},
    {"CModelPinRefPE", "CParseElement", 0},
    {"CCategoryPE", "CParseElement", 0},
    {"CCategoryListPE", "CParseElement", 0},
    {"CDoubleArrayPE", "CParseElement", 0},
    {"CWordArrayPE", "CParseElement", 0},
    {"CStringArrayPE", "CParseElement", 0},
    {"CValueArrayPE", "CParseElement", kKindValueArray},
    {"CDevicePE", "CParseElement", kKindDevice},
    {"CSourceBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CPartPE", "CParseElement", kKindPart},
    {"CTitleBoxPE", "CPartPE", kKindPart | kKindTitleBox},
    {"CPartTemplatePE", "CParseElement", 0},
    {"CMiniPartPinPE", "CParseElement", kKindMiniPartPin},
    {"CDevicePinPE", "CParseElement", 0},
    {"CModelPinPE", "CParseElement", kKindModelPin},
    {"CSymbolPE", "CParseElement", kKindSymbol},
    {"CSymbolTemplatePE", "CParseElement", 0},
    {"CBehaviorPE", "CParseElement", kBeh},
    {"CMacroBehaviorPE", "CBehaviorPE", kBeh | kKindMacroBehavior},
    {"CParamMacroBehaviorPE", "CBehaviorPE", kBeh | kKindParamMacroBehavior},
    {"CPrimitiveBehaviorPE", "CBehaviorPE", kBeh},
    {"CParamSubBehaviorPE", "CBehaviorPE", kBeh | kKindParamSubBehavior},
    {"CPrimitiveModelPE", "CParseElement", kKindPrimitiveModel | kKindSpiceModel},
    {"CValuePE", "CParseElement", 0},
    {"CParamValuePE", "CParseElement", 0},
    {"CParamDefnPE", "CParseElement", 0},
    {"CPrimitiveModelTypePE", "CParseElement", kKindPrimitiveModelType},
    {"CParamSubModelTypePE", "CParseElement", kKindParamSubModelType},
    {"CParamDefnWithValuePE", "CParseElement", 0},
    {"CNetPE", "CParseElement", 0},
    {"CWirePE", "CParseElement", 0},
    {"CPointPairPE", "CParseElement", 0},
    {"CBusPE", "CParseElement", 0},
    {"CPinRefPE", "CParseElement", 0},
    {"CPackagePE", "CParseElement", kKindPackage},
    {"CPackageAliasPE", "CParseElement", kKindPackageAlias},
    {"CPadPE", "CParseElement", 0},
    {"CPinPE", "CParseElement", 0},
    {"CPosPE", "CParseElement", 0},
    {"CPointlistPE", "CParseElement", 0},
    {"CDigitalModelPE", "CBehaviorPE", kBeh},
    {"CDigitalPortModelPE", "CBehaviorPE", kBeh},
    {"CDigitalPinPE", "CParseElement", kKindDigitalPin},
    {"CConnectorPartPE", "CParseElement", kKindPart},
    {"CConnectionPE", "CParseElement", 0},
    {"CConnectorListPE", "CParseElement", 0},
    {"CJoinListPE", "CParseElement", 0},
    {"CTextPE", "CParseElement", 0},
    {"CSchematicTextPE", "CParseElement", 0},
    {"CLinePE", "CParseElement", 0},
    {"CSegmentPE", "CParseElement", 0},
    {"CSymbolPinPE", "CParseElement", 0},
    {"CGroupPE", "CParseElement", 0},
    {"CArcPE", "CParseElement", 0},
    {"CCirclePE", "CParseElement", 0},
    {"CEllipsePE", "CParseElement", 0},
    {"CRectObjectPE", "CParseElement", 0},
    {"CRectPE", "CParseElement", 0},
    {"CPropertyPE", "CParseElement", 0},
    {"CSheetPE", "CParseElement", 0},
    {"CPolygonPE", "CParseElement", 0},
    {"CChooseFontPE", "CParseElement", 0},
    {"CLogFontPE", "CParseElement", 0},
    {"CColorRefPE", "CParseElement", 0},
    {"CSimulationPE", "CParseElement", 0},
    {"CProbeBehaviorPE", "CPrimitiveBehaviorPE", kBeh | kKindProbeBehavior},
    {"CMarkerBehaviorPE", "CPrimitiveBehaviorPE", kBeh | kKindMarkerBehavior},
    {"CResistorBehaviorPE", "CPrimitiveBehaviorPE", kBeh | kKindResistorBehavior},
    {"CTwoPortBehaviorPE", "CPrimitiveBehaviorPE", kBeh | kKindTwoPortBehavior},
    {"CCapacitorBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CInductorBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CNetworkAnalyzerBehPE", "CPrimitiveBehaviorPE", kBeh},
    {"CASRCBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CCCCSBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CCCVSBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CVCCSBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CVCVSBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CSwitchBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CCSwitchBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CXSpiceBehaviorPE", "CPrimitiveBehaviorPE", kBeh},
    {"CDependencyPE", "CParseElement", kKindDependency},
    {"CGraphicElementPE", "CParseElement", 0},
};

// A className must be spelled exactly as in kClasses. A name without a row there would put a null
// pointer in the keyword map: LookUpKeyword would then answer as for an unknown word, and
// ForEachKeyword would dereference it.
struct KeywordRow {
  const char* keyword;
  const char* className;  // null: an entry without element class
};

// Entered in this order. "value" comes twice (the second entry stands) and "modeltype" twice
// for the same class, so 98 rows make 96 keywords. "connectionlist" is the bus writer's
// keyword of a connector list.
constexpr KeywordRow kKeywordRows[] = {
    {"value", "CParamValuePE"},
    {"circuit", "CCircuitPE"},
    {"scrap", "CScrapPE"},
    {"schematic", "CSchematicPE"},
    {"cktdoc", "CSchematicPE"},
    {"vertex", "CVertexPE"},
    {"intpinref", "CIntPinRefPE"},
    {"modelpinref", "CModelPinRefPE"},
    {"category", "CCategoryPE"},
    {"categorylist", "CCategoryListPE"},
    {"doublearray", "CDoubleArrayPE"},
    {"wordarray", "CWordArrayPE"},
    {"stringarray", "CStringArrayPE"},
    {"valuearray", "CValueArrayPE"},
    {"device", "CDevicePE"},
    {"sourcebehavior", "CSourceBehaviorPE"},
    {"transient", "CSourceBehaviorPE"},
    {"part", "CPartPE"},
    {"partinstance", "CPartPE"},
    {"titlebox", "CTitleBoxPE"},
    {"parttemplate", "CPartTemplatePE"},
    {"minipartpin", "CMiniPartPinPE"},
    {"devicepin", "CDevicePinPE"},
    {"packagepin", "CDevicePinPE"},
    {"modelpin", "CModelPinPE"},
    {"symbol", "CSymbolPE"},
    {"symboltemplate", "CSymbolTemplatePE"},
    {"behavior", "CBehaviorPE"},
    {"macrobehavior", "CMacroBehaviorPE"},
    {"parammacrobehavior", "CParamMacroBehaviorPE"},
    {"primitivebehavior", "CPrimitiveBehaviorPE"},
    {"paramsubbehavior", "CParamSubBehaviorPE"},
    {"spicemodel", "CPrimitiveModelPE"},
    {"modeltype", "CPrimitiveModelTypePE"},
    {"value", "CValuePE"},
    {"paramdefn", "CParamDefnPE"},
    {"modeltype", "CPrimitiveModelTypePE"},
    {"paramsubmodeldefn", "CParamSubModelTypePE"},
    {"paramdefnwithvalue", "CParamDefnWithValuePE"},
    {"net", "CNetPE"},
    {"wire", "CWirePE"},
    {"pointpair", "CPointPairPE"},
    {"bus", "CBusPE"},
    {"pinref", "CPinRefPE"},
    {"package", "CPackagePE"},
    {"packagealias", "CPackageAliasPE"},
    {"pad", "CPadPE"},
    {"pin", "CPinPE"},
    {"pos", "CPosPE"},
    {"point", "CPosPE"},
    {"pointlist", "CPointlistPE"},
    {"digitalbehavior", "CDigitalModelPE"},
    {"digitalportmodel", "CDigitalPortModelPE"},
    {"digitalmodelpin", "CDigitalPinPE"},
    {"connector", "CConnectorPartPE"},
    {"connection", "CConnectionPE"},
    {"connectorlist", "CConnectorListPE"},
    {"connectionlist", "CConnectorListPE"},
    {"joinlist", "CJoinListPE"},
    {"text", "CTextPE"},
    {"textfield", "CTextPE"},
    {"schematictext", "CSchematicTextPE"},
    {"line", "CLinePE"},
    {"segment", "CSegmentPE"},
    {"symbolpin", "CSymbolPinPE"},
    {"group", "CGroupPE"},
    {"arc", "CArcPE"},
    {"circle", "CCirclePE"},
    {"ellipse", "CEllipsePE"},
    {"rect", "CRectObjectPE"},
    {"rectobject", "CRectObjectPE"},
    {"rectangle", "CRectPE"},
    {"prop", "CPropertyPE"},
    {"property", "CPropertyPE"},
    {"sheet", "CSheetPE"},
    {"polygon", "CPolygonPE"},
    {"choosefont", "CChooseFontPE"},
    {"logfont", "CLogFontPE"},
    {"colorref", "CColorRefPE"},
    {"simulation", "CSimulationPE"},
    {"probebehavior", "CProbeBehaviorPE"},
    {"markerbehavior", "CMarkerBehaviorPE"},
    {"resistorbehavior", "CResistorBehaviorPE"},
    {"twoportmodel", "CTwoPortBehaviorPE"},
    {"capacitorbehavior", "CCapacitorBehaviorPE"},
    {"inductorbehavior", "CInductorBehaviorPE"},
    {"networkanalyzerbeh", "CNetworkAnalyzerBehPE"},
    {"asrcbehavior", "CASRCBehaviorPE"},
    {"cccsbehavior", "CCCCSBehaviorPE"},
    {"ccvsbehavior", "CCCVSBehaviorPE"},
    {"vccsbehavior", "CVCCSBehaviorPE"},
    {"vcvsbehavior", "CVCVSBehaviorPE"},
    {"switchbehavior", "CSwitchBehaviorPE"},
    {"cswitchbehavior", "CCSwitchBehaviorPE"},
    {"xspicebehavior", "CXSpiceBehaviorPE"},
    {"dependency", "CDependencyPE"},
    {"project", nullptr},
    {"graph", nullptr},
};

using KeywordMap = std::map<std::string, const ElementClassInfo*, std::less<>>;

// The map is filled once, at the first call, and is const afterwards, so the pointers and key text
// handed out from it stay valid while the program runs. The transparent std::less<> lets a
// string_view be looked up without making a std::string first.
const KeywordMap& Keywords() {
  static const KeywordMap table = [] {
    KeywordMap map;
    // Assignment through operator[] makes the later of two rows win, so "value" ends at CValuePE
    // although CParamValuePE was entered first. An insert or emplace would keep the first row and
    // change what the keyword means, and so would swapping the two rows.
    for (const KeywordRow& row : kKeywordRows)
      map[row.keyword] = row.className ? FindElementClass(row.className) : &kNoElementClass;
    return map;
  }();
  return table;
}

// Being a local static, the map is complete before its first user sees it, even when that user is
// a registration run during another file's static initialization. It is returned by non-const
// reference because RegisterElementFactory writes to it.
std::unordered_map<std::string, ElementFactory>& Factories() {
  static std::unordered_map<std::string, ElementFactory> factories = [] {
    std::unordered_map<std::string, ElementFactory> map;
    // The built-in rows go in before any registration can reach the map, so a registered factory
    // replaces a built-in one and not the other way round.
    for (const ElementFactoryRow& row : BuiltInElementFactories()) map[row.className] = row.factory;
    return map;
  }();
  return factories;
}

}  // namespace

// Stands for keywords that are known but have no element class, "project" and "graph". The map
// stores its address, which lets such a keyword be told from an unknown one, for which the lookup
// gives null.
const ElementClassInfo kNoElementClass = {"(no element)", "", 0};
// Copies the first row, so CParseElement must stay at the head of kClasses. As a copy it has its
// own address: FindElementClass("CParseElement") returns the row in the table, not this object, so
// compare the two by name and not by pointer.
const ElementClassInfo kGenericElementClass = kClasses[0];

std::span<const ElementClassInfo> ElementClasses() { return kClasses; }

// Linear search with an exact, case-sensitive match. The result points into kClasses and needs no
// release; null means that no row has the name.
const ElementClassInfo* FindElementClass(std::string_view className) {
  for (const ElementClassInfo& info : kClasses)
    if (className == info.name) return &info;
  return nullptr;
}

// Gives three kinds of answer: null for an unknown keyword, &kNoElementClass for one without an
// element class, and otherwise a row of kClasses. A test for null alone therefore lets "graph"
// through as a class with no kind bits. Case matters here, too: "Part" is not found, "part" is.
const ElementClassInfo* LookUpKeyword(std::string_view keyword) {
  const KeywordMap& table = Keywords();
  auto it = table.find(keyword);
  return it == table.end() ? nullptr : it->second;
}

// Counts distinct keywords and not rows, so a repeated row does not raise it.
std::size_t KeywordCount() { return Keywords().size(); }

// Visits in the sorted order of the map, not in the order of kKeywordRows: "arc" comes first, then
// "asrcbehavior", then "behavior". A keyword with no element class is visited too, with
// kNoElementClass. The user pointer is passed through untouched.
void ForEachKeyword(void (*visit)(std::string_view, const ElementClassInfo&, void*), void* user) {
  for (const auto& [keyword, cls] : Keywords()) visit(keyword, *cls, user);
}

// Returns the factory that was replaced, so a caller can put it back later by registering it
// again. For a class that had none, operator[] creates an empty slot and the answer is null;
// registering that null again leaves an entry which FindElementFactory reports just like a missing
// one. The name is not checked against kClasses.
ElementFactory RegisterElementFactory(std::string_view className, ElementFactory factory) {
  ElementFactory& slot = Factories()[std::string(className)];
  // slot is a reference into the map, so the old value has to be copied out before the next line
  // overwrites it.
  ElementFactory previous = slot;
  slot = factory;
  return previous;
}

ElementFactory FindElementFactory(std::string_view className) {
  auto& factories = Factories();
  // This map has no transparent hash, so the lookup needs a real std::string as its key.
  auto it = factories.find(std::string(className));
  return it == factories.end() ? nullptr : it->second;
}

}  // namespace skemora
