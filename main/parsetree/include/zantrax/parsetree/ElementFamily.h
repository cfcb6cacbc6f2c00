#pragma once
// Element classes whose reading is the generic one: the project, document, reference,
// distribution, instrument, behaviour and model elements, and the graphic elements of
// embedded circuit texts, which are read and dropped. Until the classes of what they build
// exist, the blocks build plain records (ProjectRecords.h, InstrumentRecord.h,
// ModelRecords.h).
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/InstrumentRecord.h"
#include "zantrax/parsetree/PropertyElements.h"

namespace zantrax {

// The project block; its children are taken in by the project itself.
class CCircuitProjectPE : public CParseElement {
 public:
  // The project, or none without one.
  CElementInList* Build(ParseProject* project) override;
};

// "circuit" and every keyword the table lacks: reading only; it builds nothing.
class CCircuitPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

class CScrapPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

class CSchematicPE : public CParseElement {
 public:
  bool IsSchematicPE() const override { return true; }
  // A new SchematicEntryRecord.
  CElementInList* Build(ParseProject* project) override;
};

// "graph": builds a new GraphDocRecord (owned by the caller); the project opens its document.
class CGraphDocPE : public CParseElement {
 public:
  bool IsGraphDocPE() const override { return true; }
  CElementInList* Build(ParseProject* project) override;
};

class CCategoryPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CCategoryListPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

class CPartRefPE : public CParseElement {
 public:
  bool IsPartRefPE() const override { return true; }
  // A new PartRefRecord.
  CElementInList* Build(ParseProject* project) override;
};

class CNetRefPE : public CParseElement {
 public:
  bool IsNetRefPE() const override { return true; }
  // A new NetRefRecord.
  CElementInList* Build(ParseProject* project) override;
};

class CSchematicTextPE : public CGraphicElementPE {
 public:
  CElementInList* Build(ParseProject* project) override;  // builds nothing
};
class CWirePE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;  // builds nothing
};

class CModelPinPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
  bool IsModelPinPE() const override { return true; }
};

// " (dependency (prop child ...) (prop parent ...))" of a subcircuit behaviour: a new
// DependencyRecord.
class CDependencyPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

class CScenarioArrayPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

class CPartDistributionPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
  bool IsPartDistributionPE() const override { return true; }
};

class CParameterDistributionPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
  bool IsParameterDistributionPE() const override { return true; }
};

// The instrument blocks: each asks the project for a new instrument of its kind, reads the
// common settings, then those of its kind. The network analyzer block builds none.
class CInstrumentPE : public CParseElement {
 public:
  // The common settings of the block's properties; with no instrument, nothing changes.
  void ReadCommonProps(InstrumentRecord* instrument, ParseProject* project);

 protected:
  CElementInList* BuildKind(InstrumentKind kind, ParseProject* project);
};
class CAmmeterInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CVoltmeterInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CWattmeterInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CDistoMeterPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CIMDistoMeterPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CFreqSweepPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CFuncGeneratorInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CSwitchInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CScopeInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CRecorderInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CPSInstrumentPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CGainmeterPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CNetworkAnalyzerInstPE : public CInstrumentPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};

// "behavior" itself builds nothing; the kinds of behaviour derive from it.
class CBehaviorPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CMacroBehaviorPE : public CBehaviorPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CParamMacroBehaviorPE : public CBehaviorPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CPrimitiveBehaviorPE : public CBehaviorPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CParamSubBehaviorPE : public CBehaviorPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CParamSubModelTypePE : public CBehaviorPE {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CResistorBehaviorPE : public CPrimitiveBehaviorPE {};
class CCapacitorBehaviorPE : public CPrimitiveBehaviorPE {};
class CInductorBehaviorPE : public CPrimitiveBehaviorPE {};
class CNetworkAnalyzerBehPE : public CPrimitiveBehaviorPE {};
class CASRCBehaviorPE : public CPrimitiveBehaviorPE {};
class CCCCSBehaviorPE : public CPrimitiveBehaviorPE {};
class CCCVSBehaviorPE : public CPrimitiveBehaviorPE {};
class CVCCSBehaviorPE : public CPrimitiveBehaviorPE {};
class CVCVSBehaviorPE : public CPrimitiveBehaviorPE {};
class CSwitchBehaviorPE : public CPrimitiveBehaviorPE {};
class CCSwitchBehaviorPE : public CPrimitiveBehaviorPE {};
class CXSpiceBehaviorPE : public CPrimitiveBehaviorPE {};
class CProbeBehaviorPE : public CPrimitiveBehaviorPE {};
class CTwoPortBehaviorPE : public CPrimitiveBehaviorPE {};

class CPrimitiveModelPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CPrimitiveModelTypePE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};
class CParamDefnPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

class CPointPairPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

class CBusPE : public CParseElement {};

// Graphic and netlist elements of embedded circuit texts.
class CTextPE : public CGraphicElementPE {};
class CSymbolPinPE : public CGraphicElementPE {};
class CArcPE : public CGraphicElementPE {};
class CEllipsePE : public CGraphicElementPE {};
class CRectObjectPE : public CGraphicElementPE {};
class CPolygonPE : public CGraphicElementPE {};
class CCirclePE : public CParseElement {};
class CSegmentPE : public CParseElement {};
class CDevicePE : public CParseElement {};
class CDevicePinPE : public CParseElement {};
class CPartPE : public CParseElement {};
class CPartPinPE : public CParseElement {};
class CSymbolPE : public CParseElement {};
class CNetPE : public CParseElement {};
class CPackagePE : public CParseElement {};
class CPadPE : public CParseElement {};

}  // namespace zantrax
