/*
 * Pairs the class name of each text element with a function that creates an empty element of that
 * class. Code that knows only the name can pick a row, call its function and get a CParseElement
 * whose virtual Build does the rest. The table is constant and holds no state, so the rows can be
 * read at any time and in any order. Creating an element reads nothing and touches no document;
 * that happens when the element is built.
 */
#include "skemora/ElementFactories.h"
#include "skemora/EagleImport.h"

#include "skemora/BehaviorElements.h"
#include "skemora/CircuitElements.h"
#include "skemora/GraphicElements.h"
#include "skemora/ModelElements.h"
#include "skemora/PartElements.h"
#include "skemora/PackageElements.h"
#include "skemora/PartPinElements.h"
#include "skemora/PropertyElements.h"
#include "skemora/SourceElements.h"
#include "skemora/TemplateElements.h"
#include "skemora/WiringElements.h"

namespace skemora {

namespace {

// One instance of this template exists for each row, which gives all the element classes the same
// function signature. T must derive from CParseElement and have a default constructor, or the row
// does not compile.
template <class T>
CParseElement* Make() {
  // The object is new on each call and belongs to the caller.
  return new T;
}

// The compiler checks the type in a row but not the string, so a misspelt name only shows when a
// text uses it. The string should match what the element's ClassName returns, since readers such
// as CSymbolPE::Build compare that name exactly. Several names differ by one letter, such as
// CCCCSBehaviorPE and CCCVSBehaviorPE. The Eagle readings of CLinePE and CTextPE have no rows of
// their own; BuildEagleForm chooses them from the element's type.
constexpr ElementFactoryRow kFactories[] = {
    // Properties and values.
    {"CPropertyPE", &Make<CPropertyPE>},
    {"CValuePE", &Make<CValuePE>},
    {"CValueArrayPE", &Make<CValueArrayPE>},
    {"CDoubleArrayPE", &Make<CDoubleArrayPE>},
    {"CWordArrayPE", &Make<CWordArrayPE>},
    {"CStringArrayPE", &Make<CStringArrayPE>},
    {"CPosPE", &Make<CPosPE>},
    {"CRectPE", &Make<CRectPE>},
    {"CColorRefPE", &Make<CColorRefPE>},
    {"CLogFontPE", &Make<CLogFontPE>},
    {"CChooseFontPE", &Make<CChooseFontPE>},
    {"CPointlistPE", &Make<CPointlistPE>},
    // Symbols and their graphics.
    {"CLinePE", &Make<CLinePE>},
    {"CRectObjectPE", &Make<CRectObjectPE>},
    {"CEllipsePE", &Make<CEllipsePE>},
    {"CCirclePE", &Make<CCirclePE>},
    {"CArcPE", &Make<CArcPE>},
    {"CPolygonPE", &Make<CPolygonPE>},
    {"CGroupPE", &Make<CGroupPE>},
    {"CTextPE", &Make<CTextPE>},
    {"CSymbolPinPE", &Make<CSymbolPinPE>},
    {"CPinPE", &Make<CPinPE>},
    {"CSegmentPE", &Make<CSegmentPE>},
    {"CSheetPE", &Make<CSheetPE>},
    {"CSymbolPE", &Make<CSymbolPE>},
    // Wiring, labels and bus connections.
    {"CWirePE", &Make<CWirePE>},
    {"CIntPinRefPE", &Make<CIntPinRefPE>},
    {"CModelPinRefPE", &Make<CModelPinRefPE>},
    {"CVertexPE", &Make<CVertexPE>},
    {"CPointPairPE", &Make<CPointPairPE>},
    {"CSchematicTextPE", &Make<CSchematicTextPE>},
    {"CConnectorPartPE", &Make<CConnectorPartPE>},
    {"CConnectorListPE", &Make<CConnectorListPE>},
    {"CConnectionPE", &Make<CConnectionPE>},
    {"CJoinListPE", &Make<CJoinListPE>},
    {"CNetPE", &Make<CNetPE>},
    {"CPinRefPE", &Make<CPinRefPE>},
    // Behaviours, their model pins and the part pins.
    {"CModelPinPE", &Make<CModelPinPE>},
    {"CDigitalPinPE", &Make<CDigitalPinPE>},
    {"CMiniPartPinPE", &Make<CMiniPartPinPE>},
    {"CDevicePinPE", &Make<CDevicePinPE>},
    {"CPackagePE", &Make<CPackagePE>},
    {"CPackageAliasPE", &Make<CPackageAliasPE>},
    {"CDevicePE", &Make<CDevicePE>},
    {"CPrimitiveBehaviorPE", &Make<CPrimitiveBehaviorPE>},
    {"CDigitalModelPE", &Make<CDigitalModelPE>},
    {"CDigitalPortModelPE", &Make<CDigitalPortModelPE>},
    {"CResistorBehaviorPE", &Make<CResistorBehaviorPE>},
    {"CMarkerBehaviorPE", &Make<CMarkerBehaviorPE>},
    {"CProbeBehaviorPE", &Make<CProbeBehaviorPE>},
    {"CXSpiceBehaviorPE", &Make<CXSpiceBehaviorPE>},
    {"CCapacitorBehaviorPE", &Make<CCapacitorBehaviorPE>},
    {"CInductorBehaviorPE", &Make<CInductorBehaviorPE>},
    {"CNetworkAnalyzerBehPE", &Make<CNetworkAnalyzerBehPE>},
    {"CTwoPortBehaviorPE", &Make<CTwoPortBehaviorPE>},
    {"CASRCBehaviorPE", &Make<CASRCBehaviorPE>},
    {"CCCCSBehaviorPE", &Make<CCCCSBehaviorPE>},
    {"CCCVSBehaviorPE", &Make<CCCVSBehaviorPE>},
    {"CVCCSBehaviorPE", &Make<CVCCSBehaviorPE>},
    {"CVCVSBehaviorPE", &Make<CVCVSBehaviorPE>},
    {"CSwitchBehaviorPE", &Make<CSwitchBehaviorPE>},
    {"CCSwitchBehaviorPE", &Make<CCSwitchBehaviorPE>},
    {"CSourceBehaviorPE", &Make<CSourceBehaviorPE>},
    {"CParamMacroBehaviorPE", &Make<CParamMacroBehaviorPE>},
    {"CMacroBehaviorPE", &Make<CMacroBehaviorPE>},
    {"CParamSubBehaviorPE", &Make<CParamSubBehaviorPE>},
    // Models, definitions, circuit parameters and analyses.
    {"CPrimitiveModelPE", &Make<CPrimitiveModelPE>},
    {"CPrimitiveModelTypePE", &Make<CPrimitiveModelTypePE>},
    {"CParamSubModelTypePE", &Make<CParamSubModelTypePE>},
    {"CParamDefnPE", &Make<CParamDefnPE>},
    {"CDependencyPE", &Make<CDependencyPE>},
    {"CParamDefnWithValuePE", &Make<CParamDefnWithValuePE>},
    {"CSimulationPE", &Make<CSimulationPE>},
    // Parts and whole circuits.
    {"CPartPE", &Make<CPartPE>},
    {"CCircuitPE", &Make<CCircuitPE>},
    {"CTitleBoxPE", &Make<CTitleBoxPE>},
    {"CSchematicPE", &Make<CSchematicPE>},
    {"CScrapPE", &Make<CScrapPE>},
    // The parts database's texts.
    {"CSymbolTemplatePE", &Make<CSymbolTemplatePE>},
    {"CPartTemplatePE", &Make<CPartTemplatePE>},
    {"CCategoryPE", &Make<CCategoryPE>},
    {"CCategoryListPE", &Make<CCategoryListPE>},
};

}  // namespace

// The span points at the static table, so it stays valid for the whole run and its length follows
// the rows without a separate count.
std::span<const ElementFactoryRow> BuiltInElementFactories() { return kFactories; }

}  // namespace skemora
