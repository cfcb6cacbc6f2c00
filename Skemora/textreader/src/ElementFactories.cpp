#include "skemora/ElementFactories.h"

#include "skemora/GraphicElements.h"
#include "skemora/PropertyElements.h"
#include "skemora/WiringElements.h"

namespace skemora {

namespace {

template <class T>
CParseElement* Make() {
  return new T;
}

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
    {"CConnectorListPE", &Make<CConnectorListPE>},
    {"CConnectionPE", &Make<CConnectionPE>},
    {"CJoinListPE", &Make<CJoinListPE>},
    {"CNetPE", &Make<CNetPE>},
    {"CPinRefPE", &Make<CPinRefPE>},
};

}  // namespace

std::span<const ElementFactoryRow> BuiltInElementFactories() { return kFactories; }

}  // namespace skemora
